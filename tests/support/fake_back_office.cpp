/*
 * Runs an HTTP server with no routes of its own, so requests fall to handle(), which records them,
 * picks a scripted answer and sends it at once, after a delay or on release(). Scripts live in
 * routes_, the patterns to hold in holding_ and the waiting answers in held_; holding is decided
 * apart from the script, so it works for unscripted paths too. Listener notes which socket was
 * read last, and handle() relies on running during that read to tie the answer to its connection.
 */
#include "support/fake_back_office.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <stdexcept>

namespace {

QString methodName(QHttpServerRequest::Method method) {
  switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    default: return QStringLiteral("OTHER");
  }
}

bool pathMatches(const QString& pattern, const QString& path) {
  if (pattern.endsWith(QLatin1Char('*'))) return path.startsWith(pattern.chopped(1));
  return pattern == path;
}

// The value of a header parameter such as name="x".
QString parameter(const QByteArray& header, const QByteArray& name) {
  // The name must stand at the start or after a semicolon, so asking for name does not find the
  // end of filename. Group 1 holds a quoted value, group 2 a bare one.
  const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*") +
                                       QRegularExpression::escape(QString::fromLatin1(name)) +
                                       QStringLiteral("=(?:\"([^\"]*)\"|([^;\\s]*))"),
                                   QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(header));
  if (!match.hasMatch()) return {};
  return match.captured(1).isNull() ? match.captured(2) : match.captured(1);
}

// Cuts the body at its delimiters. The line break before a delimiter belongs to the delimiter and
// not to the data, so file bytes come out unchanged. A part with no delimiter after it is dropped,
// as is one without a blank line after its headers.
QList<ReceivedPart> parseMultipart(const QByteArray& body, const QByteArray& boundary) {
  QList<ReceivedPart> parts;
  const QByteArray delimiter = "--" + boundary;
  qsizetype position = body.indexOf(delimiter);
  while (position >= 0) {
    position += delimiter.size();
    if (body.mid(position, 2) == "--") break;
    if (body.mid(position, 2) == "\r\n") position += 2;
    const qsizetype next = body.indexOf("\r\n" + delimiter, position);
    if (next < 0) break;
    const QByteArray chunk = body.mid(position, next - position);
    const qsizetype split = chunk.indexOf("\r\n\r\n");
    if (split >= 0) {
      ReceivedPart part;
      for (const QByteArray& line : chunk.left(split).split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype colon = trimmed.indexOf(':');
        if (colon < 0) continue;
        const QByteArray name = trimmed.left(colon).trimmed().toLower();
        const QByteArray value = trimmed.mid(colon + 1).trimmed();
        if (name == "content-disposition") {
          part.name = parameter(value, "name");
          part.fileName = parameter(value, "filename");
        } else if (name == "content-type") {
          part.contentType = QString::fromUtf8(value);
        }
      }
      part.data = chunk.mid(split + 4);
      parts.append(part);
    }
    // Steps over the line break only, so position is again at the start of a delimiter plus
    // nothing else, as the loop expects.
    position = next + 2;
  }
  return parts;
}

}  // namespace

FakeReply FakeReply::ok(const QJsonValue& data) {
  return withJson(200, QJsonObject{{QStringLiteral("data"), data}});
}

// A body that is neither an object nor an array, such as a number, is sent by handle() as an empty
// body.
FakeReply FakeReply::withJson(int status, const QJsonValue& body) {
  FakeReply reply;
  reply.status = status;
  reply.json = body;
  return reply;
}

FakeReply FakeReply::error(int status, const QString& message) {
  return withJson(status, QJsonObject{{QStringLiteral("message"), message}});
}

// Sets raw even for empty bytes, and a raw that is set takes precedence over json in handle().
FakeReply FakeReply::withRaw(int status, const QByteArray& body, const QByteArray& contentType) {
  FakeReply reply;
  reply.status = status;
  reply.raw = body;
  reply.contentType = contentType;
  return reply;
}

// With neither body nor type, the answer goes out without a Content-Type header.
FakeReply FakeReply::empty(int status) { return withRaw(status, QByteArray(), QByteArray()); }

