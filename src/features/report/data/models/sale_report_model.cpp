/*
 * Reads sale report rows together with the orders, receipts and people nested in them. Small
 * name-only models sit at the bottom, orders and receipts use them, and a sale row can hold both
 * an order and a receipt that has an order of its own. Wrong shapes are mostly forgiven, but an
 * order can fail, and that failure climbs through the receipt and the row to the whole list. This
 * is why the outer readers return a JsonResult and the name-only ones a plain model.
 */
#include "features/report/data/models/sale_report_model.h"

#include "core/utils/json_fields.h"
#include "features/report/data/models/report_json.h"

namespace report {

namespace {

// Shared by the models whose entity has a "name"; other keys of the object are ignored. Model must
// be default constructible.
template <typename Model>
Model readName(const QJsonObject& json) {
  Model model;
  model.name = toStrings(json.value(QLatin1String("name")));
  return model;
}

const auto& orderFields() {
  using E = OrderDepositEntity;
  // "tables" and "staff" are where a sale row can fail. With "tables": [1] the element is not an
  // object, so the order fails, and with it the receipt or row that holds it.
  static const auto table =
      json::fields(json::field("id", &E::id, json::integer), json::field("code", &E::code, json::text),
                   json::field("type", &E::type, json::integer), json::field("slot", &E::slot, json::integer),
                   json::field("tables", &E::tables, report_json::strictObjects(TableModel::fromJson)),
                   json::field("staff", &E::staff, json::object(StaffModel::fromJson)));
  return table;
}

const auto& receiptFields() {
  using E = ReceiptEntity;
  // The cashier uses the same StaffModel as an order's staff but under the loose rule: a text in
  // "cashier" is read as an empty object, where a text in "staff" fails the order.
  static const auto table = json::fields(
      json::field("code", &E::code, json::text), json::field("order_id", &E::orderId, json::integer),
      json::field("order", &E::order, report_json::looseObject(OrderDepositModel::fromJson)),
      json::field("customer", &E::customer, report_json::looseObject(CustomerModel::fromJson)),
      json::field("cashier", &E::cashier, report_json::looseObject(StaffModel::fromJson)));
  return table;
}

// One table serves every sale report type, since readSaleReports returns the same model for all of
// them. A row therefore need not hold all these keys, and a key changed here changes for every
// type.
const auto& saleFields() {
  using E = SaleReportEntity;
  static const auto table = json::fields(
      json::field("date", &E::date, json::text),
      json::field("total_revenue", &E::totalRevenue, json::decimal),
      json::field("product_revenue", &E::productRevenue, json::decimal),
      json::field("fee_revenue", &E::feeRevenue, json::decimal),
      json::field("tax_revenue", &E::taxRevenue, json::decimal),
      json::field("discount_revenue", &E::discountRevenue, json::decimal),
      json::field("cash_payment", &E::cashPayment, json::decimal),
      json::field("card_payment", &E::cardPayment, json::decimal),
      json::field("transfer_payment", &E::transferPayment, json::decimal),
      json::field("debt", &E::debt, json::decimal),
      json::field("reduced_amount", &E::reducedAmount, json::decimal),
      json::field("returned_amount", &E::returnedAmount, json::decimal),
      json::field("tipped_amount", &E::tippedAmount, json::decimal),
      json::field("real_money", &E::realMoney, json::decimal),
      json::field("total_receipt_count", &E::totalReceiptCount, json::integer),
      json::field("guest_total", &E::guestTotal, json::integer),
      json::field("product_id", &E::productId, json::text),
      json::field("product_name", &E::productName, json::text),
      json::field("product_unit_name", &E::productUnitName, json::text),
      json::field("product_unit_id", &E::productUnitId, json::integer),
      json::field("quantity", &E::quantity, json::decimal),
      json::field("selling_unit_count", &E::sellingUnitCount, json::decimal),
      json::field("average_unit_price", &E::averageUnitPrice, json::decimal),
      json::field("product_category_name", &E::productCategoryName, json::text),
      json::field("order", &E::order, report_json::looseObject(OrderDepositModel::fromJson)),
      json::field("total_amount", &E::totalAmount, json::decimal),
      json::field("order_service_id", &E::orderServiceId, json::integer),
      json::field("payment_method_name", &E::paymentMethodName, json::text),
      json::field("confirmed_by", &E::confirmedBy, report_json::looseObject(ConfirmedByModel::fromJson)),
      json::field("confirmed_at", &E::confirmedAt, json::text),
      json::field("start_time", &E::startTime, json::text), json::field("end_time", &E::endTime, json::text),
      json::field("receipt", &E::receipt, report_json::looseObject(ReceiptModel::fromJson)),
      json::field("e_wallet_payment", &E::eWalletPayment, json::decimal),
      json::field("service_0_amount", &E::service0Amount, json::decimal),
      json::field("service_1_amount", &E::service1Amount, json::decimal),
      json::field("service_2_amount", &E::service2Amount, json::decimal),
      json::field("service_3_amount", &E::service3Amount, json::decimal),
      json::field("platform_1_amount", &E::platform1Amount, json::decimal),
      json::field("platform_2_amount", &E::platform2Amount, json::decimal),
      json::field("platform_3_amount", &E::platform3Amount, json::decimal),
      json::field("created_by_staff_amount", &E::createdByStaffAmount, json::decimal),
      json::field("receipt_code", &E::receiptCode, json::text),
      json::field("order_id", &E::orderId, json::integer), json::field("price", &E::price, json::decimal),
      json::field("total_price", &E::totalPrice, json::decimal),
      json::field("discount", &E::discount, json::decimal),
      json::field("re_tax_revenue", &E::reTaxRevenue, json::decimal));
  return table;
}

}  // namespace

// The nested rules accept readers returning a plain model as well as those returning a JsonResult,
// so these three need no wrapper.
StaffModel StaffModel::fromJson(const QJsonObject& json) { return readName<StaffModel>(json); }
ConfirmedByModel ConfirmedByModel::fromJson(const QJsonObject& json) {
  return readName<ConfirmedByModel>(json);
}
TableModel TableModel::fromJson(const QJsonObject& json) { return readName<TableModel>(json); }

// Cannot share readName, because the customer keeps its text in fullName under the key
// "full_name".
CustomerModel CustomerModel::fromJson(const QJsonObject& json) {
  CustomerModel model;
  model.fullName = toStrings(json.value(QLatin1String("full_name")));
  return model;
}

// The result is passed on unopened, as the order table holds rules that can fail; opening it here
// would lose the error.
JsonResult<OrderDepositModel> OrderDepositModel::fromJson(const QJsonObject& json) {
  return json::read<OrderDepositModel>("OrderDepositModel", json, orderFields());
}

JsonResult<ReceiptModel> ReceiptModel::fromJson(const QJsonObject& json) {
  return json::read<ReceiptModel>("ReceiptModel", json, receiptFields());
}

JsonResult<SaleReportModel> SaleReportModel::fromJson(const QJsonObject& json) {
  return json::read<SaleReportModel>("SaleReportModel", json, saleFields());
}

JsonResult<SaleReportStatisticModel> SaleReportStatisticModel::fromJson(const QJsonObject& json) {
  // Holds the rows alone. The statistic has no member to be stored in, so it is handled separately
  // below.
  static const auto table = json::fields(json::field("product_revenue_list", &SaleReportStatisticModel::rows,
                                                     report_json::strictObjects(SaleReportModel::fromJson)));
  SaleReportStatisticModel model;
  JsonReadError error;
  // Fills the local model in place. The rows are read first, so when both members are malformed
  // the error is about the list.
  if (!json::readFields(json, model, table, error, "SaleReportStatisticModel")) return error;
  // Read only for the shape check and then dropped. Without this step a reply with
  // "product_revenue_statistic": 5 would be accepted; with it the reply fails even though its rows
  // were fine.
  QJsonObject statistic;
  if (!report_json::readMember(json, "product_revenue_statistic", json::strictMap, statistic, error,
                               "SaleReportStatisticModel")) {
    return error;
  }
  return model;
}

}  // namespace report
