#pragma once

#include <QDateTime>
#include <QString>

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/receipt_lite_entity.h"
#include "features/receipt/presentation/layouts/receipt_canvas.h"

// The payment receipt ("HÓA ĐƠN THANH TOÁN") of a paid or debt-booked order:
// the branch, the order, its lines and amounts, what was paid and the note.
class OrderReceiptWidget : public ReceiptLayout {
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

 protected:
  qreal build(ReceiptCanvas& canvas, qreal width) const override;

 private:
  qreal paymentDetails(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;
  qreal footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;

  OrderDetailEntity order_;
  ReceiptLiteEntity receipt_;
  int width_;
  QDateTime paidAt_;
  bool debtPaid_;
};
