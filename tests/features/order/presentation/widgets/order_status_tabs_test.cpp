#include "features/order/presentation/widgets/order_status_tabs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "core/theme/app_theme.h"
#include "features/order/presentation/widgets/tab_controller.h"

namespace {

// Pixels of the chevron's grey in a strip of the frame.
int markPixels(const QImage& frame, const QRect& strip) {
  int count = 0;
  const qreal ratio = frame.devicePixelRatio();
  for (int y = strip.top(); y <= strip.bottom(); ++y) {
    for (int x = strip.left(); x <= strip.right(); ++x) {
      const QColor c = frame.pixelColor(QPoint(x, y) * ratio);
      if (c.red() < 0xB0 && std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8) ++count;
    }
  }
  return count;
}

struct Edges {
  bool before = false;
  bool beyond = false;
};

Edges chipsPastTheEdges(const OrderStatusTabs& tabs) {
  Edges edges;
  for (const OrderStatusChip* chip : tabs.chips()) {
    const QRect box(chip->mapTo(tabs.viewport(), QPoint(0, 0)), chip->size());
    edges.before = edges.before || box.left() < 0;
    edges.beyond = edges.beyond || box.right() >= tabs.viewport()->width();
  }
  return edges;
}

}  // namespace

TEST(OrderStatusTabsTest, AChipPastAnEdgeIsHintedThereInEveryScrollPosition) {
  TabController controller(3);
  // On the band's background, as in the order list.
  QWidget window;
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, AppTheme::light().scaffoldBackground);
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  auto* tabs = new OrderStatusTabs(&controller, nullptr, {}, &window);
  window.resize(620, tabs->height());
  tabs->setGeometry(0, 0, 620, tabs->height());
  window.show();
  QScrollBar* bar = tabs->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);

  // The two ends, and for every chip the row's edge right at its end, in the gap after it and across it.
  const int shown = tabs->viewport()->width();
  QList<int> positions{0, bar->maximum()};
  for (const OrderStatusChip* chip : tabs->chips()) {
    const int end = chip->geometry().right() + 1;
    positions << end - shown << end + 4 - shown << chip->geometry().center().x() - shown << chip->x()
              << end - 2;
  }
  int checked = 0;
  for (int value : positions) {
    if (value < 0 || value > bar->maximum()) continue;
    SCOPED_TRACE(value);
    bar->setValue(value);
    const Edges past = chipsPastTheEdges(*tabs);
    EXPECT_EQ(tabs->endFade()->isVisible(), past.beyond);
    EXPECT_EQ(tabs->startFade()->isVisible(), past.before);
    // The outermost pixels of the edge show the hint, whatever the edge cuts.
    const QImage frame = window.grab(tabs->geometry()).toImage();
    const int atEnd = markPixels(frame, QRect(shown - 14, 0, 14, tabs->height()));
    const int atStart = markPixels(frame, QRect(0, 0, 14, tabs->height()));
    EXPECT_EQ(atEnd >= 5, past.beyond) << atEnd;
    EXPECT_EQ(atStart >= 5, past.before) << atStart;
    ++checked;
  }
  EXPECT_GT(checked, 12);

  bar->setValue(0);
  QTest::mouseClick(tabs->endFade(), Qt::LeftButton);
  EXPECT_GT(bar->value(), 0);
  EXPECT_TRUE(tabs->startFade()->isVisible());
}
