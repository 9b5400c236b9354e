/*
 * Checks how the JSON of sale receipts and product revenue lines becomes models and then entities.
 * Each test parses a literal with a shared helper, passes the object to a model's fromJson and
 * looks at the result or at the entity made by toEntity. Together the tests draw the line between
 * tolerated and rejected input: numbers may come as grouped text and absent or null parts get
 * defaults, while a value of the wrong kind in a text, object or list field fails the conversion.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "features/report_detail/data/models/debt_report_detail_model.h"
#include "features/report_detail/data/models/product_revenue_detail_model.h"
#include "features/report_detail/data/models/sale_report_detail_model.h"

namespace {

using namespace report_detail;

// A syntax error in a literal is reported together with its text, but EXPECT does not stop the
// test. The caller then goes on with an empty object, so a later mismatch may just follow from a
// mistyped literal.
QJsonObject parse(const char* text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return document.object();
}

}  // namespace

TEST(SaleReportDetailModelTest, AReceiptAsTheBackOfficeSendsIt) {
  const auto row = SaleReportDetailModel::fromJson(parse(R"({"id":77120,"restaurant_id":12,"receipt_id":9120,
      "total_revenue":"485,000","product_revenue":450000,"fee_revenue":0,"tax_revenue":35000,"discount_revenue":0,
      "cash_payment":0,"card_payment":0,"transfer_payment":285000,"e_wallet_payment":0,"debt":200000,
      "reduced_amount":0,"returned_amount":0,"tipped_amount":0,"real_money":285000,"guest_total":4,
      "service_3_amount":485000,"created_by_staff_amount":485000,"date":"2026-03-04","start_time":"18:31",
      "end_time":"20:12","created_at":"2026-03-04T13:12:40.000000Z","updated_at":"2026-03-04T13:12:40.000000Z",
      "receipt":{"id":9120,"code":"HD260304-0112","order_id":52808,"cashier":{"id":1024,"name":"Nguyễn Minh Anh"},
      "customer":{"id":8801,"full_name":"Nguyễn Thị Lan"},"order":{"id":52808,"type":3,"slot":4,
      "staff":{"id":1031,"name":"Lê Văn Tâm"},"tables":[{"id":5,"name":"A1"},{"id":6,"name":"A2"}]}}})"));
  ASSERT_TRUE(row.ok()) << row.error().text().toStdString();
  const SaleReportDetailEntity entity = row->toEntity();
  // The reply carries this total as the text "485,000" while its neighbours are plain numbers, so
  // the grouping comma must be dropped on the way to 485000.
  EXPECT_EQ(entity.totalRevenue, 485000);
  EXPECT_EQ(entity.debt, 200000);
  EXPECT_EQ(entity.guestTotal, 4);
  EXPECT_EQ(entity.createdAt, "2026-03-04T13:12:40.000000Z");
  ASSERT_TRUE(entity.receipt.has_value());
  EXPECT_EQ(entity.receipt->cashier, (CashierEntity{1024, "Nguyễn Minh Anh"}));
  EXPECT_EQ(entity.receipt->customer, (CustomerEntity{8801, "Nguyễn Thị Lan"}));
  ASSERT_TRUE(entity.receipt->order.has_value());
  EXPECT_EQ(entity.receipt->order->staff, (StaffEntity{1031, "Lê Văn Tâm"}));
  EXPECT_EQ(entity.receipt->order->tables, (QList<TableEntity>{{5, "A1"}, {6, "A2"}}));
}

TEST(SaleReportDetailModelTest, WhatFailsAndWhatDefaults) {
  struct Case {
    const char* json;
    bool ok;
  };
  // Each literal holds just the field under test, which also shows that all other fields may be
  // absent. The accepted cases are missing or null values, the rejected ones a value of another
  // JSON type.
  const QList<Case> cases{
      {R"({"receipt":{"order":{"id":1}}})", true},         // no tables: an empty list
      {R"({"receipt":{"order":{"tables":null}}})", true},  // null tables: an empty list
      {R"({"date":null,"start_time":null})", true},        // null texts: empty
      {R"({"date":20260304})", false},                     // a number where a text belongs
      {R"({"receipt":"HD1"})", false},                     // a receipt that is no object
      {R"({"receipt":{"code":5}})", false},
      {R"({"receipt":{"order":{"tables":{"id":1}}}})", false},
      {R"({"receipt":{"order":{"tables":[1]}}})", false},
      {R"({"receipt":{"cashier":{"name":true}}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(SaleReportDetailModel::fromJson(parse(c.json)).ok(), c.ok);
  }
  // An empty order still counts as present, so the optional can be followed to its empty table
  // list, while a receipt without a cashier has no cashier at all.
  const auto empty = SaleReportDetailModel::fromJson(parse(R"({"receipt":{"order":{}}})"));
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->receipt->order->tables.isEmpty());
  EXPECT_EQ(empty->receipt->cashier, std::nullopt);
}

TEST(ProductRevenueDetailModelTest, ALineAndItsTotals) {
  const auto line =
      ProductRevenueDetailModel::fromJson(parse(R"({"receipt_code":"HD260304-0112","order_id":52808,
      "product_unit_id":3011,"product_unit_name":"Tô","date":"2026-03-04","start_time":"18:31","end_time":"20:12",
      "quantity":"2","price":65000,"total_price":"130,000","discount":6500,"re_tax_revenue":10400,
      "selling_unit_count":2.0})"));
  ASSERT_TRUE(line.ok());
  // The fields are compared by position. The text "2" becomes 2, "130,000" becomes 130000 and the
  // fractional 2.0 becomes the whole number 2.
  EXPECT_EQ(line->toEntity(),
            (ProductRevenueDetailEntity{"HD260304-0112", 52808, 3011, "Tô", "2026-03-04", "18:31", "20:12", 2,
                                        65000, 130000, 6500, 10400, 2}));
  EXPECT_FALSE(ProductRevenueDetailModel::fromJson(parse(R"({"product_unit_name":3})")).ok());
  // The totals are more lenient than a line: fromJson gives the model itself, with no outcome to
  // check. Here neither "1.5" as quantity nor "x" as total counts as a number, and both end at the
  // defaults of an empty entity.
  EXPECT_EQ(
      ProductRevenueStatisticModel::fromJson(parse(R"({"quantity":"1.5","total_price":"x"})")).toEntity(),
      ProductRevenueStatisticEntity());
}
