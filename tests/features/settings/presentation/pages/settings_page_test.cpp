/*
 * Drives the settings page inside a running station and checks what a click does to the switch,
 * the store, the located SoundService, the router and the toasts. Each test calls open() first,
 * since page_ is null until then. A test that needs another repository registers it before open().
 */
#include "features/settings/presentation/pages/settings_page.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPushButton>
#include <QTest>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/services/sound_service.h"
#include "di/service_locator.h"
#include "features/settings/data/repositories/settings_repository_impl.h"
#include "features/settings/presentation/cubit/settings_cubit.h"
#include "features/settings/presentation/widgets/toggle_switch.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/station_harness.h"

namespace {

class RefusingSettingsRepository : public SettingsRepositoryImpl {
 public:
  // Only the write is overridden, so reads still go through the real repository and open() can
  // reach success.
  QCoro::Task<Result<Unit>> setNotificationSoundEnabled(bool) override {
    co_return CacheFailure(saveFailedMessage);
  }
};

class SettingsPageTest : public ::testing::Test {
 protected:
  void open() {
    SharedPrefs::setAccessToken(DemoData::staffToken);
    // The token gets an expiry one hour ahead, and both are stored before the station starts.
    SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
    station_.start();
    ASSERT_TRUE(station_.waitForPath("/"));
    station_.router->go("/settings");
    page_ = station_.page<SettingsPage>();
    ASSERT_NE(page_, nullptr);
    // Loading is asynchronous; waiting for success lets the tests start from the stored value
    // instead of the initial state.
    ASSERT_TRUE(waitUntil([&] { return page_->cubit()->state().isSuccess(); }));
  }
  QStringList texts() {
    QStringList result;
    for (KimoText* text : page_->findChildren<KimoText*>()) {
      // isVisibleTo asks about visibility relative to the page, so a hidden ancestor above the
      // page does not empty the list.
      if (text->isVisibleTo(page_)) result.append(text->text());
    }
    return result;
  }

  StationHarness station_;
  SettingsPage* page_ = nullptr;
};

}  // namespace

TEST_F(SettingsPageTest, ShowsBothCardsWithTheSwitchOnWhenNothingIsStored) {
  open();
  EXPECT_TRUE(page_->soundSwitch()->isChecked());
  const QStringList shown = texts();
  for (const char* text :
       {"Cài đặt", "Cài đặt máy in", "Âm thanh thông báo", "Phát âm thanh khi có thông báo mới"}) {
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
  }
  EXPECT_EQ(page_->testSoundButton()->text(), QStringLiteral("Phát thử"));
}

TEST_F(SettingsPageTest, TheSwitchStoresAndTheTestSoundPlays) {
  open();
  page_->soundSwitch()->click();
  EXPECT_FALSE(page_->soundSwitch()->isChecked());
  EXPECT_EQ(SharedPrefs::getBool(SharedPrefs::keyNotificationSoundEnabled), false);
  EXPECT_FALSE(sl.get<SoundService>()->soundEnabled());
  page_->testSoundButton()->click();
  // The sound may start after the click returns, hence the wait before the exact comparison.
  ASSERT_TRUE(waitUntil([&] { return !station_.audio->played.isEmpty(); }));
  EXPECT_EQ(station_.audio->played, QStringList{SoundService::newOrder});
}

TEST_F(SettingsPageTest, ARefusedWriteTurnsTheSwitchBackWithAnErrorToast) {
  sl.registerLazySingleton<SettingsRepository>([] { return new RefusingSettingsRepository(); });
  open();
  page_->soundSwitch()->click();
  // The refusal arrives after the click, so the switch is only compared once the failure state is
  // there.
  ASSERT_TRUE(waitUntil([&] { return page_->cubit()->state().isFailure(); }));
  EXPECT_TRUE(page_->soundSwitch()->isChecked());
  EXPECT_TRUE(sl.get<SoundService>()->soundEnabled());
  EXPECT_TRUE(station_.toastTitles().contains(QStringLiteral("Không lưu được cấu hình âm thanh thông báo")));
}

TEST_F(SettingsPageTest, ThePrinterCardPushesThePrinterSettings) {
  open();
  QTest::mouseClick(page_->printerCard(), Qt::LeftButton);
  EXPECT_EQ(station_.router->currentPath(), QStringLiteral("/printer-settings"));
  station_.router->pop();
  // The same pointer shows that the page stayed alive under the pushed one and was not built
  // again.
  EXPECT_EQ(station_.router->currentPage(), page_);
}

TEST_F(SettingsPageTest, FollowsTheLanguage) {
  open();
  // The page is not reopened: the widgets already there must change their texts.
  station_.locale->setLocale(QStringLiteral("en"));
  const QStringList shown = texts();
  for (const char* text : {"Settings", "Printer settings", "Notification sound",
                           "Play a sound when a new notification arrives"}) {
    EXPECT_TRUE(shown.contains(QString::fromLatin1(text))) << text;
  }
  EXPECT_EQ(page_->testSoundButton()->text(), QStringLiteral("Test sound"));
}
