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

#include "core/config/environment.h"
#include "core/errors/exceptions.h"
#include "core/services/sentry_service.h"
#include "core/storage/shared_prefs.h"
#include "core/utils/json_readers.h"

namespace {

const QString kRedacted = QStringLiteral("<redacted>");
const QString kSkipSessionExpired = QStringLiteral("skipSessionExpired");

bool isSecretHeader(const QByteArray& name) {
  const QByteArray lower = name.toLower();
  return lower == "authorization" || lower == "cookie" || lower == "set-cookie" || lower == "x-api-key";
}

bool isSecretMember(const QString& key) {
  static const QStringList secrets = {QStringLiteral("password"), QStringLiteral("token"),
                                      QStringLiteral("access_token"), QStringLiteral("accesstoken"),
                                      QStringLiteral("verification_token")};
  return secrets.contains(key.toLower());
}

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
  bytes.replace('"', "%22").replace('\r', "").replace('\n', "");
  return '"' + bytes + '"';
}

}  // namespace

bool RequestOptions::skipSessionExpired() const {
  const QVariant value = extra.value(kSkipSessionExpired);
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

void ApiClient::setTimeouts(int connectMs, int receiveMs) {
  connectTimeoutMs_ = connectMs;
  receiveTimeoutMs_ = receiveMs;
}

QString ApiClient::fallbackMessage() {
  return QStringLiteral("Không kết nối được máy chủ. Vui lòng thử lại.");
}

QString ApiClient::messageOf(const QJsonValue& body) {
  if (body.isObject()) {
    const QJsonValue message = body.toObject().value(QStringLiteral("message"));
    if (message.isString() && !message.toString().trimmed().isEmpty()) return message.toString();
  }
  return fallbackMessage();
}

QString ApiClient::redactedBodyText(const QJsonValue& body) { return textOf(redact(body)); }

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
    url.setQuery(urlQuery.query(QUrl::FullyEncoded), QUrl::StrictMode);
  }
  return url;
}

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
    outgoing.body = outgoing.body.mid(1, outgoing.body.size() - 2);
  }
  if (!outgoing.body.isEmpty()) outgoing.contentType = "application/json";
  outgoing.bodyText = redactedBodyText(body);
  co_return co_await send(std::move(outgoing));
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, MultipartBody body, RequestOptions options) {
  Outgoing outgoing;
  outgoing.method = "POST";
  outgoing.url = urlFor(path, {});
  outgoing.options = std::move(options);
  const QByteArray boundary = "----kimo-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
  QByteArray bytes;
  QJsonObject summary;
  for (const auto& [name, value] : body.fields) {
    bytes += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + dispositionValue(name) +
             "\r\n\r\n" + value.toUtf8() + "\r\n";
    summary.insert(name, value);
  }
  for (const MultipartFile& file : body.files) {
    const QByteArray type =
        file.contentType.isEmpty() ? QByteArray("application/octet-stream") : file.contentType.toUtf8();
    bytes += "--" + boundary +
             "\r\nContent-Disposition: form-data; name=" + dispositionValue(file.fieldName) +
             "; filename=" + dispositionValue(file.fileName) + "\r\nContent-Type: " + type + "\r\n\r\n" +
             file.bytes + "\r\n";
    summary.insert(file.fieldName, file.fileName + QStringLiteral(" (") + QString::fromUtf8(type) +
                                       QStringLiteral(", ") + QString::number(file.bytes.size()) +
                                       QStringLiteral(" bytes)"));
  }
  bytes += "--" + boundary + "--\r\n";
  outgoing.body = bytes;
  outgoing.contentType = "multipart/form-data; boundary=" + boundary;
  outgoing.bodyText = redactedBodyText(summary);
  co_return co_await send(std::move(outgoing));
}

QCoro::Task<ApiResponse> ApiClient::send(Outgoing outgoing) {
  QPointer<ApiClient> self(this);
  const quint64 epochAtStart = sessionEpoch_;

  QNetworkRequest request(outgoing.url);
  const std::optional<QString> token = SharedPrefs::getAccessToken();
  if (token && !token->isEmpty()) request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
  if (!outgoing.contentType.isEmpty()) request.setRawHeader("Content-Type", outgoing.contentType);
  QList<QPair<QByteArray, QByteArray>> sentHeaders;
  for (const QByteArray& name : request.rawHeaderList()) sentHeaders.append({name, request.rawHeader(name)});

  QNetworkReply* reply = outgoing.method == "GET"
                             ? network_->get(request)
                             : network_->sendCustomRequest(request, outgoing.method, outgoing.body);
  QPointer<QNetworkReply> replyGuard(reply);

  // Connect limit until the request is out, then the receive limit for every
  // quiet stretch while the reply comes in.
  bool timedOut = false;
  QTimer limit;
  limit.setSingleShot(true);
  const int receiveMs = receiveTimeoutMs_;
  QObject::connect(&limit, &QTimer::timeout, reply, [&timedOut, reply] {
    timedOut = true;
    reply->abort();
  });
  auto restartReceive = [&limit, receiveMs] { limit.start(receiveMs); };
  QObject::connect(reply, &QNetworkReply::requestSent, &limit, restartReceive);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &limit, restartReceive);
  QObject::connect(reply, &QNetworkReply::readyRead, &limit, restartReceive);
  limit.start(connectTimeoutMs_);

  if (!reply->isFinished()) co_await qCoro(reply).waitForFinished();
  limit.stop();
  if (!replyGuard) throw ServerException(fallbackMessage());
  reply->deleteLater();

  std::optional<int> status;
  const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (statusAttribute.isValid() && !timedOut) status = statusAttribute.toInt();
  const QNetworkReply::NetworkError networkError = reply->error();

  QJsonValue data;
  try {
    if (reply->isOpen()) data = decodeBody(reply->readAll());
  } catch (const std::exception&) {
    throw ServerException(fallbackMessage());
  }

  if (status && *status >= 200 && *status <= 299 && networkError == QNetworkReply::NoError) {
    if (*status == 200 || *status == 201 || *status == 202) {
      ApiResponse response;
      response.statusCode = *status;
      response.headers = reply->rawHeaderPairs();
      response.data = data;
      co_return response;
    }
    throw ServerException(messageOf(data));
  }

  // A failed request: report it, raise the session signal, and throw.
  const std::optional<QJsonValue> replyBody = status ? std::optional<QJsonValue>(data) : std::nullopt;
  SentryService::captureMessage(
      failureReport(outgoing.method, outgoing.url, sentHeaders, outgoing.bodyText, status, replyBody));
  if (self && status && (*status == 401 || *status == 403) && !outgoing.options.skipSessionExpired() &&
      epochAtStart == sessionEpoch_) {
    ++sessionEpoch_;
    QMetaObject::invokeMethod(this, &ApiClient::sessionExpired, Qt::QueuedConnection);
  }
  throw ServerException(status ? messageOf(data) : fallbackMessage());
}
