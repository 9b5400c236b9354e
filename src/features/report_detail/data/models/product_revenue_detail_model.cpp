/*
 * Reads the drill-down reply that products and product sets share: a list of revenue lines and an
 * optional record of totals, both under "data". The response reader checks the body, then passes
 * the line and totals readers to the member helpers, which fill the model directly. Each record
 * reader maps JSON keys to entity members through a table that is built once and reused for later
 * records.
 */
#include "features/report_detail/data/models/product_revenue_detail_model.h"

#include "core/utils/json_fields.h"
#include "features/report/data/models/report_json.h"

namespace report_detail {

JsonResult<ProductRevenueDetailModel> ProductRevenueDetailModel::fromJson(const QJsonObject& json) {
  using E = ProductRevenueDetailEntity;
  // Counts and ids go through the integer reader and money through the decimal one; a new field
  // needs the reader that fits its entity member.
  static const auto table = json::fields(
      json::field("receipt_code", &E::receiptCode, report_json::strictText),
      json::field("order_id", &E::orderId, json::integer),
      json::field("product_unit_id", &E::productUnitId, json::integer),
      json::field("product_unit_name", &E::productUnitName, report_json::strictText),
      json::field("date", &E::date, report_json::strictText),
      json::field("start_time", &E::startTime, report_json::strictText),
      json::field("end_time", &E::endTime, report_json::strictText),
      json::field("quantity", &E::quantity, json::integer), json::field("price", &E::price, json::decimal),
      json::field("total_price", &E::totalPrice, json::decimal),
      json::field("discount", &E::discount, json::decimal),
      json::field("re_tax_revenue", &E::reTaxRevenue, json::decimal),
      json::field("selling_unit_count", &E::sellingUnitCount, json::integer));
  return json::read<ProductRevenueDetailModel>("ProductRevenueDetailModel", json, table);
}

ProductRevenueStatisticModel ProductRevenueStatisticModel::fromJson(const QJsonObject& json) {
  using E = ProductRevenueStatisticEntity;
  static const auto table = json::fields(
      json::field("quantity", &E::quantity, json::integer), json::field("price", &E::price, json::decimal),
      json::field("total_price", &E::totalPrice, json::decimal),
      json::field("discount", &E::discount, json::decimal),
      json::field("re_tax_revenue", &E::reTaxRevenue, json::decimal),
      json::field("selling_unit_count", &E::sellingUnitCount, json::integer));
  // Unwrapped without a check, as the plain return type cannot carry an error. Keep to readers
  // that cannot fail here, or return a JsonResult as the line reader does.
  return json::read<ProductRevenueStatisticModel>("ProductRevenueStatisticModel", json, table).value();
}

JsonResult<ProductRevenueDetailResponseModel> ProductRevenueDetailResponseModel::fromJson(
    const QJsonValue& body) {
  constexpr const char* name = "ProductRevenueDetailResponseModel";
  JsonReadError error;
  // Needed because toObject() makes an empty object of anything else, which would then read as a
  // report without lines.
  if (!body.isObject()) return JsonReadError{name, "data", "cannot be read: the reply is not an object", {}};
  QJsonObject data;
  if (!report_json::readMember(body.toObject(), "data", json::strictMap, data, error, name)) return error;
  ProductRevenueDetailResponseModel model;
  // The members are read straight into the model. If the list succeeds and the totals fail, the
  // half-filled model is dropped and only the error is returned.
  if (!report_json::readMember(data, "product_revenue_list",
                               report_json::strictObjects(ProductRevenueDetailModel::fromJson),
                               model.productRevenueList, error, name) ||
      !report_json::readMember(data, "product_revenue_statistic",
                               json::object(ProductRevenueStatisticModel::fromJson),
                               model.productRevenueStatistic, error, name)) {
    return error;
  }
  return model;
}

}  // namespace report_detail
