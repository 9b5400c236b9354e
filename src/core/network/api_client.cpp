/*
 * Sends REST requests as coroutines and turns each outcome into an ApiResponse or a
 * ServerException. The public get() and post() build an Outgoing with the URL, the encoded body
 * and a redacted body text, and send() does the network work for all of them. While a reply is
 * pending, two timers and a size cap may abort it. Failed answers are written to a crash report,
 * and a 401 or 403 may raise sessionExpired(), which the session epoch limits to one signal for
 * requests in flight together.
 */
#include "core/network/api_client.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>

#include "core/config/environment.h"
#include "core/errors/exceptions.h"
#include "core/services/sentry_service.h"
#include "core/storage/shared_prefs.h"
#include "core/utils/json_readers.h"

namespace {

const QString kRedacted = QStringLiteral("<redacted>");
// Written by probeOptions() and read by skipSessionExpired(), so both must use this one key.
const QString kSkipSessionExpired = QStringLiteral("skipSessionExpired");

bool isSecretHeader(const QByteArray& name) {
  const QByteArray lower = name.toLower();
  return lower == "authorization" || lower == "cookie" || lower == "set-cookie" || lower == "x-api-key";
}

// "refreshToken", "client_secret", "X-Api-Key", "newPassword", ...
bool isSecretMember(const QString& key) {
  static const QStringList secretParts = {QStringLiteral("token"), QStringLiteral("secret"),
                                          QStringLiteral("password"), QStringLiteral("api_key"),
                                          QStringLiteral("apikey")};
  // "X-Api-Key" becomes "x_api_key" here and so matches "api_key".
  const QString name = key.toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
  return std::any_of(secretParts.begin(), secretParts.end(),
                     [&name](const QString& part) { return name.contains(part); });
}

// Works on a copy, so the body that is sent keeps its real values. A secret member is replaced
// whole, even when it holds an object or array; other members are searched recursively.
QJsonValue redact(const QJsonValue& value) {
  if (value.isObject()) {
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      it.value() = isSecretMember(it.key()) ? QJsonValue(kRedacted) : redact(it.value());
    }
    return object;
  }
  if (value.isArray()) {
    QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) array[i] = redact(array.at(i));
    return array;
  }
  return value;
}

QString textOf(const QJsonValue& value) {
  if (value.isNull() || value.isUndefined()) return QStringLiteral("null");
  return toStrings(value);
}

// Anything that does not parse as a JSON object or array, such as an HTML error page, comes back
// as plain text instead of failing.
QJsonValue decodeBody(const QByteArray& raw) {
  if (raw.isEmpty()) return QJsonValue();
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
  if (error.error == QJsonParseError::NoError) {
    if (document.isObject()) return document.object();
    if (document.isArray()) return document.array();
  }
  return QString::fromUtf8(raw);
}

// Quotes a name for a Content-Disposition parameter.
QByteArray dispositionValue(const QString& text) {
  QByteArray bytes = text.toUtf8();
  // A raw quote would end the parameter and a line break would end the header line, so a"b is
  // written as "a%22b" and breaks are dropped.
  bytes.replace('"', "%22").replace('\r', "").replace('\n', "");
  return '"' + bytes + '"';
}

}  // namespace

bool RequestOptions::skipSessionExpired() const {
  const QVariant value = extra.value(kSkipSessionExpired);
  // Only a real bool counts; the text "true" does not skip the signal.
  return value.typeId() == QMetaType::Bool && value.toBool();
}

QByteArray ApiResponse::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

struct ApiClient::Outgoing {
  QByteArray method;
  QUrl url;
  QByteArray contentType;
  QByteArray body;
  std::optional<QString> bodyText;  // for the crash report; absent for GET
  RequestOptions options;
};

// Trailing slashes go because urlFor() puts exactly one before a path that lacks it: a base ending
// in "/api//" is kept as "/api".
ApiClient::ApiClient(QNetworkAccessManager* network, QString baseUrl, QObject* parent)
    : QObject(parent), network_(network), baseUrl_(std::move(baseUrl)) {
  while (baseUrl_.endsWith(QLatin1Char('/'))) baseUrl_.chop(1);
}

ApiClient::ApiClient(QNetworkAccessManager* network, QObject* parent)
    : ApiClient(network, ApiConstants::baseUrl(), parent) {}

RequestOptions ApiClient::probeOptions() {
  RequestOptions options;
  options.extra.insert(kSkipSessionExpired, true);
  return options;
}

// send() reads the limits when it starts, so a change affects later requests and not those already
// waiting.
void ApiClient::setTimeouts(int connectMs, int receiveMs) {
  connectTimeoutMs_ = connectMs;
  receiveTimeoutMs_ = receiveMs;
}

