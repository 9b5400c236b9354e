/*
 * Checks the sidebar inside a signed-in station: its entries and permissions, navigation, the
 * collapse animation, the language switch, logout, the narrow layout and the toasts for
 * notifications. startSignedIn() prepares the profile reply and the session, then starts the
 * station; the helpers reach the sidebar through the router's layout. Entries and the language
 * selector change when the bar collapses or the language switches, so tests look them up again by
 * title instead of keeping pointers. One test builds a SidebarDrawer by hand, because it needs a
 * station without a profile.
 */
#include "core/presentation/shell/sidebar_drawer.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QJsonArray>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "core/presentation/shell/main_layout_page.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/station_harness.h"

namespace {

class SidebarTest : public ::testing::Test {
 protected:
  // The given array replaces the whole permission list of the demo profile; by default that list
  // is kept as it is. The reply is registered before start(), so the first profile request already
  // gets it.
  void startSignedIn(const QJsonArray& permissions = DemoData::staffProfile().value("permission").toArray()) {
    QJsonObject profile = DemoData::staffProfile();
    profile["permission"] = permissions;
    station_.server.on("GET", "/core/v1/staff/getUserProfile", FakeReply::ok(profile));
    SharedPrefs::setAccessToken(DemoData::staffToken);
    SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
    station_.start();
    ASSERT_TRUE(station_.waitForPath("/"));
  }
  MainLayoutPage* layout() { return station_.router->mainLayout(); }
  SidebarDrawer* sidebar() { return layout()->sidebar(); }
  // Collects the titles in entry order. isVisibleTo() asks whether an entry would show if the
  // sidebar did, so the children of a closed reports group are left out whatever the state of the
  // window.
  QStringList titles() {
    QStringList result;
    for (SidebarEntry* entry : sidebar()->entries()) {
      if (entry->isVisibleTo(sidebar())) result.append(entry->title());
    }
    return result;
  }
  // Judges by the first entry alone, and a sidebar without entries counts as showing no labels.
  bool labelsShown() {
    const QList<SidebarEntry*> entries = sidebar()->entries();
    return !entries.isEmpty() && entries.first()->showsLabel();
  }
  // A missing text widget and an empty one both give an empty string, so the check on the
  // collapsed header passes in either case.
  QString headerText(const char* name) {
    auto* text = sidebar()->header()->findChild<KimoText*>(QString::fromLatin1(name));
    return text ? text->text() : QString();
  }

  StationHarness station_;
};

}  // namespace

TEST_F(SidebarTest, ShowsTheEntriesAndTheDebtEntryOnlyWithItsPermission) {
  startSignedIn();
  EXPECT_EQ(titles(),
            (QStringList{"Đơn hàng", "Bàn", "Công nợ khách hàng", "Báo cáo", "Cài đặt", "Đăng xuất"}));
  EXPECT_EQ(headerText("profileName"), QStringLiteral("Nguyễn Minh Anh"));
  EXPECT_EQ(headerText("profileRole"), QStringLiteral("Thu ngân"));

  // The first tap opens the group: its five reports appear between "Báo cáo" and "Cài đặt", taking
  // the list from 6 titles to 11.
  sidebar()->entry("Báo cáo")->tap();
  EXPECT_EQ(titles(), (QStringList{"Đơn hàng", "Bàn", "Công nợ khách hàng", "Báo cáo", "Báo cáo bán hàng",
                                   "Báo cáo marketing", "Báo cáo công nợ", "Báo cáo hủy/trả", "Báo cáo sepay",
                                   "Cài đặt", "Đăng xuất"}));
  sidebar()->entry("Báo cáo sepay")->tap();
  EXPECT_EQ(station_.router->currentPath(), QStringLiteral("/reports/sepay"));
}

TEST_F(SidebarTest, WithoutTheDebtPermissionTheEntryTakesNoSpace) {
  // The profile now carries a single permission that has nothing to do with debts.
  startSignedIn(QJsonArray{"staff.order.view"});
  EXPECT_EQ(titles(), (QStringList{"Đơn hàng", "Bàn", "Báo cáo", "Cài đặt", "Đăng xuất"}));
  // The entry is not merely hidden: looking it up finds nothing.
  EXPECT_EQ(sidebar()->entry("Công nợ khách hàng"), nullptr);
}

