#include "core/platform/pusher_channels_socket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <QWebSocket>
#include <algorithm>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

constexpr auto kProtocolVersion = "7";
// How long a socket we closed may take to say goodbye before it is cut.
constexpr auto kCloseWait = 2000ms;

QJsonObject objectOf(const QJsonValue& value) {
  if (value.isObject()) return value.toObject();
  if (value.isString()) return QJsonDocument::fromJson(value.toString().toUtf8()).object();
  return {};
}

// Event data as the server sent it: a text stays as it is, anything else is
// written as JSON. A frame without data gives the null text, an empty text a non-null one.
QString dataText(const QJsonValue& value) {
  if (value.isUndefined()) return {};
  if (value.isString()) {
    const QString text = value.toString();
    return text.isNull() ? QString(QLatin1String("")) : text;
  }
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// The start of a frame, for a log line.
QString excerpt(const QString& text) {
  constexpr qsizetype kShown = 200;
  return text.size() <= kShown ? text
                               : text.left(kShown) + QStringLiteral("... (%1 characters)").arg(text.size());
}

}  // namespace

QString pusherLifecycleStateName(PusherLifecycleState state) {
  const char* name = "inactive";
  switch (state) {
    case PusherLifecycleState::inactive: name = "inactive"; break;
    case PusherLifecycleState::pendingConnection: name = "pendingConnection"; break;
    case PusherLifecycleState::establishedConnection: name = "establishedConnection"; break;
    case PusherLifecycleState::connectionError: name = "connectionError"; break;
    case PusherLifecycleState::gotPusherError: name = "gotPusherError"; break;
    case PusherLifecycleState::reconnecting: name = "reconnecting"; break;
    case PusherLifecycleState::disconnected: name = "disconnected"; break;
  }
  return QStringLiteral("PusherLifecycleState.") + QLatin1String(name);
}

QString PusherSocketOptions::effectiveHost() const {
  return host.isEmpty() ? QStringLiteral("ws-%1.pusher.com").arg(cluster) : host;
}

QUrl PusherSocketOptions::url() const {
  QUrl result;
  result.setScheme(scheme);
  result.setHost(effectiveHost());
  result.setPort(port);
  result.setPath(QStringLiteral("/app/") + key);
  // Values fully percent-encoded, so a '+' in a version stays a '+'.
  QUrlQuery query;
  const auto add = [&query](const char* name, const QString& value) {
    query.addQueryItem(QLatin1String(name), QString::fromLatin1(QUrl::toPercentEncoding(value)));
  };
  add("protocol", QLatin1String(kProtocolVersion));
  add("client", clientName);
  add("version", clientVersion);
  result.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return result;
}

// --- PusherChannel ---

PusherChannel::PusherChannel(PusherChannelsSocket* socket, QString name)
    : QObject(socket), socket_(socket), name_(std::move(name)) {}

void PusherChannel::subscribe() {
  if (wanted_) return;
  wanted_ = true;
  subscribed_ = false;
  if (socket_->established_) socket_->sendChannelFrame(QStringLiteral("pusher:subscribe"), name_);
}

void PusherChannel::unsubscribe() {
  if (!wanted_) return;
  wanted_ = false;
  subscribed_ = false;
  if (socket_->established_) socket_->sendChannelFrame(QStringLiteral("pusher:unsubscribe"), name_);
  socket_->onSubscriptionAnswered(name_);
}

int PusherChannel::bind(const QString& event, Listener listener) {
  const int id = nextBindingId_++;
  bindings_.append({id, event, std::move(listener)});
  return id;
}

void PusherChannel::unbind(int id) {
  bindings_.removeIf([id](const Binding& binding) { return binding.id == id; });
}

bool PusherChannel::deliver(const QString& event, const QString& data) {
  // A listener may unbind others (or itself) while we go through them.
  const QList<Binding> current = bindings_;
  QPointer<PusherChannel> self(this);
  bool taken = false;
  for (const Binding& binding : current) {
    if (!self) return true;
    if (binding.event != event) continue;
    const bool stillBound = std::any_of(bindings_.cbegin(), bindings_.cend(),
                                        [&](const Binding& b) { return b.id == binding.id; });
    if (!stillBound) continue;
    taken = true;
    binding.listener(event, data);
  }
  return taken;
}

// --- PusherChannelsSocket ---

