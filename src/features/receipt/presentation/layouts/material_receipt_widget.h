#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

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

  // The ticket in pieces at most `maxHeight` logical pixels high, in order.
  // Every row prints on exactly one piece; a combo whose children go on to
  // the next piece has its header again above them; with more than one piece
  // each title is numbered ("CHẾ BIẾN BẾP CHÍNH (1/3)"). A ticket that fits
  // is its one piece, unnumbered.
  QList<std::shared_ptr<const MaterialReceiptWidget>> pieces(int maxHeight = kMaxTicketHeight) const;
  // The piece's number and the count of pieces; 0 of 0 for a whole ticket.
  int piece() const { return piece_; }
  int pieceCount() const { return pieceCount_; }

 protected:
  qreal build(TicketCanvas& canvas, qreal width) const override;

 private:
  // The title, the order and the table head; gives the height they take.
  qreal buildHead(TicketCanvas& canvas, qreal width) const;
  // One table row from y; gives its height.
  static qreal buildRow(TicketCanvas& canvas, qreal y, qreal width, const QVariantMap& row);
  QList<QVariantMap> rows() const { return rows_ ? *rows_ : buildDisplayRows(products_); }

  MaterialReceiptOrderInfo order_;
  QList<MaterialReceiptProduct> products_;
  QString department_;
  const AppLocalizations* tables_;
  int width_;
  QDateTime printedAt_;
  // A piece prints these rows instead of all of them.
  std::optional<QList<QVariantMap>> rows_;
  int piece_ = 0;
  int pieceCount_ = 0;
};
