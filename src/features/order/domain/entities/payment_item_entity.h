#pragma once

#include "features/order/domain/entities/payment_method_entity.h"

// One payment row of the collect-money dialog.
struct PaymentItemEntity {
  PaymentMethodEntity paymentMethod;
  double amount = 0;
  bool isAutoFilled = false;  // the row holds the full amount, filled in automatically

  bool operator==(const PaymentItemEntity&) const = default;
};
