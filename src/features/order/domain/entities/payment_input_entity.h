#pragma once

#include <QtGlobal>

// One payment sent when money is collected for an order or a debt receipt.
struct PaymentInputEntity {
  qint64 paymentMethodId = 0;
  double receivedAmount = 0;
  double totalAmount = 0;
  double tippedAmount = 0;
  double returnedAmount = 0;
  double reducedForCustomerAmount = 0;

  bool operator==(const PaymentInputEntity&) const = default;
};
