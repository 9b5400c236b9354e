#pragma once

#include <QJsonObject>

// The number of orders of one service type.
struct OrderCountModel {
  qint64 type = 0;  // service type id
  qint64 total = 0;

  // Never fails.
  static OrderCountModel fromJson(const QJsonObject& json);
};
