#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/order/domain/entities/restaurant_entity.h"

struct RestaurantModel : RestaurantEntity {
  RestaurantModel() { madeBy = MadeBy::model; }
  // The configuration comes from the object's own "configuration" when that is
  // not null, otherwise from the object itself. Fails when "avatar" or
  // "configuration" is present but not an object, or a picture fails.
  static JsonResult<RestaurantModel> fromJson(const QJsonObject& json);
};

QJsonObject toJson(const RestaurantEntity& record);
