/*
 * Plays the server side of the Pusher protocol over a local WebSocket. Connections are known by
 * index: connections_ and sockets_ grow together and keep their entries after a disconnect, so an
 * index still leads to the record of a client that has gone. onNewConnection() greets or refuses a
 * client, onFrame() answers what it sends, and publish() reaches the open connections whose
 * subscriptions onFrame() has noted.
 */
#include "support/fake_pusher_server.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

namespace {

QString compact(const QJsonObject& object) {
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Gives the text that publish() puts into a frame as data. A string passes unchanged; other values
// are wrapped in an array, because QJsonDocument is built from an array or object, and the
// brackets are cut off again: 5 becomes [5] and then 5.
QString jsonText(const QJsonValue& value) {
  if (value.isString()) return value.toString();
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// Accepts an object or a string holding one as JSON. Anything else, or text that does not parse,
// gives an empty object.
QJsonObject objectOf(const QJsonValue& value) {
  if (value.isObject()) return value.toObject();
  return QJsonDocument::fromJson(value.toString().toUtf8()).object();
}

}  // namespace

std::optional<QString> FakePusherConnection::queryValue(const QString& name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return std::nullopt;
}

FakePusherServer::FakePusherServer(QObject* parent) : QObject(parent) { listenOn(0); }

FakePusherServer::~FakePusherServer() {
  for (const QPointer<QWebSocket>& socket : std::as_const(sockets_)) {
    if (socket) {
      // Disconnected first, because abort() could otherwise run the disconnected handler and emit
      // signals from an object being destroyed.
      socket->disconnect(this);
      socket->abort();
    }
  }
}

bool FakePusherServer::listenOn(quint16 port) {
  // Replacing the server frees the old port. Clients already accepted stay connected, since
  // onNewConnection() made them children of this object.
  server_ =
      std::make_unique<QWebSocketServer>(QStringLiteral("fake-pusher"), QWebSocketServer::NonSecureMode);
  connect(server_.get(), &QWebSocketServer::newConnection, this, &FakePusherServer::onNewConnection);
  return server_->listen(QHostAddress::LocalHost, port);
}

void FakePusherServer::stopListening() { server_->close(); }

QUrl FakePusherServer::url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port())); }

quint16 FakePusherServer::port() const { return server_->serverPort(); }

PusherSocketOptions FakePusherServer::clientOptions(const QString& key) const {
  PusherSocketOptions options;
  options.key = key;
  options.scheme = QStringLiteral("ws");
  options.host = QStringLiteral("127.0.0.1");
  options.port = port();
  return options;
}

int FakePusherServer::openConnectionCount() const {
  int count = 0;
  for (const FakePusherConnection& connection : connections_) count += connection.open ? 1 : 0;
  return count;
}

void FakePusherServer::onNewConnection() {
  while (QWebSocket* socket = server_->nextPendingConnection()) {
    // The position both lists are about to give this client; the first gets index 0 and socket id
    // 1000.4242.
    const int index = static_cast<int>(connections_.size());
    FakePusherConnection record;
    record.url = socket->requestUrl();
    record.path = record.url.path();
    for (const auto& item : QUrlQuery(record.url).queryItems(QUrl::FullyDecoded)) record.query.append(item);
    record.socketId = QStringLiteral("%1.%2").arg(1000 + index).arg(4242);
    connections_.append(record);
    sockets_.append(socket);
    // Taken over from the server, which would otherwise delete the socket along with itself.
    socket->setParent(this);

    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, index](const QString& text) { onFrame(index, text); });
    connect(socket, &QWebSocket::disconnected, this, [this, index, socket] {
      // The record and its frames stay readable after the client has gone. Deleting the socket is
      // deferred because it is still emitting this signal.
      connections_[index].open = false;
      connections_[index].channels.clear();
      socket->deleteLater();
      Q_EMIT clientDisconnected(index);
    });

    // Fields count from 0 and the leading slash makes the first one empty: "/app/demo" gives
    // "demo".
    const QString key = record.path.section(QLatin1Char('/'), 2);
    // An empty appKey_ accepts any key. A refused client gets the error frame before the close,
    // and clientConnected is emitted for it too.
    if (!appKey_.isEmpty() && key != appKey_) {
      send(index, {{QStringLiteral("event"), QStringLiteral("pusher:error")},
                   {QStringLiteral("data"),
                    QJsonObject{{QStringLiteral("code"), 4001},
                                {QStringLiteral("message"),
                                 QStringLiteral("App key %1 not in this cluster").arg(key)}}}});
      socket->close(static_cast<QWebSocketProtocol::CloseCode>(4001), QStringLiteral("App key not found"));
      Q_EMIT clientConnected(index);
      continue;
    }
    if (handshake_) {
      // Here data goes out as a string holding JSON, not as a nested object.
      const QJsonObject data{{QStringLiteral("socket_id"), record.socketId},
                             {QStringLiteral("activity_timeout"), activityTimeout_}};
      send(index, {{QStringLiteral("event"), QStringLiteral("pusher:connection_established")},
                   {QStringLiteral("data"), compact(data)}});
    }
    Q_EMIT clientConnected(index);
  }
}

