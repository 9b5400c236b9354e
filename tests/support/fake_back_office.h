#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

// One scripted answer.
struct FakeReply {
  int status = 200;
  QJsonValue json;                // written as a JSON document (object or array)
  std::optional<QByteArray> raw;  // written as it is, in place of json
  QByteArray contentType;         // default: application/json for json, text/plain for raw
  QList<QPair<QByteArray, QByteArray>> headers;
  int delayMs = 0;  // answer after this long

  // {"data": data} with status 200.
  static FakeReply ok(const QJsonValue& data = QJsonValue());
  static FakeReply withJson(int status, const QJsonValue& body);
  // {"message": message} with the status.
  static FakeReply error(int status, const QString& message);
  static FakeReply withRaw(int status, const QByteArray& body, const QByteArray& contentType = "text/plain");
  static FakeReply empty(int status);
  FakeReply after(int ms) const;
};

// One part of a multipart/form-data body as received.
struct ReceivedPart {
  QString name;
  QString fileName;     // empty for a text field
  QString contentType;  // empty when the part gave none
  QByteArray data;

  bool isFile() const { return !fileName.isEmpty(); }
  QString text() const { return QString::fromUtf8(data); }
};

// One request as the fake received it.
struct RecordedRequest {
  QString method;  // upper case
  QString path;
  QList<QPair<QString, QString>> query;  // decoded names and values, in order
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  QJsonValue json;            // the body read as JSON, null when it is not JSON
  QList<ReceivedPart> parts;  // the body's parts when it is multipart/form-data

  bool hasHeader(const QByteArray& name) const;
  QByteArray header(const QByteArray& name) const;  // case-insensitive; empty when absent
  std::optional<QString> queryValue(const QString& name) const;
  const ReceivedPart* part(const QString& name) const;
};

// The back office's REST interface, in process on 127.0.0.1 and a free port.
// Tests script answers per method and path and read back every request.
// A path ending in "*" matches every path that begins with what stands before it.
// Unscripted requests get the default answer: 404 {"message": "No route: GET /path"}.
class FakeBackOffice : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<FakeReply(const RecordedRequest&)>;

  explicit FakeBackOffice(QObject* parent = nullptr);
  ~FakeBackOffice() override;

  QUrl baseUrl() const;
  quint16 port() const;
  // Moves to the given port on 127.0.0.1 (the demo back office uses a fixed one).
  bool listenOn(quint16 port);

  // The same answer every time (replaces an earlier script for the route).
  void on(const QString& method, const QString& path, FakeReply reply);
  // Answers in turn; the last one repeats.
  void onSequence(const QString& method, const QString& path, QList<FakeReply> replies);
  // An answer computed from the request.
  void onRequest(const QString& method, const QString& path, Handler handler);
  void setDefaultReply(FakeReply reply);
  // Forgets every script (not the recorded requests).
  void clearRoutes();

  // Answers to matching requests wait until release(); the requests are recorded at once.
  void hold(const QString& method, const QString& path);
  // Sends the held answers of matching requests in the order they came and stops holding them.
  void release(const QString& method, const QString& path);
  // Requests held and not yet answered.
  qsizetype heldCount(const QString& method, const QString& path) const;

  QList<RecordedRequest> requests() const { return requests_; }
  QList<RecordedRequest> requests(const QString& method, const QString& path) const;
  std::optional<RecordedRequest> lastRequest(const QString& method, const QString& path) const;
  qsizetype count(const QString& method, const QString& path) const;
  void clearRequests() { requests_.clear(); }

  // A port on 127.0.0.1 where nothing listens (for refused connections).
  static quint16 unusedPort();

  Q_SIGNAL void requestReceived(const RecordedRequest& request);

 private:
  struct Route;
  class Listener;
  void handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);
  Route* findRoute(const QString& method, const QString& path);

  std::unique_ptr<QHttpServer> server_;
  Listener* listener_ = nullptr;
  struct Held {
    QString method;
    QString path;
    std::function<void()> answer;
  };
  QList<std::shared_ptr<Route>> routes_;
  std::optional<FakeReply> defaultReply_;
  QList<QPair<QString, QString>> holding_;  // method and path pattern
  QList<Held> held_;
  QList<RecordedRequest> requests_;
};
