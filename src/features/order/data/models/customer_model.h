#pragma once

#include <QJsonObject>

#include "features/order/domain/entities/customer_entity.h"

struct CustomerModel : CustomerEntity {
  CustomerModel() { madeBy = MadeBy::model; }
  // Never fails: a customer that cannot be read gives placeholder().
  static CustomerModel fromJson(const QJsonObject& json);
  // Id 0, "Unknown Customer", every other text empty, no dates or avatar.
  static CustomerModel placeholder();
};

QJsonObject toJson(const CustomerEntity& record);
