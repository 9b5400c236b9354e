/*
 * Feeds JSON rows to the report models and checks the entities they turn into. Sale rows go
 * through saleRow(), which also checks that reading succeeded, because that model can refuse a
 * row; the other models are converted directly. Together the cases fix how missing, null, badly
 * typed and comma-grouped values are read, and where a nested record must have the right shape.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

#include "features/report/data/models/debt_report_model.h"
#include "features/report/data/models/marketing_report_model.h"
#include "features/report/data/models/return_product_report_model.h"
#include "features/report/data/models/sale_report_model.h"
#include "features/report/data/models/sepay_report_model.h"
#include "features/report/data/models/shipping_report_model.h"

namespace {

using namespace report;

// Text that isn't valid JSON fails the test but still returns an object, an empty one, so a typo
// in a case shows up here as well as in the later comparisons.
QJsonObject parse(const char* text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return document.object();
}

// A refused row is recorded as a failure and replaced by an empty entity, so callers can go on
// comparing. Tests that expect a refusal call fromJson themselves.
SaleReportEntity saleRow(const char* text) {
  const auto row = SaleReportModel::fromJson(parse(text));
  EXPECT_TRUE(row.ok()) << (row.ok() ? "" : row.error().text().toStdString());
  return row.ok() ? row->toEntity() : SaleReportEntity();
}

}  // namespace

TEST(SaleReportModelTest, ARowOfEachSaleKind) {
  // By date, as the back office sends it.
  const SaleReportEntity day =
      saleRow(R"({"date":"2026-03-02","total_revenue":"12,450,000","product_revenue":11800000,
      "fee_revenue":350000,"tax_revenue":"996000.0","discount_revenue":696000,"cash_payment":5200000,
      "card_payment":1850000,"transfer_payment":4900000,"e_wallet_payment":500000,"debt":0,
      "reduced_amount":12000,"returned_amount":0,"tipped_amount":50000,"real_money":12488000,
      "total_receipt_count":86,"guest_total":"143","service_0_amount":1350000,"service_3_amount":9600000,
      "platform_2_amount":820000,"created_by_staff_amount":11630000})");
  EXPECT_EQ(day.date, "2026-03-02");
  // Sent as the text "12,450,000": the commas are dropped before the number is read.
  EXPECT_EQ(day.totalRevenue, 12450000);
  // Sent as "996000.0", text with a decimal part.
  EXPECT_EQ(day.taxRevenue, 996000);
  EXPECT_EQ(day.totalReceiptCount, 86);
  EXPECT_EQ(day.guestTotal, 143);
  EXPECT_EQ(day.eWalletPayment, 500000);
  EXPECT_EQ(day.service3Amount, 9600000);
  EXPECT_EQ(day.platform2Amount, 820000);
  // Fields of the other sale kinds are missing from this row. A missing text reads as empty, a
  // missing nested record as nullopt.
  EXPECT_EQ(day.productName, "");
  EXPECT_EQ(day.order, std::nullopt);

  // By product.
  const SaleReportEntity product = saleRow(R"({"product_id":301,"product_name":"Phở bò tái",
      "product_unit_name":"Tô","product_unit_id":"3011","quantity":"412.5","selling_unit_count":412,
      "average_unit_price":64200.5,"product_category_name":"Món nước","total_price":26482500,
      "discount":310000,"re_tax_revenue":2118600})");
  EXPECT_EQ(product.productId, "301");  // a number read as text
  // The other way round from the product id: text in the JSON, a number in the entity.
  EXPECT_EQ(product.productUnitId, 3011);
  EXPECT_EQ(product.quantity, 412.5);
  EXPECT_EQ(product.averageUnitPrice, 64200.5);
  EXPECT_EQ(product.reTaxRevenue, 2118600);

  // An order deposit with its order, staff, confirmation and receipt.
  const SaleReportEntity deposit = saleRow(R"({"order":{"id":52808,"code":"DH52808","type":2,"slot":6,
      "tables":[{"name":"B10"},{"name":"B11"}],"staff":{"name":"Nguyễn Minh Anh"}},
      "total_amount":200000,"order_service_id":2,"payment_method_name":"Chuyển khoản",
      "confirmed_by":{"name":"Trần Thu Trang"},"confirmed_at":"2026-03-04 18:05:11",
      "start_time":"2026-03-04 18:30:00","end_time":"2026-03-04 20:30:00",
      "receipt":{"code":"HD260304-0112","order_id":52808,"customer":{"full_name":"Đặng Mỹ Linh"},
      "cashier":{"name":"Lê Văn Tâm"}},"receipt_code":"HD260304-0112","order_id":52808})");
  // Must stop the test when there is no order, since the lines below dereference it.
  ASSERT_TRUE(deposit.order.has_value());
  EXPECT_EQ(deposit.order->code, "DH52808");
  // The outer parentheses keep the commas inside the braces from being taken as macro argument
  // separators.
  EXPECT_EQ(deposit.order->tables, (QList<TableEntity>{{"B10"}, {"B11"}}));
  EXPECT_EQ(deposit.order->staff, StaffEntity{"Nguyễn Minh Anh"});
  EXPECT_EQ(deposit.confirmedBy, ConfirmedByEntity{"Trần Thu Trang"});
  ASSERT_TRUE(deposit.receipt.has_value());
  EXPECT_EQ(deposit.receipt->customer, CustomerEntity{"Đặng Mỹ Linh"});
  EXPECT_EQ(deposit.receipt->cashier, StaffEntity{"Lê Văn Tâm"});
  // A receipt may hold an order of its own. This one has no such key, and the order beside it in
  // the row is not copied in.
  EXPECT_EQ(deposit.receipt->order, std::nullopt);
  EXPECT_EQ(deposit.orderId, 52808);
}

TEST(SaleReportModelTest, LenientNumbersAndNestedRecords) {
  struct Case {
    const char* json;
    std::function<void(const SaleReportEntity&)> check;
  };
  // A nested record that is present but unusable, such as a text for the order, gives a default
  // record, and so does an empty object. A null gives none at all, the same as a missing key.
  const QList<Case> cases{
      {R"({"total_receipt_count":3.9,"guest_total":"1,234","total_revenue":"1,234.5"})",
       [](const auto& r) {
         // Counts are cut off, not rounded: 3.9 gives 3.
         EXPECT_EQ(r.totalReceiptCount, 3);
         // Counts don't accept grouping commas, so "1,234" gives 0, while the same commas are fine
         // in the amount below, where "1,234.5" gives 1234.5.
         EXPECT_EQ(r.guestTotal, 0);
         EXPECT_EQ(r.totalRevenue, 1234.5);
       }},
      {R"({"order":"DH1"})", [](const auto& r) { EXPECT_EQ(r.order, OrderDepositEntity()); }},
      {R"({"order":{"id":5,"tables":null,"staff":null}})",
       [](const auto& r) {
         ASSERT_TRUE(r.order);
         // Null tables and a null staff mean none. That differs from the empty list below, which
         // stays a list.
         EXPECT_EQ(r.order->tables, std::nullopt);
         EXPECT_EQ(r.order->staff, std::nullopt);
       }},
      {R"({"receipt":{}})", [](const auto& r) { EXPECT_EQ(r.receipt, ReceiptEntity()); }},
      {R"({"receipt":{"order":{"tables":[]}, "customer":7}})",
       [](const auto& r) {
         ASSERT_TRUE(r.receipt && r.receipt->order);
         EXPECT_EQ(r.receipt->order->tables, QList<TableEntity>());
         // The number 7 in place of a customer gives an empty customer instead of a refusal.
         EXPECT_EQ(r.receipt->customer, CustomerEntity());
       }},
      {R"({"date":null,"receipt":null,"order":null,"confirmed_by":null})",
       [](const auto& r) { EXPECT_EQ(r, SaleReportEntity()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    c.check(saleRow(c.json));
  }
}

// Here a wrong shape refuses the whole row: tables that aren't a list, a table that isn't an
// object, or a staff that isn't an object. The last case shows that the same holds for the order
// inside a receipt. Compare the order that is itself a text, which is accepted above.
TEST(SaleReportModelTest, OnlyTheOrdersTablesAndStaffAreStrict) {
  for (const char* json : {R"({"order":{"tables":{"name":"A1"}}})", R"({"order":{"tables":["A1"]}})",
                           R"({"order":{"staff":"Lan"}})", R"({"receipt":{"order":{"tables":5}}})"}) {
    SCOPED_TRACE(json);
    EXPECT_FALSE(SaleReportModel::fromJson(parse(json)).ok());
  }
}

TEST(SaleReportModelTest, RowsCompareByValueDownToNestedNames) {
  const char* json = R"({"date":"2026-03-02","order":{"tables":[{"name":"A1"}]}})";
  // The two rows are parsed separately, so equality can't come from shared data; the next check
  // changes only a table's name, three levels down.
  EXPECT_EQ(saleRow(json), saleRow(json));
  EXPECT_NE(saleRow(json), saleRow(R"({"date":"2026-03-02","order":{"tables":[{"name":"A2"}]}})"));
}

TEST(MarketingReportModelTest, TheRowShapeFollowsTheFlashSaleKey) {
  // The key alone decides: flash_sale_id is null here, yet the row is read as a flash sale.
  const MarketingReportEntity flash =
      MarketingReportModel::fromJson(parse(R"({"flash_sale_id":null,"discount_amount":"1,500",
          "campaign_id":"C1","applied_order_amount":900,"flash_sale_order_count":"4"})"))
          .toEntity();
  // Empty and not nullopt, which is what tells a flash sale row from a campaign row.
  EXPECT_EQ(flash.flashSaleId, "");
  EXPECT_EQ(flash.discountAmount, 1500);
  // The JSON holds campaign values, but a flash sale row leaves them at their defaults. The
  // discount is read for both shapes.
  EXPECT_EQ(flash.campaignId, "");
  EXPECT_EQ(flash.appliedOrderAmount, 0);
  EXPECT_EQ(flash.flashSaleOrderCount, 4);
  EXPECT_EQ(flash.flashSaleName, "");
  // The key is missing, but in a flash sale row the field is still present, as 0.
  EXPECT_EQ(flash.flashSaleDiscountOrderAmount, 0);

  const MarketingReportEntity campaign =
      MarketingReportModel::fromJson(parse(R"({"campaign_id":12,"campaign_name":"Giảm 10% khung giờ trưa",
          "applied_order_count":37,"discount_amount":1665000,"applied_order_amount":16650000,
          "flash_sale_name":"x","flash_sale_order_count":2})"))
          .toEntity();
  // The id 12 becomes text. The four flash sale fields stay nullopt although the JSON carries a
  // flash sale name and count, because there is no flash_sale_id.
  EXPECT_EQ(campaign, (MarketingReportEntity{"12", "Giảm 10% khung giờ trưa", 37, 1665000, 16650000,
                                             std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
}

TEST(ReturnProductStatisticsModelTest, AMissingTotalIsNoneAndANullOneIsZero) {
  // Only the count is in the JSON, so the other three totals are none and not 0.
  EXPECT_EQ(ReturnProductStatisticsModel::fromJson(parse(R"({"count":"3"})")).toEntity(),
            (ReturnProductStatisticsEntity{std::nullopt, std::nullopt, std::nullopt, 3}));
  // A key that is present with null counts as 0, while the two keys left out stay none.
  EXPECT_EQ(ReturnProductStatisticsModel::fromJson(parse(R"({"quantity":null,"total_price":"250,000"})"))
                .toEntity(),
            (ReturnProductStatisticsEntity{0.0, 250000.0, std::nullopt, std::nullopt}));
}

TEST(ReportRowModelsTest, RealisticRowsOfTheOtherFamilies) {
  const ReturnProductReportEntity returned = ReturnProductReportModel::fromJson(parse(R"({"date":"2026-03-07",
      "user_name":"Lê Văn Tâm","code":"HD260307-0041","order_id":52851,"total_amount_before_return":"485,000",
      "total_amount_after_return":420000,"total_amount_difference":65000,"reason_return":"Món ra chậm",
      "product_name":"Phở bò tái","product_unit_name":"Tô","quantity":1,"total_price":65000,
      "product_category_name":"Món nước","start_time":"12:02","end_time":"12:40","receipt_code":"HD260307-0041",
      "price":65000,"reason":"Khách đổi món"})"))
                                                 .toEntity();
  // One amount comes as text with commas and its neighbours as plain numbers; a row may mix both.
  EXPECT_EQ(returned.totalAmountBeforeReturn, 485000);
  EXPECT_EQ(returned.orderId, 52851);
  EXPECT_EQ(returned.reason, "Khách đổi món");

  const DebtReportEntity debt = DebtReportModel::fromJson(parse(R"({"customer_id":8801,
      "customer_full_name":"Nguyễn Thị Lan","debt_begin":"350,000","debt_increase":485000,
      "debt_decrease":200000,"debt_end":635000})"))
                                    .toEntity();
  // The numeric customer id turns into text, as the product id does in sale rows.
  EXPECT_EQ(debt, (DebtReportEntity{"8801", "Nguyễn Thị Lan", 350000, 485000, 200000, 635000}));
  // Unlike the return statistics above, these totals have no state for "none": null and the
  // unreadable "x" both give 0, and "2" is read as 2.
  EXPECT_EQ(DebtStatisticsModel::fromJson(parse(R"({"total_debt_begin":1,"total_debt_increase":"2",
      "total_debt_decrease":null,"total_debt_end":"x"})"))
                .toEntity(),
            (DebtStatisticsEntity{1, 2, 0, 0}));

  const SePayReportEntity sepay =
      SePayReportModel::fromJson(parse(R"({"transaction_date":"2026-03-07 12:41:09",
      "receipt_code":"HD260307-0041","order_id":"52851","transaction_id":"FT26066123456","transaction_gateway":"Vietcombank",
      "account_number":"0071000123456","transaction_type":"in","amount":420000,"accumulated":"15,830,000",
      "transaction_content":"KIMONH HD260307-0041"})"))
          .toEntity();
  // The order id arrives as text here and as a number in the return and shipping rows; both must
  // give the same kind of value.
  EXPECT_EQ(sepay.orderId, 52851);
  EXPECT_EQ(sepay.accumulated, 15830000);
  EXPECT_EQ(
      SePayStatisticsModel::fromJson(parse(R"({"total_count":"41","total_amount":17250000})")).toEntity(),
      (SePayStatisticsEntity{41, 17250000}));

  const ShippingReportEntity shipping =
      ShippingReportModel::fromJson(parse(R"({"transaction_date":"2026-03-07",
      "receipt_code":"HD260307-0052","order_id":52855,"shipping_partner":"Ahamove","transaction_type":"fee",
      "amount":"32,000","status":"completed","tracking_number":"AHM-2603-1187",
      "shipping_address":"25 Lê Thánh Tôn, Quận 1"})"))
          .toEntity();
  EXPECT_EQ(shipping.amount, 32000);
  EXPECT_EQ(shipping.shippingAddress, "25 Lê Thánh Tôn, Quận 1");
}
