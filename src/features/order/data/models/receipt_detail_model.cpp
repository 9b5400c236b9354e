/*
 * Turns a receipt with its payments, cashier and restaurant from JSON into a record and back,
 * using one table. The nested parts are read by the fromJson of their own models, so a stricter
 * rule in one of those also narrows what a receipt accepts. Errors travel back in the result and
 * are not logged here.
 */
#include "features/order/data/models/receipt_detail_model.h"

#include "core/utils/json_fields.h"
#include "features/order/data/models/cashier_model.h"
#include "features/order/data/models/payment_model.h"
#include "features/order/data/models/restaurant_model.h"

namespace {

using E = ReceiptDetailEntity;

const auto& fields() {
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("order_id", &E::orderId, json::integer),
      json::field("printed_receipt_count", &E::printedReceiptCount, json::integer),
      json::field("customer_id", &E::customerId, json::integerOrNull),
      json::field("restaurant_id", &E::restaurantId, json::integer),
      json::field("total_amount", &E::totalAmount, json::decimal),
      json::field("status", &E::status, json::integer), json::field("paid_at", &E::paidAt, json::dateText),
      json::field("debt_at", &E::debtAt, json::dateText), json::field("code", &E::code, json::text),
      json::field("created_by", &E::createdBy, json::integer),
      json::field("updated_by", &E::updatedBy, json::integerOrNull),
      json::field("created_at", &E::createdAt, json::dateText),
      json::field("updated_at", &E::updatedAt, json::dateText),
      json::field("payments", &E::payments, json::objects(PaymentModel::fromJson)),
      json::field("cashier", &E::cashier, json::object(CashierModel::fromJson)),
      json::field("restaurant", &E::restaurant, json::object(RestaurantModel::fromJson)));
  return table;
}

}  // namespace

// One unreadable payment fails the whole receipt, so a caller does not get a receipt with some
// payments silently dropped.
JsonResult<ReceiptDetailModel> ReceiptDetailModel::fromJson(const QJsonObject& json) {
  return json::read<ReceiptDetailModel>("ReceiptDetailModel", json, fields());
}

// Takes the entity, not the model, so a receipt that was not read from JSON can be written too.
QJsonObject toJson(const ReceiptDetailEntity& record) { return json::write(record, fields()); }
