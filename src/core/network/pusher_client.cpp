/*
 * Keeps a set of wanted channels subscribed over one socket and hands their events on with the
 * data decoded. The socket's lifecycle names are mapped to a connection state; each change to
 * connected takes a new generation number and starts a detached catch-up for the channels still
 * missing. The channel steps are coroutines that pause, so other calls can change the shared lists
 * meanwhile and the client itself can be destroyed; they look at a QPointer to it before going on.
 * initialize() has to come before connectChannels(), and a subscription is made only while the
 * state is connected.
 */
#include "core/network/pusher_client.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <exception>
#include <stdexcept>

#include "core/config/environment.h"
#include "core/constants/pusher_constants.h"
#include "core/errors/exceptions.h"
#include "core/logs/talker_service.h"
#include "core/utils/start_detached.h"

namespace {

const QString kComponent = QStringLiteral("PusherClient");

void info(const QString& message) { TalkerService::log(message, kComponent); }

// The default cause is taken where the call is made: inside a catch block it is the exception
// being handled, elsewhere it is null.
void error(const QString& message, std::exception_ptr cause = std::current_exception()) {
  TalkerService::error(QStringLiteral("PusherClient: ") + message, cause);
}

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Any JSON text (object, array or a single value); the text itself when it is
// not JSON; null for the null text (a frame without data).
QJsonValue decodeData(const QString& text) {
  // Null and empty differ: an empty text goes on, becomes "[]" with no element, and is returned as
  // text.
  if (text.isNull()) return QJsonValue(QJsonValue::Null);
  QJsonParseError parseError;
  // QJsonDocument takes only an object or array at the top level, so the text is wrapped: 5
  // becomes [5] and its first element is 5. The size test turns away text that parses only because
  // of the brackets, such as 1,2, which gives two elements and stays text.
  const QJsonDocument wrapped = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &parseError);
  if (parseError.error != QJsonParseError::NoError || wrapped.array().size() != 1) return text;
  return wrapped.array().first();
}

