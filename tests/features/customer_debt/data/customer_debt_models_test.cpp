/*
 * Checks how customers and debt receipts are read from JSON and written back. JSON text goes
 * through parse into a model's fromJson, and the result is compared as an entity or passed to
 * toJson to inspect the keys. Customer reading fills in defaults for what is missing, while
 * receipt reading returns a result that can fail on a malformed nested order.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "features/customer_debt/data/models/customer_debt_model.h"
#include "features/customer_debt/data/models/debt_receipt_model.h"

namespace {

using namespace customer_debt;

QJsonObject parse(const char* text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return document.object();
}

}  // namespace

TEST(CustomerDebtModelTest, LenientValuesAndTheWrittenKeys) {
  struct Case {
    const char* json;
    CustomerDebtEntity expected;
  };
  // A missing total_receipts gives 1, not 0. Numbers may come as text, so "1,250,000" becomes
  // 1250000, and collectable is true for "TRUE" and 2 but false for 0.
  const QList<Case> cases{
      {R"({"id":8801,"full_name":"Nguyễn Thị Lan","phone":"0912345678","total_amount_sum":"1,250,000",
          "collectable":"TRUE"})",
       {8801, "Nguyễn Thị Lan", "0912345678", 1250000, 1, true}},
      {R"({"id":"8805","full_name":null,"phone":912345678,"total_amount_sum":485000.5,"collectable":0,
          "total_receipts":3})",
       {8805, "", "912345678", 485000.5, 3, false}},
      {R"({"collectable":2})", {0, "", "", 0, 1, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const CustomerDebtModel model = CustomerDebtModel::fromJson(parse(c.json));
    EXPECT_EQ(CustomerDebtEntity(model), c.expected);
    EXPECT_EQ(CustomerDebtEntity(CustomerDebtModel::fromJson(toJson(model))), c.expected);
  }
  // QJsonObject::keys() is sorted, so the expected list is alphabetical whatever order toJson
  // inserts in.
  EXPECT_EQ(toJson(CustomerDebtEntity{}).keys(),
            (QStringList{"collectable", "full_name", "id", "phone", "total_amount_sum", "total_receipts"}));
}

TEST(DebtReceiptModelTest, ReadFromTheOrderAndWrittenFlat) {
  const auto read = DebtReceiptModel::fromJson(parse(R"({"id":9120,"order_id":52808,"code":"HD260304-0112",
      "total_amount":485000,"debt_at":"2026-03-04 20:12:40","created_at":1772629960000,"collectable":1,
      "order":{"restaurant":{"id":12,"name":"Kimo Phở - Nguyễn Huệ","code":"KPNH"}}})"));
  ASSERT_TRUE(read.ok()) << read.error().text().toStdString();
  EXPECT_EQ(read->createdAt, QDateTime::fromMSecsSinceEpoch(1772629960000));
  EXPECT_EQ(read->restaurant.code, "KPNH");

  // Reading takes the restaurant from order.restaurant, but writing puts it at the top level and
  // drops the order.
  const QJsonObject written = toJson(*read);
  EXPECT_EQ(written.value("restaurant").toObject().value("name"), "Kimo Phở - Nguyễn Huệ");
  EXPECT_TRUE(written.value("created_at").isString());
  EXPECT_FALSE(written.contains("order"));
  // An empty date is written as an explicit null; an absent key would give Undefined, which does
  // not equal Null.
  EXPECT_EQ(toJson(DebtReceiptEntity{}).value("created_at"), QJsonValue(QJsonValue::Null));

  EXPECT_FALSE(DebtReceiptModel::fromJson(parse(R"({"order":[]})")).ok());
  EXPECT_FALSE(DebtReceiptModel::fromJson(parse(R"({"order":{"restaurant":"KPNH"}})")).ok());
  EXPECT_FALSE(DebtReceiptModel::fromJson(parse(R"({"order":{"restaurant":{"avatar":"x.png"}}})")).ok());
  // A null order counts as absent, unlike the wrong types above.
  EXPECT_TRUE(DebtReceiptModel::fromJson(parse(R"({"order":null})")).ok());
}