void ApiClient::setReplyLimits(int deadlineMs, qint64 maxBytes) {
  replyDeadlineMs_ = deadlineMs;
  maxReplyBytes_ = maxBytes;
}

QString ApiClient::fallbackMessage() {
  return QStringLiteral("Không kết nối được máy chủ. Vui lòng thử lại.");
}

QString ApiClient::messageOf(const QJsonValue& body) {
  if (body.isObject()) {
    const QJsonValue message = body.toObject().value(QStringLiteral("message"));
    // Trimming serves only the blank test; the message itself is returned with its spaces.
    if (message.isString() && !message.toString().trimmed().isEmpty()) return message.toString();
  }
  return fallbackMessage();
}

QString ApiClient::redactedBodyText(const QJsonValue& body) { return textOf(redact(body)); }

// The reply body is redacted here, but bodyText is written as given, so callers must redact it
// first, as both post() overloads do.
QString ApiClient::failureReport(const QByteArray& method, const QUrl& url,
                                 const QList<QPair<QByteArray, QByteArray>>& headers,
                                 const std::optional<QString>& bodyText, std::optional<int> statusCode,
                                 const std::optional<QJsonValue>& replyBody) {
  QStringList headerEntries;
  for (const auto& [name, value] : headers) {
    headerEntries << QString::fromLatin1(name) + QStringLiteral(": ") +
                         (isSecretHeader(name) ? kRedacted : QString::fromUtf8(value));
  }
  QStringList lines;
  lines << QStringLiteral("METHOD: ") + QString::fromLatin1(method.toUpper());
  lines << QStringLiteral("URI: ") + url.toString(QUrl::FullyEncoded);
  lines << QStringLiteral("HEADERS: {") + headerEntries.join(QStringLiteral(", ")) + QLatin1Char('}');
  lines << QStringLiteral("BODY: ") + bodyText.value_or(QStringLiteral("null"));
  lines << QStringLiteral("STATUS CODE: ") +
               (statusCode ? QString::number(*statusCode) : QStringLiteral("null"));
  lines << QStringLiteral("ERROR: ") + (replyBody ? redactedBodyText(*replyBody) : QStringLiteral("null"));
  return lines.join(QLatin1Char('\n'));
}

QUrl ApiClient::urlFor(const QString& path, const Query& query) const {
  QString joined = baseUrl_;
  if (!path.startsWith(QLatin1Char('/'))) joined += QLatin1Char('/');
  joined += path;
  QUrl url(joined);
  if (!query.isEmpty()) {
    // Every name and value fully percent-encoded, so '+', '&', '=' and '#'
    // inside a value cannot change the query.
    QUrlQuery urlQuery;
    for (const auto& [name, value] : query) {
      urlQuery.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(name)),
                            QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    // The text is already percent-encoded, and strict mode takes it as it stands: a value "a&b"
    // stays "a%26b".
    url.setQuery(urlQuery.query(QUrl::FullyEncoded), QUrl::StrictMode);
  }
  return url;
}

