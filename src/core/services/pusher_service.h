#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <optional>

#include "core/entities/pusher/pusher_event_data.h"
#include "core/entities/pusher/pusher_notification.h"
#include "core/services/realtime_connector.h"
#include "core/utils/signal_wait.h"

enum class PusherConnectionState;

class AppLocalizations;
class PusherClient;
class PusherEventHandler;
class PusherPrintingService;

// The real-time service: connects the client to the channels of the signed-in
// staff member's restaurants, and for every typed event starts its printing,
// reloads the registered state holders and publishes its notification.
//
// While live events are wanted (from connectProfile to disconnectAll) staff are
// told once when they stop (the connection in error, or not up for a while) and
// once when they are back.
class PusherService : public RealtimeConnector {
  Q_OBJECT

 public:
  struct Timings {
    // After asking the client to connect, before waiting for it.
    std::chrono::milliseconds settle{100};
    // The longest wait for the connection in connectProfile.
    std::chrono::milliseconds limit{15000};
    // How long the connection may stay down before staff are told.
    std::chrono::milliseconds outageNotice{30000};
  };

  PusherService(PusherClient* client, PusherEventHandler* handler, PusherPrintingService* printing,
                QObject* parent = nullptr);

  // Initialises when needed, connects, waits for the connection and subscribes
  // one channel per restaurant of the profile. A channel that fails does not
  // keep the later ones from being subscribed; once all were tried, throws
  // naming those not subscribed. Throws when no connection was made; the
  // client goes on trying and subscribes the channels once it is up. A newer
  // connectProfile or a disconnectAll ends it quietly, subscribing nothing more.
  QCoro::Task<void> connectProfile(Profile profile) override;
  // Leaves every channel, closes the connection and forgets every registered
  // holder; never throws.
  QCoro::Task<void> disconnectAll() override;
  // Creates the channels client with the build's key; failures are logged.
  QCoro::Task<void> initialize();
  bool isInitialized() const { return initialized_; }

  void setTimings(Timings timings) { timings_ = timings; }

  // The notification of an event in the language of `tables`; none when the
  // event has none or it cannot be built (logged).
  static std::optional<PusherNotification> buildNotification(const PusherEventData& event,
                                                             const AppLocalizations& tables);
  // The error notification of a print event whose data cannot be read: what
  // it would have printed and the order its data still names.
  static PusherNotification unreadableNotice(const PusherEventData& event, const AppLocalizations& tables);
  // The order whose open detail an event reloads; none on any failure.
  static std::optional<qint64> orderIdOf(const PusherEventData& event);
  // The current language while a window is shown; Vietnamese before. The
  // print queue writes its tickets' service types and its failures in it.
  static const AppLocalizations& localizations();

 private:
  void handleEvent(const PusherEventData& event);
  void handlePrinting(const PusherEventData& event);
  // Logs a print event that cannot be printed and tells staff.
  void reportUnreadable(const PusherEventData& event);
  void handleDataRefresh(const PusherEventData& event);
  void refreshList();
  void refreshCounts();
  void refreshDetail(qint64 orderId);
  // After the client came back by itself: everything on screen may be stale.
  void refreshEverything();
  // Until the connection is up, fails, or goes away; the wait listens from before the connect.
  using ConnectionWait = SignalWait<PusherConnectionState>;
  QCoro::Task<void> waitForConnection(ConnectionWait settled);
  QCoro::Task<void> subscribeRestaurants(QStringList channels, quint64 session);
  bool isCurrent(quint64 session) const;
  void onConnectionState(PusherConnectionState state);
  void showOutage();

  QPointer<PusherClient> client_;
  QPointer<PusherEventHandler> handler_;
  PusherPrintingService* printing_;
  bool initialized_ = false;
  Timings timings_;
  // Bumped by every connectProfile and disconnectAll: an older step stops.
  quint64 session_ = 0;
  bool liveWanted_ = false;
  bool outageShown_ = false;
  QTimer outageTimer_;
};
