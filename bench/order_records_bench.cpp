/*
 * Pairs two benchmarks for each of two replies, a 200-line order detail and a 1,000-entry list:
 * one only decodes the JSON, the other decodes it and builds the records. The cost of building
 * records is the difference between the two times of a pair, so both must use the same reply size.
 */
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "features/order/data/models/base_order_model.h"
#include "features/order/data/models/order_detail_model.h"
#include "reply_samples.h"

// Reading order replies into records, each beside the bare JSON decoding of the
// same bytes.

namespace {

using bench_replies::orderDetailReply;
using bench_replies::orderListReply;

// The reply is built outside the loop, so only decoding is timed.
void BM_OrderDetail200DecodeOnly(benchmark::State& state) {
  const QByteArray bytes = orderDetailReply(200);
  for (auto _ : state) {
    QJsonDocument document = QJsonDocument::fromJson(bytes);
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OrderDetail200DecodeOnly)->Unit(benchmark::kMicrosecond);

void BM_OrderDetail200Read(benchmark::State& state) {
  const QByteArray bytes = orderDetailReply(200);
  // Bad JSON would end up here as an empty object, so one trial read guards against timing a
  // failure path. After SkipWithError the function returns without entering the loop.
  if (!OrderDetailModel::fromJson(QJsonDocument::fromJson(bytes).object().value("data").toObject()).ok()) {
    state.SkipWithError("the order detail fixture does not read");
    return;
  }
  for (auto _ : state) {
    auto order = OrderDetailModel::fromJson(QJsonDocument::fromJson(bytes).object().value("data").toObject());
    benchmark::DoNotOptimize(order);
  }
  // Counts reply bytes, as the decode-only twin does, so the two throughputs compare directly.
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OrderDetail200Read)->Unit(benchmark::kMicrosecond);

void BM_OrderList1000DecodeOnly(benchmark::State& state) {
  const QByteArray bytes = orderListReply(1000);
  for (auto _ : state) {
    QJsonDocument document = QJsonDocument::fromJson(bytes);
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OrderList1000DecodeOnly)->Unit(benchmark::kMicrosecond);

// Decoding is repeated inside the loop on purpose, to match the decode-only twin.
void BM_OrderList1000Read(benchmark::State& state) {
  const QByteArray bytes = orderListReply(1000);
  for (auto _ : state) {
    const QJsonArray data = QJsonDocument::fromJson(bytes).object().value("data").toArray();
    QList<BaseOrderEntity> orders;
    orders.reserve(data.size());
    for (const QJsonValue& item : data) {
      // Entries that aren't objects are passed over, so the reserved size is an upper bound.
      if (item.isObject()) orders.append(BaseOrderModel::fromJson(item.toObject()));
    }
    benchmark::DoNotOptimize(orders);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OrderList1000Read)->Unit(benchmark::kMicrosecond);

}  // namespace
