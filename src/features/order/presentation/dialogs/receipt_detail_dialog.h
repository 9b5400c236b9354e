#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/dialogs/cashier_document_dialog.h"

class KimoButton;
class KimoText;
class LoadingOverlay;
class PrintPreview;
class QScrollArea;
class QStackedWidget;

// Shows the payment receipt of an order as it prints, from the action state's
// receipt detail, and prints it on the cashier printer. The opener loads the
// receipt first and hands the dialog every new action state; the retry after
// a failed load goes through the same holder.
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
  PrintPreview* preview() const { return preview_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void fitPreview();
  // The receipt of the last load, when that load succeeded.
  std::shared_ptr<const PrintLayout> printableReceipt();

  OrderDetailEntity order_;
  QPointer<OrderActionCubit> actionCubit_;
  OrderActionState actionState_;
  std::optional<ReceiptDetailEntity> shownReceipt_;

  LoadingOverlay* loading_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* failurePage_ = nullptr;
  QWidget* emptyPage_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  KimoText* failureMessage_ = nullptr;
  KimoButton* retry_ = nullptr;
  PrintPreview* preview_ = nullptr;
};
