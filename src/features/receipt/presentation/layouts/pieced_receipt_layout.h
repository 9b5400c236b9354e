#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "features/receipt/presentation/layouts/layout_pieces.h"
#include "features/receipt/presentation/layouts/receipt_canvas.h"

namespace ReceiptPieces {
class ProductTable;
}

// A receipt laid out as a head over rows, so that one too long for a piece of
// paper prints as numbered pieces: the whole head on the first piece, a short
// one on the others, every row on exactly one piece.
class PiecedReceiptLayout : public ReceiptLayout {
 public:
  // The piece's number and the count of pieces; 0 of 0 for a whole receipt.
  int piece() const { return piece_; }
  int pieceCount() const { return pieceCount_; }

 protected:
  // One row under the head; each draws from y and gives its height.
  struct Row {
    std::function<qreal(ReceiptCanvas&, qreal)> draw;
    // Drawn above the row when it starts a piece after the first (a table's head).
    std::function<qreal(ReceiptCanvas&, qreal)> again = {};
    // Goes on the piece of the row after it.
    bool keepWithNext = false;
  };

  // The head from the top of the paper, the whole one or the short one of a
  // later piece; gives where the rows start.
  virtual qreal head(ReceiptCanvas& canvas, qreal width, bool continued) const = 0;
  virtual QList<Row> rows(qreal width) const = 0;
  // The space under the last row.
  virtual qreal bottomInset() const = 0;

  qreal build(ReceiptCanvas& canvas, qreal width) const final;

  // The product table as rows at x: its head, kept with the first line, then
  // one row per line with the head drawn again above a line that starts a piece.
  static void appendTable(QList<Row>& rows, std::shared_ptr<const ReceiptPieces::ProductTable> table, qreal x);

  // `title` with the piece's number when the receipt prints in pieces ("… (2/3)").
  QString numbered(const QString& title) const;

  // The pieces of `whole` at most `maxHeight` high, in order; a receipt that
  // fits is its one piece, unnumbered.
  template <typename Layout>
  static QList<std::shared_ptr<const Layout>> split(const Layout& whole, int width, int maxHeight);

 private:
  int piece_ = 0;
  int pieceCount_ = 0;
  qsizetype first_ = 0;
  std::optional<qsizetype> end_;
};

template <typename Layout>
QList<std::shared_ptr<const Layout>> PiecedReceiptLayout::split(const Layout& whole, int width,
                                                                int maxHeight) {
  ReceiptCanvas measuring;
  const QList<Row> all = static_cast<const PiecedReceiptLayout&>(whole).rows(width);
  // Measured with the widest number a piece can get.
  Layout numbered(whole);
  PiecedReceiptLayout& base = numbered;
  base.piece_ = base.pieceCount_ = static_cast<int>(std::max<qsizetype>(all.size(), 2));
  const qreal firstHead = base.head(measuring, width, false);
  const qreal laterHead = base.head(measuring, width, true);
  QList<PieceRow> layout;
  layout.reserve(all.size());
  for (const Row& row : all) {
    layout.append({row.draw(measuring, 0), row.again ? row.again(measuring, 0) : 0, row.keepWithNext});
  }
  const QList<qsizetype> starts = pieceStarts(layout, firstHead, laterHead, base.bottomInset(), maxHeight);

  if (starts.size() == 1) return {std::make_shared<Layout>(whole)};
  QList<std::shared_ptr<const Layout>> pieces;
  for (qsizetype i = 0; i < starts.size(); ++i) {
    auto piece = std::make_shared<Layout>(whole);
    PiecedReceiptLayout& part = *piece;
    part.piece_ = static_cast<int>(i + 1);
    part.pieceCount_ = static_cast<int>(starts.size());
    part.first_ = starts[i];
    part.end_ = i + 1 < starts.size() ? starts[i + 1] : all.size();
    pieces.append(std::move(piece));
  }
  return pieces;
}
