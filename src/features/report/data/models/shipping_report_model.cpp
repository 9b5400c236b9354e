/*
 * Maps one shipping JSON object onto a ShippingReportModel through a fixed table that ties a key
 * to a member and to the reader for its type.
 */
#include "features/report/data/models/shipping_report_model.h"

#include "core/utils/json_fields.h"

namespace report {

ShippingReportModel ShippingReportModel::fromJson(const QJsonObject& json) {
  using E = ShippingReportEntity;
  // Built once, on the first call, and reused for later rows. The pointers name members of the
  // entity; they fit the model because it inherits them. A new entity member stays at its default
  // until it gets an entry here.
  static const auto table = json::fields(json::field("transaction_date", &E::transactionDate, json::text),
                                         json::field("receipt_code", &E::receiptCode, json::text),
                                         json::field("order_id", &E::orderId, json::integer),
                                         json::field("shipping_partner", &E::shippingPartner, json::text),
                                         json::field("transaction_type", &E::transactionType, json::text),
                                         json::field("amount", &E::amount, json::decimal),
                                         json::field("status", &E::status, json::text),
                                         json::field("tracking_number", &E::trackingNumber, json::text),
                                         json::field("shipping_address", &E::shippingAddress, json::text));
  return json::read<ShippingReportModel>("ShippingReportModel", json, table).value();
}

}  // namespace report
