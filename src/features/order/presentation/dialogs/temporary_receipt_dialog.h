#pragma once

#include <QCoroTask>
#include <QUrl>
#include <memory>

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/dialogs/cashier_document_dialog.h"

class DocumentScrollArea;
class OrderActionCubit;
class OrderTemporaryReceiptWidget;
class QCheckBox;
class TemporaryBillScreenLayout;

// Shows the temporary bill of an order at screen size, with two print options
// (centre the note, put the amount into the payment QR), and prints the paper
// bill with them on the cashier printer. It stays open after printing.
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
  DocumentScrollArea* document() const { return document_; }
  // The bill shown, with the current options, and the paper bill it shows.
  std::shared_ptr<const TemporaryBillScreenLayout> shownBill() const { return shown_; }
  std::shared_ptr<const OrderTemporaryReceiptWidget> paperBill() const { return makeBill(); }

 private:
  std::shared_ptr<const OrderTemporaryReceiptWidget> makeBill() const;
  void rebuild();
  QCoro::Task<void> loadQr(QUrl url);

  OrderDetailEntity order_;
  OrderActionCubit* actionCubit_;
  bool centreNote_ = false;
  bool qrIncludeAmount_ = false;
  QCheckBox* centreNoteBox_ = nullptr;
  QCheckBox* qrAmountBox_ = nullptr;
  DocumentScrollArea* document_ = nullptr;
  std::shared_ptr<const TemporaryBillScreenLayout> shown_;
};
