#pragma once

#include <QJsonArray>
#include <QString>
#include <optional>

#include "core/entities/avatar_entity.h"

// The selling unit of a product.
struct ProductUnit {
  qint64 id = 0;
  QString name;
  QString type;

  bool operator==(const ProductUnit&) const = default;
};

// A sellable item of the restaurant: the product of an order line and of the product list.
struct BaseProductEntity {
  qint64 id = 0;
  QString name;
  bool isProductSet = false;  // a combo of other products
  qint64 type = 0;
  double price = 0;
  double priceDiscount = 0;
  qint64 quantity = 0;
  qint64 productUnitId = 0;
  qint64 sellingUnitType = 0;
  qint64 preparationTime = 0;
  bool needToBeProcessed = false;
  bool returnable = false;
  QJsonArray productExtras;  // kept as sent
  std::optional<ProductUnit> productUnit;
  std::optional<AvatarEntity> avatar;

  bool operator==(const BaseProductEntity&) const = default;
};
