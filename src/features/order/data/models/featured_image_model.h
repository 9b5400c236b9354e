#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/order/domain/entities/featured_image_entity.h"

struct FeaturedImageModel : FeaturedImageEntity {
  FeaturedImageModel() { madeBy = MadeBy::model; }
  // Fails when "custom_properties" is present but not an object.
  static JsonResult<FeaturedImageModel> fromJson(const QJsonObject& json);
};

QJsonObject toJson(const FeaturedImageEntity& record);
