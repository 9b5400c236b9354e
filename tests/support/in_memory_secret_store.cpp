/*
 * Answers secret calls from a hash; calls counts them all, since each method raises it before mode
 * picks the outcome.
 */
#include "support/in_memory_secret_store.h"

#include <QCoroSignal>

// Waits on the destroyed signal of never_, which this store owns, so no silent call completes
// while the store lives.
QCoro::Task<void> InMemorySecretStore::hang() { co_await qCoro(never_.get(), &QObject::destroyed); }

QCoro::Task<SecretStore::ReadResult> InMemorySecretStore::read(const QString& key) {
  ++calls;
  if (mode == Mode::silent) {
    co_await hang();
    co_return ReadResult{};
  }
  if (mode == Mode::failing) co_return ReadResult{};
  ReadResult result;
  result.answered = true;
  // A missing key still counts as answered; value just stays at its default.
  if (values.contains(key)) result.value = values.value(key);
  co_return result;
}

QCoro::Task<bool> InMemorySecretStore::write(const QString& key, const QString& value) {
  ++calls;
  if (mode == Mode::silent) {
    co_await hang();
    co_return false;
  }
  if (mode == Mode::failing) co_return false;
  values.insert(key, value);
  co_return true;
}

QCoro::Task<bool> InMemorySecretStore::remove(const QString& key) {
  ++calls;
  if (mode == Mode::silent) {
    co_await hang();
    co_return false;
  }
  if (mode == Mode::failing) co_return false;
  values.remove(key);
  co_return true;
}