PusherChannelsSocket::PusherChannelsSocket(PusherSocketOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), activityTimeout_(options_.activityTimeout) {
  if (options_.key.isEmpty()) throw std::invalid_argument("Pusher app key is empty");
  const QUrl address = options_.url();
  if (!address.isValid() || address.host().isEmpty() ||
      (address.scheme() != QLatin1String("ws") && address.scheme() != QLatin1String("wss"))) {
    throw std::invalid_argument("Invalid Pusher address: " + address.toString().toStdString());
  }

  for (QTimer* timer : {&handshakeTimer_, &activityTimer_, &pongTimer_, &reconnectTimer_, &stableTimer_,
                        &resubscribeTimer_}) {
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
  }
  connect(&handshakeTimer_, &QTimer::timeout, this, [this] {
    lastSocketError_ = QStringLiteral("No pusher:connection_established within %1 ms")
                           .arg(options_.handshakeTimeout.count());
    if (socket_) socket_->abort();
  });
  connect(&activityTimer_, &QTimer::timeout, this, &PusherChannelsSocket::onActivityTimeout);
  connect(&pongTimer_, &QTimer::timeout, this, [this] {
    lastSocketError_ = QStringLiteral("No pusher:pong within %1 ms").arg(options_.pongTimeout.count());
    if (socket_) socket_->abort();
  });
  connect(&reconnectTimer_, &QTimer::timeout, this, [this] {
    if (wantConnected_ && !socket_) openSocket();
  });
  connect(&stableTimer_, &QTimer::timeout, this, [this] { failures_ = 0; });
  connect(&resubscribeTimer_, &QTimer::timeout, this, [this] {
    awaitingAnswer_.clear();
    Q_EMIT resubscribed();
  });
}

PusherChannelsSocket::~PusherChannelsSocket() {
  if (socket_) {
    socket_->disconnect(this);
    socket_->abort();
  }
}

void PusherChannelsSocket::connectToServer() {
  if (socket_) {
    setLifecycle(lifecycle_);
    return;
  }
  wantConnected_ = true;
  everEstablished_ = false;
  automatic_ = false;
  failureReported_ = false;
  failures_ = 0;
  refusal_.clear();
  reconnectTimer_.stop();
  openSocket();
}

void PusherChannelsSocket::disconnectFromServer() {
  wantConnected_ = false;
  reconnectTimer_.stop();
  stopTimers();
  established_ = false;
  awaitingAnswer_.clear();
  for (PusherChannel* channel : std::as_const(channels_)) channel->subscribed_ = false;
  if (QWebSocket* socket = socket_) {
    socket_ = nullptr;
    socket->disconnect(this);
    if (socket->state() == QAbstractSocket::UnconnectedState) {
      socket->deleteLater();
    } else {
      connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
      QTimer::singleShot(kCloseWait, socket, [socket] {
        socket->abort();
        socket->deleteLater();
      });
      if (socket->state() == QAbstractSocket::ConnectedState) {
        socket->close();
      } else {
        socket->abort();
      }
    }
  }
  setLifecycle(PusherLifecycleState::disconnected);
}

PusherChannel* PusherChannelsSocket::channel(const QString& name) {
  if (PusherChannel* existing = channels_.value(name)) return existing;
  auto* made = new PusherChannel(this, name);
  channels_.insert(name, made);
  channelOrder_.append(name);
  return made;
}

QStringList PusherChannelsSocket::wantedChannels() const {
  QStringList names;
  for (const QString& name : channelOrder_) {
    if (channels_.value(name)->isWanted()) names.append(name);
  }
  return names;
}

void PusherChannelsSocket::openSocket() {
  lastSocketError_.clear();
  lastPusherError_.clear();
  auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  // A larger message is not read: the socket closes with "too much data".
  const auto cap = static_cast<quint64>(std::max<qint64>(1, options_.maxMessageSize));
  socket->setMaxAllowedIncomingMessageSize(cap);
  socket->setMaxAllowedIncomingFrameSize(cap);
  socket_ = socket;
  connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& message) {
    if (socket == socket_) processTextFrame(message);
  });
  connect(socket, &QWebSocket::stateChanged, this, [this, socket](QAbstractSocket::SocketState state) {
    if (state == QAbstractSocket::UnconnectedState) onSocketDisconnected(socket);
  });
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  connect(socket, &QWebSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
#else
  connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
          [this, socket](QAbstractSocket::SocketError) {
#endif
    if (socket == socket_) lastSocketError_ = socket->errorString();
  });
  setLifecycle(PusherLifecycleState::pendingConnection);
  if (socket != socket_) return;  // a listener closed us again
  handshakeTimer_.start(options_.handshakeTimeout);
  socket->open(options_.url());
}

