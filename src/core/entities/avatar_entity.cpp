/*
 * Reads and writes a picture reference under the same five keys in both directions, so a key
 * renamed on one side must be renamed on the other.
 */
#include "core/entities/avatar_entity.h"

#include "core/utils/json_readers.h"

AvatarEntity AvatarEntity::fromJson(const QJsonValue& json) {
  if (!json.isObject()) return {};
  const QJsonObject map = json.toObject();
  // Filled by position: the order must follow the struct's members, and a swap would still
  // compile.
  return {toStrings(map.value(QLatin1String("url"))),
          toStrings(map.value(QLatin1String("thumbnail"))),
          toStrings(map.value(QLatin1String("preview"))),
          toStrings(map.value(QLatin1String("original_url"))),
          toStrings(map.value(QLatin1String("preview_url")))};
}

QJsonObject AvatarEntity::toJson() const {
  return {{QStringLiteral("url"), url},
          {QStringLiteral("thumbnail"), thumbnail},
          {QStringLiteral("preview"), preview},
          {QStringLiteral("original_url"), originalUrl},
          {QStringLiteral("preview_url"), previewUrl}};
}
