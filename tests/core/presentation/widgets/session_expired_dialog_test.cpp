/*
 * Lets a client receive 401 replies from a fake server and checks the dialog that opens for the
 * expired session. SetUp connects the client to AppDialog, each call of expire() sends one failing
 * request, and the tests reach the dialog through AppDialog's static functions. That state
 * outlives a single test, so TearDown closes a dialog left open and puts the language back.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTest>

#include "core/errors/exceptions.h"
#include "core/network/api_client.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/app_dialog.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"

namespace {

class SessionExpiredDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(1280, 800);
    window_.show();
    server_.on("GET", "/orders", FakeReply::error(401, "Unauthenticated."));
    // The logout callback just counts, so a test can tell whether the session was ended.
    AppDialog::openOnSessionExpiry(&client_, &window_, [this]() -> QCoro::Task<void> {
      ++logouts_;
      co_return;
    });
  }
  void TearDown() override {
    if (auto* dialog = AppDialog::sessionDialog()) dialog->reject();
    QCoreApplication::processEvents();
    AppLocalizations::setCurrentLocale(QStringLiteral("vi"));
  }

  // Fails one request with 401 and lets the signal through.
  void expire() {
    // Only the expected ServerException is swallowed; an exception of another type would fail the
    // test. Events are processed afterwards, so a queued opening has happened before the caller
    // looks.
    try {
      runTask(client_.get(QStringLiteral("/orders")));
    } catch (const ServerException&) {
    }
    QCoreApplication::processEvents();
  }

  // Counts the visible windows themselves instead of asking AppDialog, so a second dialog that
  // AppDialog does not track would show up.
  static int openDialogs() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<SessionExpiredDialog*>(w) && w->isVisible()) ++count;
    }
    return count;
  }

  QWidget window_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  // Built from network_ and server_, so both must be declared before it.
  ApiClient client_{&network_, server_.baseUrl().toString()};
  int logouts_ = 0;
};

}  // namespace

TEST_F(SessionExpiredDialogTest, ThreeExpiredRepliesOpenOneDialogAndBackLetsTheNextOneOpenIt) {
  expire();
  expire();
  expire();
  EXPECT_EQ(openDialogs(), 1);
  ASSERT_TRUE(AppDialog::isSessionDialogShowing());

  QTest::mouseClick(AppDialog::sessionDialog()->backButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_FALSE(AppDialog::isSessionDialogShowing());
  EXPECT_EQ(openDialogs(), 0);
  EXPECT_EQ(logouts_, 0);

  expire();
  EXPECT_EQ(openDialogs(), 1);
}

TEST_F(SessionExpiredDialogTest, LogoutClosesTheDialogAndEndsTheSession) {
  expire();
  ASSERT_NE(AppDialog::sessionDialog(), nullptr);
  QTest::mouseClick(AppDialog::sessionDialog()->logoutButton(), Qt::LeftButton);
  // The callback is a coroutine and may run after the click returns, hence the wait.
  ASSERT_TRUE(waitUntil([&] { return logouts_ == 1; }));
  EXPECT_FALSE(AppDialog::isSessionDialogShowing());
  EXPECT_EQ(openDialogs(), 0);
}

TEST_F(SessionExpiredDialogTest, FollowsTheCurrentLanguage) {
  struct Case {
    QString locale, title, message, logout, back;
  };
  const QList<Case> cases = {
      {QStringLiteral("en"), QStringLiteral("Session Expired"),
       QStringLiteral("Your session has expired. Please login again to continue."), QStringLiteral("Logout"),
       QStringLiteral("Back")},
      {QStringLiteral("vi"), QStringLiteral("Phiên đăng nhập hết hạn"),
       QStringLiteral(
           "Phiên đăng nhập của bạn đã hết hạn. Vui lòng đăng nhập lại để tiếp tục sử dụng ứng dụng."),
       QStringLiteral("Đăng xuất"), QStringLiteral("Trở về")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.toStdString());
    // The locale is set before the request fails, so the dialog is opened in that language. Each
    // round ends by closing it, or the next expiry would find a dialog already open and not open
    // another.
    AppLocalizations::setCurrentLocale(c.locale);
    expire();
    SessionExpiredDialog* dialog = AppDialog::sessionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleView()->text(), c.title);
    EXPECT_EQ(dialog->messageView()->text(), c.message);
    EXPECT_EQ(dialog->logoutButton()->text(), c.logout);
    EXPECT_EQ(dialog->backButton()->text(), c.back);
    EXPECT_EQ(dialog->logoutButton()->variant(), KimoButtonVariant::primary);
    EXPECT_EQ(dialog->backButton()->variant(), KimoButtonVariant::danger);
    // A press outside does not close it.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(dialog->isVisible());
    dialog->backButton()->click();
    QCoreApplication::processEvents();
  }
}

TEST_F(SessionExpiredDialogTest, ADialogClosedAnotherWayDoesNotBlockTheNext) {
  expire();
  // Goes past both buttons: closing by itself must clear the record of an open dialog, or the next
  // expiry would open nothing.
  AppDialog::sessionDialog()->done(QDialog::Rejected);
  QCoreApplication::processEvents();
  EXPECT_FALSE(AppDialog::isSessionDialogShowing());
  expire();
  EXPECT_EQ(openDialogs(), 1);
}
