/*
 * Stores settings in an INI file, while the session token lives in memory and is mirrored to a
 * secret store. Token reads use the memory copy, so they need no waiting. init opens the file and
 * loads the token; each later change raises a version number, and syncSecrets writes until the
 * secret store has caught up. A secret store that does not answer in time is given up, and the
 * token then lasts for this run only.
 */
#include "core/storage/shared_prefs.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "core/config/environment.h"
#include "core/logs/talker_service.h"
#include "core/platform/keychain_secret_store.h"
#include "core/utils/signal_wait.h"

namespace {

const QString kLogName = QStringLiteral("SharedPrefs");
const QString kNotInitialized = QStringLiteral("ERROR: SharedPrefs not initialized!");

QString keyToken() { return QString::fromLatin1(Environment::keyAccessToken); }
QString keyExpiresAt() { return QString::fromLatin1(Environment::keyTokenExpiresAt); }
QString keyLocale() { return QString::fromLatin1(Environment::keyLocale); }
QString keyLastRestaurant() { return QString::fromLatin1(Environment::keyLastSelectedRestaurant); }

struct Store {
  // Null means not opened yet; the helpers that read and write values dereference it unchecked.
  std::unique_ptr<QSettings> settings;
  QString filePath;
  std::shared_ptr<SecretStore> secrets;
  // Once false, it stays so until another secret store is set or everything is reset.
  bool secretsUsable = true;
  int secretTimeoutMs = 3000;
  std::function<qint64()> clock;
  // Tells "no token" apart from "not looked up yet", as token is empty in both cases.
  bool tokenLoaded = false;
  std::optional<QString> token;
  quint64 tokenVersion = 0;   // bumped on every token change
  quint64 syncedVersion = 0;  // last version handed to the secret store
  bool syncing = false;
};

Store& store() {
  static Store instance;
  return instance;
}

// Tells a waiting coroutine that a detached task has ended.
class Latch : public QObject {
  Q_OBJECT

 public:
  // Remembers an end that came before anyone listened, since a signal emitted earlier would be
  // missed.
  bool done = false;
  Q_SIGNAL void finished();
  void finish() {
    done = true;
    Q_EMIT finished();
  }
};

// Waits for the task at most ms; absent when it did not end in time or threw.
template <typename T>
QCoro::Task<std::optional<T>> within(QCoro::Task<T> task, int ms) {
  // Latch and result are shared because after a timeout the task may still finish, when this
  // coroutine is already gone.
  auto latch = std::make_shared<Latch>();
  auto result = std::make_shared<std::optional<T>>();
  task.then(
      [latch, result](T value) {
        *result = std::move(value);
        latch->finish();
      },
      [latch](const std::exception&) { latch->finish(); });
  // A task that ended at once has already emitted its signal, and waiting for it would last the
  // full timeout.
  if (!latch->done) co_await SignalWait(latch.get(), &Latch::finished, std::chrono::milliseconds(ms));
  co_return *result;
}

// Logs only on the change from usable to unusable, so repeated failures give one line.
void markSecretsUnusable(const QString& why) {
  Store& s = store();
  if (!s.secretsUsable) return;
  s.secretsUsable = false;
  TalkerService::log(QStringLiteral("Secret store unavailable (") + why +
                         QStringLiteral("); the session token is kept for this run only"),
                     kLogName);
}

QString defaultFilePath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(folder);
  return QDir(folder).filePath(QStringLiteral("settings.ini"));
}

// Opens the settings file when it is not open yet.
void openSettings() {
  Store& s = store();
  if (s.settings) return;
  const QString path = s.filePath.isEmpty() ? defaultFilePath() : s.filePath;
  s.settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
  // An older build may have left a token in the file; it does not belong there.
  if (s.settings->contains(keyToken())) {
    s.settings->remove(keyToken());
    s.settings->sync();
  }
  TalkerService::info(
      QStringLiteral("SharedPrefs initialized: ") +
      (s.settings->status() == QSettings::NoError ? QStringLiteral("true") : QStringLiteral("false")));
}

// For operations that open the store on demand.
void ensureOpen() {
  if (store().settings) return;
  TalkerService::log(kNotInitialized, kLogName);
  openSettings();
}

// For immediate reads: false (after logging) when the store is not open.
bool isOpenForRead() {
  if (store().settings) return true;
  TalkerService::log(kNotInitialized, kLogName);
  return false;
}

