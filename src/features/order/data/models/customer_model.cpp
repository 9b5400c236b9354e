/*
 * Converts a customer to and from JSON through one field table, with a placeholder record standing
 * in when the read fails.
 */
#include "features/order/data/models/customer_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = CustomerEntity;

const auto& fields() {
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("full_name", &E::fullName, json::text),
      json::field("phone", &E::phone, json::text), json::field("first_name", &E::firstName, json::text),
      json::field("last_name", &E::lastName, json::text), json::field("email", &E::email, json::text),
      json::field("birthday", &E::birthday, json::dateText), json::field("gender", &E::gender, json::text),
      json::field("verified", &E::verified, json::integer),
      json::field("created_at", &E::createdAt, json::dateText),
      json::field("updated_at", &E::updatedAt, json::dateText),
      json::field("avatar", &E::avatar, json::object(AvatarEntity::fromJson)));
  return table;
}

}  // namespace

CustomerModel CustomerModel::fromJson(const QJsonObject& json) {
  auto result = json::read<CustomerModel>("CustomerModel", json, fields());
  // A failure discards the whole record, so an id or phone that was readable is lost as well.
  // Since a plain model comes back, a bad customer does not fail the order that holds it.
  return result.ok() ? std::move(result).value() : placeholder();
}

CustomerModel CustomerModel::placeholder() {
  CustomerModel customer;
  // The other members keep their values from construction.
  customer.fullName = QStringLiteral("Unknown Customer");
  return customer;
}

QJsonObject toJson(const CustomerEntity& record) { return json::write(record, fields()); }
