/*
 * Reads one receipt row of the sale drill-down, with its nested records, from JSON. The row reader
 * descends into the receipt, which reads the cashier, the customer and the order, and the order
 * reads its staff and tables. The larger records are driven by field tables that pair a JSON key
 * with an entity member and a reader, while the four small ones share one template. Errors travel
 * back up the same path as results, so a caller gets a whole row or the reason it failed.
 */
#include "features/report_detail/data/models/sale_report_detail_model.h"

#include "core/utils/json_fields.h"
#include "features/report/data/models/report_json.h"

namespace report_detail {

namespace {

// An id and a name under `nameKey`, for the slim people and table records.
template <typename Model, typename Entity>
JsonResult<Model> readNamed(const char* recordName, const QJsonObject& json, QString Entity::*name,
                            const char* nameKey) {
  Model model;
  JsonReadError error;
  // The id is taken directly, with no error path, so the name is the only value that can fail one
  // of these records.
  model.id = toInt(json.value(QLatin1String("id")));
  // The member pointer belongs to the entity but is applied to the model, which works because each
  // model derives from its entity. For a customer it points at fullName and nameKey is
  // "full_name", so a full_name holding the number 5 fails the record under the name
  // CustomerModel.
  if (!report_json::readMember(json, nameKey, report_json::strictText, model.*name, error, recordName))
    return error;
  return model;
}

// The table's long type is left to auto, so this function must be defined above the code that
// calls it; the same goes for the two tables below. The static inside makes the returned reference
// valid for the rest of the program.
const auto& orderFields() {
  using E = OrderDetailEntity;
  // A single staff record is read with json::object, the list of tables with strictObjects, which
  // takes a list and applies the reader to its elements.
  static const auto table =
      json::fields(json::field("id", &E::id, json::integer), json::field("type", &E::type, json::integer),
                   json::field("slot", &E::slot, json::integer),
                   json::field("staff", &E::staff, json::object(StaffModel::fromJson)),
                   json::field("tables", &E::tables, report_json::strictObjects(TableModel::fromJson)));
  return table;
}

const auto& receiptFields() {
  using E = ReceiptDetailEntity;
  // Refers to OrderDetailModel::fromJson, which is defined further down; its declaration in the
  // header is enough, since here it is only passed on as a function.
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("code", &E::code, report_json::strictText),
      json::field("order_id", &E::orderId, json::integer),
      json::field("cashier", &E::cashier, json::object(CashierModel::fromJson)),
      json::field("customer", &E::customer, json::object(CustomerModel::fromJson)),
      json::field("order", &E::order, json::object(OrderDetailModel::fromJson)));
  return table;
}

const auto& saleFields() {
  using E = SaleReportDetailEntity;
  // Keys and members are paired by hand, and a key paired with the wrong member of the same type
  // still compiles. Check both sides when adding one of the many amounts, for instance
  // service_1_amount against service1Amount.
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("restaurant_id", &E::restaurantId, json::integer),
      json::field("receipt_id", &E::receiptId, json::integer),
      json::field("total_revenue", &E::totalRevenue, json::decimal),
      json::field("product_revenue", &E::productRevenue, json::decimal),
      json::field("fee_revenue", &E::feeRevenue, json::decimal),
      json::field("tax_revenue", &E::taxRevenue, json::decimal),
      json::field("discount_revenue", &E::discountRevenue, json::decimal),
      json::field("cash_payment", &E::cashPayment, json::decimal),
      json::field("card_payment", &E::cardPayment, json::decimal),
      json::field("transfer_payment", &E::transferPayment, json::decimal),
      json::field("e_wallet_payment", &E::eWalletPayment, json::decimal),
      json::field("debt", &E::debt, json::decimal),
      json::field("reduced_amount", &E::reducedAmount, json::decimal),
      json::field("returned_amount", &E::returnedAmount, json::decimal),
      json::field("tipped_amount", &E::tippedAmount, json::decimal),
      json::field("real_money", &E::realMoney, json::decimal),
      json::field("guest_total", &E::guestTotal, json::integer),
      json::field("service_0_amount", &E::service0Amount, json::decimal),
      json::field("service_1_amount", &E::service1Amount, json::decimal),
      json::field("service_2_amount", &E::service2Amount, json::decimal),
      json::field("service_3_amount", &E::service3Amount, json::decimal),
      json::field("platform_1_amount", &E::platform1Amount, json::decimal),
      json::field("platform_2_amount", &E::platform2Amount, json::decimal),
      json::field("platform_3_amount", &E::platform3Amount, json::decimal),
      json::field("created_by_staff_amount", &E::createdByStaffAmount, json::decimal),
      json::field("date", &E::date, report_json::strictText),
      json::field("start_time", &E::startTime, report_json::strictText),
      json::field("end_time", &E::endTime, report_json::strictText),
      json::field("created_at", &E::createdAt, report_json::strictText),
      json::field("updated_at", &E::updatedAt, report_json::strictText),
      json::field("receipt", &E::receipt, json::object(ReceiptDetailModel::fromJson)));
  return table;
}

}  // namespace

JsonResult<StaffModel> StaffModel::fromJson(const QJsonObject& json) {
  return readNamed<StaffModel>("StaffModel", json, &StaffEntity::name, "name");
}
JsonResult<TableModel> TableModel::fromJson(const QJsonObject& json) {
  return readNamed<TableModel>("TableModel", json, &TableEntity::name, "name");
}
JsonResult<CashierModel> CashierModel::fromJson(const QJsonObject& json) {
  return readNamed<CashierModel>("CashierModel", json, &CashierEntity::name, "name");
}
// The one small record whose name is not under "name".
JsonResult<CustomerModel> CustomerModel::fromJson(const QJsonObject& json) {
  return readNamed<CustomerModel>("CustomerModel", json, &CustomerEntity::fullName, "full_name");
}

JsonResult<OrderDetailModel> OrderDetailModel::fromJson(const QJsonObject& json) {
  return json::read<OrderDetailModel>("OrderDetailModel", json, orderFields());
}

JsonResult<ReceiptDetailModel> ReceiptDetailModel::fromJson(const QJsonObject& json) {
  return json::read<ReceiptDetailModel>("ReceiptDetailModel", json, receiptFields());
}

// Entry point for a row, passed to the list reader of the sale reply. A wrong value deep inside
// climbs through each level: a staff name that is a number fails the staff, then the order, the
// receipt and finally this row.
JsonResult<SaleReportDetailModel> SaleReportDetailModel::fromJson(const QJsonObject& json) {
  return json::read<SaleReportDetailModel>("SaleReportDetailModel", json, saleFields());
}

}  // namespace report_detail
