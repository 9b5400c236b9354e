/*
 * Checks where toasts live in the widget tree: inside the window, above its other content, moved
 * onto an open dialog and back again, or only in the log when there is no window. Sets of
 * top-level widgets taken before and after show that no extra window was opened. Hit tests with
 * childAt() tell which widget lies on top at a point, and pixels from a grabbed frame tell a
 * toast's card from the page behind it.
 */
#include "core/presentation/widgets/toast_overlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "core/presentation/widgets/toast_helper.h"
#include "support/async_test.h"
#include "support/log_scope.h"

namespace {

// The list is held in a variable because begin() and end() must come from the same container; two
// calls to topLevelWidgets() would give iterators of two different lists.
QSet<QWidget*> topLevels() {
  const QWidgetList list = QApplication::topLevelWidgets();
  return {list.begin(), list.end()};
}

// A centre point of the toast, in the window's coordinates.
QPoint centreIn(const QWidget* window, const QWidget* widget) {
  return widget->mapTo(window, widget->rect().center());
}

class ToastOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(1280, 800);
    QPalette palette = window_.palette();
    palette.setColor(QPalette::Window, kPage);
    window_.setPalette(palette);
    window_.setAutoFillBackground(true);
    window_.show();
  }

  // Differs from the colours of all four toast kinds, so a card that let the page show through
  // would fail the pixel check.
  const QColor kPage{0x20, 0x40, 0x60};
  QWidget window_;
  ToastOverlay overlay_{&window_};
};

}  // namespace

TEST_F(ToastOverlayTest, ToastsAreDrawnInsideTheWindowAndOpenNoWindowOfTheirOwn) {
  const QSet<QWidget*> before = topLevels();
  const QList<ToastWidget*> shown = {
      ToastHelper::showError(&window_, QStringLiteral("Lỗi"), QStringLiteral("chi tiết")),
      ToastHelper::showSuccess(&window_, QStringLiteral("Xong")),
      ToastHelper::showWarning(&window_, QStringLiteral("Chú ý")),
      ToastHelper::showInfo(&window_, QStringLiteral("Tin")),
  };
  // Comparing whole sets catches a toast that became a window even if it was hidden at once.
  EXPECT_EQ(topLevels(), before);

  const QImage frame = window_.grab().toImage();
  for (ToastWidget* toast : shown) {
    ASSERT_NE(toast, nullptr);
    SCOPED_TRACE(toast->title().toStdString());
    EXPECT_FALSE(toast->isWindow());
    EXPECT_EQ(toast->window(), &window_);
    EXPECT_TRUE(toast->isVisible());
    // The card is filled in its colour over the page, not on a black box of its own.
    const QPoint inCard = toast->mapTo(&window_, QPoint(14, toast->height() / 2));
    // The grabbed image is in device pixels while widget positions are logical, so points are
    // scaled: at a ratio of 2, (40, 400) reads pixel (80, 800).
    const QPoint pixel = inCard * frame.devicePixelRatio();
    EXPECT_EQ(frame.pixelColor(pixel).rgb(), ToastWidget::colorOf(toast->kind()).rgb());
  }
  // This point is far to the left of the toasts and must still show the page, so the overlay may
  // not paint over the rest of the window.
  EXPECT_EQ(frame.pixelColor(QPoint(40, 400) * frame.devicePixelRatio()).rgb(), kPage.rgb());
}

TEST_F(ToastOverlayTest, OnlyTheToastsTakeClicksAndTheirCloseButtonWorks) {
  auto* button = new QPushButton(QStringLiteral("Làm mới"), &window_);
  // The button spans x 1080 to 1260 at y 600, on the toasts' side of the window but well below a
  // single toast. An overlay that took clicks over its whole column would be hit here instead.
  button->setGeometry(window_.width() - 200, 600, 180, 40);
  button->show();
  ToastWidget* toast = ToastHelper::showInfo(&window_, QStringLiteral("Tin"));
  ASSERT_NE(toast, nullptr);

  EXPECT_EQ(window_.childAt(centreIn(&window_, button)), button);
  QWidget* hit = window_.childAt(centreIn(&window_, toast));
  // childAt() returns the deepest child, which may be a label or button within the toast, so a
  // descendant counts as a hit too.
  EXPECT_TRUE(hit == toast || toast->isAncestorOf(hit));

  auto* close = toast->findChild<KimoIconButton*>();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(window_.childAt(centreIn(&window_, close)), close);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return overlay_.toasts().isEmpty(); }));
}

