#pragma once

#include <QCoroTask>
#include <QUrl>
#include <memory>

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/dialogs/cashier_document_dialog.h"

class OrderActionCubit;
class OrderTemporaryReceiptWidget;
class PrintPreview;
class QCheckBox;
class QScrollArea;

// Shows the temporary bill of an order as it prints, with two print options
// (centre the note, put the amount into the payment QR), and prints it on the
// cashier printer. It stays open after printing.
class TemporaryReceiptDialog : public CashierDocumentDialog {
  Q_OBJECT

 public:
  TemporaryReceiptDialog(const OrderDetailEntity& order, OrderActionCubit* actionCubit, const AppScope& scope,
                         QWidget* parent = nullptr);

  const OrderDetailEntity& order() const { return order_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }
  bool centreNote() const { return centreNote_; }
  bool qrIncludeAmount() const { return qrIncludeAmount_; }

  QCheckBox* centreNoteBox() const { return centreNoteBox_; }
  QCheckBox* qrAmountBox() const { return qrAmountBox_; }
  PrintPreview* preview() const { return preview_; }
  // The bill shown, with the current options.
  std::shared_ptr<const OrderTemporaryReceiptWidget> shownBill() const { return shown_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<const OrderTemporaryReceiptWidget> makeBill() const;
  void rebuild();
  void fitPreview();
  QCoro::Task<void> loadQr(QUrl url);

  OrderDetailEntity order_;
  OrderActionCubit* actionCubit_;
  bool centreNote_ = false;
  bool qrIncludeAmount_ = false;
  QCheckBox* centreNoteBox_ = nullptr;
  QCheckBox* qrAmountBox_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  PrintPreview* preview_ = nullptr;
  std::shared_ptr<const OrderTemporaryReceiptWidget> shown_;
};
