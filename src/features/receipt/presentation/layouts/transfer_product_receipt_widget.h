#pragma once

#include <QDateTime>
#include <QString>

#include "core/entities/pusher/order_detail_transfer_event.h"
#include "features/receipt/presentation/layouts/ticket_canvas.h"

// "PHIẾU CHUYỂN MÓN": lines moved to another table's order, which the kitchen
// must not cook again but serve to the new table.
class TransferProductReceiptWidget : public TicketLayout {
 public:
  // `now` is printed when the transfer time cannot be read.
  explicit TransferProductReceiptWidget(OrderDetailTransferEvent transfer, int width = 288,
                                        QDateTime now = QDateTime::currentDateTime());

  QString typeName() const override { return QStringLiteral("TransferProductReceiptWidget"); }
  int width() const { return width_; }

  // A whole quantity as its digits (2), any other as its shortest decimal text (0.5).
  static QString quantityText(double quantity);

 protected:
  qreal build(TicketCanvas& canvas, qreal width) const override;

 private:
  OrderDetailTransferEvent transfer_;
  int width_;
  QDateTime now_;
};