TEST_F(ToastOverlayTest, WhatTheWindowGetsLaterStaysUnderTheToasts) {
  ToastWidget* toast = ToastHelper::showSuccess(&window_, QStringLiteral("Xong"));
  ASSERT_NE(toast, nullptr);
  auto* page = new QWidget(&window_);
  page->setAutoFillBackground(true);
  // The page covers the whole window and is created after the toast. Qt puts a new child on top of
  // its siblings, so the toast has to be raised again to be hit.
  page->setGeometry(window_.rect());
  page->show();
  ASSERT_TRUE(waitUntil([&] {
    QWidget* hit = window_.childAt(centreIn(&window_, toast));
    return hit == toast || toast->isAncestorOf(hit);
  }));
}

TEST_F(ToastOverlayTest, ToastsShowOverADialogOfTheWindowAndComeBackWhenItGoes) {
  // Two ways for the dialog to go: closing, where WA_DeleteOnClose deletes it later, and a direct
  // delete, which at once destroys every child it still has. Toasts shown over it must outlive
  // both.
  enum class Ending { closedAndDeleted, deletedOutright };
  for (Ending ending : {Ending::closedAndDeleted, Ending::deletedOutright}) {
    SCOPED_TRACE(static_cast<int>(ending));
    const QSet<QWidget*> before = topLevels();
    // A QPointer turns null when its widget is destroyed, so a toast lost with the dialog fails
    // the later check instead of being read through a dangling pointer.
    QPointer<ToastWidget> earlier = ToastHelper::showWarning(&window_, QStringLiteral("Trước"));

    QPointer<KimoDialog> dialog = new KimoDialog(QStringLiteral("Hộp thoại"), new QWidget, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    ASSERT_TRUE(waitUntil([&] { return earlier && earlier->window() == dialog; }));
    QPointer<ToastWidget> during = ToastHelper::showError(dialog->content(), QStringLiteral("Trong"));
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(during->window(), dialog);
    EXPECT_TRUE(during->isVisible());
    // The dialog is the one new top-level widget; the toasts over it add none.
    EXPECT_EQ(topLevels() - before, QSet<QWidget*>{dialog.data()});

    if (ending == Ending::closedAndDeleted) {
      dialog->reject();
    } else {
      delete dialog.data();
    }
    // Deferred deletes normally wait for the event loop. Sending them here makes the closed dialog
    // go before the checks below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(dialog.isNull());
    ASSERT_TRUE(earlier && during);
    EXPECT_EQ(earlier->window(), &window_);
    EXPECT_EQ(during->window(), &window_);
    EXPECT_TRUE(earlier->isVisible());
    EXPECT_TRUE(during->isVisible());
    // The order, newest first, has to survive the move onto the dialog and back.
    EXPECT_EQ(overlay_.toasts(), (QList<ToastWidget*>{during, earlier}));
    EXPECT_EQ(topLevels(), before);
    // Both toasts are closed by hand so that the second ending starts with an empty overlay.
    for (ToastWidget* toast : overlay_.toasts()) toast->findChild<KimoIconButton*>()->click();
    ASSERT_TRUE(waitUntil([&] { return overlay_.toasts().isEmpty(); }));
  }
}

TEST(ToastOverlay, WithoutAWindowTheToastOnlyGoesToTheLog) {
  LogScope log;
  EXPECT_EQ(ToastHelper::showError(nullptr, QStringLiteral("Mất kết nối")), nullptr);
  EXPECT_TRUE(log.has(QStringLiteral("Toast without a window: Mất kết nối")));

  auto window = std::make_unique<QWidget>();
  ToastOverlay overlay(window.get());
  // The window goes while the overlay object still stands, so the next call must find no window
  // through it and fall back to the log.
  window.reset();
  EXPECT_EQ(ToastHelper::showInfo(nullptr, QStringLiteral("Đơn mới")), nullptr);
  EXPECT_TRUE(log.has(QStringLiteral("Toast without a window: Đơn mới")));
}
