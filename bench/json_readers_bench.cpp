#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <ctime>

#include "core/utils/json_readers.h"
#include "features/order/data/datasources/order_remote_data_source_impl.h"
#include "features/report/data/models/report_replies.h"
#include "reply_samples.h"

namespace {

// A reply of `count` order-list-like objects, numbers partly written as texts.
QByteArray orderListReply(int count) {
  QJsonArray items;
  for (int i = 0; i < count; ++i) {
    items.append(QJsonObject{
        {QStringLiteral("id"), 10000 + i},
        {QStringLiteral("code"), QStringLiteral("DH%1").arg(10000 + i)},
        {QStringLiteral("status"), i % 13},
        {QStringLiteral("type"), QString::number(i % 4)},
        {QStringLiteral("total_price"), QStringLiteral("1,%1.0").arg(100 + i % 900)},
        {QStringLiteral("discount"), 1500.5},
        {QStringLiteral("is_paid"), i % 2 == 0},
        {QStringLiteral("customer_name"), QStringLiteral("Nguyễn Văn %1").arg(i)},
        {QStringLiteral("created_at"),
         QStringLiteral("2026-12-21T10:%1:00.000000Z").arg(i % 60, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("tables"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), i},
                                {QStringLiteral("name"), QStringLiteral("B%1").arg(i % 20)}}}},
    });
  }
  return QJsonDocument(QJsonObject{{QStringLiteral("data"), items}}).toJson(QJsonDocument::Compact);
}

struct Row {
  qint64 id;
  QString code;
  qint64 status;
  qint64 type;
  double totalPrice;
  double discount;
  bool isPaid;
  QString customerName;
  std::optional<QDateTime> createdAt;
  QList<QJsonObject> tables;
};

QList<Row> readRows(const QJsonDocument& document) {
  const QJsonArray items = toList(document.object().value(QLatin1String("data")));
  QList<Row> rows;
  rows.reserve(items.size());
  for (const QJsonValue& item : items) {
    const QJsonObject o = item.toObject();
    rows.append({toInt(o.value(QLatin1String("id"))), toStrings(o.value(QLatin1String("code"))),
                 toInt(o.value(QLatin1String("status"))), toInt(o.value(QLatin1String("type"))),
                 toDouble(o.value(QLatin1String("total_price"))),
                 toDouble(o.value(QLatin1String("discount"))), toBool(o.value(QLatin1String("is_paid"))),
                 toStrings(o.value(QLatin1String("customer_name"))),
                 toDateTime(o.value(QLatin1String("created_at"))),
                 toListOf<QJsonObject>(o.value(QLatin1String("tables")))});
  }
  return rows;
}

void BM_OrderListParseOnly(benchmark::State& state) {
  const QByteArray bytes = orderListReply(1000);
  for (auto _ : state) {
    QJsonDocument document = QJsonDocument::fromJson(bytes);
    benchmark::DoNotOptimize(document);
  }
}
BENCHMARK(BM_OrderListParseOnly)->Unit(benchmark::kMicrosecond);

// Reading only (the document is parsed once, outside the loop), to be compared
// with the parse time above.
void BM_OrderListLenientRead(benchmark::State& state) {
  const QJsonDocument document = QJsonDocument::fromJson(orderListReply(1000));
  for (auto _ : state) {
    QList<Row> rows = readRows(document);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_OrderListLenientRead)->Unit(benchmark::kMicrosecond);

// CPU time of the calling thread, in nanoseconds: unlike the wall clock it
// does not count the time the thread waits for a core on a busy machine.
qint64 threadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A reply decoded and then read into records the way the station reads it,
// both timed apart in every iteration (in the thread's CPU time), so that both
// meet the same load on the machine. "read_over_parse" is the reading time over
// the decoding time of the same bytes; the goal is at most 1.0.
template <typename Read>
void readBesideParse(benchmark::State& state, const QByteArray& bytes, Read read) {
  qint64 parsing = 0, reading = 0;
  for (auto _ : state) {
    const qint64 start = threadCpuNs();
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonValue body(document.object());
    const qint64 parsed = threadCpuNs();
    auto records = read(body);
    const qint64 done = threadCpuNs();
    benchmark::DoNotOptimize(records);
    parsing += parsed - start;
    reading += done - parsed;
  }
  const double n = state.iterations() > 0 ? double(state.iterations()) : 1.0;
  state.counters["parse_ms"] = double(parsing) / n / 1e6;
  state.counters["read_ms"] = double(reading) / n / 1e6;
  state.counters["read_over_parse"] = parsing > 0 ? double(reading) / double(parsing) : 0;
  state.SetBytesProcessed(state.iterations() * bytes.size());
  state.SetLabel("goal: read_over_parse <= 1.0");
}

// A 200-line order detail, as the order detail screen loads it.
void BM_OrderDetail200ReadBesideParse(benchmark::State& state) {
  readBesideParse(state, bench_replies::orderDetailReply(200),
                  [](const QJsonValue& body) { return OrderRemoteDataSourceImpl::readOrderDetail(body); });
}
BENCHMARK(BM_OrderDetail200ReadBesideParse)->Unit(benchmark::kMillisecond);

// The 1,000-entry order list.
void BM_OrderList1000ReadBesideParse(benchmark::State& state) {
  readBesideParse(state, bench_replies::orderListReply(1000),
                  [](const QJsonValue& body) { return OrderRemoteDataSourceImpl::readOrderList(body); });
}
BENCHMARK(BM_OrderList1000ReadBesideParse)->Unit(benchmark::kMillisecond);

// A 5,000-row sale-by-product report, read into records as the report data
// source reads it, and then also handed on as entities as the report
// repository does.
bool saleReportReads(benchmark::State& state, const QByteArray& bytes) {
  auto rows = report::readSaleReports(QJsonDocument::fromJson(bytes).object(), ReportType::saleProduct);
  if (rows.ok() && rows.value().size() == 5000) return true;
  state.SkipWithError("the sale report fixture does not read");
  return false;
}

void BM_SaleReport5000ReadBesideParse(benchmark::State& state) {
  const QByteArray bytes = bench_replies::saleProductReply(5000);
  if (!saleReportReads(state, bytes)) return;
  readBesideParse(state, bytes, [](const QJsonValue& body) {
    return report::readSaleReports(body, ReportType::saleProduct).value();
  });
}
BENCHMARK(BM_SaleReport5000ReadBesideParse)->Unit(benchmark::kMillisecond);

void BM_SaleReport5000EntitiesBesideParse(benchmark::State& state) {
  const QByteArray bytes = bench_replies::saleProductReply(5000);
  if (!saleReportReads(state, bytes)) return;
  readBesideParse(state, bytes, [](const QJsonValue& body) {
    QList<report::SaleReportModel> models = report::readSaleReports(body, ReportType::saleProduct).value();
    QList<report::SaleReportEntity> entities;
    entities.reserve(models.size());
    for (report::SaleReportModel& model : models) entities.emplaceBack(std::move(model));
    return entities;
  });
}
BENCHMARK(BM_SaleReport5000EntitiesBesideParse)->Unit(benchmark::kMillisecond);

}  // namespace
