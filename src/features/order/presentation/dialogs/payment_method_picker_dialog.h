#pragma once

#include <functional>

#include "features/order/domain/entities/payment_method.h"
#include "features/order/presentation/dialogs/placeholder_dialog.h"

// Chooses one of the four payment types for an order. Not built yet: a
// placeholder that takes what the real dialog takes.
class PaymentMethodPickerDialog : public PlaceholderDialog {
  Q_OBJECT

 public:
  PaymentMethodPickerDialog(qint64 currentPaymentMethodId, std::function<void(PaymentMethod)> onSelected,
                            QWidget* parent = nullptr);

  qint64 currentPaymentMethodId() const { return currentId_; }
  // What the dialog does once a method is confirmed: hands it over and closes.
  void choose(const PaymentMethod& method);

 private:
  qint64 currentId_;
  std::function<void(PaymentMethod)> onSelected_;
};