// Parameters are taken by value because the coroutine can outlive the caller's arguments. No
// bodyText is set, so a report shows "BODY: null".
QCoro::Task<ApiResponse> ApiClient::get(QString path, Query query, RequestOptions options) {
  Outgoing outgoing;
  outgoing.method = "GET";
  outgoing.url = urlFor(path, query);
  outgoing.options = std::move(options);
  co_return co_await send(std::move(outgoing));
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, QJsonValue body, RequestOptions options) {
  Outgoing outgoing;
  outgoing.method = "POST";
  outgoing.url = urlFor(path, {});
  outgoing.options = std::move(options);
  if (body.isObject()) {
    outgoing.body = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
  } else if (body.isArray()) {
    outgoing.body = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
  } else if (!body.isNull() && !body.isUndefined()) {
    // A single value: its JSON text.
    outgoing.body = QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact);
    // QJsonDocument holds only objects and arrays, so the value was wrapped in an array and the
    // brackets are cut off again: 5 becomes "[5]" and then "5".
    outgoing.body = outgoing.body.mid(1, outgoing.body.size() - 2);
  }
  // A null body sends no bytes and no content type, and send() then treats the request as having
  // nothing to upload.
  if (!outgoing.body.isEmpty()) outgoing.contentType = "application/json";
  outgoing.bodyText = redactedBodyText(body);
  co_return co_await send(std::move(outgoing));
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, MultipartBody body, RequestOptions options) {
  Outgoing outgoing;
  outgoing.method = "POST";
  outgoing.url = urlFor(path, {});
  outgoing.options = std::move(options);
  // The boundary must not occur inside any part; 64 random bits make a clash very unlikely.
  const QByteArray boundary = "----kimo-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
  QByteArray bytes;
  QJsonObject summary;
  for (const auto& [name, value] : body.fields) {
    bytes += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + dispositionValue(name) +
             "\r\n\r\n" + value.toUtf8() + "\r\n";
    // The summary is a JSON object so that redaction can go by field name. A repeated name keeps
    // only its last value there, while the request carries them all.
    summary.insert(name, value);
  }
  for (const MultipartFile& file : body.files) {
    const QByteArray type =
        file.contentType.isEmpty() ? QByteArray("application/octet-stream") : file.contentType.toUtf8();
    bytes += "--" + boundary +
             "\r\nContent-Disposition: form-data; name=" + dispositionValue(file.fieldName) +
             "; filename=" + dispositionValue(file.fileName) + "\r\nContent-Type: " + type + "\r\n\r\n" +
             file.bytes + "\r\n";
    // Only name, type and size are reported, which keeps file contents out of the crash report.
    summary.insert(file.fieldName, file.fileName + QStringLiteral(" (") + QString::fromUtf8(type) +
                                       QStringLiteral(", ") + QString::number(file.bytes.size()) +
                                       QStringLiteral(" bytes)"));
  }
  // The extra "--" after the boundary marks the end of the form; a parser would otherwise expect
  // another part.
  bytes += "--" + boundary + "--\r\n";
  outgoing.body = bytes;
  outgoing.contentType = "multipart/form-data; boundary=" + boundary;
  outgoing.bodyText = redactedBodyText(summary);
  co_return co_await send(std::move(outgoing));
}

