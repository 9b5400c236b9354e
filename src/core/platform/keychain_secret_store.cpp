/*
 * Each operation builds one QtKeychain job for the service name and key, has runJob await it, and
 * maps the resulting error to an answer, keeping a missing entry distinct from a failing store.
 */
#include "core/platform/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QPointer>

#include "core/utils/signal_wait.h"

namespace {

// Starts the job and waits for its end. The job deletes itself afterwards.
QCoro::Task<QKeychain::Error> runJob(QKeychain::Job* job) {
  job->setAutoDelete(false);
  job->setInsecureFallback(false);
  QPointer<QKeychain::Job> guard(job);
  // Set up before start(), so a finish signalled early is not missed.
  SignalWait finished(job, &QKeychain::Job::finished, std::chrono::milliseconds(-1));
  job->start();
  co_await finished;
  if (!guard) co_return QKeychain::OtherError;
  const QKeychain::Error error = job->error();
  // Deferred rather than immediate, because read() still takes the text from the job after this
  // returns.
  job->deleteLater();
  co_return error;
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : service_(std::move(service)) {}

QCoro::Task<SecretStore::ReadResult> KeychainSecretStore::read(const QString& key) {
  auto* job = new QKeychain::ReadPasswordJob(service_);
  job->setKey(key);
  QPointer<QKeychain::ReadPasswordJob> guard(job);
  const QKeychain::Error error = co_await runJob(job);
  ReadResult result;
  if (error == QKeychain::NoError && guard) {
    result.answered = true;
    result.value = guard->textData();
  } else if (error == QKeychain::EntryNotFound) {
    // A missing entry is still an answer, with no value set; other errors leave answered as it
    // was.
    result.answered = true;
  }
  co_return result;
}

QCoro::Task<bool> KeychainSecretStore::write(const QString& key, const QString& value) {
  auto* job = new QKeychain::WritePasswordJob(service_);
  job->setKey(key);
  job->setTextData(value);
  co_return (co_await runJob(job)) == QKeychain::NoError;
}

QCoro::Task<bool> KeychainSecretStore::remove(const QString& key) {
  auto* job = new QKeychain::DeletePasswordJob(service_);
  job->setKey(key);
  const QKeychain::Error error = co_await runJob(job);
  // An absent key counts as removed, so deleting it twice also gives true.
  co_return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}
