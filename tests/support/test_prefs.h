#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/storage/shared_prefs.h"
#include "support/in_memory_secret_store.h"

// Points SharedPrefs at a settings file in a fresh temporary folder and an
// in-memory secret store, opened, for the scope's life.
class TestPrefs {
 public:
  explicit TestPrefs(InMemorySecretStore::Mode mode = InMemorySecretStore::Mode::working);
  ~TestPrefs();

  // Closes and opens the store again on the same file and secret store, as a
  // restart of the station would.
  void restart();
  QString filePath() const;

  std::shared_ptr<InMemorySecretStore> secrets;

 private:
  void open();
  QTemporaryDir dir_;
};
