#pragma once

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/dialogs/placeholder_dialog.h"

// Shows and prints the paid receipt of an order from the action state's
// receipt detail. Not built yet: a placeholder that takes what the real dialog
// takes; the opener hands it every new action state.
class ReceiptDetailDialog : public PlaceholderDialog {
  Q_OBJECT

 public:
  ReceiptDetailDialog(const OrderDetailEntity& order, OrderActionCubit* actionCubit,
                      const OrderActionState& actionState, QWidget* parent = nullptr);

  void setActionState(const OrderActionState& state) { actionState_ = state; }

  const OrderDetailEntity& order() const { return order_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }
  const OrderActionState& actionState() const { return actionState_; }

 private:
  OrderDetailEntity order_;
  OrderActionCubit* actionCubit_;
  OrderActionState actionState_;
};
