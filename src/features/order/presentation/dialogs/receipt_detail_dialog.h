#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/dialogs/cashier_document_dialog.h"

class DocumentScrollArea;
class KimoButton;
class KimoText;
class LoadingOverlay;
class QStackedWidget;

// Shows the payment receipt of an order at screen size, from the action
// state's receipt detail, and prints its paper form on the cashier printer.
// The opener loads the receipt first and hands the dialog every new action
// state; the retry after a failed load goes through the same holder.
class ReceiptDetailDialog : public CashierDocumentDialog {
  Q_OBJECT

 public:
  enum class View { failure, receipt, empty };

  ReceiptDetailDialog(const OrderDetailEntity& order, OrderActionCubit* actionCubit,
                      const OrderActionState& actionState, const AppScope& scope, QWidget* parent = nullptr);

  void setActionState(const OrderActionState& state);

  const OrderDetailEntity& order() const { return order_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }
  const OrderActionState& actionState() const { return actionState_; }

  View view() const;
  LoadingOverlay* loadingOverlay() const { return loading_; }
  KimoText* failureMessage() const { return failureMessage_; }
  KimoButton* retryButton() const { return retry_; }
  DocumentScrollArea* document() const { return document_; }

 private:
  void refresh();
  // The paper form of the receipt the state holds.
  std::shared_ptr<const PrintLayout> printableReceipt();

  OrderDetailEntity order_;
  QPointer<OrderActionCubit> actionCubit_;
  OrderActionState actionState_;
  std::optional<ReceiptDetailEntity> shownReceipt_;

  LoadingOverlay* loading_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* failurePage_ = nullptr;
  QWidget* emptyPage_ = nullptr;
  DocumentScrollArea* document_ = nullptr;
  KimoText* failureMessage_ = nullptr;
  KimoButton* retry_ = nullptr;
};
