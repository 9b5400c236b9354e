#pragma once

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/dialogs/placeholder_dialog.h"

class OrderActionCubit;

// Previews and prints the temporary bill of an order. Not built yet: a
// placeholder that takes what the real dialog takes.
class TemporaryReceiptDialog : public PlaceholderDialog {
  Q_OBJECT

 public:
  TemporaryReceiptDialog(const OrderDetailEntity& order, OrderActionCubit* actionCubit, QWidget* parent = nullptr);

  const OrderDetailEntity& order() const { return order_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }

 private:
  OrderDetailEntity order_;
  OrderActionCubit* actionCubit_;
};