FakeReply FakeReply::after(int ms) const {
  FakeReply copy = *this;
  copy.delayMs = ms;
  return copy;
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

QByteArray RecordedRequest::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

std::optional<QString> RecordedRequest::queryValue(const QString& name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// The pointer leads into parts, so it lasts only while this request exists and its list is
// unchanged.
const ReceivedPart* RecordedRequest::part(const QString& name) const {
  for (const ReceivedPart& item : parts) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

struct FakeBackOffice::Route {
  QString method;
  QString path;
  QList<FakeReply> replies;  // in turn, the last repeats
  Handler handler;
  qsizetype served = 0;
};

// Accepts the connections itself so that each request is known with its socket:
// a delayed answer is dropped when the client has gone away meanwhile.
class FakeBackOffice::Listener : public QTcpServer {
 public:
  using QTcpServer::QTcpServer;
  QPointer<QTcpSocket> current;

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
      delete socket;
      return;
    }
    // Connected before the HTTP server's own reader, so it runs first.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { current = socket; });
    // Overriding incomingConnection() replaces the default queueing, so without this call the HTTP
    // server would not get the socket.
    addPendingConnection(socket);
  }
};

FakeBackOffice::FakeBackOffice(QObject* parent) : QObject(parent), server_(std::make_unique<QHttpServer>()) {
  listener_ = new Listener(server_.get());
  if (!listener_->listen(QHostAddress::LocalHost, 0)) {
    throw std::runtime_error("FakeBackOffice: cannot listen on 127.0.0.1");
  }
  server_->bind(listener_);
  server_->setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    handle(request, std::move(responder));
  });
}

FakeBackOffice::~FakeBackOffice() = default;

QUrl FakeBackOffice::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }

quint16 FakeBackOffice::port() const { return listener_->serverPort(); }

bool FakeBackOffice::listenOn(quint16 port) {
  // The same listener is used again, so its binding to the HTTP server holds. When the new port is
  // taken the result is false and the fake listens nowhere, the old port having been given up
  // already.
  listener_->close();
  return listener_->listen(QHostAddress::LocalHost, port);
}

FakeBackOffice::Route* FakeBackOffice::findRoute(const QString& method, const QString& path) {
  // Exact paths win over patterns; later scripts over earlier ones.
  Route* pattern = nullptr;
  for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
    Route* route = it->get();
    if (route->method != method) continue;
    if (route->path == path) return route;
    if (!pattern && pathMatches(route->path, path)) pattern = route;
  }
  return pattern;
}

void FakeBackOffice::on(const QString& method, const QString& path, FakeReply reply) {
  onSequence(method, path, {std::move(reply)});
}

void FakeBackOffice::onSequence(const QString& method, const QString& path, QList<FakeReply> replies) {
  const QString upper = method.toUpper();
  // Removing and appending makes this the newest route, which matters among overlapping patterns,
  // and starts its count of served requests at zero again.
  routes_.removeIf(
      [&](const std::shared_ptr<Route>& route) { return route->method == upper && route->path == path; });
  auto route = std::make_shared<Route>();
  route->method = upper;
  route->path = path;
  route->replies = std::move(replies);
  routes_.append(route);
}

void FakeBackOffice::onRequest(const QString& method, const QString& path, Handler handler) {
  onSequence(method, path, {});
  // onSequence() has just appended the route, so it is the last one.
  routes_.last()->handler = std::move(handler);
}

void FakeBackOffice::setDefaultReply(FakeReply reply) { defaultReply_ = std::move(reply); }

void FakeBackOffice::clearRoutes() { routes_.clear(); }

void FakeBackOffice::hold(const QString& method, const QString& path) {
  holding_.append({method.toUpper(), path});
}

void FakeBackOffice::release(const QString& method, const QString& path) {
  const QString upper = method.toUpper();
  holding_.removeAll(QPair<QString, QString>{upper, path});
  QList<Held> due;
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->method == upper && pathMatches(path, it->path)) {
      due.append(std::move(*it));
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
  // Sent once held_ is settled, so an answer that leads to another hold or release does not
  // disturb the loop above.
  for (const Held& entry : due) entry.answer();
}

qsizetype FakeBackOffice::heldCount(const QString& method, const QString& path) const {
  const QString upper = method.toUpper();
  return std::count_if(held_.cbegin(), held_.cend(), [&](const Held& entry) {
    return entry.method == upper && pathMatches(path, entry.path);
  });
}