// The immediate sync puts the value on disk and lets status() report whether that worked.
bool writeValue(const QString& key, const QVariant& value) {
  QSettings& settings = *store().settings;
  settings.setValue(key, value);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

bool removeValue(const QString& key) {
  QSettings& settings = *store().settings;
  settings.remove(key);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

std::optional<QString> readString(const QString& key) {
  const QVariant value = store().settings->value(key);
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toString();
}

// Brings the secret store in step with the token in memory, one write at a time.
QCoro::Task<void> syncSecrets() {
  Store& s = store();
  // A call during a running sync can leave, because the running loop compares versions again after
  // each write.
  if (s.syncing) co_return;
  s.syncing = true;
  while (s.secretsUsable && s.secrets && s.syncedVersion != s.tokenVersion) {
    // Marked before the write, not after. If version 3 is being written and a new token makes it
    // 4, the two differ again and the loop writes once more.
    s.syncedVersion = s.tokenVersion;
    const std::optional<QString> token = s.token;
    // Keeps the secret store alive across the wait, even if another one is set meanwhile.
    std::shared_ptr<SecretStore> secrets = s.secrets;
    std::optional<bool> stored;
    // An empty token is treated like none: the stored entry is removed.
    if (token && !token->isEmpty()) {
      stored = co_await within(secrets->write(keyToken(), *token), s.secretTimeoutMs);
    } else {
      stored = co_await within(secrets->remove(keyToken()), s.secretTimeoutMs);
    }
    // The answer came from a secret store that has since been replaced, so it must not count
    // against the new one.
    if (secrets != s.secrets) break;
    if (!stored) {
      markSecretsUnusable(QStringLiteral("no answer"));
    } else if (!*stored) {
      // A refusal is only logged. The version already counts as synced, so the next attempt comes
      // with the next token change.
      TalkerService::log(QStringLiteral("Secret store refused the session token"), kLogName);
    }
  }
  s.syncing = false;
}

// Memory changes first, so readers see the new token at once, and the write to the secret store
// goes on without the caller waiting. Setting tokenLoaded keeps init from replacing this token
// with the stored one.
void setTokenInMemory(std::optional<QString> token) {
  Store& s = store();
  if (!s.secrets && s.secretsUsable) s.secrets = std::make_shared<KeychainSecretStore>();
  s.token = std::move(token);
  s.tokenLoaded = true;
  ++s.tokenVersion;
  syncSecrets();
}

}  // namespace

// Can be called again: the file is opened once, and a token already loaded is not read a second
// time.
QCoro::Task<void> SharedPrefs::init() {
  Store& s = store();
  openSettings();
  if (s.tokenLoaded) co_return;
  if (!s.secrets) s.secrets = std::make_shared<KeychainSecretStore>();
  // Remembered so that a change during the read below can be noticed.
  const quint64 versionAtStart = s.tokenVersion;
  std::shared_ptr<SecretStore> secrets = s.secrets;
  const std::optional<SecretStore::ReadResult> read =
      co_await within(secrets->read(keyToken()), s.secretTimeoutMs);
  // A token set while the read was under way wins over the stored one.
  if (s.tokenLoaded || s.tokenVersion != versionAtStart || secrets != s.secrets) co_return;
  // An empty result means a timeout or an exception, and answered being false means the read
  // itself failed. An answered read without a value is no failure; there is just no token.
  if (!read || !read->answered) {
    markSecretsUnusable(read ? QStringLiteral("read failed") : QStringLiteral("no answer"));
  } else {
    s.token = read->value;
  }
  // Set after a failed read too, so a later init does not wait for the secret store again.
  s.tokenLoaded = true;
}

bool SharedPrefs::isInitialized() { return store().settings != nullptr; }

// The token key is diverted to memory here, and to setAccessToken in setString, so these generic
// calls do not put a token in the file.
std::optional<QString> SharedPrefs::getString(const QString& key) {
  ensureOpen();
  if (key == keyToken()) return store().token;
  return readString(key);
}

bool SharedPrefs::setString(const QString& key, const QString& value) {
  ensureOpen();
  if (key == keyToken()) return setAccessToken(value);
  return writeValue(key, value);
}

std::optional<QString> SharedPrefs::getAccessToken() {
  if (!isOpenForRead()) return std::nullopt;
  return store().token;
}

bool SharedPrefs::setAccessToken(const QString& token) {
  ensureOpen();
  setTokenInMemory(token);
  // True means the token is held in memory; it says nothing about the secret store, whose write
  // may still be running.
  return true;
}

std::optional<qint64> SharedPrefs::getTokenExpiresAt() {
  if (!isOpenForRead()) return std::nullopt;
  const std::optional<QString> text = readString(keyExpiresAt());
  if (!text) return std::nullopt;
  bool ok = false;
  const qint64 seconds = text->toLongLong(&ok);
  if (!ok) return std::nullopt;
  return seconds;
}

bool SharedPrefs::setTokenExpiresAt(qint64 seconds) {
  ensureOpen();
  return writeValue(keyExpiresAt(), QString::number(seconds));
}

// Unlike most reads, this one does not log when the file is not open, and setLocale then returns
// false instead of opening it.
std::optional<QString> SharedPrefs::getLocale() {
  if (!store().settings) return std::nullopt;
  return readString(keyLocale());
}

bool SharedPrefs::setLocale(const QString& code) {
  if (!store().settings) return false;
  return writeValue(keyLocale(), code);
}

std::optional<bool> SharedPrefs::getBool(const QString& key) {
  if (!isOpenForRead()) return std::nullopt;
  const QVariant value = store().settings->value(key);
  if (!value.isValid() || value.isNull()) return std::nullopt;
  // Values read back from an INI file are text, while one set in this run may still be a real
  // bool. Text other than true or false, such as "1", counts as absent.
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const QString text = value.toString().trimmed().toLower();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

bool SharedPrefs::setBool(const QString& key, bool value) {
  ensureOpen();
  return writeValue(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

bool SharedPrefs::getNotificationSoundEnabled() {
  // Sound is on until the setting is explicitly false.
  return getBool(keyNotificationSoundEnabled).value_or(true);
}

bool SharedPrefs::isTokenValid() {
  const std::optional<QString> token = getAccessToken();
  if (!token || token->isEmpty()) return false;
  const std::optional<qint64> expiresAt = getTokenExpiresAt();
  if (!expiresAt) {
    TalkerService::log(QStringLiteral("Token exists but no expiration time found"), kLogName);
    return false;
  }
  const Store& s = store();
  const qint64 nowMs = s.clock ? s.clock() : QDateTime::currentMSecsSinceEpoch();
  const qint64 now = nowMs / 1000;
  // A token counts as expired 60 seconds early. With an expiry of 1000 it is valid at 939, as 999
  // is below 1000, but no longer at 940.
  const bool valid = now + 60 < *expiresAt;
  if (!valid) {
    TalkerService::log(QStringLiteral("Token has expired. ExpiresAt: ") + QString::number(*expiresAt) +
                           QStringLiteral(", Now: ") + QString::number(now),
                       kLogName);
  }
  return valid;
}

void SharedPrefs::clearAuthData() {
  Store& s = store();
  if (!s.settings) return;
  try {
    // The token goes first, so it is gone from memory even when the settings file cannot be
    // written.
    setTokenInMemory(std::nullopt);
    for (const QString& key : {keyExpiresAt(), keyLastRestaurant()}) {
      if (!removeValue(key)) throw std::runtime_error("settings file could not be written");
    }
  } catch (const std::exception&) {
    TalkerService::error(QStringLiteral("SharedPrefs: Failed to clear auth data"), std::current_exception());
  }
}

// Read only when the file is opened, so it has to be set before that.
void SharedPrefs::setSettingsFilePath(const QString& path) { store().filePath = path; }

QString SharedPrefs::settingsFilePath() {
  const Store& s = store();
  if (s.settings) return s.settings->fileName();
  // Before opening, this is the path that would be used; asking for the default one also creates
  // its folder.
  return s.filePath.isEmpty() ? defaultFilePath() : s.filePath;
}

void SharedPrefs::setSecretStore(std::shared_ptr<SecretStore> secrets) {
  Store& s = store();
  s.secrets = std::move(secrets);
  s.secretsUsable = true;
}

void SharedPrefs::setSecretStoreTimeoutMs(int ms) { store().secretTimeoutMs = ms; }

int SharedPrefs::secretStoreTimeoutMs() { return store().secretTimeoutMs; }

void SharedPrefs::setClock(std::function<qint64()> nowMs) { store().clock = std::move(nowMs); }

bool SharedPrefs::hasSecretStore() {
  const Store& s = store();
  return s.secrets && s.secretsUsable;
}

bool SharedPrefs::isSyncingSecrets() {
  const Store& s = store();
  // Also true when a change is pending but no loop is running.
  return s.syncing || (s.secretsUsable && s.secrets && s.syncedVersion != s.tokenVersion);
}

void SharedPrefs::resetForTesting() {
  Store& s = store();
  s.settings.reset();
  s.filePath.clear();
  s.secrets.reset();
  s.secretsUsable = true;
  s.secretTimeoutMs = 3000;
  s.clock = nullptr;
  s.tokenLoaded = false;
  s.token.reset();
  // Raised rather than set to zero, so an init still waiting for its read sees a change and drops
  // the result. Making both versions equal leaves nothing to sync.
  ++s.tokenVersion;
  s.syncedVersion = s.tokenVersion;
  s.syncing = false;
}

#include "shared_prefs.moc"
