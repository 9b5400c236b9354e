/*
 * Feeds small JSON texts through the `fromJson` functions of the table, area, reason, result and
 * batch entities and compares the fields that come out. Each text goes through `parse` first, so
 * the entities receive a `QJsonObject` as they would from a decoded reply. The inputs mix numbers,
 * strings, nulls and values of the wrong kind, which pins how far the reading bends and where it
 * falls back to a default.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "features/order/domain/entities/transfer_entity.h"

namespace {

// Text that is not valid JSON, or whose top level is not an object, gives an empty object here and
// no error. A typo in a literal therefore behaves like `{}`.
QJsonObject parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

}  // namespace

TEST(TransferJsonTest, TableTakesItsCurrentOrderFromOrderTable) {
  struct Case {
    const char* json;
    std::optional<qint64> orderId;
    double total;
  };
  // The id and the total are read independently: an order without an id still gives 150000.
  // Strings are read as numbers, with "1,500.5" losing its comma to become 1500.5, and an array in
  // place of the object counts as no order.
  for (const Case& c : {Case{R"({"order_table": null})", std::nullopt, 0},
                        Case{R"({"order_table": {"total_price": 150000}})", std::nullopt, 150000},
                        Case{R"({"order_table": {"id": "7", "total_price": "1,500.5"}})", 7, 1500.5},
                        Case{R"({"order_table": {"id": null}})", std::nullopt, 0},
                        Case{R"({"order_table": [1, 2]})", std::nullopt, 0}}) {
    const auto table = TransferTableEntity::fromJson(parse(c.json));
    EXPECT_EQ(table.currentOrderId, c.orderId) << c.json;
    EXPECT_EQ(table.currentOrderTotal, c.total) << c.json;
  }
  EXPECT_EQ(TransferTableEntity::fromJson(parse(R"({"id": 3, "name": "B3", "status": "1"})")),
            (TransferTableEntity{3, "B3", 1, std::nullopt, 0}));
  EXPECT_EQ(TransferTableAreaEntity::fromJson(parse(R"({"id": "2", "name": 5})")),
            (TransferTableAreaEntity{2, "5"}));
}

TEST(TransferJsonTest, FreeTextReasonIsTrueOrOne) {
  // The values are raw JSON tokens spliced into the text, so "1" is the number one and `R"("1")"`
  // is the string.
  for (const char* value : {"1", R"("1")", "true", "1.0"}) {
    EXPECT_TRUE(
        TransferReasonEntity::fromJson(parse(QByteArray(R"({"is_free_text": )") + value + "}")).isFreeText)
        << value;
  }
  // The string "true" is refused although the string "1" is accepted, and 2 does not count as
  // true.
  for (const char* value : {"0", "false", R"("true")", "2", "null"}) {
    EXPECT_FALSE(
        TransferReasonEntity::fromJson(parse(QByteArray(R"({"is_free_text": )") + value + "}")).isFreeText)
        << value;
  }
  EXPECT_EQ(TransferReasonEntity::fromJson(parse(R"({"id": 4, "code": "other", "name": "Khác"})")),
            (TransferReasonEntity{4, "other", "Khác", false}));
}

TEST(TransferJsonTest, ResultCountsLinesAndReadsPromotionSync) {
  struct Case {
    const char* json;
    bool fromOk;
    bool toOk;
  };
  // A side fails only on a JSON `false` in its own `ok`. The number 0, a missing `ok` or a member
  // that is not an object leaves it true.
  for (const Case& c :
       {Case{R"({})", true, true}, Case{R"({"promo_sync": {"from": {"ok": false}}})", false, true},
        Case{R"({"promo_sync": {"from": {"ok": true}, "to": {"ok": false}}})", true, false},
        Case{R"({"promo_sync": {"from": {"ok": 0}, "to": {}}})", true, true},
        Case{R"({"promo_sync": {"from": false, "to": "no"}})", true, true},
        Case{R"({"promo_sync": "broken"})", true, true}}) {
    const auto result = TransferResultEntity::fromJson(parse(c.json));
    EXPECT_EQ(result.fromPromoOk, c.fromOk) << c.json;
    EXPECT_EQ(result.toPromoOk, c.toOk) << c.json;
  }
  const auto result = TransferResultEntity::fromJson(parse(R"({"transferred": [{}, {}, 3],
      "from_order": {"code": 123}, "to_order": {"id": 9}, "kitchen_ticket": true})"));
  // The count is the array's length, so the bare 3 counts beside the two objects.
  EXPECT_EQ(result.transferredCount, 3);
  EXPECT_EQ(result.fromOrderCode, QString("123"));
  EXPECT_EQ(result.toOrderCode, std::nullopt);
  EXPECT_TRUE(result.kitchenTicket);
  // A `transferred` that is no array counts 0, and a numeric 1 does not switch the kitchen ticket
  // on.
  EXPECT_EQ(TransferResultEntity::fromJson(parse(R"({"transferred": 3, "kitchen_ticket": 1})")),
            (TransferResultEntity{0, std::nullopt, std::nullopt, false, true, true}));
}

TEST(TransferJsonTest, BatchReadsItsLines) {
  const auto batch = OrderTransferBatchEntity::fromJson(parse(R"({
    "batch_id": 5, "to_order_id": "77", "to_order_code": 1001, "to_table_names": "B1, B2",
    "from_order_id": null, "reason_display": "Khách đổi bàn", "transferred_at": "2026-03-01 10:00:00",
    "transferred_by_name": "Lan", "kitchen_ticket": "true",
    "lines": [{"order_detail_id": 9, "product_name": "Phở", "unit_name": "Tô", "quantity": "1.5",
               "unit_price": 50000, "amount": "75,000", "status_at_transfer": 2,
               "status_at_transfer_name": "Đang chế biến", "is_partial": true}, "x", {}]})"));
  EXPECT_EQ(batch.batchId, 5);
  EXPECT_EQ(batch.toOrderId, 77);
  EXPECT_EQ(batch.toOrderCode, QString("1001"));
  EXPECT_EQ(batch.fromOrderId, std::nullopt);
  EXPECT_EQ(batch.fromOrderCode, std::nullopt);
  EXPECT_EQ(batch.transferredAt, QString("2026-03-01 10:00:00"));
  EXPECT_FALSE(batch.kitchenTicket);
  // Of the three entries, "x" is skipped and `{}` is kept as a default line. The assertion must
  // stop the test here, because the next checks index the list.
  ASSERT_EQ(batch.lines.size(), 2);
  EXPECT_EQ(batch.lines[0],
            (OrderTransferLineEntity{9, "Phở", "Tô", 1.5, 50000, 75000, 2, "Đang chế biến", true}));
  EXPECT_EQ(batch.lines[1], OrderTransferLineEntity{});
  EXPECT_TRUE(OrderTransferBatchEntity::fromJson(parse(R"({"lines": {"a": 1}})")).lines.isEmpty());
}

TEST(TransferJsonTest, CounterpartTableNames) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // A "to" member that is present selects that side even when blank, so an empty `to_table_names`
  // beside "B7" ends in the dash. Within a side, blank names fall back to the order code, and
  // names that are not blank keep their spaces.
  for (const Case& c :
       {Case{R"({"to_table_names": "B1", "to_order_code": "X1"})", "B1"},
        Case{R"({"to_table_names": " B1 "})", " B1 "},
        Case{R"({"to_table_names": "  ", "to_order_code": "X1"})", "đơn X1"},
        Case{R"({"from_table_names": "B7"})", "B7"},
        Case{R"({"to_table_names": "", "from_table_names": "B7"})", "—"},
        Case{R"({"from_order_code": "Y2"})", "đơn Y2"},
        Case{R"({"to_order_code": " ", "from_order_code": "Y2"})", "—"}, Case{R"({})", "—"}}) {
    EXPECT_EQ(OrderTransferBatchEntity::fromJson(parse(c.json)).counterpartTableNames(),
              QString::fromUtf8(c.expected))
        << c.json;
  }
}