TEST_F(SidebarTest, EntriesNavigateAndMarkTheExactLocation) {
  startSignedIn();
  // Pairs each title with the path that a tap on it must open.
  const struct {
    const char* title;
    const char* path;
  } entries[] = {{"Đơn hàng", "/orders"},
                 {"Bàn", "/tables"},
                 {"Công nợ khách hàng", "/customer-debt"},
                 {"Cài đặt", "/settings"}};
  for (const auto& e : entries) {
    SCOPED_TRACE(e.title);
    sidebar()->entry(QString::fromUtf8(e.title))->tap();
    EXPECT_EQ(station_.router->currentPath(), QString::fromLatin1(e.path));
    EXPECT_TRUE(sidebar()->entry(QString::fromUtf8(e.title))->isSelected());
    // Nothing to pop means that the tap replaced the location and did not stack a page on the
    // previous one.
    EXPECT_FALSE(station_.router->canPop());
  }
  // The detail page lies below "/orders", but only the exact path marks the entry; a prefix match
  // would leave it selected here.
  station_.router->go("/orders/detail?id=5");
  EXPECT_FALSE(sidebar()->entry("Đơn hàng")->isSelected());
  station_.router->go("/orders");
  EXPECT_TRUE(sidebar()->entry("Đơn hàng")->isSelected());
  EXPECT_FALSE(sidebar()->entry("Báo cáo")->isSelected());
}

TEST_F(SidebarTest, CollapsesAtOnceAndShowsLabelsOnlyOnceExpanded) {
  startSignedIn();
  EXPECT_EQ(sidebar()->width(), SidebarDrawer::kExpandedWidth);
  EXPECT_TRUE(labelsShown());

  sidebar()->collapseButton()->click();
  // Checked right after the click, with no event loop in between: labels, header text, selector
  // and the settings entry go at once, while the width is still shrinking.
  EXPECT_FALSE(layout()->isSidebarExpanded());
  EXPECT_FALSE(labelsShown());
  EXPECT_EQ(sidebar()->languageSelector(), nullptr);
  EXPECT_EQ(sidebar()->entry("Cài đặt"), nullptr);
  EXPECT_TRUE(headerText("profileName").isEmpty());
  ASSERT_TRUE(waitUntil([&] { return sidebar()->width() == SidebarDrawer::kCollapsedWidth; }));

  sidebar()->collapseButton()->click();
  // Halfway through the growth, held there while the test looks.
  auto* growth = sidebar()->findChild<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(growth, nullptr);
  ASSERT_EQ(growth->state(), QAbstractAnimation::Running);
  // Paused before the time is set, so the clock cannot move the width on while the checks run.
  // Half the duration puts the width strictly between the two end values.
  growth->pause();
  growth->setCurrentTime(SidebarDrawer::kAnimationMs / 2);
  EXPECT_TRUE(sidebar()->isAnimating());
  EXPECT_GT(sidebar()->width(), SidebarDrawer::kCollapsedWidth);
  EXPECT_LT(sidebar()->width(), SidebarDrawer::kExpandedWidth);
  // Labels wait for the full width; shown earlier, they would be squeezed into a bar that is still
  // narrow.
  EXPECT_FALSE(labelsShown());
  growth->resume();
  ASSERT_TRUE(waitUntil([&] { return sidebar()->isFullyShown(); }));
  EXPECT_EQ(sidebar()->width(), SidebarDrawer::kExpandedWidth);
  EXPECT_TRUE(labelsShown());
  EXPECT_NE(sidebar()->languageSelector(), nullptr);
  EXPECT_NE(sidebar()->entry("Cài đặt"), nullptr);
}

TEST_F(SidebarTest, TheCollapsedReportsIconExpandsWithTheGroupOpen) {
  startSignedIn();
  sidebar()->collapseButton()->click();
  // Waits for the collapse to finish, so the tap below meets the narrow bar and not one in motion.
  ASSERT_TRUE(waitUntil([&] { return sidebar()->width() == SidebarDrawer::kCollapsedWidth; }));
  EXPECT_FALSE(sidebar()->isReportsGroupOpen());
  sidebar()->entry("Báo cáo")->tap();
  // The layout counts as expanded from the tap on, but the reports are looked for after the growth
  // has ended.
  EXPECT_TRUE(layout()->isSidebarExpanded());
  ASSERT_TRUE(waitUntil([&] { return sidebar()->isFullyShown(); }));
  EXPECT_TRUE(sidebar()->isReportsGroupOpen());
  EXPECT_TRUE(titles().contains(QStringLiteral("Báo cáo bán hàng")));
}

