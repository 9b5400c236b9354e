/*
 * Builds a staff profile from a JSON map one member at a time, with fromJson handing each role and
 * restaurant map to its own reader. No step reports an error, so a caller cannot tell an absent
 * list from an empty one.
 */
#include "features/auth/data/models/profile_model.h"

#include "core/utils/json_readers.h"

RoleDto ProfileModel::roleFromJson(const QJsonObject& json) {
  return RoleDto{toStrings(json.value(QStringLiteral("title")))};
}

RestaurantDto ProfileModel::restaurantFromJson(const QJsonObject& json) {
  return RestaurantDto{toInt(json.value(QStringLiteral("id"))),
                       toStrings(json.value(QStringLiteral("name")))};
}

ProfileModel ProfileModel::fromJson(const QJsonObject& json) {
  ProfileModel model;
  model.name = toStrings(json.value(QStringLiteral("name")));
  for (const QJsonObject& role : toListOf<QJsonObject>(json.value(QStringLiteral("roleList")))) {
    model.roleList.append(roleFromJson(role));
  }
  for (const QJsonObject& restaurant : toListOf<QJsonObject>(json.value(QStringLiteral("restaurantList")))) {
    model.restaurantList.append(restaurantFromJson(restaurant));
  }
  model.permission = toListOf<QString>(json.value(QStringLiteral("permission")));
  return model;
}
