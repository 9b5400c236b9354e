/*
 * Plain value record of one receipt together with its payments, cashier and restaurant; plain
 * numbers start at zero, while details that may be absent are optional.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/entities/made_by.h"
#include "features/order/domain/entities/cashier_entity.h"
#include "features/order/domain/entities/payment_entity.h"
#include "features/order/domain/entities/restaurant_entity.h"

// The receipt of an order as the receipt detail operation returns it.
struct ReceiptDetailEntity {
  qint64 id = 0;
  qint64 orderId = 0;
  qint64 printedReceiptCount = 0;
  std::optional<qint64> customerId;
  qint64 restaurantId = 0;
  double totalAmount = 0;
  qint64 status = 0;
  std::optional<QDateTime> paidAt;
  std::optional<QDateTime> debtAt;
  QString code;
  qint64 createdBy = 0;
  std::optional<qint64> updatedBy;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  QList<PaymentEntity> payments;
  std::optional<CashierEntity> cashier;
  std::optional<RestaurantEntity> restaurant;
  MadeBy madeBy = MadeBy::entity;

  // Compares member by member, so each member type needs its own equality, and the same payments
  // in another order make two receipts unequal.
  bool operator==(const ReceiptDetailEntity&) const = default;
};
