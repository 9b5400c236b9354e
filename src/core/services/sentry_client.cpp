/*
 * Turns crash events into Sentry envelopes and posts them without waiting. The DSN is parsed once
 * at construction, and without a usable one there is no network manager and capture returns at
 * once. Otherwise capture gives the event an id, envelopeFor runs the beforeSend hook and
 * serialises the result, and the reply stays in inFlight_ until it finishes. flush waits on that
 * list, so it is meant for the moment before the process ends.
 */
#include "core/services/sentry_client.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUuid>

#include "core/config/environment.h"

namespace {

QString levelName(CrashEvent::Level level) {
  switch (level) {
    case CrashEvent::Level::info: return QStringLiteral("info");
    case CrashEvent::Level::warning: return QStringLiteral("warning");
    case CrashEvent::Level::error: return QStringLiteral("error");
    case CrashEvent::Level::fatal: return QStringLiteral("fatal");
  }
  // Reached only by a value outside the enum, which is then reported as an error.
  return QStringLiteral("error");
}

QString timestamp() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

}  // namespace

// Splits the path at its last slash into a prefix and a numeric project id. The path "/base/42"
// has that slash at index 5, which gives the id 42 and the endpoint path "/base/api/42/envelope/".
// A path without an id, or with one that is not a number, gives none.
std::optional<SentryDsn> SentryDsn::parse(const QString& dsn) {
  const QUrl url(dsn.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.userName().isEmpty() || url.host().isEmpty()) return std::nullopt;
  if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
    return std::nullopt;
  }
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QString projectId = path.mid(slash + 1);
  bool numeric = false;
  projectId.toLongLong(&numeric);
  if (!numeric) return std::nullopt;

  SentryDsn parsed;
  parsed.raw = dsn.trimmed();
  parsed.publicKey = url.userName();
  QUrl endpoint;
  endpoint.setScheme(url.scheme());
  endpoint.setHost(url.host());
  // port() is -1 when the DSN names no port, and setting -1 leaves the endpoint on the default of
  // its scheme.
  endpoint.setPort(url.port());
  endpoint.setPath(path.left(slash) + QStringLiteral("/api/") + projectId + QStringLiteral("/envelope/"));
  parsed.envelopeUrl = endpoint;
  return parsed;
}

SentryClient::SentryClient(SentryOptions options, BeforeSend beforeSend, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      beforeSend_(std::move(beforeSend)),
      dsn_(SentryDsn::parse(options_.dsn)) {
  if (dsn_) network_ = new QNetworkAccessManager(this);
}

// The hook gets a copy and everything below reads its result, so nothing it removed can reach the
// envelope. The caller's event stays unchanged.
QByteArray SentryClient::envelopeFor(const CrashEvent& original) const {
  const CrashEvent event = beforeSend_ ? beforeSend_(original) : original;

  QJsonObject payload{
      {QStringLiteral("event_id"), event.eventId},
      {QStringLiteral("timestamp"), timestamp()},
      {QStringLiteral("platform"), QStringLiteral("native")},
      {QStringLiteral("level"), levelName(event.level)},
      {QStringLiteral("environment"), options_.environment},
      {QStringLiteral("release"), options_.release},
      {QStringLiteral("sdk"), QJsonObject{{QStringLiteral("name"), QStringLiteral("kimo-pos.sentry")},
                                         {QStringLiteral("version"), QStringLiteral("1.0.0")}}},
  };
  if (!event.message.isEmpty()) {
    payload.insert(QStringLiteral("message"),
                   QJsonObject{{QStringLiteral("formatted"), event.message}});
  }
  if (event.isException()) {
    QJsonObject value{{QStringLiteral("type"), event.exceptionType},
                      {QStringLiteral("value"), event.exceptionValue}};
    payload.insert(QStringLiteral("exception"),
                   QJsonObject{{QStringLiteral("values"), QJsonArray{value}}});
  }
  // The stack trace travels as plain text beside the hint data, and replaces a hint entry named
  // "stack_trace".
  QJsonObject extra = event.hint;
  if (!event.stackTrace.isEmpty()) extra.insert(QStringLiteral("stack_trace"), event.stackTrace);
  if (!extra.isEmpty()) payload.insert(QStringLiteral("extra"), extra);
  if (event.request) {
    QJsonObject headers;
    for (const auto& [name, value] : event.request->headers) headers.insert(name, value);
    payload.insert(QStringLiteral("request"),
                   QJsonObject{{QStringLiteral("url"), event.request->url},
                               {QStringLiteral("method"), event.request->method},
                               {QStringLiteral("headers"), headers}});
  }

  const QByteArray body = QJsonDocument(payload).toJson(QJsonDocument::Compact);
  QJsonObject envelopeHeader{{QStringLiteral("event_id"), event.eventId},
                             {QStringLiteral("sent_at"), timestamp()}};
  if (dsn_) envelopeHeader.insert(QStringLiteral("dsn"), dsn_->raw);
  // The length counts the bytes of the UTF-8 body without the line break after it, so the body
  // must be serialised before this header.
  const QJsonObject itemHeader{{QStringLiteral("type"), QStringLiteral("event")},
                               {QStringLiteral("content_type"), QStringLiteral("application/json")},
                               {QStringLiteral("length"), body.size()}};
  // Line breaks separate the envelope header, item header and body. Compact JSON keeps each of
  // them on one line.
  return QJsonDocument(envelopeHeader).toJson(QJsonDocument::Compact) + '\n' +
         QJsonDocument(itemHeader).toJson(QJsonDocument::Compact) + '\n' + body + '\n';
}

void SentryClient::capture(CrashEvent event) {
  if (!dsn_) return;
  // The id must exist before envelopeFor, which writes it into both the payload and the envelope
  // header. Id128 gives 32 hex digits without dashes or braces.
  if (event.eventId.isEmpty()) event.eventId = QUuid::createUuid().toString(QUuid::Id128);

  QNetworkRequest request(dsn_->envelopeUrl);
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArrayLiteral("application/x-sentry-envelope"));
  request.setRawHeader("X-Sentry-Auth",
                       QStringLiteral("Sentry sentry_version=7, sentry_client=kimo-pos/%1, sentry_key=%2")
                           .arg(Environment::appVersion(), dsn_->publicKey)
                           .toUtf8());
  // A stalled upload is aborted after 15 seconds, which also ends in finished and so leaves the
  // list.
  request.setTransferTimeout(15000);
  QNetworkReply* reply = network_->post(request, envelopeFor(event));
  inFlight_.append(reply);
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    inFlight_.removeAll(reply);
    // Without an HTTP answer the attribute is empty, and the signal carries 0.
    Q_EMIT sent(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    // The reply is still emitting its signal here, so it can only be deleted later.
    reply->deleteLater();
  });
}

// Replies advance only while an event loop runs, so this spins a local one in slices of 20 ms and
// checks the list and the clock between them. Other events are handled meanwhile, and the wait can
// overrun the limit by about one slice.
void SentryClient::flush(int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!inFlight_.isEmpty() && timer.elapsed() < timeoutMs) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    // A reply destroyed elsewhere leaves a null pointer behind, which would keep the loop running
    // until the timeout.
    inFlight_.removeAll(nullptr);
  }
}
