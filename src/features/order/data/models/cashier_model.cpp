/*
 * Converts a staff account to and from JSON through one field table, which is also the filter: a
 * key without a row is neither read nor written.
 */
#include "features/order/data/models/cashier_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = CashierEntity;

// "verification_token" is a secret of the staff account: it is left out on purpose.
const auto& fields() {
  // A row added here takes effect in both directions at once, so its value would be stored in the
  // entity and appear in toJson output too.
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("name", &E::name, json::text),
      json::field("email", &E::email, json::text), json::field("phone", &E::phone, json::text),
      json::field("email_verified_at", &E::emailVerifiedAt, json::dateText),
      json::field("verified", &E::verified, json::integer),
      json::field("verified_at", &E::verifiedAt, json::dateText),
      json::field("created_at", &E::createdAt, json::dateText),
      json::field("updated_at", &E::updatedAt, json::dateText),
      json::field("deleted_at", &E::deletedAt, json::dateText),
      json::field("tas_id", &E::tasId, json::integerOrNull), json::field("status", &E::status, json::integer),
      json::field("need_to_checkin", &E::needToCheckin, json::integer));
  return table;
}

}  // namespace

CashierModel CashierModel::fromJson(const QJsonObject& json) {
  return json::read<CashierModel>("CashierModel", json, fields()).value();
}

QJsonObject toJson(const CashierEntity& record) { return json::write(record, fields()); }
