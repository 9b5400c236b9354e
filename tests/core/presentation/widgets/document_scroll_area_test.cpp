/*
 * Puts a document of known height into a 600 by 400 scroll area and checks its size, the wheel and
 * the overlay bar. The overlay bar and the area's own vertical bar must hold the same value
 * whichever of them moves first, and the content follows.
 */
#include "core/presentation/widgets/document_scroll_area.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/presentation/widgets/layout_view.h"
#include "support/test_print_layout.h"

TEST(DocumentScrollArea, TheDocumentTakesTheWholeWidthLessItsInsetsAndTheWheelScrollsIt) {
  DocumentScrollArea area;
  area.resize(600, 400);
  area.setDocument(TestPrintLayout::make(2000));
  area.show();
  QApplication::processEvents();

  // The insets take 32 px in all: 600 - 32 = 568.
  EXPECT_EQ(area.view()->width(), 568);
  EXPECT_EQ(area.view()->height(), 2000);
  ASSERT_TRUE(area.overlayBar()->isVisible());
  EXPECT_LE(area.overlayBar()->geometry().width(), DocumentScrollArea::kInset);
  EXPECT_EQ(area.overlayBar()->geometry().right(), 599);

  const QPointF at(300, 200);
  // A negative vertical angle delta scrolls down.
  QWheelEvent wheel(at, area.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(area.viewport(), &wheel);
  EXPECT_GT(area.verticalScrollBar()->value(), 0);
  EXPECT_EQ(area.overlayBar()->value(), area.verticalScrollBar()->value());

  area.overlayBar()->setValue(1000);
  EXPECT_EQ(area.verticalScrollBar()->value(), 1000);
  EXPECT_EQ(area.widget()->mapTo(&area, QPoint()).y(), -1000);
}

TEST(DocumentScrollArea, AShortDocumentShowsNoBar) {
  DocumentScrollArea area;
  area.resize(600, 400);
  area.setDocument(TestPrintLayout::make(100));
  area.show();
  QApplication::processEvents();
  EXPECT_FALSE(area.overlayBar()->isVisible());
}
