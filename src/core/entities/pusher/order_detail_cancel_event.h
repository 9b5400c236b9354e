#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/utils/json_result.h"

// The order a cancelled line belonged to.
struct OrderDetailCancelOrderInfo {
  qint64 id = 0;
  QString code;
  qint64 type = 0;  // service type
  qint64 slot = 1;  // guests; 1 when absent
  QList<QJsonObject> table;

  bool operator==(const OrderDetailCancelOrderInfo&) const = default;

  static JsonResult<OrderDetailCancelOrderInfo> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
};

// The cancelled line.
struct OrderDetailCancelProductInfo {
  QString dateTimeCancel;  // as the server wrote it
  qint64 productId = 0;
  QString productName;
  qint64 productUnitId = 0;
  QString productUnitName;
  double quantity = 0;
  QString reasonCancel;

  bool operator==(const OrderDetailCancelProductInfo&) const = default;

  static JsonResult<OrderDetailCancelProductInfo> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;
};

// "orderDetailCancel": one order line was cancelled. Read from the payload's
// "data" member when it has one.
struct OrderDetailCancelEvent {
  OrderDetailCancelOrderInfo order;
  OrderDetailCancelProductInfo product;

  bool operator==(const OrderDetailCancelEvent&) const = default;

  static JsonResult<OrderDetailCancelEvent> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;  // {"data": {…}}
};
