/*
 * Checks that a printer saved through one PrinterProvider is what another one answers next, even
 * after that one has remembered the old name. AppStartup builds the real application root, whose
 * scope holds the first provider; the service locator holds the second, used by the print queue.
 * The test saves on the first, reads on the second, and finally looks at the stored keys.
 */
#include <gtest/gtest.h>

#include "core/logs/talker_service.h"
#include "core/presentation/shell/app_startup.h"
#include "core/presentation/shell/my_app.h"
#include "core/providers/printer_provider.h"
#include "core/routes/app_router.h"
#include "core/services/app_update_service.h"
#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

class PrinterProviderInstances : public ::testing::Test {
 protected:
  // The services reset here are static, so they are cleared before and after each test. The update
  // manifest points at an unused local port, which keeps the update check on this machine.
  void SetUp() override {
    TalkerService::resetForTesting();
    AppUpdateService::resetForTesting();
    AppUpdateService::setManifestUrlForTesting(
        QStringLiteral("http://127.0.0.1:%1/public/apps.json").arg(FakeBackOffice::unusedPort()));
    AppRouter::resetForTesting();
    sl.reset();
  }
  void TearDown() override {
    // The startup object goes first, while the router and the locator it was built with are still
    // there.
    startup_.reset();
    AppRouter::resetForTesting();
    sl.reset();
    AppUpdateService::resetForTesting();
    TalkerService::resetForTesting();
  }

  TestPrefs prefs_;
  RecordingCrashReporter reporter_;
  std::unique_ptr<AppStartup> startup_;
};

}  // namespace

TEST_F(PrinterProviderInstances, ASaveThroughTheRootIsWhatTheQueueAnswersNext) {
  ASSERT_TRUE(SharedPrefs::setString("bar_printer", "Bar-1"));
  ASSERT_TRUE(SharedPrefs::setString("kitchen_printer", "Kitchen-1"));
  ASSERT_TRUE(SharedPrefs::setString("cashier_printer", "Cashier-1"));
  startup_ = std::make_unique<AppStartup>(AppStartup::Options{.retry = [] {}});
  runTask(startup_->run());
  ASSERT_FALSE(startup_->failed());
  ASSERT_NE(startup_->root(), nullptr);

  PrinterProvider* root = startup_->root()->scope().printers;
  PrinterProvider* queue = sl.get<PrinterProvider>();
  ASSERT_NE(root, nullptr);
  // The locator hands out one shared instance, while the root has its own; without two instances
  // the test would prove nothing.
  EXPECT_EQ(sl.get<PrinterProvider>(), queue);
  EXPECT_NE(root, queue);

  struct Case {
    PrinterType saved;
    QString name;
    // The roles whose next answer on the queue's instance is the new name.
    std::vector<PrinterType> reaching;
  };
  // Saving the main kitchen printer must also change the answer for the plain kitchen role.
  const std::vector<Case> cases{
      {PrinterType::bar, "Bar-2", {PrinterType::bar}},
      {PrinterType::kitchenMain, "Kitchen-2", {PrinterType::kitchenMain, PrinterType::kitchen}},
      {PrinterType::cashier, "Cashier-2", {PrinterType::cashier}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(printerTypeName(c.saved).toStdString());
    // The queue has read (and remembered) every role before the save.
    for (PrinterType role : printerTypes()) runTask(queue->getPrinter(role));
    EXPECT_TRUE(runTask(root->setPrinter(c.saved, c.name)));
    EXPECT_EQ(runTask(root->getPrinter(c.saved)), c.name);
    for (PrinterType role : c.reaching) EXPECT_EQ(runTask(queue->getPrinter(role)), c.name);
  }
  // "kitchen_printer" keeps "Kitchen-1" although the kitchen role now answers "Kitchen-2", and the
  // cashier's new name is stored under "default_printer".
  EXPECT_EQ(SharedPrefs::getString("bar_printer"), "Bar-2");
  EXPECT_EQ(SharedPrefs::getString("kitchen_printer"), "Kitchen-1");
  EXPECT_EQ(SharedPrefs::getString("default_printer"), "Cashier-2");
}
