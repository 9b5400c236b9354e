/*
 * Runs the application's start sequence inside the test process and checks what it leaves behind:
 * log lines, window, root widget, language, first route and crash reports. A test calls start(),
 * which builds an AppStartup, drives its run() task to the end and returns the object for
 * inspection. The router, locator, logger and update service hold process-wide state, so the
 * fixture resets them before and after a test. The failure path is reached by passing a
 * registrations option that throws.
 */
#include "core/presentation/shell/app_startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QSet>
#include <stdexcept>

#include "core/logs/talker_service.h"
#include "core/presentation/pages/error_page.h"
#include "core/presentation/shell/my_app.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/providers/locale_provider.h"
#include "core/routes/app_router.h"
#include "core/services/app_update_service.h"
#include "core/services/sound_service.h"
#include "di/service_locator.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

class AppStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TalkerService::resetForTesting();
    AppUpdateService::resetForTesting();
    // The manifest address is a local port with no listener, so an update check started by the app
    // fails on this machine instead of reaching a real server. It is set after the reset, which
    // therefore cannot undo it.
    AppUpdateService::setManifestUrlForTesting(
        QStringLiteral("http://127.0.0.1:%1/public/apps.json").arg(FakeBackOffice::unusedPort()));
    AppRouter::resetForTesting();
    sl.reset();
  }
  void TearDown() override {
    // The startup object goes first, while the router, the locator and the update service are
    // still in place for anything its destruction touches.
    startup_.reset();
    AppRouter::resetForTesting();
    sl.reset();
    AppUpdateService::resetForTesting();
    TalkerService::resetForTesting();
    // The current locale is static and the language test leaves it at "en"; the next test expects
    // to begin in Vietnamese.
    AppLocalizations::setCurrentLocale(QStringLiteral("vi"));
  }

  // Logging and the retry callback are filled in here over whatever the caller passed, so a test
  // sets just the options it cares about. The returned reference stays valid until TearDown or
  // another call to start().
  AppStartup& start(AppStartup::Options options = {}) {
    options.log.enabled = true;
    // Counts the presses and starts nothing, so a retry can be tested without a second startup.
    options.retry = [this] { ++retries_; };
    startup_ = std::make_unique<AppStartup>(std::move(options));
    runTask(startup_->run());
    return *startup_;
  }

  // Picks the history entries that begin with a known prefix and keeps them whole and in history
  // order, so "App version: " yields "App version: 1.0.0+1". Other log messages are ignored, while
  // a missing, repeated or misplaced startup line makes the comparison fail.
  static QStringList startupLines() {
    const QStringList known = {QStringLiteral("App starting..."),
                               QStringLiteral("App version: "),
                               QStringLiteral("Dependency injection initialized"),
                               QStringLiteral("SharedPrefs initialized"),
                               QStringLiteral("Notification sound hydrated: "),
                               QStringLiteral("Auto updater initialized"),
                               QStringLiteral("User logged in: "),
                               QStringLiteral("BlocObserver initialized"),
                               QStringLiteral("Running app...")};
    QStringList lines;
    for (const LogEntry& entry : TalkerService::history()) {
      for (const QString& start : known) {
        if (entry.message.startsWith(start)) lines << entry.message;
      }
    }
    return lines;
  }

  TestPrefs prefs_;
  RecordingCrashReporter reporter_;
  // Declared after prefs_ and reporter_, so it would be destroyed before them even if TearDown had
  // not already released it.
  std::unique_ptr<AppStartup> startup_;
  int retries_ = 0;
};

}  // namespace