void FakePusherServer::onFrame(int index, const QString& text) {
  const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
  FakePusherConnection& connection = connections_[index];
  connection.frames.append(frame);
  const QString event = frame.value(QLatin1String("event")).toString();
  const QString channel =
      objectOf(frame.value(QLatin1String("data"))).value(QLatin1String("channel")).toString();

  if (event == QLatin1String("pusher:ping")) {
    ++connection.pingsReceived;
    if (answerPings_) {
      send(index, {{QStringLiteral("event"), QStringLiteral("pusher:pong")},
                   {QStringLiteral("data"), QJsonObject()}});
    }
  } else if (event == QLatin1String("pusher:pong")) {
    ++connection.pongsReceived;
  } else if (event == QLatin1String("pusher:subscribe")) {
    // Noted before the decision, so refused attempts show up in ops_ too.
    ops_.append({index, QStringLiteral("subscribe"), channel});
    if (refused_.contains(channel)) {
      send(index,
           {{QStringLiteral("event"), QStringLiteral("pusher:error")},
            {QStringLiteral("channel"), channel},
            {QStringLiteral("data"),
             QJsonObject{{QStringLiteral("message"), QStringLiteral("Subscription refused: ") + channel}}}});
    } else {
      // Subscribing again is confirmed again but leaves a single entry.
      if (!connection.channels.contains(channel)) connection.channels.append(channel);
      send(index, {{QStringLiteral("event"), QStringLiteral("pusher_internal:subscription_succeeded")},
                   {QStringLiteral("channel"), channel},
                   {QStringLiteral("data"), QStringLiteral("{}")}});
      Q_EMIT subscribed(index, channel);
    }
  } else if (event == QLatin1String("pusher:unsubscribe")) {
    ops_.append({index, QStringLiteral("unsubscribe"), channel});
    connection.channels.removeAll(channel);
  }
  // Emitted last, so a slot sees the channels and counters this frame has changed.
  Q_EMIT frameReceived(index, frame);
}

void FakePusherServer::send(int index, const QJsonObject& frame) { sendText(index, compact(frame)); }

int FakePusherServer::publish(const QString& channel, const QString& event, const QJsonValue& data) {
  int reached = 0;
  for (int i = 0; i < connections_.size(); ++i) {
    if (!connections_[i].open || !connections_[i].channels.contains(channel)) continue;
    send(i, {{QStringLiteral("event"), event},
             {QStringLiteral("channel"), channel},
             {QStringLiteral("data"), jsonText(data)}});
    ++reached;
  }
  return reached;
}

void FakePusherServer::sendFrame(int connection, const QJsonObject& frame) { send(connection, frame); }

void FakePusherServer::sendText(int connection, const QString& text) {
  // value() gives a null pointer for an index out of range, and the pointer of a deleted socket is
  // null as well, so the text is then dropped silently.
  if (QWebSocket* socket = sockets_.value(connection)) socket->sendTextMessage(text);
}

void FakePusherServer::sendPing(int connection) {
  send(connection,
       {{QStringLiteral("event"), QStringLiteral("pusher:ping")}, {QStringLiteral("data"), QJsonObject()}});
}

void FakePusherServer::closeConnection(int connection, int code, const QString& reason) {
  if (QWebSocket* socket = sockets_.value(connection)) {
    socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
  }
}

void FakePusherServer::dropConnection(int connection) {
  // Breaks the connection without a closing handshake, unlike closeConnection().
  if (QWebSocket* socket = sockets_.value(connection)) socket->abort();
}
