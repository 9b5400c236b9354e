#pragma once

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/dialogs/placeholder_dialog.h"

class OrderActionCubit;

// Confirms or rejects the products a guest returned; closes accepted once the
// action succeeded. Not built yet: a placeholder that takes what the real dialog takes.
class ConfirmReturnedProductsDialog : public PlaceholderDialog {
  Q_OBJECT

 public:
  ConfirmReturnedProductsDialog(const OrderDetailEntity& order, OrderActionCubit* actionCubit,
                                QWidget* parent = nullptr);

  const OrderDetailEntity& order() const { return order_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }

 private:
  OrderDetailEntity order_;
  OrderActionCubit* actionCubit_;
};
