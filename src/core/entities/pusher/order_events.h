#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"

// The order an event is about, as the new-order, cancel and status payloads carry it.
struct PusherOrderEvent {
  qint64 id = 0;
  qint64 type = 0;  // service type
  qint64 statusId = 0;

  bool operator==(const PusherOrderEvent&) const = default;

  static JsonResult<PusherOrderEvent> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
};

// "NewOrder", "NewReservation", "newOnsiteOrder" and "OrderCanceled". Read from
// the payload's "data" member when it has one.
struct NewOrderEvent {
  PusherOrderEvent order;  // an absent order reads as zeros
  bool isCreatedByStaff = false;

  bool operator==(const NewOrderEvent&) const = default;

  static JsonResult<NewOrderEvent> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;  // {"data": {…}}
};

// "orderStatusChanged"; the order holds the new status. Unwrapped like NewOrderEvent.
struct OrderStatusChangedEvent {
  PusherOrderEvent order;
  qint64 oldStatusId = 0;
  bool isCreatedByStaff = false;

  bool operator==(const OrderStatusChangedEvent&) const = default;

  static JsonResult<OrderStatusChangedEvent> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;  // {"data": {…}}
};
