/*
 * Runs pieceStarts over a table of row heights and compares the index of the row that opens each
 * piece.
 */
#include "features/receipt/presentation/layouts/layout_pieces.h"

#include <gtest/gtest.h>

TEST(LayoutPieces, RowsGoOnAPieceWhileTheyFitAndNoneIsLeftOut) {
  const struct {
    const char* what;
    // A row is its height, the height drawn again above it when it opens a later piece, and
    // whether it must stay with the next row.
    QList<PieceRow> rows;
    qreal firstHead, head, foot;
    QList<qsizetype> starts;
  } cases[] = {
      {"no rows", {}, 10, 10, 0, {0}},
      {"all fit", {{10}, {10}, {10}}, 10, 10, 10, {0}},
      {"the third breaks", {{40}, {40}, {40}}, 10, 10, 0, {0, 2}},
      {"a taller first head", {{40}, {40}, {40}}, 50, 10, 0, {0, 1}},
      {"the foot counts", {{40}, {40}}, 10, 10, 20, {0, 1}},
      {"a row too tall for any piece has one of its own", {{40}, {500}, {40}}, 10, 10, 0, {0, 1, 2}},
      {"a header goes on with its first child", {{40}, {30, 0, true}, {30}}, 10, 10, 0, {0, 1}},
      {"what is drawn again counts on the new piece",
       {{40}, {40, 30}, {40, 30}, {30, 30}},
       10,
       10,
       0,
       {0, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The limit is 100. With a head of 10, two rows of 40 reach 90 and a third would make 130, so
    // it opens a piece at index 2.
    EXPECT_EQ(pieceStarts(c.rows, c.firstHead, c.head, c.foot, 100), c.starts);
  }
}
