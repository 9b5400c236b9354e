#pragma once

#include <QJsonObject>

#include "features/order/domain/entities/restaurant_configuration_entity.h"

struct RestaurantConfigurationModel : RestaurantConfigurationEntity {
  RestaurantConfigurationModel() { madeBy = MadeBy::model; }
  // Never fails. Both automatic-printing switches are on when their keys are absent.
  static RestaurantConfigurationModel fromJson(const QJsonObject& json);
};

QJsonObject toJson(const RestaurantConfigurationEntity& record);
