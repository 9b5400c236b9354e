#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/receipt_lite_entity.h"
#include "features/receipt/presentation/layouts/pieced_receipt_layout.h"

// The payment receipt ("HÓA ĐƠN THANH TOÁN") of a paid or debt-booked order:
// the branch, the order, its lines and amounts, what was paid and the note.
class OrderReceiptWidget : public PiecedReceiptLayout {
 public:
  // `paidAt` is the "Ngày thanh toán: " time. `debtPaid` says the receipt is
  // printed because its debt has just been paid: a receipt booked as a debt
  // (status 2) then no longer says that the customer owes it.
  OrderReceiptWidget(OrderDetailEntity order, ReceiptLiteEntity receipt, int width = 288,
                     QDateTime paidAt = QDateTime::currentDateTime(), bool debtPaid = false);

  QString typeName() const override { return QStringLiteral("OrderReceiptWidget"); }
  int width() const { return width_; }

  // The amount is still owed: status 2 and the debt not paid.
  bool isDebtReceipt() const;

  // The receipt in pieces at most `maxHeight` logical pixels high, in order:
  // the whole head on the first, the numbered title and the code on the
  // others ("HÓA ĐƠN THANH TOÁN (2/3)"), the product table's head again over
  // the rows a piece goes on with, every row on exactly one piece.
  QList<std::shared_ptr<const OrderReceiptWidget>> pieces(int maxHeight = kMaxTicketHeight) const {
    return split(*this, width_, maxHeight);
  }

 protected:
  qreal head(ReceiptCanvas& canvas, qreal width, bool continued) const override;
  QList<Row> rows(qreal width) const override;
  qreal bottomInset() const override;

 private:
  void paymentRows(QList<Row>& rows, qreal x, qreal width) const;
  qreal footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;

  OrderDetailEntity order_;
  ReceiptLiteEntity receipt_;
  int width_;
  QDateTime paidAt_;
  bool debtPaid_;
};