QList<RecordedRequest> FakeBackOffice::requests(const QString& method, const QString& path) const {
  QList<RecordedRequest> matching;
  for (const RecordedRequest& request : requests_) {
    if (request.method == method.toUpper() && pathMatches(path, request.path)) matching.append(request);
  }
  return matching;
}

std::optional<RecordedRequest> FakeBackOffice::lastRequest(const QString& method, const QString& path) const {
  const QList<RecordedRequest> matching = requests(method, path);
  if (matching.isEmpty()) return std::nullopt;
  return matching.last();
}

qsizetype FakeBackOffice::count(const QString& method, const QString& path) const {
  return requests(method, path).size();
}

// Binds to a port the system chooses and gives it up again; the number is not reserved afterwards.
quint16 FakeBackOffice::unusedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

void FakeBackOffice::handle(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
  RecordedRequest recorded;
  recorded.method = methodName(request.method());
  recorded.path = request.url().path();
  for (const auto& [name, value] : request.query().queryItems(QUrl::FullyDecoded)) {
    recorded.query.append({name, value});
  }
  recorded.headers = request.headers();
  recorded.body = request.body();
  const QByteArray contentType = recorded.header("Content-Type");
  if (contentType.toLower().startsWith("multipart/form-data")) {
    recorded.parts = parseMultipart(recorded.body, parameter(contentType, "boundary").toUtf8());
  } else if (!recorded.body.isEmpty()) {
    // Invalid JSON gives a document that is neither object nor array, and json then stays null.
    const QJsonDocument document = QJsonDocument::fromJson(recorded.body);
    if (document.isObject()) recorded.json = document.object();
    if (document.isArray()) recorded.json = document.array();
  }
  // Recorded and announced before the route is looked up, so a directly connected slot can still
  // script the answer to this very request.
  requests_.append(recorded);
  Q_EMIT requestReceived(recorded);

  // Starts as status 200 with no body, which is what a route with an empty list of replies
  // answers.
  FakeReply reply;
  if (Route* route = findRoute(recorded.method, recorded.path)) {
    if (route->handler) {
      reply = route->handler(recorded);
    } else if (!route->replies.isEmpty()) {
      // With two replies, served at 0, 1 and 2 picks index 0, 1 and 1.
      reply = route->replies.at(std::min(route->served, route->replies.size() - 1));
    }
    ++route->served;
  } else if (defaultReply_) {
    reply = *defaultReply_;
  } else {
    reply = FakeReply::error(
        404, QStringLiteral("No route: ") + recorded.method + QLatin1Char(' ') + recorded.path);
  }

  QByteArray body;
  QByteArray type = reply.contentType;
  if (reply.raw) {
    body = *reply.raw;
  } else if (reply.json.isObject()) {
    body = QJsonDocument(reply.json.toObject()).toJson(QJsonDocument::Compact);
  } else if (reply.json.isArray()) {
    body = QJsonDocument(reply.json.toArray()).toJson(QJsonDocument::Compact);
  }
  if (type.isEmpty() && !body.isEmpty()) type = reply.raw ? "text/plain" : "application/json";

  // The responder can be moved but not copied, while std::function needs a copyable callable;
  // sharing it lets the answer wait in held_ or in a timer.
  auto keep = std::make_shared<QHttpServerResponder>(std::move(responder));
  // Taken now, because current changes as soon as another connection is read.
  QPointer<QTcpSocket> socket = listener_->current;
  auto answer = [keep, socket, reply, body, type] {
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
    keep->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    if (!type.isEmpty()) keep->writeHeader("Content-Type", type);
    for (const auto& [name, value] : reply.headers) keep->writeHeader(name, value);
    keep->writeHeader("Content-Length", QByteArray::number(body.size()));
    keep->writeBody(body);
  };
  const bool holding = std::any_of(holding_.cbegin(), holding_.cend(), [&](const auto& held) {
    return held.first == recorded.method && pathMatches(held.second, recorded.path);
  });
  // Holding goes before the delay: a held answer is sent at release() without waiting for delayMs.
  if (holding) {
    held_.append({recorded.method, recorded.path, answer});
  } else if (reply.delayMs > 0) {
    // With this object as context, the timer does not fire once the fake is destroyed.
    QTimer::singleShot(reply.delayMs, this, answer);
  } else {
    answer();
  }
}
