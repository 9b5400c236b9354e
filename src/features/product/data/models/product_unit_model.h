#pragma once

#include <QJsonObject>

#include "features/product/domain/entities/base_product_entity.h"

struct ProductUnitModel : ProductUnit {
  // Never fails: every field is read leniently.
  static ProductUnitModel fromJson(const QJsonObject& json);
};

QJsonObject toJson(const ProductUnit& record);
