/*
 * Checks the static SharedPrefs store, which keeps ordinary settings in a file and the access
 * token in a separate secret store. Since its state belongs to the class and not to an object,
 * each test begins with a TestPrefs that sets up the file and an in-memory secret store, and
 * restart() shows what outlives the process. Reads see a change at once, while the secret store
 * catches up later, so tests wait before they look into it. Expiry times are in seconds, the
 * replaceable clock in milliseconds.
 */
#include "core/storage/shared_prefs.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/logs/talker_service.h"
#include "support/async_test.h"
#include "support/test_prefs.h"
#include "support/log_scope.h"

namespace {

constexpr qint64 kNowSeconds = 1'700'000'000;


// A file that can't be opened reads as empty, so a check that something is absent means little
// unless another check finds expected content.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

}  // namespace

TEST(SharedPrefs, FreshStoreGivesDefaults) {
  TestPrefs prefs;
  EXPECT_EQ(SharedPrefs::getAccessToken(), std::nullopt);
  EXPECT_EQ(SharedPrefs::getTokenExpiresAt(), std::nullopt);
  EXPECT_EQ(SharedPrefs::getLocale(), std::nullopt);
  EXPECT_EQ(SharedPrefs::getString("cashier_printer"), std::nullopt);
  // The generic getter tells "never set" from false; the dedicated getter on the next line turns
  // "never set" into true.
  EXPECT_EQ(SharedPrefs::getBool(SharedPrefs::keyNotificationSoundEnabled), std::nullopt);
  EXPECT_TRUE(SharedPrefs::getNotificationSoundEnabled());
  EXPECT_FALSE(SharedPrefs::isTokenValid());
}

TEST(SharedPrefs, ValuesSurviveARestart) {
  TestPrefs prefs;
  EXPECT_TRUE(SharedPrefs::setBool(SharedPrefs::keyNotificationSoundEnabled, false));
  EXPECT_TRUE(SharedPrefs::setLocale("en"));
  EXPECT_TRUE(SharedPrefs::setString("kitchen_printer", "EPSON TM-T82"));
  EXPECT_TRUE(SharedPrefs::setAccessToken("tok-1"));
  EXPECT_TRUE(SharedPrefs::setTokenExpiresAt(kNowSeconds));
  EXPECT_FALSE(SharedPrefs::getNotificationSoundEnabled());

  prefs.restart();
  EXPECT_FALSE(SharedPrefs::getNotificationSoundEnabled());
  EXPECT_EQ(SharedPrefs::getLocale(), "en");
  EXPECT_EQ(SharedPrefs::getString("kitchen_printer"), "EPSON TM-T82");
  EXPECT_EQ(SharedPrefs::getAccessToken(), "tok-1");
  EXPECT_EQ(SharedPrefs::getTokenExpiresAt(), kNowSeconds);
}

TEST(SharedPrefs, TokenValidOnlyWhenExpiryMoreThanSixtySecondsAhead) {
  struct Case {
    std::optional<QString> token;
    std::optional<qint64> expiresIn;
    bool valid;
  };
  const Case cases[] = {
      {"tok", 61, true}, {"tok", 60, false},          {"tok", -5, false},
      {"", 3600, false}, {std::nullopt, 3600, false}, {"tok", std::nullopt, false},
  };
  for (const Case& c : cases) {
    TestPrefs prefs;
    // The last millisecond of the second. If the current time were rounded up, the token expiring
    // 61 seconds ahead would seem to have only 60 left, and the first row would fail.
    SharedPrefs::setClock([] { return kNowSeconds * 1000 + 999; });
    // Rows without a value skip the setter, so the key is truly missing.
    if (c.token) SharedPrefs::setAccessToken(*c.token);
    if (c.expiresIn) SharedPrefs::setTokenExpiresAt(kNowSeconds + *c.expiresIn);
    EXPECT_EQ(SharedPrefs::isTokenValid(), c.valid)
        << c.token.value_or("<none>").toStdString() << " " << c.expiresIn.value_or(-1);
  }
}

TEST(SharedPrefs, LogsWhyATokenIsNotValid) {
  TestPrefs prefs;
  LogScope log;
  SharedPrefs::setClock([] { return kNowSeconds * 1000; });
  SharedPrefs::setAccessToken("tok");
  EXPECT_FALSE(SharedPrefs::isTokenValid());
  EXPECT_TRUE(log.has("SharedPrefs: Token exists but no expiration time found"));
  // Exactly 60 seconds ahead already counts as expired, because the remaining time must be greater
  // than 60. The log therefore shows an expiry that is later than the current time.
  SharedPrefs::setTokenExpiresAt(kNowSeconds + 60);
  EXPECT_FALSE(SharedPrefs::isTokenValid());
  EXPECT_TRUE(log.has("SharedPrefs: Token has expired. ExpiresAt: 1700000060, Now: 1700000000"));
}

