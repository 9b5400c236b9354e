#pragma once

#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "core/errors/result.h"
#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"
#include "core/services/print_layout.h"
#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/receipt_lite_entity.h"
#include "features/order/presentation/cubit/collect_money_model.h"

class CashKeyboard;
class KimoButton;
class KimoIconButton;
class KimoText;
class LoadingPage;
class OrderActionCubit;
class OrderRepository;
class PaymentItem;
class PaymentMethodItem;
class PrinterProvider;
class QCheckBox;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

// The printed debt receipt: the payment receipt layout of the order, with the
// debt receipt record in place of the order's receipt, at a width.
using DebtReceiptLayout = std::function<std::shared_ptr<const PrintLayout>(
    const OrderDetailEntity& order, const ReceiptLiteEntity& receipt, int width)>;

// Takes payment for an order with one or several payment methods, records the
// order as a customer debt ("Khách nợ"), or pays one debt receipt
// (isDebtCollection), after which the debt receipt prints on the cashier
// printer. The dialog acts only on the outcome of its own submission; in the
// order modes the opener hears the action holder's states as well. The
// debt-receipt mode calls onSuccess after the print.
//
//   auto* dialog = new CollectMoneyDialog(receipt.orderId, receipt.totalAmount, std::nullopt, true,
//                                         receipt.id, [this] { refresh(); }, action, this);
//   dialog->setPrinterProvider(scope.printers);   // the root's printer choices
class CollectMoneyDialog : public KimoOverlayDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 1250;
  static constexpr int kHeight = 800;
  static constexpr int kReceiptWidth = 288;

  CollectMoneyDialog(qint64 orderId, double amount, std::optional<qint64> customerId, bool isDebtCollection,
                     std::optional<qint64> debtReceiptId, std::function<void()> onSuccess,
                     OrderActionCubit* actionCubit, QWidget* parent = nullptr);

  // The root's printer choices, for the debt receipt; without them no printer is set up.
  void setPrinterProvider(PrinterProvider* printers) { printers_ = printers; }
  // Replaces the layout the debt receipt prints with (paymentReceiptLayout by default).
  void setReceiptLayout(DebtReceiptLayout layout) { receiptLayout_ = std::move(layout); }
  // Reloads the order on the opener's screen. Called when a debt is recorded
  // but the order could not be read back, also once staff have closed the dialog.
  void setReloadOrder(std::function<void()> reload) { reloadOrder_ = std::move(reload); }
  // The payment receipt of the order, printed for a debt that has just been paid.
  static DebtReceiptLayout paymentReceiptLayout();

  qint64 orderId() const { return orderId_; }
  double amount() const { return amount_; }
  std::optional<qint64> customerId() const { return customerId_; }
  bool isDebtCollection() const { return isDebtCollection_; }
  std::optional<qint64> debtReceiptId() const { return debtReceiptId_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }

  const CollectMoneyModel& model() const { return model_; }
  bool isSubmitting() const { return isSubmitting_; }
  bool isConfirmVisible() const { return isConfirmVisible_; }

  // The views, for the tests and the screenshots.
  KimoText* titleView() const { return title_; }
  LoadingPage* loadingView() const { return loading_; }
  KimoIconButton* closeButton() const { return close_; }
  QLineEdit* amountField() const { return amountField_; }
  CashKeyboard* cashKeyboard() const { return keyboard_; }
  QList<PaymentMethodItem*> methodItems() const;
  QList<PaymentItem*> paymentRows() const;
  QCheckBox* debtBox() const { return debtBox_; }
  QWidget* changeRow() const { return changeRow_; }
  KimoText* changeLabelView() const { return changeLabel_; }
  KimoText* changeValueView() const { return changeValue_; }
  QWidget* tipRow() const { return tipRow_; }
  QCheckBox* tipBox() const { return tipBox_; }
  QLineEdit* tipField() const { return tipField_; }
  QWidget* reducedRow() const { return reducedRow_; }
  QCheckBox* reducedBox() const { return reducedBox_; }
  QLineEdit* reducedField() const { return reducedField_; }
  KimoButton* cancelButton() const { return cancel_; }
  KimoButton* confirmButton() const { return confirm_; }
  QWidget* confirmOverlay() const { return overlay_; }
  KimoText* overlayTitle() const { return overlayTitle_; }
  KimoText* overlayMessage() const { return overlayMessage_; }
  KimoButton* overlayCancelButton() const { return overlayCancel_; }
  KimoButton* overlayConfirmButton() const { return overlayConfirm_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the debt payment's last steps need once the dialog may be gone.
  struct DebtPayment {
    QPointer<CollectMoneyDialog> dialog;
    QPointer<PrinterProvider> printers;
    OrderRepository* repository = nullptr;
    DebtReceiptLayout layout;
    qint64 orderId = 0;
    std::optional<qint64> debtReceiptId;
    double amount = 0;
    bool vietnamese = true;
    std::function<void()> onSuccess;
  };

  void build();
  QWidget* buildAmountColumn();
  QWidget* buildMethodsColumn();
  QWidget* buildSummaryColumn();
  QWidget* buildFooter();
  void buildOverlay();
  void refresh();
  void refreshMethods();
  void refreshPayments();
  void fitCard();

  QCoro::Task<void> loadPaymentMethods();
  QCoro::Task<void> submitPayment();
  void finishOrderAction(CollectMoneyModel::Mode mode, std::optional<QString> failure);
  void showCollectConfirm();
  void hideConfirmation();
  void setSubmitting(bool submitting);
  bool isShown() const { return !finished_; }
  QString pick(const char* vietnamese, const char* english) const;

  static QCoro::Task<void> finishDebtPayment(Result<QJsonValue> result, DebtPayment payment);
  static QCoro::Task<void> printDebtReceipt(QJsonValue data, DebtPayment payment);
  static bool stillShown(const DebtPayment& payment);

  qint64 orderId_;
  double amount_;
  std::optional<qint64> customerId_;
  bool isDebtCollection_;
  std::optional<qint64> debtReceiptId_;
  std::function<void()> onSuccess_;
  QPointer<OrderActionCubit> actionCubit_;
  QPointer<PrinterProvider> printers_;
  DebtReceiptLayout receiptLayout_;
  std::function<void()> reloadOrder_;
  bool vietnamese_;

  CollectMoneyModel model_;
  bool isSubmitting_ = false;
  bool isConfirmVisible_ = false;
  bool finished_ = false;
  QList<PaymentMethodEntity> shownMethods_;
  std::optional<QList<PaymentItemEntity>> shownPayments_;

  QStackedWidget* stack_ = nullptr;
  LoadingPage* loading_ = nullptr;
  KimoText* title_ = nullptr;
  KimoIconButton* close_ = nullptr;
  QLineEdit* amountField_ = nullptr;
  CashKeyboard* keyboard_ = nullptr;
  QVBoxLayout* methodList_ = nullptr;
  QVBoxLayout* paymentList_ = nullptr;
  QCheckBox* debtBox_ = nullptr;
  QWidget* changeRow_ = nullptr;
  KimoText* changeLabel_ = nullptr;
  KimoText* changeValue_ = nullptr;
  QWidget* tipRow_ = nullptr;
  QCheckBox* tipBox_ = nullptr;
  QWidget* tipFrame_ = nullptr;
  QLineEdit* tipField_ = nullptr;
  QWidget* reducedRow_ = nullptr;
  QCheckBox* reducedBox_ = nullptr;
  QWidget* reducedFrame_ = nullptr;
  QLineEdit* reducedField_ = nullptr;
  KimoButton* cancel_ = nullptr;
  KimoButton* confirm_ = nullptr;
  QWidget* overlay_ = nullptr;
  KimoText* overlayTitle_ = nullptr;
  KimoText* overlayMessage_ = nullptr;
  KimoButton* overlayCancel_ = nullptr;
  KimoButton* overlayConfirm_ = nullptr;
};
