#pragma once

#include <QDateTime>
#include <QString>

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/receipt_detail_entity.h"
#include "features/receipt/presentation/layouts/receipt_canvas.h"

// The paper form of a paid order's receipt that the receipt detail dialog
// prints: the sections of the payment receipt, read from the receipt as the
// back office gives it (its branch, cashier, dates and payments) and from the
// order (its lines, amounts and deposits).
class ReceiptDetailPrintLayout : public ReceiptLayout {
 public:
  static inline const QString kDefaultCashier = QStringLiteral("VERUZ UDAV");

  // `now` stands in for a missing creation or payment time.
  ReceiptDetailPrintLayout(ReceiptDetailEntity receipt, OrderDetailEntity order,
                           QDateTime now = QDateTime::currentDateTime());

  QString typeName() const override { return QStringLiteral("ReceiptDetailPrintLayout"); }

 protected:
  qreal build(ReceiptCanvas& canvas, qreal width) const override;

 private:
  qreal paymentDetails(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;
  qreal footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;

  ReceiptDetailEntity receipt_;
  OrderDetailEntity order_;
  QDateTime now_;
};