TEST(SharedPrefs, ClearAuthDataKeepsTheOtherKeys) {
  TestPrefs prefs;
  SharedPrefs::setAccessToken("tok");
  SharedPrefs::setTokenExpiresAt(kNowSeconds);
  SharedPrefs::setString("last_selected_restaurant", "12");
  SharedPrefs::setLocale("vi");
  SharedPrefs::setBool(SharedPrefs::keyNotificationSoundEnabled, false);
  SharedPrefs::setString("bar_printer", "BAR");
  // Waits for the token to reach the secret store. Otherwise the later wait for its removal could
  // succeed before it was ever written.
  ASSERT_TRUE(waitUntil([&] { return prefs.secrets->values.contains("access_token"); }));

  SharedPrefs::clearAuthData();
  // The token reads as gone at once, even though its removal from the secret store is only awaited
  // further down.
  EXPECT_EQ(SharedPrefs::getAccessToken(), std::nullopt);
  EXPECT_EQ(SharedPrefs::getTokenExpiresAt(), std::nullopt);
  EXPECT_EQ(SharedPrefs::getString("last_selected_restaurant"), std::nullopt);
  EXPECT_EQ(SharedPrefs::getLocale(), "vi");
  EXPECT_FALSE(SharedPrefs::getNotificationSoundEnabled());
  EXPECT_EQ(SharedPrefs::getString("bar_printer"), "BAR");
  EXPECT_TRUE(waitUntil([&] { return !prefs.secrets->values.contains("access_token"); }));

  // Reopening proves that the token isn't loaded back from either place.
  prefs.restart();
  EXPECT_EQ(SharedPrefs::getAccessToken(), std::nullopt);
}

TEST(SharedPrefs, TokenNeverReachesTheSettingsFile) {
  TestPrefs prefs;
  SharedPrefs::setAccessToken("secret-token-value");
  // The generic setter with the token's key must also go to the secret store, and as the later
  // write it replaces the first token.
  SharedPrefs::setString("access_token", "other-secret-value");
  SharedPrefs::setTokenExpiresAt(kNowSeconds);
  ASSERT_TRUE(waitUntil([] { return !SharedPrefs::isSyncingSecrets(); }));
  EXPECT_EQ(prefs.secrets->values.value("access_token"), "other-secret-value");
  const QByteArray file = fileBytes(prefs.filePath());
  // Shows that the file was really written and read, which gives the absence checks below their
  // meaning.
  EXPECT_TRUE(file.contains("token_expires_at"));
  EXPECT_FALSE(file.contains("access_token"));
  EXPECT_FALSE(file.contains("secret-value"));
}

TEST(SharedPrefs, WithoutAnsweringSecretStoreTheTokenLastsForTheRunOnly) {
  // A secret store that never answers and one that reports errors must lead to the same behaviour:
  // the token is held in memory only.
  for (auto mode : {InMemorySecretStore::Mode::silent, InMemorySecretStore::Mode::failing}) {
    TestPrefs prefs(mode);
    EXPECT_FALSE(SharedPrefs::hasSecretStore());
    SharedPrefs::setAccessToken("tok");
    SharedPrefs::setTokenExpiresAt(kNowSeconds + 3600);
    SharedPrefs::setClock([] { return kNowSeconds * 1000; });
    EXPECT_EQ(SharedPrefs::getAccessToken(), "tok");
    EXPECT_TRUE(SharedPrefs::isTokenValid());
    // The newline matters: a bare "tok" would also match the key "token_expires_at", which may be
    // in the file.
    EXPECT_FALSE(fileBytes(prefs.filePath()).contains("tok\n"));
    EXPECT_FALSE(fileBytes(prefs.filePath()).contains("access_token"));

    prefs.restart();
    EXPECT_EQ(SharedPrefs::getAccessToken(), std::nullopt);
    EXPECT_FALSE(SharedPrefs::isTokenValid());
  }
}

TEST(SharedPrefs, StoreOpensOnDemandOnlyWhereAllowed) {
  TestPrefs prefs;
  // Stored as false, the opposite of the default, so that a closed store (true) and an opened one
  // (false) can be told apart below.
  SharedPrefs::setBool(SharedPrefs::keyNotificationSoundEnabled, false);
  // Returns the class to its closed state. The file path and secret store must be given again, and
  // setting them doesn't open the store.
  SharedPrefs::resetForTesting();
  SharedPrefs::setSettingsFilePath(prefs.filePath());
  SharedPrefs::setSecretStore(prefs.secrets);
  LogScope log;

  // Immediate reads and the language give nothing while the store is closed.
  EXPECT_TRUE(SharedPrefs::getNotificationSoundEnabled());
  EXPECT_EQ(SharedPrefs::getAccessToken(), std::nullopt);
  EXPECT_FALSE(SharedPrefs::setLocale("en"));
  EXPECT_TRUE(log.has("SharedPrefs: ERROR: SharedPrefs not initialized!"));
  // None of the three calls above opened the store as a side effect.
  EXPECT_FALSE(SharedPrefs::isInitialized());

  // A generic read opens it.
  EXPECT_EQ(SharedPrefs::getString("cashier_printer"), std::nullopt);
  EXPECT_TRUE(SharedPrefs::isInitialized());
  EXPECT_FALSE(SharedPrefs::getNotificationSoundEnabled());
}
