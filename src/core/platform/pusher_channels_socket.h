#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>

class QWebSocket;
class PusherChannelsSocket;

// The connection's life, named like the official clients name theirs.
enum class PusherLifecycleState {
  inactive,               // never asked to connect
  pendingConnection,      // opening the WebSocket, waiting for the handshake
  establishedConnection,  // pusher:connection_established received
  connectionError,        // an attempt failed or the server refused us for good
  gotPusherError,         // a pusher:error frame about the connection
  reconnecting,           // the connection went away; another attempt is planned
  disconnected,           // closed on our side
};

// "PusherLifecycleState.establishedConnection".
QString pusherLifecycleStateName(PusherLifecycleState state);

struct PusherSocketOptions {
  QString key;
  QString cluster = QStringLiteral("ap1");
  QString host;  // empty: ws-<cluster>.pusher.com
  QString scheme = QStringLiteral("wss");
  int port = 443;
  QString clientName = QStringLiteral("kimo-qt");
  QString clientVersion = QStringLiteral("1.0.0");

  // Silence before we ping; the server's activity_timeout wins when it is shorter.
  std::chrono::milliseconds activityTimeout{120000};
  std::chrono::milliseconds pongTimeout{30000};
  // From opening the socket to pusher:connection_established.
  std::chrono::milliseconds handshakeTimeout{15000};
  // Reconnection back-off: the first delay is at least minBackoff, doubling up to maxBackoff.
  std::chrono::milliseconds minBackoff{1000};
  std::chrono::milliseconds maxBackoff{30000};
  // How long re-sent subscriptions may stay unanswered after a reconnection.
  std::chrono::milliseconds subscriptionTimeout{10000};
  // The largest message taken from the server (well above any real event); a
  // larger one closes the connection, which then comes back like after a drop.
  qint64 maxMessageSize = 4 * 1024 * 1024;

  QString effectiveHost() const;
  // <scheme>://<host>:<port>/app/<key>?protocol=7&client=<name>&version=<version>
  QUrl url() const;
};

// One public channel of a socket. The socket keeps one object per name for its
// whole life; subscribe and unsubscribe switch whether we want its events.
class PusherChannel : public QObject {
  Q_OBJECT

 public:
  // `data` is a null text when the frame had no "data" member.
  using Listener = std::function<void(const QString& event, const QString& data)>;

  const QString& name() const { return name_; }
  // Wanted: subscribe() was called and unsubscribe() not since.
  bool isWanted() const { return wanted_; }
  // The server confirmed the subscription on the current connection.
  bool isSubscribed() const { return subscribed_; }

  // Sends pusher:subscribe now when connected, else once connected; again after every reconnection.
  void subscribe();
  // Sends pusher:unsubscribe; events of the channel are dropped from now on.
  void unsubscribe();

  // Delivers the channel's frames of `event` (with their data as text) until unbind(id).
  int bind(const QString& event, Listener listener);
  void unbind(int id);
  int bindingCount() const { return static_cast<int>(bindings_.size()); }

 Q_SIGNALS:
  void subscriptionSucceeded();
  void subscriptionFailed(const QString& message);

 private:
  friend class PusherChannelsSocket;
  struct Binding {
    int id;
    QString event;
    Listener listener;
  };

  PusherChannel(PusherChannelsSocket* socket, QString name);
  // False when no binding took the event.
  bool deliver(const QString& event, const QString& data);

  PusherChannelsSocket* socket_;
  QString name_;
  bool wanted_ = false;
  bool subscribed_ = false;
  int nextBindingId_ = 1;
  QList<Binding> bindings_;
};

// A Pusher Channels client (protocol 7) on QWebSocket: handshake, public
// channels, pings both ways and reconnection by close code:
//   4000-4099  refused for good: connection error, no reconnection;
//   4100-4199  reconnect after backing off (at least minBackoff, jittered, at most maxBackoff);
//   4200-4299  and a connection that drops: reconnect at once, back off if that fails.
// A first attempt that fails is reported once as a connection error and then
// tried again with the same back-off, until it comes up or is refused for good.
class PusherChannelsSocket : public QObject {
  Q_OBJECT