QString bracketed(const QStringList& names) {
  return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

QString pusherConnectionStateName(PusherConnectionState state) {
  const char* name = "disconnected";
  switch (state) {
    case PusherConnectionState::disconnected: name = "disconnected"; break;
    case PusherConnectionState::connecting: name = "connecting"; break;
    case PusherConnectionState::connected: name = "connected"; break;
    case PusherConnectionState::error: name = "error"; break;
  }
  return QStringLiteral("PusherConnectionState.") + QLatin1String(name);
}

PusherClient::PusherClient(QObject* parent) : PusherClient(defaultOptions(), parent) {}

// No socket exists yet; initialize() creates it from these options.
PusherClient::PusherClient(PusherSocketOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {}

PusherSocketOptions PusherClient::defaultOptions() {
  PusherSocketOptions options;
  options.key = ApiConstants::pusherAppKey();
  options.cluster = Environment::pusherCluster();
  options.host = Environment::pusherHost();
  options.scheme = Environment::pusherScheme();
  options.port = Environment::pusherPort();
  options.clientName = QStringLiteral("kimo-pos");
  options.clientVersion = QStringLiteral(KIMO_APP_VERSION);
  return options;
}

// The order of the tests matters because the names contain each other. "disconnected" contains
// "connected", so the third test excludes it and it falls through to the last one; "reconnecting"
// does not contain "connected" and ends at connecting.
std::optional<PusherConnectionState> PusherClient::connectionStateForLifecycle(const QString& name) {
  const QString text = name.toLower();
  const auto has = [&text](const char* part) { return text.contains(QLatin1String(part)); };
  if (has("establishedconnection") || has("established_connection")) return PusherConnectionState::connected;
  if (has("pendingconnection") || has("pending_connection")) return PusherConnectionState::connecting;
  if (has("connected") && !has("disconnected")) return PusherConnectionState::connected;
  if (has("error") || has("failed") || has("rejected")) return PusherConnectionState::error;
  if (has("connecting")) return PusherConnectionState::connecting;
  if (has("disconnected")) return PusherConnectionState::disconnected;
  return std::nullopt;
}

// The state is stored before the signal, so a slot that asks connectionState() sees the new value.
// A directly connected slot runs inside this call and may change the state again or destroy the
// client.
void PusherClient::updateConnectionState(PusherConnectionState state) {
  state_ = state;
  Q_EMIT connectionStateChanged(state);
}

QCoro::Task<void> PusherClient::initialize(QString appKey) {
  try {
    // Works on a copy: the given key goes to this socket alone and options_ keeps its own.
    PusherSocketOptions options = options_;
    options.key = appKey;
    auto* socket = new PusherChannelsSocket(options, this);
    socket->setConnectionErrorHandler(
        [this](const QString& message, const PusherChannelsSocket::ReconnectFunction&) {
          onConnectionError(message);
        });
    // The new socket is complete before the earlier one is retired, so an exception while making
    // it leaves the earlier one in place. Signals and handler are cut before the disconnect, so
    // the closing of the old socket is not taken for a state of the new one. deleteLater() lets a
    // call that came from the old socket finish first.
    if (PusherChannelsSocket* earlier = socket_) {
      earlier->disconnect(this);
      earlier->setConnectionErrorHandler({});
      earlier->disconnectFromServer();
      earlier->deleteLater();
    }
    socket_ = socket;
    connect(socket, &PusherChannelsSocket::lifecycleStateChanged, this,
            &PusherClient::onLifecycleStateChange);
    // One of the two halves of a comeback; catchUp() delivers the other. The stamp ties it to the
    // connection that is current now.
    connect(socket, &PusherChannelsSocket::resubscribed, this, [this] {
      resubscribedFor_ = generation_;
      announceIfCaughtUp();
    });
    connect(socket, &PusherChannelsSocket::frameDropped, this,
            [](const QString& why) { info(QStringLiteral("Dropped a frame: ") + why); });
    connect(socket, &PusherChannelsSocket::pusherErrorReceived, this, [](int code, const QString& message) {
      info(QStringLiteral("Pusher error %1 on the connection: %2").arg(code).arg(message));
    });
    // Nothing is opened yet; connectChannels() does that.
    updateConnectionState(PusherConnectionState::connecting);
  } catch (...) {
    error(QStringLiteral("Pusher initialization error"));
    updateConnectionState(PusherConnectionState::error);
    throw;
  }
  co_return;
}

void PusherClient::onConnectionError(const QString& message) {
  // The reconnect function is never called: the socket tries again by itself
  // unless the server refused us. The lifecycle has already said error.
  error(QStringLiteral("Pusher connection error"), std::make_exception_ptr(MessageException(message)));
  if (state_ != PusherConnectionState::error) updateConnectionState(PusherConnectionState::error);
}

QString PusherClient::refusalMessage() const { return socket_ ? socket_->refusalMessage() : QString(); }

void PusherClient::onLifecycleStateChange(PusherLifecycleState lifecycle) {
  const QString name = pusherLifecycleStateName(lifecycle);
  const QString normalized = name.toLower();
  info(QStringLiteral("Pusher lifecycle state changed: ") + name + QStringLiteral(" (normalized: ") +
       normalized + QStringLiteral(")"));
  const std::optional<PusherConnectionState> state = connectionStateForLifecycle(normalized);
  // An unknown name leaves the state as it was and emits nothing.
  if (!state) {
    info(QStringLiteral("Unknown Pusher lifecycle state: ") + name);
    return;
  }
  if (*state == PusherConnectionState::connected &&
      (normalized.contains(QLatin1String("establishedconnection")) ||
       normalized.contains(QLatin1String("established_connection")))) {
    info(QStringLiteral("Pusher connection established"));
  }
  // Compared before updateConnectionState() overwrites state_. A second connected in a row is no
  // new connection and keeps its generation.
  const bool cameUp =
      *state == PusherConnectionState::connected && state_ != PusherConnectionState::connected;
  // Raised before the signal, so whatever a slot starts already belongs to the new connection.
  if (cameUp) ++generation_;
  QPointer<PusherClient> self(this);
  updateConnectionState(*state);
  // The slots have run by now, so both the client and the state are looked at again before work is
  // started.
  if (self && cameUp && state_ == PusherConnectionState::connected) {
    startDetached(catchUp(generation_), QStringLiteral("subscribe the wanted Pusher channels"));
  }
}

// Runs once for each connection that comes up and for each setWantedChannels() while connected.
// The missing names are collected first, because wanted_ can change during the waits and must not
// be iterated across them.
QCoro::Task<void> PusherClient::catchUp(quint64 generation) {
  QPointer<PusherClient> self(this);
  QStringList missing;
  for (const QString& name : std::as_const(wanted_)) {
    if (!channels_.contains(name) && !inFlight_.contains(name)) missing.append(name);
  }
  if (!missing.isEmpty()) {
    info(QStringLiteral("Subscribing to %1 wanted channels: ").arg(missing.size()) + bracketed(missing));
  }
  for (const QString& name : std::as_const(missing)) {
    // A lost or replaced connection ends this run without a stamp; the next one to come up starts
    // its own.
    if (generation != generation_ || state_ != PusherConnectionState::connected) co_return;
    // While an earlier name was being subscribed, this one may have been given up or taken care of
    // by another call.
    if (!wanted_.contains(name) || channels_.contains(name) || inFlight_.contains(name)) continue;
    try {
      co_await subscribeToChannel(name);
    } catch (...) {
      // Logged by subscribeToChannel; the others are still wanted.
    }
    if (!self) co_return;
  }
  if (generation != generation_) co_return;
  caughtUpFor_ = generation;
  announceIfCaughtUp();
}

// Called when either half is done; the later one emits. With generation 2, resubscribedFor_ 2 and
// caughtUpFor_ 1 nothing happens; once catchUp() sets caughtUpFor_ to 2 the signal goes out, and
// announcedFor_ 2 stops further calls for that connection.
void PusherClient::announceIfCaughtUp() {
  if (generation_ == 0 || state_ != PusherConnectionState::connected) return;
  if (resubscribedFor_ != generation_ || caughtUpFor_ != generation_ || announcedFor_ == generation_) return;
  // Marked before emitting, so a slot that leads back here does not announce the same connection
  // twice.
  announcedFor_ = generation_;
  info(QStringLiteral("Connection came back; channels subscribed again"));
  Q_EMIT reconnected();
}

// Acts only on what is missing: a subscribed channel that is not in the new list stays until it is
// left by another call. While disconnected the list is just kept, and the catch-up of the next
// connection uses it.
void PusherClient::setWantedChannels(QStringList channelNames) {
  wanted_ = std::move(channelNames);
  if (state_ == PusherConnectionState::connected) {
    startDetached(catchUp(generation_), QStringLiteral("subscribe the wanted Pusher channels"));
  }
}

QCoro::Task<void> PusherClient::connectChannels() {
  // Checked outside the try, so a call made too early throws without changing the state to error.
  if (!socket_) throw MessageException(QStringLiteral("Pusher not initialized. Call initialize() first."));
  try {
    info(QStringLiteral("PusherClient.connect() called, updating state to connecting..."));
    updateConnectionState(PusherConnectionState::connecting);
    // The signal just emitted may have run slots that dropped the socket, hence the second check.
    if (socket_) socket_->connectToServer();
    info(QStringLiteral("PusherClient.connect() completed"));
  } catch (...) {
    error(QStringLiteral("Pusher connection error"));
    updateConnectionState(PusherConnectionState::error);
    throw;
  }
  co_return;
}

QCoro::Task<void> PusherClient::disconnectChannels() {
  QPointer<PusherClient> self(this);
  try {
    // The channels are left while the connection is still open. This also empties wanted_, so a
    // later connection has nothing to catch up on.
    co_await unsubscribeAll();
    if (!self) co_return;
    // The socket's own lifecycle usually says it already: published once.
    if (socket_) socket_->disconnectFromServer();
    if (state_ != PusherConnectionState::disconnected)
      updateConnectionState(PusherConnectionState::disconnected);
  } catch (...) {
    error(QStringLiteral("Pusher disconnection error"));
  }
}

// With A and B subscribed and B and C asked for, A is left, B is left and subscribed anew by
// subscribeToChannel(), and C is subscribed.
QCoro::Task<void> PusherClient::subscribeToRestaurants(QList<qint64> restaurantIds) {
  QPointer<PusherClient> self(this);
  info(QStringLiteral("Subscribing to %1 restaurant channels").arg(restaurantIds.size()));
  QStringList wanted;
  for (qint64 id : restaurantIds) wanted.append(PusherConstants::getChannelName(id));
  // Set before the first wait, so a catch-up running in between works from the new list.
  wanted_ = wanted;

  // Collected apart, because each unsubscribe below edits subscribed_.
  QStringList stale;
  for (const QString& name : std::as_const(subscribed_)) {
    if (!wanted.contains(name)) stale.append(name);
  }
  if (!stale.isEmpty()) {
    info(QStringLiteral("Unsubscribing from %1 channels that are no longer needed: [%2]")
             .arg(stale.size())
             .arg(stale.join(QStringLiteral(", "))));
    for (const QString& name : std::as_const(stale)) {
      co_await unsubscribeFromChannel(name);
      if (!self) co_return;
    }
    co_await QCoro::sleepFor(pauses_.afterLeavingStale);
    if (!self) co_return;
  }

  // While disconnected each call only records its name and returns false. An exception ends the
  // loop, but the remaining names are in wanted_ already and a later catch-up takes them.
  for (qint64 id : restaurantIds) {
    co_await subscribeToChannel(PusherConstants::getChannelName(id));
    if (!self) co_return;
  }
}

QCoro::Task<bool> PusherClient::subscribeToChannel(QString channelName) {
  QPointer<PusherClient> self(this);
  // Recorded before the connection check, so a false for want of a connection still leaves the
  // name to the next catch-up.
  if (!wanted_.contains(channelName)) wanted_.append(channelName);
  if (!socket_ || state_ != PusherConnectionState::connected) {
    info(QStringLiteral("Cannot subscribe: Pusher not connected (client: %1, isConnected: %2)")
             .arg(yesNo(socket_ != nullptr), yesNo(state_ == PusherConnectionState::connected)));
    co_return false;
  }
  // True here means that another call is at work on the channel, not that it has finished.
  if (inFlight_.contains(channelName)) {
    info(QStringLiteral("Channel %1 is being subscribed already").arg(channelName));
    co_return true;
  }
  // Marked for the whole step, however it ends.
  struct InFlight {
    // The coroutine can outlive the client, so the destructor must not rely on a plain pointer.
    QPointer<PusherClient> client;
    QString name;
    ~InFlight() {
      if (client) client->inFlight_.remove(name);
    }
  };
  // Marked before the first wait; otherwise a second call could start the same channel during the
  // pause.
  inFlight_.insert(channelName);
  const InFlight mark{self, channelName};

  if (channels_.contains(channelName)) {
    info(QStringLiteral("Channel %1 already subscribed, unsubscribing first to avoid occupied state...")
             .arg(channelName));
    // leaveChannel() rather than unsubscribeFromChannel(), which would also take the name off
    // wanted_.
    co_await leaveChannel(channelName);
    if (!self) co_return false;
    co_await QCoro::sleepFor(pauses_.beforeResubscribe);
    if (!self) co_return false;
  }

  try {
    info(QStringLiteral("Subscribing to channel: ") + channelName);
    // The socket may have gone during the waits above. The throw ends in the handler below, which
    // logs it and passes it on.
    if (!socket_) throw std::runtime_error("Pusher client went away");
    QPointer<PusherChannel> channel = socket_->channel(channelName);
    channel->subscribe();
    // Recorded and bound before the pause: an event the server sends as soon as
    // it has the subscription is not lost. A connection lost meanwhile does not
    // matter: the socket sends the channel again when it is back.
    channels_.insert(channelName, channel);
    if (!subscribed_.contains(channelName)) subscribed_.append(channelName);
    // The binding ids are kept so that leaveChannel() can unbind exactly these.
    listeners_.insert(channelName, {});
    const QStringList events = PusherConstants::allEvents();
    info(QStringLiteral("Binding %1 events to channel: %2").arg(events.size()).arg(channelName));
    for (const QString& eventName : events) {
      const int id = channel->bind(eventName, [this, channelName](const QString& event, const QString& data) {
        info(QStringLiteral("Event received on channel %1: %2").arg(channelName, event));
        handleEvent(event, channelName, data);
      });
      listeners_[channelName].append(id);
    }
    co_await QCoro::sleepFor(pauses_.afterSubscribe);
    if (!self) co_return false;
    // The socket may have deleted the channel during the pause, which the QPointer shows as null.
    if (!channel) throw std::runtime_error("Pusher channel went away");
    if (!wanted_.contains(channelName)) {
      // Given up while we waited (a logout, another profile).
      info(QStringLiteral("Channel %1 is no longer wanted").arg(channelName));
      co_await leaveChannel(channelName);
      co_return false;
    }
    info(QStringLiteral("Successfully subscribed to channel: ") + channelName);
  } catch (...) {
    error(QStringLiteral("Error subscribing to channel ") + channelName);
    throw;
  }
  co_return true;
}

void PusherClient::handleEvent(const QString& eventName, const QString& channelName, const QString& data) {
  if (!channels_.contains(channelName)) {
    info(QStringLiteral("Dropped event %1 of channel %2: not subscribed").arg(eventName, channelName));
    return;
  }
  // Directly connected slots run inside the emit; an exception from one is logged here instead of
  // passing into the socket's callback.
  try {
    Q_EMIT eventReceived(PusherRawEvent{eventName, channelName, decodeData(data)});
  } catch (...) {
    error(QStringLiteral("Error handling event"));
  }
}

QCoro::Task<void> PusherClient::unsubscribeFromChannel(QString channelName) {
  // Given up before the wait, so that a subscribeToChannel() still pausing on this name sees it
  // and leaves the channel.
  wanted_.removeAll(channelName);
  co_await leaveChannel(std::move(channelName));
}

// The name is taken by value because it must survive the wait; a reference into a list could
// dangle once that list is edited.
QCoro::Task<void> PusherClient::leaveChannel(QString channelName) {
  QPointer<PusherClient> self(this);
  if (!channels_.contains(channelName)) {
    info(QStringLiteral("Channel %1 not found in subscribed channels").arg(channelName));
    co_return;
  }
  try {
    info(QStringLiteral("Unsubscribing from channel: ") + channelName);
    QPointer<PusherChannel> channel = channels_.value(channelName);
    if (listeners_.contains(channelName)) {
      // Taken out of the hash at once, so an overlapping second leave finds no ids to unbind
      // again.
      const QList<int> ids = listeners_.take(channelName);
      if (channel) {
        for (int id : ids) channel->unbind(id);
      }
    }
    if (channel) {
      channel->unsubscribe();
      // The channel stays in channels_ during this pause, so a catch-up does not subscribe it
      // before the leave is over.
      co_await QCoro::sleepFor(pauses_.afterUnsubscribe);
      if (!self) co_return;
    }
    channels_.remove(channelName);
    subscribed_.removeAll(channelName);
    info(QStringLiteral("Successfully unsubscribed from channel: ") + channelName);
  } catch (...) {
    // A failure clears the same records as a success and is not rethrown, so loops over several
    // channels go on.
    error(QStringLiteral("Error unsubscribing from channel ") + channelName);
    channels_.remove(channelName);
    subscribed_.removeAll(channelName);
    listeners_.remove(channelName);
  }
}

QCoro::Task<void> PusherClient::unsubscribeAll() {
  QPointer<PusherClient> self(this);
  wanted_.clear();
  // A copy, because each round removes its name from subscribed_.
  const QStringList names = subscribed_;
  for (const QString& name : names) {
    co_await unsubscribeFromChannel(name);
    if (!self) co_return;
  }
}
