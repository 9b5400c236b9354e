/*
 * Reads and writes a payment method through one table of four keys.
 */
#include "features/order/data/models/payment_method_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = PaymentMethodEntity;

const auto& fields() {
  static const auto table = json::fields(json::field("id", &E::id, json::integer),
                                         json::field("type", &E::type, json::integer),
                                         json::field("name", &E::name, json::text),
                                         json::field("description", &E::description, json::textOrNull));
  return table;
}

}  // namespace

PaymentMethodModel PaymentMethodModel::fromJson(const QJsonObject& json) {
  // Taking the value without a check relies on the readers in the table accepting whatever they
  // get; a strict reader added there would break this.
  return json::read<PaymentMethodModel>("PaymentMethodModel", json, fields()).value();
}

QJsonObject toJson(const PaymentMethodEntity& record) { return json::write(record, fields()); }
