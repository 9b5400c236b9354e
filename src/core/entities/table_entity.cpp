#include "core/entities/table_entity.h"

#include "core/utils/json_readers.h"

TableEntity TableEntity::fromJson(const QJsonValue& json) {
  const QJsonObject map = json.toObject();
  return {toInt(map.value(QLatin1String("id"))), toStrings(map.value(QLatin1String("name"))),
          toInt(map.value(QLatin1String("type"))), toInt(map.value(QLatin1String("status")))};
}

QJsonObject TableEntity::toJson() const {
  return {{QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
          {QStringLiteral("type"), type},
          {QStringLiteral("status"), status}};
}
