/*
 * Starts coroutines that nobody awaits and watches where their errors end up: a
 * RecordingCrashReporter, made before the step starts, collects what startDetached reports. The
 * steps suspend on a short QCoro timer, so startDetached returns first and the outcome arrives
 * through the event loop, which waitUntil turns.
 */
#include "core/utils/start_detached.h"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QWidget>
#include <stdexcept>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/widgets/app_dialog.h"
#include "support/async_test.h"
#include "support/recording_crash_reporter.h"

namespace {

using namespace std::chrono_literals;

// Throws after the suspension, when the caller has already moved on, so a try block around the
// call could not catch it.
QCoro::Task<int> failsAfterAWait(bool* reached) {
  co_await QCoro::sleepFor(5ms);
  *reached = true;
  throw std::runtime_error("lost in the event loop");
}

QCoro::Task<void> endsAfterAWait(bool* done) {
  co_await QCoro::sleepFor(5ms);
  *done = true;
}

}  // namespace

TEST(StartDetachedTest, AnErrorEscapingAfterAWaitReachesTheCrashReporterWithTheStepName) {
  RecordingCrashReporter reports;
  bool reached = false;
  startDetached(failsAfterAWait(&reached), QStringLiteral("start-up check"));
  ASSERT_TRUE(waitUntil([&] { return !reports.events.isEmpty(); }));
  // Tells a throw after the wait from a failure that came before it.
  EXPECT_TRUE(reached);
  ASSERT_EQ(reports.events.size(), 1);
  EXPECT_TRUE(reports.events.first().isException());
  EXPECT_EQ(reports.events.first().exceptionValue, QStringLiteral("lost in the event loop"));
  EXPECT_EQ(reports.events.first().hint.value(QStringLiteral("hint")).toString(),
            QStringLiteral("start-up check"));
}

TEST(StartDetachedTest, AStepThatEndsWellRunsToItsEndAndReportsNothing) {
  RecordingCrashReporter reports;
  bool done = false;
  startDetached(endsAfterAWait(&done));
  ASSERT_TRUE(waitUntil([&] { return done; }));
  // Gives a late report one more turn of the loop to arrive before the list is expected to be
  // empty.
  QCoreApplication::processEvents();
  EXPECT_TRUE(reports.events.isEmpty());
}

// The session dialog's logout runs after the dialog has gone, awaited by nobody.
TEST(StartDetachedTest, AFailingLogoutFromTheSessionDialogIsReported) {
  RecordingCrashReporter reports;
  QWidget window;
  window.resize(800, 600);
  window.show();
  startDetached(AppDialog::showSessionExpiredDialog(&window, []() -> QCoro::Task<void> {
    co_await QCoro::sleepFor(1ms);
    throw std::runtime_error("logout failed");
  }));
  // The dialog is polled for because its button can be reached only once it exists.
  ASSERT_TRUE(waitUntil([] { return AppDialog::sessionDialog() != nullptr; }));
  AppDialog::sessionDialog()->logoutButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !reports.events.isEmpty(); }));
  EXPECT_EQ(reports.events.first().exceptionValue, QStringLiteral("logout failed"));
}
