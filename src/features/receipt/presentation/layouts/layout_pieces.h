#pragma once

#include <QList>
#include <QtGlobal>

// The longest document printed in one piece, in logical pixels: 2 m of paper
// at 8 dots a millimetre, two dots a logical pixel.
constexpr int kMaxTicketHeight = 8000;

// One row of a layout that prints in pieces.
struct PieceRow {
  qreal height = 0;
  // Drawn again above the row when it starts a piece (a table's head, a
  // combo's header).
  qreal repeated = 0;
  // Goes on the piece of the row after it (a header with its first child).
  bool keepWithNext = false;
};

// Where the rows break into pieces at most `maxHeight` high: in order, as many
// rows on a piece as fit, every row on exactly one piece and no piece without
// one. Each piece holds `head` above its rows (`firstHead` on the first one)
// and `foot` below them. A row too tall for any piece still gets one of its
// own. Gives the index of each piece's first row; one piece starting at 0
// when everything fits (or there are no rows).
QList<qsizetype> pieceStarts(const QList<PieceRow>& rows, qreal firstHead, qreal head, qreal foot,
                             qreal maxHeight = kMaxTicketHeight);
