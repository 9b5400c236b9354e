/*
 * Fills pieces greedily in one pass over the rows, keeping in y the height used so far on the
 * current piece, without its foot.
 */
#include "features/receipt/presentation/layouts/layout_pieces.h"

QList<qsizetype> pieceStarts(const QList<PieceRow>& rows, qreal firstHead, qreal head, qreal foot,
                             qreal maxHeight) {
  QList<qsizetype> starts{0};
  qreal y = firstHead;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    qreal needed = rows[i].height;
    if (rows[i].keepWithNext && i + 1 < rows.size()) needed += rows[i + 1].height;
    // The first test keeps a piece from closing before it has a row, so an oversized row cannot
    // cause an empty piece. With y 900, needed 80 and foot 22, a limit of 1000 breaks here, since
    // 1002 exceeds it.
    if (i > starts.last() && y + needed + foot > maxHeight) {
      starts.append(i);
      y = head + rows[i].repeated;
    }
    y += rows[i].height;
  }
  return starts;
}
