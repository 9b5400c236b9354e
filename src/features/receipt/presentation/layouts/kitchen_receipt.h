#pragma once

#include <QDateTime>
#include <QString>

#include "features/receipt/presentation/layouts/ticket_canvas.h"

// Plain-text tickets that only the printer settings preview shows: a heading,
// the content as given (lines already laid out by the caller) and a footer.
// The title names the preview; the heading on paper is fixed.
class KitchenReceipt : public TicketLayout {
 public:
  KitchenReceipt(QString title, QString content, int width = 288,
                 QDateTime printedAt = QDateTime::currentDateTime());

  QString typeName() const override { return QStringLiteral("KitchenReceipt"); }
  const QString& title() const { return title_; }
  int width() const { return width_; }

 protected:
  qreal build(TicketCanvas& canvas, qreal width) const override;

 private:
  QString title_;
  QString content_;
  int width_;
  QDateTime printedAt_;
};

class BillReceipt : public TicketLayout {
 public:
  BillReceipt(QString title, QString content, int width = 288);

  QString typeName() const override { return QStringLiteral("BillReceipt"); }
  const QString& title() const { return title_; }
  int width() const { return width_; }

 protected:
  qreal build(TicketCanvas& canvas, qreal width) const override;

 private:
  QString title_;
  QString content_;
  int width_;
};
