#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/entities/pusher/material_receipt_event.h"
#include "features/receipt/presentation/layouts/ticket_canvas.h"

class AppLocalizations;

// The combined kitchen, bar or ingredient ticket of one printer role: the
// order at the top, then a table of the lines, plain items first, then each
// combo under its header.
class MaterialReceiptWidget : public TicketLayout {
 public:
  // `department` is "kitchenMain", "kitchenSub", "bar" or "ingredient" (any
  // other word prints the plain title). `printedAt` is the "Ngày: " time.
  MaterialReceiptWidget(MaterialReceiptOrderInfo order, QList<MaterialReceiptProduct> products,
                        QString department, const AppLocalizations& tables, int width = 288,
                        QDateTime printedAt = QDateTime::currentDateTime());

  QString typeName() const override { return QStringLiteral("MaterialReceiptWidget"); }
  int width() const { return width_; }

  // The table's rows: maps with "rowType" "item", "comboHeader" or
  // "comboChild". Item and child rows carry "productId", "productName",
  // "productUnitName", "quantity" (a number), "notes" (the distinct non-empty
  // notes, first seen first) and "note" (them joined with "; "); a header only
  // "productName".
  static QList<QVariantMap> buildDisplayRows(const QList<MaterialReceiptProduct>& products);
  // Lines of one product id and name become one row (the first line's unit),
  // quantities added, in the order of first appearance; rowType is left out.
  static QList<QVariantMap> mergeItems(const QList<MaterialReceiptProduct>& lines);

 protected:
  qreal build(TicketCanvas& canvas, qreal width) const override;

 private:
  MaterialReceiptOrderInfo order_;
  QList<MaterialReceiptProduct> products_;
  QString department_;
  const AppLocalizations* tables_;
  int width_;
  QDateTime printedAt_;
};
