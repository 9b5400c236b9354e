#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;

// Per-request options seen by the client's hooks.
struct RequestOptions {
  // The only key the station uses is "skipSessionExpired" (true: a 401 or 403
  // answer does not raise sessionExpired()).
  QVariantMap extra;

  bool skipSessionExpired() const;
};

// One file of a multipart form.
struct MultipartFile {
  QString fieldName;
  QString fileName;
  QString contentType;
  QByteArray bytes;
};

// A multipart/form-data body: text fields, then files.
struct MultipartBody {
  QList<QPair<QString, QString>> fields;
  QList<MultipartFile> files;
};

// A reply of status 200, 201 or 202.
struct ApiResponse {
  int statusCode = 0;
  // Header names as the server wrote them.
  QList<QPair<QByteArray, QByteArray>> headers;
  // The decoded body: the JSON document when the body is JSON, the text
  // otherwise, null when empty.
  QJsonValue data;

  // Case-insensitive look-up; empty when absent.
  QByteArray header(const QByteArray& name) const;
};

// The one gateway to the back-office REST API. Adds the bearer token read anew
// for each request, accepts only 200, 201 and 202, throws ServerException with
// a user-facing message otherwise, and reports every failed request. Redirects
// are followed only within the request's origin (scheme, host and port).
class ApiClient : public QObject {
  Q_OBJECT

 public:
  using Query = QList<QPair<QString, QString>>;

  static constexpr int kDefaultConnectTimeoutMs = 30000;
  static constexpr int kDefaultReceiveTimeoutMs = 29000;
  static constexpr int kDefaultReplyDeadlineMs = 3 * 60 * 1000;
  static constexpr qint64 kDefaultMaxReplyBytes = 32 * 1024 * 1024;

  // network is not owned. baseUrl: origin (and optional path prefix) that every
  // request path, which begins with "/", is joined to.
  explicit ApiClient(QNetworkAccessManager* network, QString baseUrl, QObject* parent = nullptr);
  ApiClient(QNetworkAccessManager* network, QObject* parent = nullptr);

  QCoro::Task<ApiResponse> get(QString path, Query query = {}, RequestOptions options = {});
  QCoro::Task<ApiResponse> post(QString path, QJsonValue body = {}, RequestOptions options = {});
  QCoro::Task<ApiResponse> post(QString path, MultipartBody body, RequestOptions options = {});

  // Fresh options whose extra map is {"skipSessionExpired": true}.
  static RequestOptions probeOptions();

  QString baseUrl() const { return baseUrl_; }
  // Time until the connection is up and the request begins to go out, and the
  // longest quiet time while the reply comes in once the request is completely
  // sent. A body going out has no time limit. Tests make them small.
  void setTimeouts(int connectMs, int receiveMs);
  int connectTimeoutMs() const { return connectTimeoutMs_; }
  int receiveTimeoutMs() const { return receiveTimeoutMs_; }
  // Longest time for the whole reply, counted from the moment the request is
  // completely sent (also the longest stretch in which no byte of a body goes
  // out), and the largest reply body kept. Tests make them small.
  void setReplyLimits(int deadlineMs, qint64 maxBytes);
  int replyDeadlineMs() const { return replyDeadlineMs_; }
  qint64 maxReplyBytes() const { return maxReplyBytes_; }

  // Text shown when the server gave no usable message.
  static QString fallbackMessage();
  // The reply body's "message" when it is a text that is not blank, else the fallback.
  static QString messageOf(const QJsonValue& body);

  // The crash report of a failed request, six lines. Secret headers and body
  // members read "<redacted>"; status and reply body read "null" when absent.
  // A body member is secret when its name, in any case, contains "token",
  // "secret", "password", "api_key" or "apikey" ("-" counting as "_").
  static QString failureReport(const QByteArray& method, const QUrl& url,
                               const QList<QPair<QByteArray, QByteArray>>& headers,
                               const std::optional<QString>& bodyText, std::optional<int> statusCode,
                               const std::optional<QJsonValue>& replyBody);
  // Text form of a JSON body with secret members, at any depth, redacted.
  static QString redactedBodyText(const QJsonValue& body);

  // A 401 or 403 answer to a request that does not skip it. Raised once for the
  // requests that were in flight together: a request started before the last
  // signal does not raise it again. The dialog opened from it guards itself too.
  Q_SIGNAL void sessionExpired();

 private:
  struct Outgoing;
  QCoro::Task<ApiResponse> send(Outgoing outgoing);
  QUrl urlFor(const QString& path, const Query& query) const;

  QNetworkAccessManager* network_;
  QString baseUrl_;
  int connectTimeoutMs_ = kDefaultConnectTimeoutMs;
  int receiveTimeoutMs_ = kDefaultReceiveTimeoutMs;
  int replyDeadlineMs_ = kDefaultReplyDeadlineMs;
  qint64 maxReplyBytes_ = kDefaultMaxReplyBytes;
  quint64 sessionEpoch_ = 0;
};
