/*
 * Asks for toasts through the helper calls on a shown 1280x800 window and checks both the widget
 * each call returns and the overlay's own list. The fixture builds the window first and the
 * overlay on it second, and the calls only ever get a widget, so they have to find the overlay
 * themselves. The last test stays outside the fixture because it needs a state in which no overlay
 * exists.
 */
#include "core/presentation/widgets/toast_helper.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "core/presentation/widgets/toast_overlay.h"
#include "support/async_test.h"

using namespace std::chrono_literals;

namespace {

class ToastHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(1280, 800);
    window_.show();
  }
  // The time scale is static, so a shortened one would carry over into the tests that run next.
  void TearDown() override { ToastOverlay::setTimeScaleForTesting(1.0); }

  QWidget window_;
  // Declared after window_ and so destroyed before it, while the window it was given still exists.
  ToastOverlay overlay_{&window_};
};

struct KindCase {
  ToastKind kind;
  QColor colour;
  std::chrono::milliseconds duration;
  // Lambdas without captures convert to this plain pointer, so each row can call a different
  // helper with its own texts.
  ToastWidget* (*show)(QWidget*);
};

}  // namespace

TEST_F(ToastHelperTest, EachKindHasItsColourAndDurationAndGoesAfterIt) {
  const QList<KindCase> cases = {
      {ToastKind::error, QColor(0xF4, 0x43, 0x36), 4000ms,
       [](QWidget* c) {
         return ToastHelper::showError(c, QStringLiteral("Lỗi"), QStringLiteral("chi tiết"));
       }},
      {ToastKind::success, QColor(0x4C, 0xAF, 0x50), 3000ms,
       [](QWidget* c) { return ToastHelper::showSuccess(c, QStringLiteral("Xong")); }},
      {ToastKind::warning, QColor(0xFF, 0x98, 0x00), 3000ms,
       [](QWidget* c) { return ToastHelper::showWarning(c, QStringLiteral("Chú ý")); }},
      {ToastKind::info, QColor(0x21, 0x96, 0xF3), 5000ms,
       [](QWidget* c) { return ToastHelper::showInfo(c, QStringLiteral("Tin")); }},
  };
  ToastOverlay::setTimeScaleForTesting(0.05);  // 4 s -> 200 ms
  for (const KindCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    QWidget child(&window_);
    QElapsedTimer clock;
    clock.start();
    ToastWidget* toast = c.show(&child);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->kind(), c.kind);
    EXPECT_EQ(ToastWidget::colorOf(c.kind), c.colour);
    // duration() gives the unscaled value: an error toast reports 4000 ms although it runs for
    // about 200 ms here.
    EXPECT_EQ(toast->duration(), c.duration);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(overlay_.toasts().size(), 1);
    // Waiting for an empty list also lets the next row start from zero toasts, which the size
    // check of 1 needs.
    ASSERT_TRUE(waitUntil([&] { return overlay_.toasts().isEmpty(); }));
    // Allows 20 ms of timer slack: an error toast must stay at least 4000 * 0.05 - 20 = 180 ms, a
    // success toast 130 ms.
    EXPECT_GE(clock.elapsed(), c.duration.count() * 0.05 - 20);
  }
}

TEST_F(ToastHelperTest, AGivenDurationReplacesTheDefault) {
  ToastWidget* longer = ToastHelper::showError(&window_, QStringLiteral("Lỗi"), {}, 10s);
  ToastWidget* plain = ToastHelper::showError(&window_, QStringLiteral("Lỗi"));
  EXPECT_EQ(longer->duration(), 10s);
  EXPECT_EQ(plain->duration(), 4s);
  EXPECT_EQ(longer->description(), QString());
}

TEST_F(ToastHelperTest, ToastsStackAtTheTopRightNewestFirst) {
  ToastWidget* first = ToastHelper::showInfo(&window_, QStringLiteral("Một"));
  ToastWidget* second = ToastHelper::showSuccess(&window_, QStringLiteral("Hai"));
  EXPECT_EQ(overlay_.toasts(), (QList<ToastWidget*>{second, first}));
  // mapTo puts both boxes into window coordinates, so they can be compared with each other and
  // with the window's edges.
  const QRect firstBox(first->mapTo(&window_, QPoint(0, 0)), first->size());
  const QRect secondBox(second->mapTo(&window_, QPoint(0, 0)), second->size());
  EXPECT_LT(secondBox.top(), firstBox.top());
  EXPECT_LT(secondBox.top(), ToastOverlay::kMargin);
  // QRect::right() is left + width - 1, so a toast flush with the edge of this window would give
  // 1279.
  EXPECT_LE(firstBox.right(), window_.width());
  EXPECT_GT(firstBox.right(), window_.width() - ToastOverlay::kMargin - 20);
}

TEST(ToastHelper, WithoutAnOverlayNothingIsShown) {
  QWidget lonely;
  EXPECT_EQ(ToastOverlay::current(), nullptr);
  EXPECT_EQ(ToastHelper::showInfo(&lonely, QStringLiteral("x")), nullptr);
}
