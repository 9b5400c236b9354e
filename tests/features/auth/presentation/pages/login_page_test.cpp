/*
 * Runs the whole station, from the login form to the home page and back, against a fake server. A
 * test prepares stored preferences and server replies first, then calls start(), since the
 * start-up check decides between "/login" and "/" from what it finds. After that the test acts
 * through real widgets and waits for the router to reach a path before it looks at pages, requests
 * or preferences.
 */
#include "features/auth/presentation/pages/login_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>

#include "core/errors/exceptions.h"
#include "core/presentation/shell/main_layout_page.h"
#include "core/presentation/shell/sidebar_drawer.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/widgets/app_dialog.h"
#include "features/home/presentation/pages/home_page.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/station_harness.h"

namespace {
const QString kSignIn = QStringLiteral("/core/v1/auth/signIn");
const QString kProfile = QStringLiteral("/core/v1/staff/getUserProfile");

// Counts from the real clock, so the tests keep well away from the 60 s limit, with 30 s on one
// side and 3600 s on the other.
void storeSession(const QString& token, qint64 expiresIn) {
  SharedPrefs::setAccessToken(token);
  SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + expiresIn);
}
}  // namespace

TEST(SignInTest, SigningInWithTheFormLandsOnHomeInsideTheLayout) {
  StationHarness station;
  station.start();
  // Asserted and not just expected: the page is fetched and used right after, and it must be
  // there.
  ASSERT_TRUE(station.waitForPath("/login"));
  ASSERT_NE(station.page<LoginPage>(), nullptr);

  // The last argument ticks the remember box, which reaches the server as the number 1.
  station.signInWithForm(DemoData::staffPhone, DemoData::staffPassword, true);
  ASSERT_TRUE(station.waitForPath("/"));

  EXPECT_EQ(
      station.server.lastRequest("POST", kSignIn)->json,
      QJsonObject({{"phone", DemoData::staffPhone}, {"password", DemoData::staffPassword}, {"remember", 1}}));
  EXPECT_EQ(station.server.lastRequest("GET", kProfile)->header("Authorization"),
            "Bearer " + DemoData::staffToken.toUtf8());
  EXPECT_EQ(SharedPrefs::getAccessToken(), DemoData::staffToken);
  EXPECT_GT(SharedPrefs::getTokenExpiresAt().value_or(0), QDateTime::currentSecsSinceEpoch() + 3600);
  EXPECT_NE(station.page<HomePage>(), nullptr);
  ASSERT_NE(station.router->mainLayout(), nullptr);
  EXPECT_TRUE(station.router->mainLayout()->isVisible());
  EXPECT_EQ(station.realtime.connected.size(), 1);
}

TEST(SignInTest, EmptyFieldsShowTheirTextsAndSendNothing) {
  StationHarness station;
  station.start();
  ASSERT_TRUE(station.waitForPath("/login"));
  station.signInWithForm(QString(), QString());
  auto* login = station.page<LoginPage>();
  EXPECT_EQ(login->phoneField()->errorText(), QStringLiteral("Please enter phone number"));
  EXPECT_EQ(login->passwordField()->errorText(), QStringLiteral("Please enter password"));

  // Spaces count as a phone number, so that field's error goes away while the password's stays.
  // The form does not trim, in line with the cubit, which sends such a text as typed.
  station.signInWithForm(QStringLiteral("   "), QString());
  EXPECT_TRUE(login->phoneField()->errorText().isEmpty());
  EXPECT_EQ(login->passwordField()->errorText(), QStringLiteral("Please enter password"));
  // Gives the event loop time to send a stray request; without the wait the list could be empty
  // merely because nothing had run yet.
  QTest::qWait(50);
  EXPECT_TRUE(station.server.requests().isEmpty());
}