void PusherChannelsSocket::onSocketDisconnected(QWebSocket* socket) {
  if (socket != socket_) return;  // a socket we already let go
  const int code = socket->closeCode();
  const QString reason = socket->closeReason();
  if (lastSocketError_.isEmpty() && socket->error() != QAbstractSocket::UnknownSocketError) {
    lastSocketError_ = socket->errorString();
  }
  socket_ = nullptr;
  socket->disconnect(this);
  socket->deleteLater();
  if (code == QWebSocketProtocol::CloseCodeTooMuchData) {
    Q_EMIT frameDropped(
        QStringLiteral("a message over %1 bytes; the connection was closed").arg(options_.maxMessageSize));
  }

  established_ = false;
  stopTimers();
  awaitingAnswer_.clear();
  for (PusherChannel* channel : std::as_const(channels_)) channel->subscribed_ = false;

  if (!wantConnected_) {
    setLifecycle(PusherLifecycleState::disconnected);
    return;
  }
  if (code >= 4000 && code <= 4099) {
    wantConnected_ = false;
    refusal_ = lastPusherError_.isEmpty() ? reason : lastPusherError_;
    const QString why = reason.isEmpty() ? QString() : QStringLiteral(": ") + reason;
    fail(QStringLiteral("Connection refused by the server (close code %1%2)").arg(code).arg(why));
    return;
  }
  if (code >= 4100 && code <= 4199) {
    scheduleReconnect(backoffDelay(failures_++));
    return;
  }
  const bool immediateClass = code >= 4200 && code <= 4299;
  if (!everEstablished_ && !immediateClass) {
    // The first attempt never came up (no network yet, the server away, no
    // handshake): said once, then tried again after backing off.
    if (!failureReported_) {
      failureReported_ = true;
      QPointer<PusherChannelsSocket> self(this);
      fail(lastSocketError_.isEmpty() ? QStringLiteral("Connection closed (close code %1)").arg(code)
                                      : lastSocketError_);
      // The handler may have closed us, or opened a new attempt itself.
      if (!self || !wantConnected_ || socket_) return;
    }
    scheduleReconnect(backoffDelay(failures_++));
    return;
  }
  const std::chrono::milliseconds delay = failures_ == 0 ? 0ms : backoffDelay(failures_ - 1);
  ++failures_;
  scheduleReconnect(delay);
}

void PusherChannelsSocket::processTextFrame(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  if (!document.isObject()) {
    Q_EMIT frameDropped(QStringLiteral("not a JSON object: ") + excerpt(text));
    return;
  }
  const QJsonObject frame = document.object();
  const QString event = frame.value(QLatin1String("event")).toString();
  const auto drop = [this, &text](const QString& why) {
    Q_EMIT frameDropped(why + QStringLiteral(": ") + excerpt(text));
  };

  // Whatever the server says shows the connection is alive.
  pongTimer_.stop();
  if (established_) activityTimer_.start(activityTimeout_);

  if (event == QLatin1String("pusher:connection_established")) {
    onEstablished(frame);
  } else if (event == QLatin1String("pusher:ping")) {
    send({{QStringLiteral("event"), QStringLiteral("pusher:pong")}, {QStringLiteral("data"), QJsonObject()}});
  } else if (event == QLatin1String("pusher:pong")) {
    // Nothing more: the timers were reset above.
  } else if (event == QLatin1String("pusher:error")) {
    onPusherError(frame);
  } else if (event == QLatin1String("pusher_internal:subscription_succeeded")) {
    const QString name = frame.value(QLatin1String("channel")).toString();
    PusherChannel* channel = channels_.value(name);
    if (!channel || !channel->wanted_) {
      drop(QStringLiteral("a subscription we did not ask for"));
      return;
    }
    channel->subscribed_ = true;
    QPointer<PusherChannelsSocket> self(this);
    Q_EMIT channel->subscriptionSucceeded();
    if (self) onSubscriptionAnswered(name);
  } else if (event.isEmpty() || event.startsWith(QLatin1String("pusher:")) ||
             event.startsWith(QLatin1String("pusher_internal:"))) {
    drop(QStringLiteral("an unknown event"));
  } else {
    const QString name = frame.value(QLatin1String("channel")).toString();
    PusherChannel* channel = channels_.value(name);
    if (!channel || !channel->wanted_) {
      drop(QStringLiteral("a channel we did not ask for"));
      return;
    }
    QPointer<PusherChannelsSocket> self(this);
    const bool taken = channel->deliver(event, dataText(frame.value(QLatin1String("data"))));
    if (!taken && self) drop(QStringLiteral("an event nobody is bound to"));
  }
}

