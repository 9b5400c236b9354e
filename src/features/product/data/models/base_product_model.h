#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/product/data/models/product_unit_model.h"
#include "features/product/domain/entities/base_product_entity.h"

struct BaseProductModel : BaseProductEntity {
  // Fails when "product_extras" is present but not a list, or "product_unit" or
  // "avatar" is present but not an object.
  static JsonResult<BaseProductModel> fromJson(const QJsonObject& json);
};

// All fifteen keys; the unit and the avatar are null when absent.
QJsonObject toJson(const BaseProductEntity& record);
