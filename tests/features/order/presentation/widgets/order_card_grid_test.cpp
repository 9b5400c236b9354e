/*
 * Exercises a scrolling grid of order cards from its arithmetic up to its painting. The first
 * tests compare column counts, card widths and rectangles with hand-computed numbers. The later
 * ones show the grid, send mouse, key and wheel input, and read the result from signal spies, the
 * scroll bar or grabbed pixels. Clicks are aimed with cardRect, so a wrong layout also breaks the
 * input tests.
 */
#include "features/order/presentation/widgets/order_card_grid.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "core/theme/app_theme.h"
#include "support/paint_probe.h"

namespace {

// Ids are 100 plus the index, so an activated id tells which card was opened: 103 is the card at
// index 3.
QList<BaseOrderEntity> orders(int count) {
  QList<BaseOrderEntity> list;
  for (int i = 0; i < count; ++i) {
    BaseOrderEntity o;
    o.id = 100 + i;
    o.code = QStringLiteral("DH%1").arg(i);
    o.type = 0;
    o.statusId = 2;
    list.append(o);
  }
  return list;
}

}  // namespace

TEST(OrderCardGridTest, ColumnsAndCardWidthForTheAvailableWidth) {
  // Each expected width takes off 32, and 16 more for each gap between columns, then divides by
  // the columns: 700 gives (700 - 32 - 16) / 2 = 326. From 1700 to 2600 the count stays at five
  // and only the cards grow.
  const struct {
    int width;
    int columns;
    double cardWidth;
  } cases[] = {
      {200, 1, 168},
      {339, 1, 307},
      {340, 1, 308},
      {700, 2, 326},
      {1020, 3, (1020 - 32 - 32) / 3.0},
      {1700, 5, (1700 - 32 - 64) / 5.0},
      {2600, 5, (2600 - 32 - 64) / 5.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(OrderCardGrid::columnsFor(c.width), c.columns);
    EXPECT_DOUBLE_EQ(OrderCardGrid::cardWidthFor(c.width), c.cardWidth);
  }
}

TEST(OrderCardGridTest, RowsAreLaidOutWithGapsAndAShortLastRow) {
  OrderCardGrid grid;
  grid.resize(700, 500);
  grid.setOrders(orders(7));
  EXPECT_EQ(grid.columns(), 2);
  EXPECT_EQ(grid.rows(), 4);
  // Seven orders in two columns need four rows: 12 + 592 + 36 + 12 = 652.
  EXPECT_EQ(grid.contentHeight(), 12 + 4 * 148 + 3 * 12 + 12);
  EXPECT_EQ(grid.cardRect(0), QRectF(12, 12, 326, 148));
  EXPECT_EQ(grid.cardRect(1), QRectF(12 + 326 + 12, 12, 326, 148));
  EXPECT_EQ(grid.cardRect(6), QRectF(12, 12 + 3 * 160, 326, 148));  // alone in the last row
  EXPECT_EQ(grid.cardAt(QPoint(20, 20)), 0);
  // The first card ends at x = 338 and the second starts at 350, so 345 hits neither.
  EXPECT_EQ(grid.cardAt(QPoint(345, 20)), -1);                 // the gap
  EXPECT_EQ(grid.cardAt(QPoint(400, 12 + 3 * 160 + 10)), -1);  // the empty place beside the last card
}

TEST(OrderCardGridTest, ClickOpensAnOrderAndAPullAtTheTopRefreshes) {
  OrderCardGrid grid;
  grid.resize(700, 400);
  grid.setOrders(orders(20));
  grid.show();
  QSignalSpy opened(&grid, &OrderCardGrid::orderActivated);
  QSignalSpy refresh(&grid, &OrderCardGrid::refreshRequested);

  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cardRect(3).center().toPoint());
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.at(0).at(0).toLongLong(), 103);

  // Drag down from the top past the threshold.
  QWidget* viewport = grid.viewport();
  // The press lands on the first card, so a grid that took the release for a click would open an
  // order here.
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(200, 30));
  for (int y = 40; y <= 30 + OrderCardGrid::kPullThreshold + 20; y += 10)
    QTest::mouseMove(viewport, QPoint(200, y));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 30 + OrderCardGrid::kPullThreshold + 20));
  EXPECT_EQ(refresh.count(), 1);
  EXPECT_EQ(opened.count(), 1);  // a drag is no click

  // Dragging up scrolls the list instead.
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(200, 300));
  // Twenty orders make ten rows, far higher than the 400 of the grid, so there is room to scroll
  // for the 200 pixels dragged.
  for (int y = 290; y >= 100; y -= 10) QTest::mouseMove(viewport, QPoint(200, y));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 100));
  EXPECT_GT(grid.verticalScrollBar()->value(), 150);
  EXPECT_EQ(refresh.count(), 1);
}

TEST(OrderCardGridTest, KeyboardMovesTheFocusAndOpens) {
  OrderCardGrid grid;
  grid.resize(700, 400);
  grid.setOrders(orders(5));
  grid.show();
  QSignalSpy opened(&grid, &OrderCardGrid::orderActivated);
  // Right leads to index 1 and Down adds one row of two cards, which gives index 3 and id 103.
  QTest::keyClick(&grid, Qt::Key_Right);
  QTest::keyClick(&grid, Qt::Key_Down);
  QTest::keyClick(&grid, Qt::Key_Return);
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.at(0).at(0).toLongLong(), 103);
}

TEST(OrderCardGridTest, AWheelStepInAWindowRepaintsOnlyTheStripThatCameIntoViewAndKeepsThePageColour) {
  const StationLook look;
  OrderCardGrid grid;
  grid.resize(700, 500);
  grid.setOrders(orders(60));
  QCursor::setPos(5000, 5000);  // no hovered card asks for a repaint
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QWidget* viewport = grid.viewport();
  PaintProbe probe(viewport);
  // Painting still pending from show() would enlarge the region measured below, so it has to be
  // over before the wheel turns.
  ASSERT_TRUE(probe.settle());

  ASSERT_TRUE(probe.wheelDown());
  const int step = grid.verticalScrollBar()->value();
  ASSERT_GT(step, 0);
  const QRect painted = probe.painted().boundingRect();
  EXPECT_EQ(painted.height(), step);
  // QRect::bottom() is the last row inside the rectangle, hence the - 1. Together with the height
  // this pins the strip to the lower edge.
  EXPECT_EQ(painted.bottom(), viewport->height() - 1);

  // What the window shows after moving the old cards equals a paint from scratch,
  // with the page's colour in the gaps between the cards.
  const QImage shown =
      grid.screen()->grabWindow(grid.winId(), 0, 0, viewport->width(), viewport->height()).toImage();
  // grabWindow reads what is on the screen, while viewport->grab() renders the widget anew. Both
  // go to one format because QImage equality also compares formats.
  EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
              viewport->grab().toImage().convertToFormat(QImage::Format_RGB32));
  const QRectF first = grid.cardRect(2);  // the second row, in view
  const QRectF second = grid.cardRect(3);
  const QPoint gap((first.right() + second.left()) / 2, second.center().y());
  // A negative y would lie above the grabbed image, where there is no pixel to compare.
  ASSERT_GE(gap.y(), 0);
  EXPECT_EQ(shown.pixelColor(gap), AppTheme::light().scaffoldBackground);
}
