#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/entities/made_by.h"
#include "core/entities/table_entity.h"

// An order as a list entry, and the header part of every full order. Offers
// normalised search keys (code, customer name, address).
struct BaseOrderEntity {
  qint64 id = 0;
  QString code;         // shown to staff
  QString createdAt;    // as sent
  QString bookingTime;  // as sent
  qint64 statusId = 0;  // OrderStatus value
  qint64 type = 0;      // service type id
  double totalPrice = 0;  // amount to pay
  double priceOriginal = 0;
  double priceShip = 0;
  double discountCoupon = 0;
  double discountMembership = 0;
  std::optional<qint64> slot;  // number of guests
  QString note;
  QString address;
  QString customerName;
  QList<TableEntity> tables;
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const BaseOrderEntity&) const = default;

  QString normalizedCode() const;
  QString normalizedCustomerName() const;
  QString normalizedAddress() const;
  // The label of the order's service type; on-site service for an unknown id.
  QString getServiceTypeKimoText() const;
};
