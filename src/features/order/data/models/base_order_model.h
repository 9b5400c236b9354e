#pragma once

#include <QJsonObject>

#include "features/order/domain/entities/base_order_entity.h"

struct BaseOrderModel : BaseOrderEntity {
  BaseOrderModel() { madeBy = MadeBy::model; }
  // Never fails: malformed values fall back, table entries that are not objects are skipped.
  static BaseOrderModel fromJson(const QJsonObject& json);
};

// The five amounts are written as decimal text ("155000.0").
QJsonObject toJson(const BaseOrderEntity& record);
