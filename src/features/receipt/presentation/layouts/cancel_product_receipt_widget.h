#pragma once

#include <QDateTime>
#include <QString>

#include "core/entities/pusher/order_detail_cancel_event.h"
#include "features/receipt/presentation/layouts/ticket_canvas.h"

class AppLocalizations;

// "PHIẾU HỦY MÓN": tells the kitchen a line was cancelled, with room below for
// a signature.
class CancelProductReceiptWidget : public TicketLayout {
 public:
  // `now` is printed when the cancellation time cannot be read.
  CancelProductReceiptWidget(OrderDetailCancelOrderInfo order, OrderDetailCancelProductInfo product,
                             const AppLocalizations& tables, int width = 288,
                             QDateTime now = QDateTime::currentDateTime());

  QString typeName() const override { return QStringLiteral("CancelProductReceiptWidget"); }
  int width() const { return width_; }

 protected:
  qreal build(TicketCanvas& canvas, qreal width) const override;

 private:
  OrderDetailCancelOrderInfo order_;
  OrderDetailCancelProductInfo product_;
  const AppLocalizations* tables_;
  int width_;
  QDateTime now_;
};
