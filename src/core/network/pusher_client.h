#pragma once

#include <QCoroTask>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

#include "core/platform/pusher_channels_socket.h"

// The real-time connection as the rest of the station sees it.
enum class PusherConnectionState { disconnected, connecting, connected, error };

// "PusherConnectionState.connected".
QString pusherConnectionStateName(PusherConnectionState state);

// One event as it came from a subscribed channel.
struct PusherRawEvent {
  QString event;
  QString channel;
  QJsonValue data;  // decoded JSON, the text when it is not JSON, null when the frame had none

  bool operator==(const PusherRawEvent&) const = default;
};

Q_DECLARE_METATYPE(PusherConnectionState)
Q_DECLARE_METATYPE(PusherRawEvent)

// The station's one Pusher Channels connection: one public channel per
// restaurant, the event names of PusherConstants bound on each, every event
// handed on with its data decoded.
//
// The channels asked for are the wanted set. Whatever is wanted and not
// subscribed (asked for while the connection was down, or lost with it) is
// subscribed as soon as the connection is up again.
class PusherClient : public QObject {
  Q_OBJECT

 public:
  // The waits between channel steps.
  struct Pauses {
    std::chrono::milliseconds afterLeavingStale{100};
    std::chrono::milliseconds afterSubscribe{100};
    std::chrono::milliseconds beforeResubscribe{100};
    std::chrono::milliseconds afterUnsubscribe{50};
  };

  explicit PusherClient(QObject* parent = nullptr);  // options from the build settings
  explicit PusherClient(PusherSocketOptions options, QObject* parent = nullptr);

  // Scheme, host, port and cluster of the build; the key is the one given to initialize().
  static PusherSocketOptions defaultOptions();

  // Used by the next initialize().
  void setOptions(PusherSocketOptions options) { options_ = std::move(options); }
  const PusherSocketOptions& options() const { return options_; }
  void setPauses(Pauses pauses) { pauses_ = pauses; }

  // Makes a new channels client for the key (replacing any earlier one); the state becomes connecting.
  QCoro::Task<void> initialize(QString appKey);
  // Opens the connection; it may come up after this returns. Throws before initialize().
  QCoro::Task<void> connectChannels();
  // Leaves every channel and closes the connection. Never throws.
  QCoro::Task<void> disconnectChannels();
  // Makes the wanted and the subscribed channels exactly those of the given restaurants, in that order.
  QCoro::Task<void> subscribeToRestaurants(QList<qint64> restaurantIds);
  // Wants one channel; subscribes it and binds every event name on it when
  // connected. False when it is not subscribed now (not connected, or lost on the way).
  QCoro::Task<bool> subscribeToChannel(QString channelName);
  // Leaves one channel and wants it no more. Never throws.
  QCoro::Task<void> unsubscribeFromChannel(QString channelName);
  QCoro::Task<void> unsubscribeAll();
  // The channels to subscribe once connected (a connection that is not up yet).
  void setWantedChannels(QStringList channelNames);
  QStringList wantedChannels() const { return wanted_; }

  PusherConnectionState connectionState() const { return state_; }
  // In subscription order.
  QStringList subscribedChannels() const { return subscribed_; }
  // The channels client; none before initialize().
  PusherChannelsSocket* socket() const { return socket_; }
  // The server's own words when it refused the connection for good; empty otherwise.
  QString refusalMessage() const;

  // The state a lifecycle name stands for (matched lower-cased, first rule wins);
  // none when the name matches no rule.
  static std::optional<PusherConnectionState> connectionStateForLifecycle(const QString& name);

 Q_SIGNALS:
  // Every update emits, also when the state stays the same.
  void connectionStateChanged(PusherConnectionState state);
  // Only events of subscribed channels.
  void eventReceived(const PusherRawEvent& event);
  // The connection came up by itself after a drop or a failed first attempt,
  // and every wanted channel was subscribed.
  void reconnected();

 private:
  void updateConnectionState(PusherConnectionState state);
  void onLifecycleStateChange(PusherLifecycleState state);
  void onConnectionError(const QString& error);
  void handleEvent(const QString& eventName, const QString& channelName, const QString& data);
  // Subscribes what is wanted and not subscribed, on the connection of `generation`.
  QCoro::Task<void> catchUp(quint64 generation);
  // Leaves one channel, still wanted.
  QCoro::Task<void> leaveChannel(QString channelName);
  void announceIfCaughtUp();

  PusherSocketOptions options_;
  Pauses pauses_;
  QPointer<PusherChannelsSocket> socket_;
  PusherConnectionState state_ = PusherConnectionState::disconnected;
  QStringList subscribed_;
  QStringList wanted_;
  QSet<QString> inFlight_;  // being subscribed right now
  QHash<QString, QPointer<PusherChannel>> channels_;
  QHash<QString, QList<int>> listeners_;
  // Each connection that comes up has a number; a came-back one is announced
  // once both the socket has sent its channels again and the catch-up is done.
  quint64 generation_ = 0;
  quint64 resubscribedFor_ = 0;
  quint64 caughtUpFor_ = 0;
  quint64 announcedFor_ = 0;
};
