#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/utils/json_readers.h"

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
        {QStringLiteral("created_at"), QStringLiteral("2026-12-21T10:%1:00.000000Z").arg(i % 60, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("tables"), QJsonArray{QJsonObject{{QStringLiteral("id"), i}, {QStringLiteral("name"), QStringLiteral("B%1").arg(i % 20)}}}},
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
                 toDouble(o.value(QLatin1String("total_price"))), toDouble(o.value(QLatin1String("discount"))),
                 toBool(o.value(QLatin1String("is_paid"))), toStrings(o.value(QLatin1String("customer_name"))),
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

}  // namespace