 public:
  using ReconnectFunction = std::function<void()>;
  using ConnectionErrorHandler =
      std::function<void(const QString& error, const ReconnectFunction& reconnect)>;

  // Throws std::invalid_argument when the key is empty or the URL is not valid.
  explicit PusherChannelsSocket(PusherSocketOptions options, QObject* parent = nullptr);
  ~PusherChannelsSocket() override;

  const PusherSocketOptions& options() const { return options_; }
  QUrl url() const { return options_.url(); }
  PusherLifecycleState lifecycleState() const { return lifecycle_; }
  bool isEstablished() const { return established_; }
  QString socketId() const { return socketId_; }
  // The silence after which we ping, once the server named its own.
  std::chrono::milliseconds activityTimeout() const { return activityTimeout_; }
  bool isReconnectScheduled() const { return reconnectTimer_.isActive(); }
  // The server's own words when it refused us for good (4000-4099): its
  // pusher:error message, else the close reason. Empty otherwise.
  QString refusalMessage() const { return refusal_; }

  void setConnectionErrorHandler(ConnectionErrorHandler handler) { errorHandler_ = std::move(handler); }

  // Opens the connection. While open or opening it only reports the state again.
  void connectToServer();
  // Closes the connection and stops reconnecting.
  void disconnectFromServer();

  // The channel of that name, made on first ask.
  PusherChannel* channel(const QString& name);
  PusherChannel* findChannel(const QString& name) const { return channels_.value(name); }
  // The wanted channels, in the order they were first asked for.
  QStringList wantedChannels() const;

  // Handles one text frame as it came from the server.
  void processTextFrame(const QString& frame);

 Q_SIGNALS:
  void lifecycleStateChanged(PusherLifecycleState state);
  // A pusher:error about the connection. It changes nothing by itself: a close
  // that follows decides what becomes of the connection.
  void pusherErrorReceived(int code, const QString& message);
  // A frame that was not handed on, and why (malformed, unknown, a channel we did not ask for, too large).
  void frameDropped(const QString& why);
  // After a reconnection of our own: every wanted channel was sent again and
  // answered (or the subscription wait ran out).
  void resubscribed();

 private:
  friend class PusherChannel;
  enum class AfterClose { stop, fail, reconnectNow, backOff };

  void openSocket();
  void onSocketDisconnected(QWebSocket* socket);
  void onEstablished(const QJsonObject& frame);
  void onPusherError(const QJsonObject& frame);
  void onSubscriptionAnswered(const QString& channel);
  void onActivityTimeout();
  void scheduleReconnect(std::chrono::milliseconds delay);
  std::chrono::milliseconds backoffDelay(int failures) const;
  void fail(const QString& error);
  void setLifecycle(PusherLifecycleState state);
  void send(const QJsonObject& frame);
  void sendChannelFrame(const QString& event, const QString& channel);
  void stopTimers();

  PusherSocketOptions options_;
  QPointer<QWebSocket> socket_;
  PusherLifecycleState lifecycle_ = PusherLifecycleState::inactive;
  ConnectionErrorHandler errorHandler_;
  QHash<QString, PusherChannel*> channels_;
  QStringList channelOrder_;

  bool wantConnected_ = false;    // between connectToServer() and a close we asked for (or a final one)
  bool established_ = false;      // on the current socket
  bool everEstablished_ = false;  // since connectToServer()
  bool automatic_ = false;        // the current attempt is a reconnection of our own
  bool failureReported_ = false;  // the first attempt's failure was reported
  int failures_ = 0;              // reconnections in a row that did not last
  QString socketId_;
  QString lastSocketError_;
  QString lastPusherError_;  // the message of the last pusher:error on the current socket
  QString refusal_;
  std::chrono::milliseconds activityTimeout_;
  QSet<QString> awaitingAnswer_;

  QTimer handshakeTimer_;
  QTimer activityTimer_;
  QTimer pongTimer_;
  QTimer reconnectTimer_;
  QTimer stableTimer_;
  QTimer resubscribeTimer_;
};
