#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

#include "core/platform/pusher_channels_socket.h"

class QWebSocket;
class QWebSocketServer;

// One WebSocket connection the fake accepted.
struct FakePusherConnection {
  QUrl url;  // the request URL (path and query)
  QString path;
  QList<QPair<QString, QString>> query;  // decoded, in order
  QString socketId;
  bool open = true;
  QStringList channels;  // subscribed now, in subscription order
  int pingsReceived = 0;
  int pongsReceived = 0;
  QList<QJsonObject> frames;  // every frame the client sent

  std::optional<QString> queryValue(const QString& name) const;
};

// A pusher:subscribe or pusher:unsubscribe as received.
struct FakePusherChannelOp {
  int connection = 0;
  QString op;  // "subscribe" or "unsubscribe"
  QString channel;

  bool operator==(const FakePusherChannelOp&) const = default;
};

// Pusher Channels (protocol 7) in process on ws://127.0.0.1 and a free port:
// the handshake, public channels, pings both ways and events published by the
// test. Records what clients send and lets a test close, drop or refuse them.
class FakePusherServer : public QObject {
  Q_OBJECT

 public:
  explicit FakePusherServer(QObject* parent = nullptr);
  ~FakePusherServer() override;

  // Moves to the given port on 127.0.0.1 (0: any free one).
  bool listenOn(quint16 port);
  // New connections are refused until listenOn() again; open ones stay.
  void stopListening();
  QUrl url() const;
  quint16 port() const;
  // Client options that point here (scheme ws).
  PusherSocketOptions clientOptions(const QString& key = QStringLiteral("0123456789abcdef0123")) const;

  // Only this key is accepted; others get pusher:error 4001 and close 4001. Empty: any key.
  void setAppKey(const QString& key) { appKey_ = key; }
  // Sent in pusher:connection_established (seconds).
  void setActivityTimeout(qint64 seconds) { activityTimeout_ = seconds; }
  // With false, pusher:ping goes unanswered.
  void setAnswerPings(bool answer) { answerPings_ = answer; }
  // Withholds pusher:connection_established from new connections.
  void setHandshake(bool send) { handshake_ = send; }
  // pusher:subscribe to the channel is answered with pusher:error.
  void refuseSubscription(const QString& channel) { refused_.insert(channel); }

  // The event to every open connection subscribed to the channel, data written as
  // JSON text (a text value is written as it is). Gives the number of connections reached.
  int publish(const QString& channel, const QString& event, const QJsonValue& data);
  void sendFrame(int connection, const QJsonObject& frame);
  void sendText(int connection, const QString& text);
  void sendPing(int connection);
  void closeConnection(int connection, int code, const QString& reason = {});
  // Cuts the connection without a close frame.
  void dropConnection(int connection);

  QList<FakePusherConnection> connections() const { return connections_; }
  const FakePusherConnection& connection(int index) const { return connections_.at(index); }
  int connectionCount() const { return static_cast<int>(connections_.size()); }
  int openConnectionCount() const;
  // The newest connection's index, -1 before any.
  int lastConnection() const { return connectionCount() - 1; }
  QList<FakePusherChannelOp> channelOps() const { return ops_; }
  void clearChannelOps() { ops_.clear(); }

 Q_SIGNALS:
  void clientConnected(int connection);
  void clientDisconnected(int connection);
  void frameReceived(int connection, const QJsonObject& frame);
  void subscribed(int connection, const QString& channel);

 private:
  void onNewConnection();
  void onFrame(int index, const QString& text);
  void send(int index, const QJsonObject& frame);

  std::unique_ptr<QWebSocketServer> server_;
  QList<FakePusherConnection> connections_;
  QList<QPointer<QWebSocket>> sockets_;
  QList<FakePusherChannelOp> ops_;
  QString appKey_;
  qint64 activityTimeout_ = 120;
  bool answerPings_ = true;
  bool handshake_ = true;
  QSet<QString> refused_;
};
