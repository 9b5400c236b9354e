/*
 * Holds two key tables: one reads and writes a recorded payment, the other serves only to write a
 * payment input. The toJson overloads choose the table by the type of the record they are given.
 * The nested payment method is read by its own model.
 */
#include "features/order/data/models/payment_model.h"

#include "core/utils/json_fields.h"
#include "features/order/data/models/payment_method_model.h"

namespace {

using E = PaymentEntity;

// The method's id, its name and the nested method object are read separately, and nothing here
// makes them agree.
const auto& fields() {
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer),
      json::field("receipt_id", &E::receiptId, json::integer),
      json::field("total_amount", &E::totalAmount, json::decimal),
      json::field("received_amount", &E::receivedAmount, json::decimal),
      json::field("reduced_for_customer_amount", &E::reducedForCustomerAmount, json::decimal),
      json::field("tipped_amount", &E::tippedAmount, json::decimal),
      json::field("returned_amount", &E::returnedAmount, json::decimal),
      json::field("payment_method_id", &E::paymentMethodId, json::integer),
      json::field("code", &E::code, json::text),
      json::field("order_id", &E::orderId, json::integer),
      json::field("is_deposit", &E::isDeposit, json::integer),
      json::field("created_at", &E::createdAt, json::dateText),
      json::field("payment_method_name", &E::paymentMethodName, json::text),
      json::field("payment_method", &E::paymentMethod, json::object(PaymentMethodModel::fromJson)));
  return table;
}

using I = PaymentInputEntity;

// Only toJson uses this table, so its readers are not run here. The method id and five amounts go
// out, with no payment id or order id.
const auto& inputFields() {
  static const auto table = json::fields(
      json::field("payment_method_id", &I::paymentMethodId, json::integer),
      json::field("received_amount", &I::receivedAmount, json::decimal),
      json::field("total_amount", &I::totalAmount, json::decimal),
      json::field("tipped_amount", &I::tippedAmount, json::decimal),
      json::field("returned_amount", &I::returnedAmount, json::decimal),
      json::field("reduced_for_customer_amount", &I::reducedForCustomerAmount, json::decimal));
  return table;
}

}  // namespace

// Receipts read their payments through this function too, so an error here also fails the receipt
// that holds the payment.
JsonResult<PaymentModel> PaymentModel::fromJson(const QJsonObject& json) {
  return json::read<PaymentModel>("PaymentModel", json, fields());
}

QJsonObject toJson(const PaymentEntity& record) { return json::write(record, fields()); }

QJsonObject toJson(const PaymentInputEntity& record) { return json::write(record, inputFields()); }
