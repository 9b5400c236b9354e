/*
 * Converts a membership to and from JSON through one four-row table, so that a key or type changed
 * there changes reading and writing together.
 */
#include "features/order/data/models/membership_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = MembershipEntity;

const auto& fields() {
  static const auto table = json::fields(json::field("id", &E::id, json::integer),
                                         json::field("name", &E::name, json::text),
                                         json::field("description", &E::description, json::text),
                                         json::field("discount_value", &E::discountValue, json::decimal));
  return table;
}

}  // namespace

MembershipModel MembershipModel::fromJson(const QJsonObject& json) {
  // Unwrapped without a check, which relies on every row having a reader that cannot fail.
  return json::read<MembershipModel>("MembershipModel", json, fields()).value();
}

QJsonObject toJson(const MembershipEntity& record) { return json::write(record, fields()); }
