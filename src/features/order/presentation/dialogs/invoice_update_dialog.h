#pragma once

#include <optional>

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/dialogs/placeholder_dialog.h"

class OrderActionCubit;

// Changes the red-invoice request of an order and its information photo. Not
// built yet: a placeholder that takes what the real dialog takes.
class InvoiceUpdateDialog : public PlaceholderDialog {
  Q_OBJECT

 public:
  // invoice: the current flag (1 = a red invoice is requested).
  InvoiceUpdateDialog(qint64 orderId, qint64 invoice, OrderActionCubit* actionCubit,
                      QWidget* parent = nullptr);

  qint64 orderId() const { return orderId_; }
  qint64 invoice() const { return invoice_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }
  // The updated order once the dialog closed after a successful update; none otherwise.
  const std::optional<OrderDetailEntity>& resultOrder() const { return result_; }
  // What the dialog does after a successful update: closes with the order.
  void closeWithOrder(const OrderDetailEntity& order);

 private:
  qint64 orderId_;
  qint64 invoice_;
  OrderActionCubit* actionCubit_;
  std::optional<OrderDetailEntity> result_;
};
