/*
 * Stacks the head, a range of rows and the bottom inset into one piece. A whole receipt has no
 * end_, so it takes all rows.
 */
#include "features/receipt/presentation/layouts/pieced_receipt_layout.h"

#include "features/receipt/presentation/layouts/receipt_pieces.h"

qreal PiecedReceiptLayout::build(ReceiptCanvas& canvas, qreal width) const {
  const QList<Row> all = rows(width);
  const bool continued = piece_ > 1;
  const qsizetype end = std::min(end_.value_or(all.size()), all.size());
  qreal y = head(canvas, width, continued);
  for (qsizetype i = first_; i < end; ++i) {
    // Only the first row of a later piece repeats its table head.
    if (i == first_ && continued && all[i].again) y += all[i].again(canvas, y);
    y += all[i].draw(canvas, y);
  }
  return y + bottomInset();
}

QString PiecedReceiptLayout::numbered(const QString& title) const {
  if (pieceCount_ <= 1) return title;
  return title + QStringLiteral(" (%1/%2)").arg(piece_).arg(pieceCount_);
}

void PiecedReceiptLayout::appendTable(QList<Row>& rows, std::shared_ptr<const ReceiptPieces::ProductTable> table,
                                      qreal x) {
  const auto tableHead = [table, x](ReceiptCanvas& canvas, qreal y) { return table->head(canvas, x, y); };
  // With no lines the head is not tied to its successor, which would be a row outside the table.
  rows.append({tableHead, {}, table->rowCount() > 0});
  for (qsizetype i = 0; i < table->rowCount(); ++i) {
    rows.append(
        {[table, x, i](ReceiptCanvas& canvas, qreal y) { return table->row(canvas, x, y, i); }, tableHead});
  }
}
