/*
 * Maps the flat form of a receipt, in which the customer's name and phone are plain texts and no
 * payments, cashier or restaurant are nested. One table serves both reading and writing.
 */
#include "features/order/data/models/receipt_lite_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = ReceiptLiteEntity;

// The receipt number and split count have readers that allow null, while "photos" has a strict
// one, so a wrong type there costs the whole receipt and not just its pictures.
const auto& fields() {
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("order_id", &E::orderId, json::integer),
      json::field("status", &E::status, json::integer),
      json::field("printed_receipt_count", &E::printedReceiptCount, json::integer),
      json::field("receipt_code", &E::receiptCode, json::text),
      json::field("receipt_type", &E::receiptType, json::text),
      json::field("total_amount", &E::totalAmount, json::decimal),
      json::field("customer_name", &E::customerName, json::text),
      json::field("customer_phone", &E::customerPhone, json::text),
      json::field("receipt_number", &E::receiptNumber, json::textOrNull),
      json::field("split_count", &E::splitCount, json::integerOrNull),
      json::field("photos", &E::photos, json::strictTexts),
      json::field("created_at", &E::createdAt, json::dateText),
      json::field("updated_at", &E::updatedAt, json::dateText));
  return table;
}

}  // namespace

JsonResult<ReceiptLiteModel> ReceiptLiteModel::fromJson(const QJsonObject& json) {
  return json::read<ReceiptLiteModel>("ReceiptLiteModel", json, fields());
}

QJsonObject toJson(const ReceiptLiteEntity& record) { return json::write(record, fields()); }