// Starts the request, waits for it under the timers, then sorts the result: 200, 201 and 202
// return, everything else throws ServerException. Locals captured by the lambdas live in the
// coroutine frame, so they stay valid during the wait.
QCoro::Task<ApiResponse> ApiClient::send(Outgoing outgoing) {
  // The client may be destroyed during the wait, so after it members may be touched only once this
  // pointer has been checked.
  QPointer<ApiClient> self(this);
  // Two requests start at epoch 4; the first 401 raises the signal and moves the epoch to 5, so
  // the second sees 4 against 5 and stays silent.
  const quint64 epochAtStart = sessionEpoch_;

  QNetworkRequest request(outgoing.url);
  // Qt compares scheme, host and port and refuses any other redirect before
  // connecting, so neither the token nor the body reaches another origin.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  const std::optional<QString> token = SharedPrefs::getAccessToken();
  if (token && !token->isEmpty()) request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
  if (!outgoing.contentType.isEmpty()) request.setRawHeader("Content-Type", outgoing.contentType);
  // Collected after the headers above are set, so the report lists them; failureReport() hides the
  // token.
  QList<QPair<QByteArray, QByteArray>> sentHeaders;
  for (const QByteArray& name : request.rawHeaderList()) sentHeaders.append({name, request.rawHeader(name)});

  QNetworkReply* reply = outgoing.method == "GET"
                             ? network_->get(request)
                             : network_->sendCustomRequest(request, outgoing.method, outgoing.body);
  // The reply can be deleted during the wait, for instance along with its network manager, which
  // owns it by default.
  QPointer<QNetworkReply> replyGuard(reply);

  // The connect limit until the request begins to go out. While the body goes
  // out there is no time limit, only a guard against no byte leaving at all for
  // the reply deadline (the kernel reports sent bytes in coarse steps, so a
  // short guard would cut slow uploads). Once the body is out: the receive limit
  // for every quiet stretch, the reply deadline and the size cap.
  enum class Stop { None, TimedOut, TooLarge };
  Stop stopped = Stop::None;
  QTimer quiet;
  quiet.setSingleShot(true);
  QTimer deadline;
  deadline.setSingleShot(true);
  const int receiveMs = receiveTimeoutMs_;
  const int deadlineMs = replyDeadlineMs_;
  const qint64 maxBytes = maxReplyBytes_;
  const bool hasBody = !outgoing.body.isEmpty();
  // Aborting finishes the reply at once; nothing here is touched after it.
  auto stop = [&stopped, reply](Stop why) {
    // The first reason wins, and it is stored before abort() because finishing the reply may
    // resume the code that reads it.
    if (stopped == Stop::None) stopped = why;
    reply->abort();
  };
  auto sending = [&quiet, deadlineMs] { quiet.start(deadlineMs); };
  auto receiving = [&quiet, &deadline, receiveMs, deadlineMs] {
    quiet.start(receiveMs);
    // The quiet timer restarts with every sign of life, but the deadline starts only once. With
    // the defaults, a server sending one byte every 20 seconds never trips the 29-second quiet
    // limit, yet is cut off after 180 seconds.
    if (!deadline.isActive()) deadline.start(deadlineMs);
  };
  QObject::connect(&quiet, &QTimer::timeout, reply, [&stop] { stop(Stop::TimedOut); });
  QObject::connect(&deadline, &QTimer::timeout, reply, [&stop] { stop(Stop::TimedOut); });
  // A small body may be reported wholly sent before requestSent comes.
  bool bodySent = false;
  QObject::connect(reply, &QNetworkReply::requestSent, &quiet, [&sending, &receiving, &bodySent, hasBody] {
    // If the body was already reported sent, going back to sending() would replace the receive
    // limit with the longer upload guard.
    if (hasBody && !bodySent) {
      sending();
    } else {
      receiving();
    }
  });
  QObject::connect(reply, &QNetworkReply::uploadProgress, &quiet,
                   [&sending, &receiving, &bodySent](qint64 sent, qint64 total) {
                     if (sent == total) {
                       bodySent = true;
                       receiving();
                     } else {
                       sending();
                     }
                   });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &quiet, [&receiving, &stop, reply, maxBytes] {
    receiving();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // An announced oversize is refused before the body is read; without a Content-Length the check
    // in readyRead does the work.
    if (length.isValid() && length.toLongLong() > maxBytes) stop(Stop::TooLarge);
  });
  QObject::connect(reply, &QNetworkReply::readyRead, &quiet, [&receiving, &stop, reply, maxBytes] {
    receiving();
    // Nothing is read until the reply finishes, so bytesAvailable() is the whole body so far. A
    // body of exactly maxBytes passes.
    if (reply->bytesAvailable() > maxBytes) stop(Stop::TooLarge);
  });
  quiet.start(connectTimeoutMs_);

  // A reply that has already finished needs no wait.
  if (!reply->isFinished()) co_await qCoro(reply).waitForFinished();
  quiet.stop();
  deadline.stop();
  if (!replyGuard) throw ServerException(fallbackMessage());
  // Deletion happens once control returns to the event loop, so the reply stays usable below only
  // as long as no further co_await is added.
  reply->deleteLater();

  std::optional<int> status;
  const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // A stopped reply may already carry a 200 with half a body; leaving the status empty sends it
  // down the failure path with the fallback message.
  if (statusAttribute.isValid() && stopped == Stop::None) status = statusAttribute.toInt();
  const QNetworkReply::NetworkError networkError = reply->error();

  QJsonValue data;
  try {
    if (stopped == Stop::None && reply->isOpen()) data = decodeBody(reply->readAll());
  } catch (const std::exception&) {
    throw ServerException(fallbackMessage());
  }

  // The network error is checked too, since a connection can break after a 200 has arrived.
  if (status && *status >= 200 && *status <= 299 && networkError == QNetworkReply::NoError) {
    if (*status == 200 || *status == 201 || *status == 202) {
      ApiResponse response;
      response.statusCode = *status;
      response.headers = reply->rawHeaderPairs();
      response.data = data;
      co_return response;
    }
    // Other 2xx answers, such as 204, end here, before the report and the session signal.
    throw ServerException(messageOf(data));
  }

  // A failed request: report it, raise the session signal, and throw.
  const std::optional<QJsonValue> replyBody = status ? std::optional<QJsonValue>(data) : std::nullopt;
  SentryService::captureMessage(
      failureReport(outgoing.method, outgoing.url, sentHeaders, outgoing.bodyText, status, replyBody));
  if (self && status && (*status == 401 || *status == 403) && !outgoing.options.skipSessionExpired() &&
      epochAtStart == sessionEpoch_) {
    // Raised before the signal is queued, so other requests of the old epoch are already silenced.
    // Queuing lets this coroutine finish before any slot runs.
    ++sessionEpoch_;
    QMetaObject::invokeMethod(this, &ApiClient::sessionExpired, Qt::QueuedConnection);
  }
  // A redirect that was not followed carries nothing for the user.
  const bool redirectRefused = networkError == QNetworkReply::InsecureRedirectError ||
                               networkError == QNetworkReply::TooManyRedirectsError ||
                               (status && *status >= 300 && *status <= 399);
  // Without a status, as after a timeout, an oversized reply or a failed connection, there is no
  // server text to show, so the fallback is used.
  throw ServerException(status && !redirectRefused ? messageOf(data) : fallbackMessage());
}
