#pragma once

#include <QDateTime>
#include <QString>

#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/receipt_detail_entity.h"
#include "features/receipt/presentation/layouts/receipt_canvas.h"

// The receipt as its dialog shows it: the sections of the printed receipt at
// screen size, amounts as formatPrice gives them, the payment details always
// drawn and the note of the order's restaurant, centred.
class ReceiptDetailScreenLayout : public ReceiptLayout {
 public:
  // `now` stands in for a missing creation or payment time.
  ReceiptDetailScreenLayout(ReceiptDetailEntity receipt, OrderDetailEntity order,
                            QDateTime now = QDateTime::currentDateTime());

  QString typeName() const override { return QStringLiteral("ReceiptDetailScreenLayout"); }
  const ReceiptDetailEntity& receipt() const { return receipt_; }

 protected:
  qreal build(ReceiptCanvas& canvas, qreal width) const override;

 private:
  qreal priceSummary(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;
  qreal paymentDetails(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;
  qreal footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const;

  ReceiptDetailEntity receipt_;
  OrderDetailEntity order_;
  QDateTime now_;
};
