#pragma once

#include "features/order/presentation/dialogs/placeholder_dialog.h"

// Applies and removes the promotions and voucher codes of an order. Not built
// yet: a placeholder that takes what the real dialog takes. It is accepted
// when promotions were changed (the caller then reloads the order).
class AvailableVouchersDialog : public PlaceholderDialog {
  Q_OBJECT

 public:
  explicit AvailableVouchersDialog(qint64 orderId, QWidget* parent = nullptr);

  qint64 orderId() const { return orderId_; }
  // What the dialog does when it is closed after promotions changed.
  void closeWithChanges() { accept(); }

 private:
  qint64 orderId_;
};
