#pragma once

#include <functional>
#include <optional>

#include "features/order/presentation/dialogs/placeholder_dialog.h"

class OrderActionCubit;

// Collects money for an order, or for a debt receipt in debt mode. Not built
// yet: a placeholder that takes what the real dialog takes.
class CollectMoneyDialog : public PlaceholderDialog {
  Q_OBJECT

 public:
  CollectMoneyDialog(qint64 orderId, double amount, std::optional<qint64> customerId, bool isDebtCollection,
                     std::optional<qint64> debtReceiptId, std::function<void()> onSuccess,
                     OrderActionCubit* actionCubit, QWidget* parent = nullptr);

  qint64 orderId() const { return orderId_; }
  double amount() const { return amount_; }
  std::optional<qint64> customerId() const { return customerId_; }
  bool isDebtCollection() const { return isDebtCollection_; }
  std::optional<qint64> debtReceiptId() const { return debtReceiptId_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }

 private:
  qint64 orderId_;
  double amount_;
  std::optional<qint64> customerId_;
  bool isDebtCollection_;
  std::optional<qint64> debtReceiptId_;
  std::function<void()> onSuccess_;
  OrderActionCubit* actionCubit_;
};
