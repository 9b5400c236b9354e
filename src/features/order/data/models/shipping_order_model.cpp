/*
 * Reads and writes a shipping order through one table, in which some fields are written in another
 * form than the record holds them.
 */
#include "features/order/data/models/shipping_order_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = ShippingOrderEntity;

// Keys are matched exactly as spelled, "parner_transaction_id" included, so a changed spelling
// would read and write a different key. Where a field names a writer after its reader, that writer
// sets the JSON form.
const auto& fields() {
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("partner_id", &E::partnerId, json::integer),
      json::field("order_id", &E::orderId, json::integer), json::field("date", &E::date, json::text),
      json::field("parner_transaction_id", &E::parnerTransactionId, json::text),
      json::field("service_code", &E::serviceCode, json::text),
      json::field("is_cod", &E::isCod, json::flag, json::asOneZero),
      json::field("status", &E::status, json::text), json::field("path_status", &E::pathStatus, json::text),
      json::field("driver_name", &E::driverName, json::text),
      json::field("driver_phone", &E::driverPhone, json::text),
      json::field("cancel_reason", &E::cancelReason, json::text),
      json::field("shipping_fee", &E::shippingFee, json::decimal, json::asDecimalText),
      json::field("cod_commission_fee", &E::codCommissionFee, json::decimal, json::asDecimalText));
  return table;
}

}  // namespace

ShippingOrderModel ShippingOrderModel::fromJson(const QJsonObject& json) {
  // No reader in the table fails, so the value is taken without a check.
  return json::read<ShippingOrderModel>("ShippingOrderModel", json, fields()).value();
}

QJsonObject toJson(const ShippingOrderEntity& record) { return json::write(record, fields()); }
