#pragma once

#include "core/platform/secret_store.h"

// The system's credential store through QtKeychain (Windows Credential
// Manager, Secret Service elsewhere). Never falls back to a plain file.
class KeychainSecretStore : public SecretStore {
 public:
  explicit KeychainSecretStore(QString service = QStringLiteral("kimo-pos"));

  QCoro::Task<ReadResult> read(const QString& key) override;
  QCoro::Task<bool> write(const QString& key, const QString& value) override;
  QCoro::Task<bool> remove(const QString& key) override;

 private:
  QString service_;
};
