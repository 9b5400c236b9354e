#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class SecretStore;

// The station's local key-value store: an INI file in the per-user application
// data folder, kept in memory once open. The session token is not written to
// that file: it lives in the SecretStore, or only in memory for this run when
// no secret store answers.
class SharedPrefs {
 public:
  static inline const QString keyNotificationSoundEnabled = QStringLiteral("notification_sound_enabled");

  // Opens the settings file at once (before the first suspension), then loads
  // the token from the secret store, waiting at most secretStoreTimeoutMs().
  static QCoro::Task<void> init();
  static bool isInitialized();

  static std::optional<QString> getString(const QString& key);
  static bool setString(const QString& key, const QString& value);

  static std::optional<QString> getAccessToken();
  // Visible to every later read at once; persisted in the secret store.
  static bool setAccessToken(const QString& token);
  static std::optional<qint64> getTokenExpiresAt();
  static bool setTokenExpiresAt(qint64 seconds);

  static std::optional<QString> getLocale();
  static bool setLocale(const QString& code);

  static std::optional<bool> getBool(const QString& key);
  static bool setBool(const QString& key, bool value);
  static bool getNotificationSoundEnabled();

  // Token present and not empty, and its expiry more than 60 s ahead.
  static bool isTokenValid();
  // Removes the token, its expiry and the last chosen restaurant.
  static void clearAuthData();

  // Configuration, before init(). An empty path means the default location.
  static void setSettingsFilePath(const QString& path);
  static QString settingsFilePath();
  // The store for the token; by default a KeychainSecretStore made by init().
  static void setSecretStore(std::shared_ptr<SecretStore> store);
  static void setSecretStoreTimeoutMs(int ms);
  static int secretStoreTimeoutMs();
  // Milliseconds since the Unix epoch; the system clock by default.
  static void setClock(std::function<qint64()> nowMs);

  // Whether the token is kept in a secret store (false: in memory for this run).
  static bool hasSecretStore();
  // True while token writes to the secret store are still under way.
  static bool isSyncingSecrets();

  // Tests only: closes the store and forgets the configuration and the token.
  static void resetForTesting();
};
