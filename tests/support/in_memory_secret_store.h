#pragma once

#include <QHash>
#include <QObject>

#include "core/platform/secret_store.h"

// A secret store in memory. In silent mode it never answers (as a locked or
// missing system keyring may); in failing mode it answers with failures.
class InMemorySecretStore : public SecretStore {
 public:
  enum class Mode { working, silent, failing };

  explicit InMemorySecretStore(Mode mode = Mode::working) : mode(mode) {}

  QCoro::Task<ReadResult> read(const QString& key) override;
  QCoro::Task<bool> write(const QString& key, const QString& value) override;
  QCoro::Task<bool> remove(const QString& key) override;

  Mode mode;
  QHash<QString, QString> values;
  int calls = 0;

 private:
  // Silent calls wait for this object's end.
  QCoro::Task<void> hang();
  std::unique_ptr<QObject> never_ = std::make_unique<QObject>();
};
