#pragma once

#include <functional>

#include "features/order/presentation/dialogs/placeholder_dialog.h"

class OrderActionCubit;

// Picks or creates the customer of an order. Not built yet: a placeholder
// that takes what the real dialog takes.
class CustomerPickerDialog : public PlaceholderDialog {
  Q_OBJECT

 public:
  // onSelected: run (not awaited) once the order holds the picked customer.
  CustomerPickerDialog(qint64 orderId, std::function<void()> onSelected, OrderActionCubit* actionCubit,
                       QWidget* parent = nullptr);

  qint64 orderId() const { return orderId_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }
  // What the dialog does after a successful pick: calls onSelected and closes.
  void finishSelection();

 private:
  qint64 orderId_;
  std::function<void()> onSelected_;
  OrderActionCubit* actionCubit_;
};