TEST_F(AppStartupTest, AnEmptyStoreStartsInVietnameseWithSoundOnAtTheLoginPage) {
  AppStartup& startup = start();
  ASSERT_FALSE(startup.failed());

  // Comparing the whole list pins the order too: the stored preferences are ready before the sound
  // setting is read from them, and the login state is known before the app runs.
  EXPECT_EQ(startupLines(),
            (QStringList{QStringLiteral("App starting..."), QStringLiteral("App version: 1.0.0+1"),
                         QStringLiteral("Dependency injection initialized"),
                         QStringLiteral("SharedPrefs initialized"),
                         QStringLiteral("Notification sound hydrated: true"),
                         QStringLiteral("Auto updater initialized"), QStringLiteral("User logged in: false"),
                         QStringLiteral("BlocObserver initialized"), QStringLiteral("Running app...")}));
  EXPECT_TRUE(sl.get<SoundService>()->soundEnabled());
  EXPECT_FALSE(startup.isLoggedIn());
  EXPECT_TRUE(AppUpdateService::isTimerActive());

  MyApp* root = startup.root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(startup.window()->content(), root);
  EXPECT_EQ(root->localeCode(), QStringLiteral("vi"));
  EXPECT_TRUE(AppLocalizations::current().isVietnamese());
  ASSERT_NE(root->router(), nullptr);
  EXPECT_EQ(root->router()->currentPath(), QStringLiteral("/login"));
  EXPECT_EQ(startup.window()->windowTitle(), QStringLiteral("KIMO VURER"));
  EXPECT_NE(root->toastOverlay(), nullptr);
  EXPECT_TRUE(reporter_.events.isEmpty());
}

TEST_F(AppStartupTest, AToastIsDrawnInsideTheStationWindowAndOpensNoWindow) {
  AppStartup& startup = start();
  // Taken before the toast, so that a toast opening its own top-level window would show up as an
  // extra entry afterwards.
  const QWidgetList before = QApplication::topLevelWidgets();
  ToastWidget* toast = ToastHelper::showSuccess(startup.root()->content(), QStringLiteral("Đã lưu"));
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->window(), startup.window());
  EXPECT_TRUE(toast->isVisible());
  const QWidgetList after = QApplication::topLevelWidgets();
  // Compared as sets because the order of the top-level widgets carries no meaning.
  EXPECT_EQ(QSet<QWidget*>(after.begin(), after.end()), QSet<QWidget*>(before.begin(), before.end()));
}

TEST_F(AppStartupTest, TheWindowIsNormalCentredAndCannotShrinkBelowItsSize) {
  AppStartup& startup = start();
  AppWindow* window = startup.window();
  ASSERT_TRUE(window->isVisible());
  const QRect area = window->screen()->availableGeometry();
  // boundedTo() takes the smaller value per dimension, so the test also holds on a small screen: a
  // wanted 1000x800 on a free area of 900x900 would give 900x800.
  const QSize expected = AppWindow::kSize.boundedTo(area.size());
  EXPECT_EQ(window->size(), expected);
  EXPECT_EQ(window->minimumSize(), expected);
  EXPECT_EQ(window->windowState(), Qt::WindowNoState);
  // The frame is centred, title bar included. Two pixels are allowed because halving odd sizes
  // rounds.
  EXPECT_LE(std::abs(window->frameGeometry().center().x() - area.center().x()), 2);
  EXPECT_LE(std::abs(window->frameGeometry().center().y() - area.center().y()), 2);
}

TEST_F(AppStartupTest, ALanguageChangeRebuildsTheRootAndKeepsThePage) {
  AppStartup& startup = start();
  MyApp* root = startup.root();
  QWidget* content = root->content();
  const int builds = root->buildCount();

  root->scope().locale->setLocale(QStringLiteral("en"));
  // One change of language must give exactly one rebuild; a second one would mean the root reacts
  // twice to the same signal.
  EXPECT_EQ(root->buildCount(), builds + 1);
  EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("en"));
  EXPECT_EQ(root->locale().language(), QLocale::English);
  // The same pointer as before: the rebuild keeps the page widget, and with it the page's state.
  EXPECT_EQ(root->content(), content);
  EXPECT_EQ(root->router()->currentPath(), QStringLiteral("/login"));
}

TEST_F(AppStartupTest, AFailureAfterTheWindowShowsIsReportedAndShowsAnErrorPage) {
  AppStartup::Options options;
  options.registrations = [] { throw std::runtime_error("registrations broke"); };
  AppStartup& startup = start(std::move(options));

  EXPECT_TRUE(startup.failed());
  // No root was made, yet the window exists and carries the error page instead.
  EXPECT_EQ(startup.root(), nullptr);
  auto* page = qobject_cast<ErrorPage*>(startup.window()->content());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->messageView()->text(), QStringLiteral("registrations broke"));
  // Exactly one report, so the same exception is not sent twice on its way to the error page.
  ASSERT_EQ(reporter_.events.size(), 1);
  EXPECT_EQ(reporter_.events[0].exceptionValue, QStringLiteral("registrations broke"));
  page->retryButton()->click();
  EXPECT_EQ(retries_, 1);
}