TEST_F(SidebarTest, SwitchingToEnglishRebuildsTheTextsAndKeepsThePage) {
  startSignedIn();
  station_.router->go("/tables");
  QWidget* page = station_.router->currentPage();
  QComboBox* selector = sidebar()->languageSelector();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->currentText(), QStringLiteral("Tiếng Việt"));
  // Choosing an index from code does not emit activated(), which Qt keeps for a choice made by the
  // user, so the test emits it itself on the next line.
  selector->setCurrentIndex(selector->findData(QStringLiteral("en")));
  Q_EMIT selector->activated(selector->currentIndex());

  EXPECT_EQ(station_.locale->locale(), QStringLiteral("en"));
  // The choice is also written to the preferences, so it survives the session.
  EXPECT_EQ(SharedPrefs::getLocale(), QStringLiteral("en"));
  // The debt entry has the same title in both languages, so it stays Vietnamese in this list.
  EXPECT_EQ(titles(),
            (QStringList{"Orders", "Table", "Công nợ khách hàng", "Reports", "Settings", "Logout"}));
  // Asked for anew, because the rebuild may have replaced the selector used above. The language
  // names are themselves translated: "Tiếng Việt" is now "Vietnamese".
  EXPECT_EQ(sidebar()->languageSelector()->currentText(), QStringLiteral("English"));
  EXPECT_EQ(sidebar()->languageSelector()->itemText(1), QStringLiteral("Vietnamese"));
  // The page widget is the same object as before the switch.
  EXPECT_EQ(station_.router->currentPage(), page);
  EXPECT_EQ(station_.router->currentPath(), QStringLiteral("/tables"));
  EXPECT_TRUE(sidebar()->entry("Table")->isSelected());
}

TEST_F(SidebarTest, TheLanguageMenuListsBothLanguagesInFullBesideTheBox) {
  startSignedIn();
  // Both languages are tried because the item texts, and so the width they need, differ between
  // them.
  for (const char* code : {"vi", "en"}) {
    SCOPED_TRACE(code);
    station_.locale->setLocale(QString::fromLatin1(code));
    QComboBox* selector = sidebar()->languageSelector();
    ASSERT_NE(selector, nullptr);
    selector->showPopup();
    QAbstractItemView* list = selector->view();
    // The popup is a window of its own, reached through the list view it contains.
    QWidget* menu = list->window();
    ASSERT_TRUE(menu->isVisible());
    const QRect viewport = list->viewport()->rect();
    for (int i = 0; i < selector->count(); ++i) {
      // visualRect() answers in viewport coordinates, so the row can be compared with the
      // viewport's own rectangle.
      const QRect row = list->visualRect(selector->model()->index(i, 0));
      EXPECT_TRUE(viewport.contains(row)) << i;
      // A row at least as wide as its text leaves no need to shorten the language name.
      EXPECT_GE(row.width(), list->fontMetrics().horizontalAdvance(selector->itemText(i))) << i;
    }
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    // A list that opens beside the box, not over it with scroll arrows.
    for (const QWidget* child : menu->findChildren<QWidget*>()) {
      // The scroll arrows belong to a class private to Qt, so they can be recognised only by their
      // class name.
      if (QLatin1String(child->metaObject()->className()) == QLatin1String("QComboBoxPrivateScroller")) {
        EXPECT_FALSE(child->isVisible());
      }
    }
    // The box is converted to screen coordinates, the system in which the geometry of the menu's
    // window is given.
    const QRect box(selector->mapToGlobal(QPoint(0, 0)), selector->size());
    EXPECT_FALSE(menu->geometry().intersects(box));
    EXPECT_EQ(menu->geometry().left(), box.left());
    selector->hidePopup();
  }
}

