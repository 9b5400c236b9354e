#pragma once

#include <QString>

#include "features/order/presentation/dialogs/placeholder_dialog.h"

class OrderActionCubit;

// Cancels the partner shipment of a delivery order with a reason. Not built
// yet: a placeholder that takes what the real dialog takes.
class CancelShippingDialog : public PlaceholderDialog {
  Q_OBJECT

 public:
  CancelShippingDialog(const QString& partnerTransactionId, OrderActionCubit* actionCubit,
                       QWidget* parent = nullptr);

  QString partnerTransactionId() const { return partnerTransactionId_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }

 private:
  QString partnerTransactionId_;
  OrderActionCubit* actionCubit_;
};
