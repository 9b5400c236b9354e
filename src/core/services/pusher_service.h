#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <chrono>
#include <optional>

#include "core/entities/pusher/pusher_event_data.h"
#include "core/entities/pusher/pusher_notification.h"
#include "core/services/realtime_connector.h"

class AppLocalizations;
class PusherClient;
class PusherEventHandler;
class PusherPrintingService;

// The real-time service: connects the client to the channels of the signed-in
// staff member's restaurants, and for every typed event starts its printing,
// reloads the registered state holders and publishes its notification.
class PusherService : public RealtimeConnector {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kConnectionPoll{200};
  static constexpr std::chrono::milliseconds kConnectionLimit{15000};

  PusherService(PusherClient* client, PusherEventHandler* handler, PusherPrintingService* printing,
                QObject* parent = nullptr);

  // Initialises when needed, connects, waits for the connection and subscribes
  // one channel per restaurant of the profile. A channel that fails does not
  // keep the later ones from being subscribed; the first failure is thrown
  // once all were tried. Throws when no connection was made.
  QCoro::Task<void> connectProfile(Profile profile) override;
  // Leaves every channel, closes the connection and forgets every registered
  // holder; never throws.
  QCoro::Task<void> disconnectAll() override;
  // Creates the channels client with the build's key; failures are logged.
  QCoro::Task<void> initialize();
  bool isInitialized() const { return initialized_; }

  // How often the connection wait looks at the state and when it gives up.
  void setConnectionWait(std::chrono::milliseconds poll, std::chrono::milliseconds limit);

  // The notification of an event in the language of `tables`; none when the
  // event has none or it cannot be built (logged).
  static std::optional<PusherNotification> buildNotification(const PusherEventData& event,
                                                             const AppLocalizations& tables);
  // The order whose open detail an event reloads; none on any failure.
  static std::optional<qint64> orderIdOf(const PusherEventData& event);
  // The current language while a window is shown; Vietnamese before. The
  // print queue writes its tickets' service types and its failures in it.
  static const AppLocalizations& localizations();

 private:
  void handleEvent(const PusherEventData& event);
  void handlePrinting(const PusherEventData& event);
  void handleDataRefresh(const PusherEventData& event);
  void refreshList();
  void refreshCounts();
  void refreshDetail(qint64 orderId);
  // After the client came back by itself: everything on screen may be stale.
  void refreshEverything();
  QCoro::Task<void> waitForConnection();
  QCoro::Task<void> subscribeRestaurants(QList<qint64> restaurantIds);

  QPointer<PusherClient> client_;
  QPointer<PusherEventHandler> handler_;
  PusherPrintingService* printing_;
  bool initialized_ = false;
  std::chrono::milliseconds poll_ = kConnectionPoll;
  std::chrono::milliseconds limit_ = kConnectionLimit;
};
