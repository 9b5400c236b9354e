#pragma once

#include <QJsonObject>

#include "features/order/domain/entities/shipping_order_entity.h"

struct ShippingOrderModel : ShippingOrderEntity {
  ShippingOrderModel() { madeBy = MadeBy::model; }
  // Never fails.
  static ShippingOrderModel fromJson(const QJsonObject& json);
};

// "is_cod" is written as 1 or 0, the two fees as decimal text.
QJsonObject toJson(const ShippingOrderEntity& record);
