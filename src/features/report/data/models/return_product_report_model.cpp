/*
 * Reads one returned-product row and the totals that go with such rows. The two use different
 * rules: row fields are plain values, while totals are optional and remember whether their key was
 * sent. Each reader keeps its table in a static local, so it is built once and reused for every
 * later object.
 */
#include "features/report/data/models/return_product_report_model.h"

#include "core/utils/json_fields.h"
#include "features/report/data/models/report_json.h"

namespace report {

ReturnProductReportModel ReturnProductReportModel::fromJson(const QJsonObject& json) {
  using E = ReturnProductReportEntity;
  static const auto table = json::fields(
      json::field("date", &E::date, json::text), json::field("user_name", &E::userName, json::text),
      json::field("code", &E::code, json::text), json::field("order_id", &E::orderId, json::integer),
      json::field("total_amount_before_return", &E::totalAmountBeforeReturn, json::decimal),
      json::field("total_amount_after_return", &E::totalAmountAfterReturn, json::decimal),
      json::field("total_amount_difference", &E::totalAmountDifference, json::decimal),
      json::field("reason_return", &E::reasonReturn, json::text),
      json::field("product_name", &E::productName, json::text),
      json::field("product_unit_name", &E::productUnitName, json::text),
      json::field("quantity", &E::quantity, json::decimal),
      json::field("total_price", &E::totalPrice, json::decimal),
      json::field("product_category_name", &E::productCategoryName, json::text),
      json::field("start_time", &E::startTime, json::text), json::field("end_time", &E::endTime, json::text),
      json::field("receipt_code", &E::receiptCode, json::text),
      json::field("price", &E::price, json::decimal), json::field("reason", &E::reason, json::text));
  // Opened without asking ok(), so every rule in the table has to be one that cannot fail.
  return json::read<ReturnProductReportModel>("ReturnProductReportModel", json, table).value();
}

ReturnProductStatisticsModel ReturnProductStatisticsModel::fromJson(const QJsonObject& json) {
  using E = ReturnProductStatisticsEntity;
  // For {"quantity": null, "count": 3} this gives quantity 0, count 3, and none for the other two.
  static const auto table = json::fields(
      json::field("quantity", &E::quantity, report_json::presentDecimal),
      json::field("total_price", &E::totalPrice, report_json::presentDecimal),
      json::field("total_amount_difference", &E::totalAmountDifference, report_json::presentDecimal),
      json::field("count", &E::count, report_json::presentInteger));
  // presentDecimal and presentInteger report success for every value, which is what lets the
  // result be opened directly.
  return json::read<ReturnProductStatisticsModel>("ReturnProductStatisticsModel", json, table).value();
}

}  // namespace report
