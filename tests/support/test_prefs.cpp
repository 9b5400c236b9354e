/*
 * Opens SharedPrefs on a private settings file; the constructor and restart() share open(), where
 * the reset comes first and init() last.
 */
#include "support/test_prefs.h"

#include <QDir>

#include "support/async_test.h"

TestPrefs::TestPrefs(InMemorySecretStore::Mode mode) : secrets(std::make_shared<InMemorySecretStore>(mode)) {
  open();
}

TestPrefs::~TestPrefs() { SharedPrefs::resetForTesting(); }

QString TestPrefs::filePath() const { return QDir(dir_.path()).filePath(QStringLiteral("settings.ini")); }

void TestPrefs::open() {
  SharedPrefs::resetForTesting();
  SharedPrefs::setSettingsFilePath(filePath());
  SharedPrefs::setSecretStore(secrets);
  SharedPrefs::setSecretStoreTimeoutMs(200);
  runTask(SharedPrefs::init());
}

void TestPrefs::restart() {
  // Waits out secrets still being synced, which the reset could cut off.
  waitUntil([] { return !SharedPrefs::isSyncingSecrets(); });
  open();
}