TEST_F(SidebarTest, CancellingTheLogoutKeepsTheSession) {
  startSignedIn();
  sidebar()->entry("Đăng xuất")->tap();
  // The dialog's buttons are found by object name among the children of the station window.
  auto* cancel = station_.window->findChild<KimoButton*>(QStringLiteral("logoutCancel"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(station_.window->findChild<KimoButton*>(QStringLiteral("logoutConfirm"))->label(),
            QStringLiteral("Xác nhận"));
  QTest::mouseClick(cancel, Qt::LeftButton);
  // Gives the event loop 20 ms, so that a logout set off by the click would have begun before the
  // checks below.
  QTest::qWait(20);
  EXPECT_TRUE(station_.auth->state().isSessionReady());
  EXPECT_EQ(station_.router->currentPath(), QStringLiteral("/"));
  // The real-time connection was not closed either.
  EXPECT_EQ(station_.realtime.disconnects, 0);
}

TEST_F(SidebarTest, WithoutAProfileTheHeaderShowsTheDefaults) {
  StationHarness& station = station_;
  // Started without a token, so no profile is loaded. The drawer is then built directly from the
  // station's session and locale.
  station.start();
  AppScope scope{station.auth.get(), station.locale.get()};
  SidebarDrawer drawer(scope);
  EXPECT_EQ(drawer.header()->findChild<KimoText*>("profileName")->text(), QStringLiteral("User"));
  EXPECT_EQ(drawer.header()->findChild<KimoText*>("profileRole")->text(), QStringLiteral("Staff"));
  QWidget* avatar = drawer.header()->findChild<QWidget*>("avatar");
  ASSERT_NE(avatar, nullptr);
  // The avatar shows the first letter of the name, here the "U" of the default "User".
  EXPECT_EQ(avatar->accessibleName(), QStringLiteral("U"));
}

TEST_F(SidebarTest, TheLayoutShowsTheSidebarFrom800PixelsOn) {
  startSignedIn();
  station_.window->resize(800, 800);
  QTest::qWait(10);
  // 800 itself still belongs to the wide layout; one pixel less, tested below, makes it narrow.
  EXPECT_FALSE(layout()->isNarrow());
  EXPECT_TRUE(sidebar()->isVisible());
  EXPECT_FALSE(layout()->menuButton()->isVisible());

  // Takes away the window's own lower limit, which could otherwise hold it above 799.
  station_.window->setMinimumSize(0, 0);
  station_.window->resize(799, 800);
  QTest::qWait(10);
  // Confirms that the resize really took effect; the checks after it would mean nothing at another
  // width.
  ASSERT_EQ(layout()->width(), 799);
  EXPECT_TRUE(layout()->isNarrow());
  EXPECT_FALSE(sidebar()->isVisible());
  EXPECT_TRUE(layout()->menuButton()->isVisible());
  EXPECT_GT(layout()->menuButton()->x(), layout()->childStack()->x());
  layout()->menuButton()->click();
  EXPECT_TRUE(layout()->isDrawerOpen());
  // In the narrow layout a tap must both navigate and close the drawer, which would otherwise
  // cover the new page.
  sidebar()->entry("Bàn")->tap();
  EXPECT_FALSE(layout()->isDrawerOpen());
  EXPECT_EQ(station_.router->currentPath(), QStringLiteral("/tables"));
}

TEST_F(SidebarTest, NotificationsShowAsToastsByKind) {
  startSignedIn();
  station_.realtime.publish(NotificationType::success, QStringLiteral("Đơn hàng #12 đã thanh toán"));
  station_.realtime.publish(NotificationType::warning, QStringLiteral("Đơn hàng #13 đã hủy"));
  station_.realtime.publish(NotificationType::info, QStringLiteral("Có đơn hàng mới"));
  const QList<ToastWidget*> toasts = station_.toasts->toasts();
  ASSERT_EQ(toasts.size(), 3);
  // Looking up a kind that is missing gives 0 ms, so the comparisons with 5000 also prove that the
  // three toasts are of three different kinds.
  QMap<ToastKind, std::chrono::milliseconds> byKind;
  for (ToastWidget* toast : toasts) byKind[toast->kind()] = toast->duration();
  EXPECT_EQ(byKind.value(ToastKind::success), std::chrono::milliseconds(5000));
  EXPECT_EQ(byKind.value(ToastKind::warning), std::chrono::milliseconds(5000));
  EXPECT_EQ(byKind.value(ToastKind::info), std::chrono::milliseconds(5000));

  // Leaving the shell ends the subscription.
  station_.auth->onLogout();
  ASSERT_TRUE(station_.waitForPath("/login"));
  // Carries out the pending deleteLater() calls now, so a page left for deletion by the logout is
  // gone before the late notification is published.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  station_.realtime.publish(NotificationType::info, QStringLiteral("late"));
  EXPECT_FALSE(station_.toastTitles().contains(QStringLiteral("late")));
}