TEST(SignInTest, TabAndEnterWalkThroughTheForm) {
  StationHarness station;
  station.start();
  ASSERT_TRUE(station.waitForPath("/login"));
  // Qt reports a focus widget only for the active window, so without this the check after the Tab
  // key could not succeed.
  QApplication::setActiveWindow(station.window.get());
  auto* login = station.page<LoginPage>();
  login->phoneField()->lineEdit()->setFocus();
  QTest::keyClicks(login->phoneField()->lineEdit(), DemoData::staffPhone);
  QTest::keyClick(login->phoneField()->lineEdit(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), login->passwordField()->lineEdit());
  QTest::keyClicks(login->passwordField()->lineEdit(), DemoData::staffPassword);
  // Enter in the password field submits the form without a click on the button.
  QTest::keyClick(login->passwordField()->lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(station.waitForPath("/"));
}

TEST(SignInTest, ARefusedSignInShowsTheServerMessageAndNoSessionDialog) {
  StationHarness station;
  station.start();
  ASSERT_TRUE(station.waitForPath("/login"));
  station.signInWithForm(DemoData::staffPhone, QStringLiteral("wrong"));
  // The answer arrives later through the event loop, so the toast has to be waited for. Comparing
  // the whole list afterwards also shows that there is just one.
  ASSERT_TRUE(waitUntil([&] { return !station.toastTitles().isEmpty(); }));
  EXPECT_EQ(station.toastTitles(), QStringList{QStringLiteral("Số điện thoại hoặc mật khẩu không đúng")});
  EXPECT_FALSE(AppDialog::isSessionDialogShowing());
  EXPECT_EQ(station.router->currentPath(), QStringLiteral("/login"));
  // The button must come back after a refusal, or the user could not try again.
  EXPECT_TRUE(station.page<LoginPage>()->submitButton()->isEnabled());
}

TEST(SignInTest, TheButtonIsBusyWhileSigningIn) {
  StationHarness station;
  // The delay of 300 ms keeps the sign-in under way while the button is inspected; with an
  // immediate answer the busy state could be missed.
  station.server.on("POST", kSignIn, FakeReply::ok(DemoData::signInAnswer()).after(300));
  station.start();
  ASSERT_TRUE(station.waitForPath("/login"));
  station.signInWithForm(DemoData::staffPhone, DemoData::staffPassword);
  auto* button = station.page<LoginPage>()->submitButton();
  EXPECT_TRUE(button->isLoading());
  EXPECT_FALSE(button->isEnabled());
  // Lets the delayed sign-in finish, which also shows that the busy state does not block it.
  ASSERT_TRUE(station.waitForPath("/"));
}

TEST(SignInTest, AValidStoredTokenStartsOnHome) {
  StationHarness station;
  // Stored before start(), because the start-up check reads it then.
  storeSession(DemoData::staffToken, 3600);
  station.start();
  ASSERT_TRUE(station.waitForPath("/"));
  EXPECT_NE(station.page<HomePage>(), nullptr);
  EXPECT_EQ(station.server.count("POST", kSignIn), 0);
}

TEST(SignInTest, AnExpiredStoredTokenStartsOnLoginWithoutRequests) {
  StationHarness station;
  // The token still has 30 s to run, but that is under the limit, so it is treated as expired and
  // removed.
  storeSession(DemoData::staffToken, 30);
  station.start();
  ASSERT_TRUE(station.waitForPath("/login"));
  // Leaves time for a late redirect or request to show itself before the path and the request list
  // are checked.
  QTest::qWait(50);
  EXPECT_EQ(station.router->currentPath(), QStringLiteral("/login"));
  EXPECT_TRUE(station.server.requests().isEmpty());
  EXPECT_FALSE(SharedPrefs::getAccessToken().has_value());
}

TEST(SignInTest, LogoutFromTheSidebarClearsOnlyTheSessionAndReturnsToLogin) {
  StationHarness station;
  storeSession(DemoData::staffToken, 3600);
  SharedPrefs::setLocale(QStringLiteral("vi"));
  SharedPrefs::setBool(SharedPrefs::keyNotificationSoundEnabled, false);
  station.start();
  ASSERT_TRUE(station.waitForPath("/"));

  SidebarDrawer* sidebar = station.router->mainLayout()->sidebar();
  // The tap only opens the confirmation. The session ends when the button found below is clicked.
  sidebar->entry(QStringLiteral("Đăng xuất"))->tap();
  auto* confirm = station.window->findChild<KimoButton*>(QStringLiteral("logoutConfirm"));
  ASSERT_NE(confirm, nullptr);
  QTest::mouseClick(confirm, Qt::LeftButton);

  ASSERT_TRUE(station.waitForPath("/login"));
  EXPECT_EQ(station.realtime.disconnects, 1);
  EXPECT_FALSE(SharedPrefs::getAccessToken().has_value());
  EXPECT_FALSE(SharedPrefs::getTokenExpiresAt().has_value());
  EXPECT_EQ(SharedPrefs::getLocale(), QStringLiteral("vi"));
  EXPECT_FALSE(SharedPrefs::getNotificationSoundEnabled());
  // The layout belongs to the signed-in part, so the router no longer has one once the login page
  // is back.
  EXPECT_EQ(station.router->mainLayout(), nullptr);
}

TEST(SignInTest, ALater401OpensTheSessionDialogWhoseLogoutEndsOnLogin) {
  StationHarness station;
  storeSession(DemoData::staffToken, 3600);
  // Only this path answers 401; the profile request still succeeds, so the station starts signed
  // in and loses the session afterwards.
  station.server.on("GET", "/fnb/v1/admin/order", FakeReply::error(401, QStringLiteral("Unauthenticated")));
  station.start();
  ASSERT_TRUE(station.waitForPath("/"));

  // The 401 has two effects: the caller gets the exception, and apart from that the session dialog
  // opens, which may take another turn of the event loop.
  EXPECT_THROW(runTask(station.api->get(QStringLiteral("/fnb/v1/admin/order"))), ServerException);
  ASSERT_TRUE(waitUntil([] { return AppDialog::sessionDialog() != nullptr; }));
  QTest::mouseClick(AppDialog::sessionDialog()->logoutButton(), Qt::LeftButton);

  ASSERT_TRUE(station.waitForPath("/login"));
  EXPECT_FALSE(SharedPrefs::getAccessToken().has_value());
  // Clicking the dialog's button must reset the cubit as well as the stored token, or the app
  // would still hold a signed-in state on the login page.
  EXPECT_EQ(station.auth->state(), AuthState{});
}
