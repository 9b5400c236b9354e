#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/platform/crash_reporter.h"
#include "core/services/sentry_service.h"

class QNetworkAccessManager;
class QNetworkReply;

// Parts of a Sentry DSN: scheme://publicKey@host[:port][/path]/projectId.
struct SentryDsn {
  QString publicKey;
  QUrl envelopeUrl;
  QString raw;

  static std::optional<SentryDsn> parse(const QString& dsn);
};

// A small Sentry client: events go out as envelopes over HTTP(S).
// With an empty or malformed DSN nothing is sent.
class SentryClient : public QObject, public CrashReporter {
  Q_OBJECT

 public:
  using BeforeSend = std::function<CrashEvent(CrashEvent)>;

  SentryClient(SentryOptions options, BeforeSend beforeSend, QObject* parent = nullptr);

  void capture(CrashEvent event) override;
  void flush(int timeoutMs) override;

  bool isEnabled() const { return dsn_.has_value(); }
  // The envelope body as it would be sent (exposed for tests).
  QByteArray envelopeFor(const CrashEvent& event) const;

 Q_SIGNALS:
  void sent(int statusCode);

 private:
  SentryOptions options_;
  BeforeSend beforeSend_;
  std::optional<SentryDsn> dsn_;
  QNetworkAccessManager* network_ = nullptr;
  QList<QPointer<QNetworkReply>> inFlight_;
};
