#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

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

  // The ticket in pieces at most `maxHeight` logical pixels high, in order:
  // every transferred line on exactly one piece, each piece with the sides
  // above and the closing box below; with more than one piece each title is
  // numbered ("PHIẾU CHUYỂN MÓN (1/2)"). A ticket that fits is its one piece.
  QList<std::shared_ptr<const TransferProductReceiptWidget>> pieces(int maxHeight = kMaxTicketHeight) const;

 protected:
  qreal build(TicketCanvas& canvas, qreal width) const override;

 private:
  // The title band, the sides, the time and the rule under them.
  qreal buildHead(TicketCanvas& canvas, qreal width) const;
  qreal buildLine(TicketCanvas& canvas, qreal y, qreal width, const TransferLine& line) const;
  // The rule, the reason and the closing box, from y.
  qreal buildTail(TicketCanvas& canvas, qreal y, qreal width) const;

  OrderDetailTransferEvent transfer_;
  int width_;
  QDateTime now_;
  int piece_ = 0;
  int pieceCount_ = 0;
};
