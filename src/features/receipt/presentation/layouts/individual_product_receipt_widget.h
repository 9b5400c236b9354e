#pragma once

#include <QDateTime>
#include <QString>

#include "core/entities/pusher/material_receipt_event.h"
#include "features/receipt/presentation/layouts/ticket_canvas.h"

class AppLocalizations;

// A kitchen ticket for one order line in large type, printed when the
// restaurant asks for one ticket per line.
class IndividualProductReceiptWidget : public TicketLayout {
 public:
  IndividualProductReceiptWidget(MaterialReceiptOrderInfo order, MaterialReceiptProduct product,
                                 QString department, const AppLocalizations& tables, int width = 288,
                                 QDateTime printedAt = QDateTime::currentDateTime());

  QString typeName() const override { return QStringLiteral("IndividualProductReceiptWidget"); }
  int width() const { return width_; }

 protected:
  qreal build(TicketCanvas& canvas, qreal width) const override;

 private:
  MaterialReceiptOrderInfo order_;
  MaterialReceiptProduct product_;
  QString department_;
  const AppLocalizations* tables_;
  int width_;
  QDateTime printedAt_;
};
