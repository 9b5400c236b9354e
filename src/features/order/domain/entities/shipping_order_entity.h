#pragma once

#include <QString>

#include "core/entities/made_by.h"

// One delivery-partner shipment of an order.
struct ShippingOrderEntity {
  qint64 id = 0;
  qint64 partnerId = 0;
  qint64 orderId = 0;
  QString date;
  QString parnerTransactionId;  // the partner's transaction id; the back office spells the key so
  QString serviceCode;
  bool isCod = false;  // cash on delivery
  QString status;      // shipping status text
  QString pathStatus;
  QString driverName;
  QString driverPhone;
  QString cancelReason;
  double shippingFee = 0;
  double codCommissionFee = 0;
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const ShippingOrderEntity&) const = default;
};
