#pragma once

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/dialogs/placeholder_dialog.h"

// Moves lines of an order to another table's open order; closes accepted after
// a transfer. Not built yet: a placeholder that takes what the real dialog takes.
class TransferOrderDetailDialog : public PlaceholderDialog {
  Q_OBJECT

 public:
  explicit TransferOrderDetailDialog(const OrderDetailEntity& order, QWidget* parent = nullptr);

  const OrderDetailEntity& order() const { return order_; }

 private:
  OrderDetailEntity order_;
};
