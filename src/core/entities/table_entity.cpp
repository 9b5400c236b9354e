/*
 * Reads a table record through a field table and writes it by hand. Reading returns a plain
 * TableEntity rather than a JsonResult, so callers get no sign of bad input.
 */
#include "core/entities/table_entity.h"

#include "core/utils/json_fields.h"

namespace {

const auto& fields() {
  static const auto table = json::fields(json::field("id", &TableEntity::id, json::integer),
                                         json::field("name", &TableEntity::name, json::text),
                                         json::field("type", &TableEntity::type, json::integer),
                                         json::field("status", &TableEntity::status, json::integer));
  return table;
}

}  // namespace

TableEntity TableEntity::fromJson(const QJsonValue& json) {
  TableEntity table;
  JsonReadError error;  // no rule of the table fails
  // toObject turns anything but an object into an empty one, so null or a list is read like {}.
  json::readFields(json.toObject(), table, fields(), error, "TableEntity");
  return table;
}

QJsonObject TableEntity::toJson() const {
  // These keys repeat those in fields(); a new member has to be added to both.
  return {{QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
          {QStringLiteral("type"), type},
          {QStringLiteral("status"), status}};
}
