#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// Where the session token is kept, away from the plain settings file.
class SecretStore {
 public:
  struct ReadResult {
    bool answered = false;         // false: the store failed or is not there
    std::optional<QString> value;  // absent: nothing stored under the key
  };

  virtual ~SecretStore() = default;
  virtual QCoro::Task<ReadResult> read(const QString& key) = 0;
  // True when the value was stored (or removed, or was not there).
  virtual QCoro::Task<bool> write(const QString& key, const QString& value) = 0;
  virtual QCoro::Task<bool> remove(const QString& key) = 0;
};
