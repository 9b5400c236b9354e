#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/entities/made_by.h"
#include "features/order/domain/entities/payment_method_entity.h"

// One payment or deposit of an order or receipt.
struct PaymentEntity {
  qint64 id = 0;
  qint64 receiptId = 0;
  double totalAmount = 0;  // amount due that the payment settled
  double receivedAmount = 0;
  double reducedForCustomerAmount = 0;
  double tippedAmount = 0;
  double returnedAmount = 0;  // change given back
  qint64 paymentMethodId = 0;
  QString code;
  qint64 orderId = 0;
  qint64 isDeposit = 0;  // 1 for a deposit
  std::optional<QDateTime> createdAt;
  QString paymentMethodName;
  std::optional<PaymentMethodEntity> paymentMethod;
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const PaymentEntity&) const = default;
};