void PusherChannelsSocket::onEstablished(const QJsonObject& frame) {
  if (!socket_ || established_) return;
  const QJsonObject data = objectOf(frame.value(QLatin1String("data")));
  socketId_ = data.value(QLatin1String("socket_id")).toString();
  // Clamped in seconds first: a huge value must not overflow on its way to milliseconds.
  const qint64 serverSeconds = data.value(QLatin1String("activity_timeout")).toInteger();
  const qint64 ownSeconds = std::chrono::ceil<std::chrono::seconds>(options_.activityTimeout).count();
  activityTimeout_ = serverSeconds > 0 ? std::min<std::chrono::milliseconds>(
                                             std::chrono::seconds(std::min(serverSeconds, ownSeconds)),
                                             options_.activityTimeout)
                                       : options_.activityTimeout;

  handshakeTimer_.stop();
  established_ = true;
  everEstablished_ = true;
  const bool cameBack = automatic_;
  automatic_ = false;
  activityTimer_.start(activityTimeout_);
  stableTimer_.start(options_.minBackoff);

  // The channels wanted so far go out before anyone hears of the connection,
  // so a channel asked for on hearing it is sent once.
  awaitingAnswer_.clear();
  for (const QString& name : wantedChannels()) {
    sendChannelFrame(QStringLiteral("pusher:subscribe"), name);
    if (cameBack) awaitingAnswer_.insert(name);
  }
  if (cameBack && !awaitingAnswer_.isEmpty()) resubscribeTimer_.start(options_.subscriptionTimeout);

  QPointer<PusherChannelsSocket> self(this);
  QWebSocket* socket = socket_;
  setLifecycle(PusherLifecycleState::establishedConnection);
  if (!self || socket != socket_) return;
  if (cameBack && awaitingAnswer_.isEmpty() && !resubscribeTimer_.isActive()) Q_EMIT resubscribed();
}

void PusherChannelsSocket::onPusherError(const QJsonObject& frame) {
  const QJsonObject data = objectOf(frame.value(QLatin1String("data")));
  const int code = data.value(QLatin1String("code")).toInt();
  const QString message = data.value(QLatin1String("message")).toString();
  QString name = frame.value(QLatin1String("channel")).toString();
  if (name.isEmpty()) name = data.value(QLatin1String("channel")).toString();

  if (PusherChannel* channel = channels_.value(name); channel && channel->wanted_) {
    // A subscription refused; the connection itself is fine.
    channel->subscribed_ = false;
    QPointer<PusherChannelsSocket> self(this);
    Q_EMIT channel->subscriptionFailed(message);
    if (self) onSubscriptionAnswered(name);
    return;
  }
  // About the connection: kept for a refusal that may follow; the connection
  // itself stays as it is until the server closes it.
  lastPusherError_ = message;
  Q_EMIT pusherErrorReceived(code, message);
}

void PusherChannelsSocket::onSubscriptionAnswered(const QString& channel) {
  if (!awaitingAnswer_.remove(channel) || !awaitingAnswer_.isEmpty()) return;
  resubscribeTimer_.stop();
  Q_EMIT resubscribed();
}

void PusherChannelsSocket::onActivityTimeout() {
  if (!established_) return;
  send({{QStringLiteral("event"), QStringLiteral("pusher:ping")}, {QStringLiteral("data"), QJsonObject()}});
  pongTimer_.start(options_.pongTimeout);
}

void PusherChannelsSocket::scheduleReconnect(std::chrono::milliseconds delay) {
  automatic_ = true;
  setLifecycle(PusherLifecycleState::reconnecting);
  if (wantConnected_ && !socket_) reconnectTimer_.start(delay);
}

std::chrono::milliseconds PusherChannelsSocket::backoffDelay(int failures) const {
  const qint64 low = std::max<qint64>(1, options_.minBackoff.count());
  const qint64 high = std::max<qint64>(low, options_.maxBackoff.count());
  qint64 base = low;
  for (int i = 0; i < failures && base < high; ++i) base *= 2;
  base = std::min(base, high);
  const qint64 jitter = QRandomGenerator::global()->bounded(base / 2 + 1);
  return std::chrono::milliseconds(std::min(high, base + jitter));
}

void PusherChannelsSocket::fail(const QString& error) {
  QPointer<PusherChannelsSocket> self(this);
  setLifecycle(PusherLifecycleState::connectionError);
  if (!self || !errorHandler_) return;
  errorHandler_(error, [self] {
    if (self) self->connectToServer();
  });
}

void PusherChannelsSocket::setLifecycle(PusherLifecycleState state) {
  lifecycle_ = state;
  Q_EMIT lifecycleStateChanged(state);
}

void PusherChannelsSocket::send(const QJsonObject& frame) {
  if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return;
  socket_->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

void PusherChannelsSocket::sendChannelFrame(const QString& event, const QString& channel) {
  send({{QStringLiteral("event"), event},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("channel"), channel}}}});
}

void PusherChannelsSocket::stopTimers() {
  for (QTimer* timer : {&handshakeTimer_, &activityTimer_, &pongTimer_, &stableTimer_, &resubscribeTimer_}) {
    timer->stop();
  }
}
