/*
 * Connects the station to the live channels of a profile's restaurants and turns the typed events
 * that arrive into print jobs, data refreshes and staff notices. connectProfile initializes the
 * client, waits for the connection, drops stale channels and subscribes the wanted ones. Each
 * connect or disconnect takes a new session number, and a coroutine that resumes after an await
 * compares its own number to learn whether it must stop. Events come by signal from the event
 * handler and pass through printing, refresh and notification in that order. Separately,
 * connection state changes drive a delayed outage notice and its all-clear.
 */
#include "core/services/pusher_service.h"

#include <QCoroTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>
#include <QWindow>

#include "core/config/environment.h"
#include "core/constants/pusher_constants.h"
#include "core/errors/error_message.h"
#include "core/errors/exceptions.h"
#include "core/logs/talker_service.h"
#include "core/network/pusher_client.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_printing_service.h"
#include "core/utils/json_readers.h"
#include "core/utils/signal_wait.h"
#include "core/utils/start_detached.h"
#include "features/auth/domain/entities/profile.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "l10n/app_localizations.h"

namespace {

using namespace std::chrono_literals;

void info(const QString& line) { TalkerService::info(line); }
// Call it only inside a catch block: elsewhere std::current_exception() is null and there is
// nothing to report.
void handle() { TalkerService::handle(std::current_exception()); }

QString bracketed(const QStringList& items) {
  return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// "15", or "0.3" for a limit below a whole second.
QString secondsText(std::chrono::milliseconds limit) {
  // 15000 ms gives "15", 300 ms gives "0.3" and 1500 ms gives "1.5".
  if (limit.count() % 1000 == 0) return QString::number(limit.count() / 1000);
  return QString::number(static_cast<double>(limit.count()) / 1000.0);
}

// The payload's record; throws when the payload is there but was not read.
template <typename Record>
const Record& recordOf(const PusherEventData& event) {
  const Record* record = event.payloadAs<Record>();
  // Reached whenever the payload is not held as Record, so callers either test payloadAs first or
  // run inside a try that catches this.
  if (!record) throw MessageException(QStringLiteral("Unread payload of ") + pusherEventTypeName(event.type));
  return *record;
}

// What an unread payload still holds as a map: the map itself, or the JSON
// text of one; its "data" member when that is a map.
std::optional<QJsonObject> unreadMap(const PusherEventData& event) {
  QJsonObject map;
  if (const auto* object = event.payloadAs<QJsonObject>()) {
    map = *object;
  } else if (const auto* text = event.payloadAs<QString>()) {
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    // Text that is not a JSON object, such as a list or a text cut short, gives none, which sends
    // namedOrder on to its text search.
    if (!document.isObject()) return std::nullopt;
    map = document.object();
  } else {
    return std::nullopt;
  }
  const QJsonValue data = map.value(QLatin1String("data"));
  // {"data": {"order_id": 5}} gives {"order_id": 5}, while {"order_id": 5} comes back as it is.
  return data.isObject() ? data.toObject() : map;
}

// No checks are needed on the way: a missing or non-object member reads as an empty object, whose
// values are undefined.
QJsonValue member(const QJsonObject& map, const char* object, const char* key) {
  return map.value(QLatin1String(object)).toObject().value(QLatin1String(key));
}

// The order an unread payload names, as far as it still does: from its map, or
// from the text of data that is not JSON (cut short, say).
struct NamedOrder {
  // Empty when no code was found.
  QString code;
  // Greater than zero when set.
  std::optional<qint64> id;
};

NamedOrder namedOrder(const PusherEventData& event) {
  NamedOrder order;
  // The first positive id stays and later ones are ignored, so the order in which the candidates
  // are tried is their priority.
  const auto setId = [&order](qint64 id) {
    if (!order.id && id > 0) order.id = id;
  };
  if (const std::optional<QJsonObject> map = unreadMap(event)) {
    // Candidates by priority: the order's own code, then a top-level order_code, then that of the
    // order a transfer comes from. The first one that is not blank after trimming wins.
    for (const QJsonValue& code : {member(*map, "order", "code"), map->value(QLatin1String("order_code")),
                                   member(*map, "from", "order_code")}) {
      // A code sent as a JSON number is taken too; null, maps and lists are passed over.
      if (order.code.isEmpty() && (code.isString() || code.isDouble())) order.code = toStrings(code).trimmed();
    }
    for (const QJsonValue& id :
         {member(*map, "order", "id"), map->value(QLatin1String("order_id")), member(*map, "from", "order_id")})
      setId(toInt(id));
    return order;
  }
  // Only data that is not a JSON object gets here, so the names are searched for in the raw text.
  const QString* text = event.payloadAs<QString>();
  if (!text) return order;
  // The closing quote must be there, so a code cut in the middle is not taken: "code":"DH20" gives
  // DH20, while "code":"DH2 at the end of the text gives nothing.
  static const QRegularExpression code(QStringLiteral(R"re("(?:order_)?code"\s*:\s*"([^"\\]{1,64})")re"));
  // Two forms: order_id, with or without an opening quote, fills group 1; an id inside "order"
  // with no nested map before it fills group 2. At most 18 digits are captured, so the number fits
  // a qint64.
  static const QRegularExpression id(
      QStringLiteral(R"re("order_id"\s*:\s*"?(\d{1,18})|"order"\s*:\s*\{[^{}]*?"id"\s*:\s*(\d{1,18}))re"));
  if (const QRegularExpressionMatch match = code.match(*text); match.hasMatch())
    order.code = match.captured(1).trimmed();
  // Only one of the two groups takes part in a match; an empty group 1 means that the id came from
  // the "order" form.
  if (const QRegularExpressionMatch match = id.match(*text); match.hasMatch())
    setId(match.captured(match.capturedLength(1) > 0 ? 1 : 2).toLongLong());
  return order;
}

// The tickets or bill a print event asks for.
QString printedDocument(PusherEventType type, const AppLocalizations& tables) {
  switch (type) {
    case PusherEventType::materialReceipt: return tables.materialTicketsName();
    case PusherEventType::orderDetailCancel: return tables.printDocumentName(PrintType::cancelProduct);
    case PusherEventType::orderDetailTransfer: return tables.printDocumentName(PrintType::transferProduct);
    case PusherEventType::printBill: return tables.printDocumentName(PrintType::temporary);
    case PusherEventType::printReceipt: return tables.printDocumentName(PrintType::bill);
    // Empty for events that print nothing.
    default: return {};
  }
}

// "A1, A2" from the "name" of each table.
QString tableNames(const QList<QJsonObject>& tables) {
  QStringList names;
  for (const QJsonObject& table : tables) names.append(toStrings(table.value(QLatin1String("name"))));
  return names.join(QStringLiteral(", "));
}

const QVariantMap& closeModalData() {
  // Built once and shared by the paid and deposited notices, each of which carries its own copy.
  static const QVariantMap data{{QStringLiteral("shouldCloseModal"), true}};
  return data;
}

PusherNotification notice(const PusherEventData& event, QString message, NotificationType kind,
                          std::optional<qint64> orderId, std::optional<QVariantMap> data = std::nullopt) {
  return PusherNotification{event.type, std::move(message), kind, orderId, std::move(data)};
}

}  // namespace

// Connects the signals that drive the service. The printing service may be null: events then still
// refresh data and give notices, but nothing is printed.
PusherService::PusherService(PusherClient* client, PusherEventHandler* handler,
                             PusherPrintingService* printing, QObject* parent)
    : RealtimeConnector(parent), client_(client), handler_(handler), printing_(printing) {
  connect(handler, &PusherEventHandler::eventPublished, this, &PusherService::handleEvent);
  connect(client, &PusherClient::reconnected, this, &PusherService::refreshEverything);
  connect(client, &PusherClient::connectionStateChanged, this, &PusherService::onConnectionState);
  // A print job that failed is told to staff like any event.
  if (printing) {
    connect(printing, &PusherPrintingService::printFailed, this, &RealtimeConnector::notification);
  }
  // Fires once per start, so a drop that mends itself before the time is up is not told to staff.
  outageTimer_.setSingleShot(true);
  connect(&outageTimer_, &QTimer::timeout, this, [this] {
    // Checked again on firing, since live events may no longer be wanted or the connection may be
    // up by then.
    if (liveWanted_ && client_ && client_->connectionState() != PusherConnectionState::connected)
      showOutage();
  });
}

// False once a later connect or disconnect has raised session_, or when the client is gone.
// Coroutines call it after each await, and only after testing that the service itself still
// exists.
bool PusherService::isCurrent(quint64 session) const { return session == session_ && client_; }

void PusherService::onConnectionState(PusherConnectionState state) {
  // Before the first connect and after a disconnect, a closed connection is expected and not an
  // outage.
  if (!liveWanted_) return;
  switch (state) {
    case PusherConnectionState::connected:
      outageTimer_.stop();
      // The all-clear is given only when staff were told of the outage; a short drop passes
      // without either notice.
      if (outageShown_) {
        outageShown_ = false;
        Q_EMIT notification(PusherNotification{PusherEventType::unknown,
                                               localizations().liveOrdersReconnectedNotice(),
                                               NotificationType::info, std::nullopt, std::nullopt});
      }
      break;
    case PusherConnectionState::error:
      // The error state is told at once, so the pending delayed notice is no longer needed.
      outageTimer_.stop();
      showOutage();
      break;
    case PusherConnectionState::connecting:
    case PusherConnectionState::disconnected:
      // A running timer is left alone: a client going back and forth between connecting and
      // disconnected would otherwise put the notice off again and again.
      if (!outageShown_ && !outageTimer_.isActive()) outageTimer_.start(timings_.outageNotice);
      break;
  }
}

void PusherService::showOutage() {
  // One notice per outage, until a connection or disconnectAll() clears the flag. With that, an
  // error following the delayed notice is not told twice.
  if (outageShown_) return;
  outageShown_ = true;
  // A refusal for good says why in the server's words.
  const QString refusal = client_ ? client_->refusalMessage() : QString();
  const QString message = refusal.isEmpty() ? localizations().liveOrdersDisconnectedNotice() : refusal;
  info(QStringLiteral("Live events stopped: ") + message);
  Q_EMIT notification(PusherNotification{PusherEventType::unknown, message, NotificationType::error,
                                         std::nullopt, std::nullopt});
}

// Prepares the client once. A failure is logged and not thrown; initialized_ then stays false, so
// the next connectProfile() tries again.
QCoro::Task<void> PusherService::initialize() {
  if (initialized_) co_return;
  QPointer<PusherService> self(this);
  try {
    co_await client_->initialize(ApiConstants::pusherAppKey());
    // The service may have been destroyed during the await, so no member may be touched before
    // this test.
    if (!self) co_return;
    initialized_ = true;
  } catch (...) {
    handle();
  }
}

// Brings the live events up for a profile and throws when the connection or a subscription fails.
// An attempt overtaken by a newer one ends quietly instead. The profile is taken by value because
// it must outlive the awaits.
QCoro::Task<void> PusherService::connectProfile(Profile profile) {
  QPointer<PusherService> self(this);
  // Raising the number ends an earlier connect still under way at its next check.
  const quint64 session = ++session_;
  // Tests self before isCurrent(), which reads members and must not run on a destroyed service. To
  // be called after each await below.
  const auto superseded = [&] {
    if (self && isCurrent(session)) return false;
    info(QStringLiteral("PusherService.connect() ended: a newer connect or a disconnect came"));
    return true;
  };
  info(QStringLiteral("PusherService.connect() called"));
  // Set before the call below, because onConnectionState() ignores states while live events are
  // not wanted.
  liveWanted_ = true;
  if (client_ && client_->connectionState() != PusherConnectionState::connected) {
    // The present state gives no change signal of its own, so it is passed in by hand; this starts
    // the outage timer or, in the error state, shows the notice.
    onConnectionState(client_->connectionState());
  }
  if (!initialized_) {
    info(QStringLiteral("Pusher not initialized, initializing now..."));
    // A failed initialization does not end the attempt here; the steps below then run and report
    // their own errors.
    co_await initialize();
    if (superseded()) co_return;
  }

  QStringList channels;
  QStringList idTexts;
  for (const RestaurantDto& restaurant : profile.restaurantList) {
    channels.append(PusherConstants::getChannelName(restaurant.id));
    idTexts.append(QString::number(restaurant.id));
  }
  try {
    if (client_->connectionState() == PusherConnectionState::connected) {
      info(QStringLiteral("Pusher already connected"));
    } else {
      info(QStringLiteral("Pusher not connected, connecting now..."));
      try {
        // Listening from before the connect: a failure it reports at once is not missed.
        ConnectionWait settled(
            client_.data(), &PusherClient::connectionStateChanged, timings_.settle + timings_.limit,
            [](PusherConnectionState state) { return state != PusherConnectionState::connecting; });
        co_await client_->connectChannels();
        if (superseded()) co_return;
        info(QStringLiteral("Pusher connect() called, waiting for connection..."));
        co_await QCoro::sleepFor(timings_.settle);
        if (superseded()) co_return;
        co_await waitForConnection(settled);
        if (superseded()) co_return;
        info(QStringLiteral("Pusher connection established successfully"));
      } catch (...) {
        handle();
        // Tested before the rethrow, so that an overtaken attempt does not reach its caller as a
        // failure.
        if (superseded()) co_return;
        // A connection that came up meanwhile is good enough.
        if (client_->connectionState() != PusherConnectionState::connected) {
          // The client goes on trying: the channels are subscribed once it is up.
          if (!channels.isEmpty()) client_->setWantedChannels(channels);
          // Goes to the outer catch, which passes it on to the caller.
          throw;
        }
      }
    }

    info(QStringLiteral("Subscribing to %1 restaurant channels: ").arg(channels.size()) + bracketed(idTexts));
    // A profile without restaurants skips the whole step, so channels subscribed earlier are not
    // dropped here.
    if (!channels.isEmpty()) {
      co_await subscribeRestaurants(channels, session);
      if (superseded()) co_return;
      info(QStringLiteral("Successfully subscribed to all restaurant channels"));
    } else {
      info(QStringLiteral("No restaurant IDs to subscribe to"));
    }
  } catch (...) {
    handle();
    // Callers learn of the failure from the exception; the log entry alone would leave them
    // thinking that the channels are live.
    throw;
  }
}

// Makes the client's channels match the wanted ones: with a and b subscribed and b and c wanted, a
// is dropped, then b and c are subscribed. Returns without an error when the session is overtaken,
// so the caller must check again; throws one exception naming all the channels that failed.
QCoro::Task<void> PusherService::subscribeRestaurants(QStringList wanted, quint64 session) {
  QPointer<PusherService> self(this);
  QStringList stale;
  for (const QString& channel : client_->subscribedChannels()) {
    if (!wanted.contains(channel)) stale.append(channel);
  }
  if (!stale.isEmpty()) {
    info(QStringLiteral("Unsubscribing from %1 channels that are no longer needed: ").arg(stale.size()) +
         bracketed(stale));
    for (const QString& channel : stale) {
      co_await client_->unsubscribeFromChannel(channel);
      // Without this check an overtaken attempt could go on to undo the subscriptions of the newer
      // one.
      if (!self || !isCurrent(session)) co_return;
    }
    // A short pause between dropping and subscribing, taken only when something was dropped.
    co_await QCoro::sleepFor(100ms);
    if (!self || !isCurrent(session)) co_return;
  }

  // Every channel is tried. One not subscribed now (thrown, refused by the
  // server meanwhile, or the connection lost on the way) stays wanted by the
  // client, which subscribes it once the connection is up.
  QStringList failed;
  // Only the first reason goes into the exception; the list names the channels.
  QString firstReason;
  // A channel can fail twice, once by a refusal signal and once by its subscribe call, but is
  // listed once.
  const auto note = [&failed, &firstReason](const QString& channel, const QString& reason) {
    if (firstReason.isEmpty()) firstReason = reason;
    if (!failed.contains(channel)) failed.append(channel);
  };
  // Declared after note, so it is destroyed first and its connections end before the lambda they
  // refer to is gone.
  QObject refusals;  // the step's own: the connections below go with it
  for (const QString& channel : wanted) {
    if (PusherChannelsSocket* socket = client_->socket()) {
      // Connected before subscribing, so that an early refusal is heard. The connection lasts for
      // the whole loop: a refusal that arrives while a later channel is awaited still counts.
      connect(socket->channel(channel), &PusherChannel::subscriptionFailed, &refusals,
              [&note, channel](const QString& message) {
                note(channel,
                     QStringLiteral("Subscription to ") + channel + QStringLiteral(" refused: ") + message);
              });
    }
    try {
      if (!co_await client_->subscribeToChannel(channel)) {
        note(channel, QStringLiteral("Pusher not connected"));
      }
    } catch (const std::exception& error) {
      // Noted and not rethrown, so one bad channel does not keep the rest from being tried.
      note(channel, errorMessage(error));
    }
    if (!self || !isCurrent(session)) co_return;
  }
  if (!failed.isEmpty()) {
    const QString list = bracketed(failed);
    info(QStringLiteral("Failed to subscribe to %1 of %2 restaurant channels: ")
             .arg(failed.size())
             .arg(wanted.size()) +
         list);
    throw ServerException(QStringLiteral("Not subscribed to ") + list + QStringLiteral(": ") + firstReason);
  }
}

// Ends normally when connected and throws on an error, a disconnect or the time limit. The wait
// handed in was made before the connect call, so it may already hold its outcome.
QCoro::Task<void> PusherService::waitForConnection(ConnectionWait settled) {
  QPointer<PusherService> self(this);
  if (!settled.isDone()) {
    // The wait hears changes only, so a state reached without one must be read directly.
    const PusherConnectionState now = client_->connectionState();
    if (now == PusherConnectionState::connected) co_return;
    if (now == PusherConnectionState::error)
      throw MessageException(QStringLiteral("Pusher connection is in error state"));
  }
  // A direct connection sees every change, and nothing reaches the wait once it has ended.
  const std::optional<std::tuple<PusherConnectionState>> state = co_await settled;
  if (!self || !client_) throw MessageException(QStringLiteral("Pusher connection error"));
  // No state means that the time ran out. The text names the limit without the settle time that
  // was added to the wait.
  if (!state) {
    const QString limitText = secondsText(timings_.limit);
    TalkerService::log(QStringLiteral("Pusher connection timeout after ") + limitText +
                           QStringLiteral("s. Current state: ") +
                           pusherConnectionStateName(client_->connectionState()),
                       QStringLiteral("PusherService"));
    throw TimeoutException(QStringLiteral("Pusher connection timeout after ") + limitText + QLatin1Char('s'));
  }
  switch (std::get<0>(*state)) {
    case PusherConnectionState::connected: co_return;
    case PusherConnectionState::disconnected:
      throw MessageException(QStringLiteral("Pusher disconnected while connecting"));
    // The wait does not end on connecting, so what is left here is the error state.
    default: throw MessageException(QStringLiteral("Pusher connection error"));
  }
}

QCoro::Task<void> PusherService::disconnectAll() {
  QPointer<PusherService> self(this);
  // Any connect still under way stops, and a connection that goes away now is no outage.
  ++session_;
  // Cleared before the await: state changes sent while the client disconnects are then ignored by
  // onConnectionState().
  liveWanted_ = false;
  outageShown_ = false;
  outageTimer_.stop();
  try {
    if (client_) co_await client_->disconnectChannels();
  } catch (...) {
    // A failed disconnect is logged and the clean-up below still runs.
    handle();
  }
  if (!self) co_return;
  // The next connectProfile() then initializes the client again.
  initialized_ = false;
  forgetRegisteredHolders();
}

// The three steps share one try, so a throw in one skips those after it but does not reach the
// signal's sender. Printing and refreshes are started detached and report their later failures on
// their own.
void PusherService::handleEvent(const PusherEventData& event) {
  try {
    handlePrinting(event);
    handleDataRefresh(event);
    if (auto built = buildNotification(event, localizations())) Q_EMIT notification(*built);
  } catch (...) {
    handle();
  }
}

// Starts the print an event asks for. The record is tested first because the printing methods
// require it; without it staff get an error notice, so that a lost ticket does not go unseen.
void PusherService::handlePrinting(const PusherEventData& event) {
  if (!printing_) return;
  switch (event.type) {
    case PusherEventType::materialReceipt:
      if (!event.payloadAs<MaterialReceiptEvent>()) return reportUnreadable(event);
      startDetached(printing_->printMaterialReceipt(event), QStringLiteral("printMaterialReceipt"));
      break;
    case PusherEventType::orderDetailCancel:
      if (!event.payloadAs<OrderDetailCancelEvent>()) return reportUnreadable(event);
      startDetached(printing_->printCancelProduct(event), QStringLiteral("printCancelProduct"));
      break;
    case PusherEventType::orderDetailTransfer:
      if (const auto* transfer = event.payloadAs<OrderDetailTransferEvent>()) {
        // A transfer may be meant without a ticket; then nothing is printed or told.
        if (transfer->kitchenTicket) {
          startDetached(printing_->printTransferProduct(event), QStringLiteral("printTransferProduct"));
        }
      } else {
        // Unread: told unless what is left says that no ticket was asked for.
        const std::optional<QJsonObject> map = unreadMap(event);
        const QJsonValue asked = map ? map->value(QLatin1String("kitchen_ticket")) : QJsonValue();
        // A missing, null or true kitchen_ticket is reported, and so is data with no readable map,
        // since asked is then null. With false, no ticket was wanted and nothing is said.
        if (asked.isUndefined() || asked.isNull() || asked == QJsonValue(true)) reportUnreadable(event);
      }
      break;
    case PusherEventType::printBill:
      if (!event.payloadAs<PrintBillEvent>()) return reportUnreadable(event);
      startDetached(printing_->printTemporaryBill(event), QStringLiteral("printTemporaryBill"));
      break;
    case PusherEventType::printReceipt:
      if (!event.payloadAs<PrintReceiptEvent>()) return reportUnreadable(event);
      startDetached(printing_->printReceipt(event), QStringLiteral("printReceipt"));
      break;
    default: break;
  }
}

// Logs the problem and tells staff which document could not be printed, with whatever is still
// known of its order.
void PusherService::reportUnreadable(const PusherEventData& event) {
  const QString name = pusherEventTypeName(event.type);
  TalkerService::handle(std::make_exception_ptr(MessageException(
      (event.hasPayload() ? QStringLiteral("Unread payload of ") : QStringLiteral("No data to print in ")) +
      name)));
  Q_EMIT notification(unreadableNotice(event, localizations()));
}

PusherNotification PusherService::unreadableNotice(const PusherEventData& event, const AppLocalizations& tables) {
  const NamedOrder order = namedOrder(event);
  QString document = printedDocument(event.type, tables);
  // The code is preferred to the id: code DH20 with id 15 adds "DH20", while id 15 alone adds the
  // tables' wording for order number 15.
  if (!order.code.isEmpty()) {
    document += QLatin1Char(' ') + order.code;
  } else if (order.id) {
    document += QLatin1Char(' ') + tables.orderNumber(*order.id);
  }
  return notice(event, tables.unreadablePrintNotice(document), NotificationType::error, order.id);
}

void PusherService::refreshList() {
  if (OrderListCubit* list = orderListCubit())
    startDetached(list->refreshOrders(), QStringLiteral("refreshOrders"));
}

void PusherService::refreshCounts() {
  OrderCountCubit* counts = orderCountCubit();
  OrderListCubit* list = orderListCubit();
  // The counts are per restaurant and the restaurant is taken from the list's state, so without a
  // list or a chosen restaurant there is nothing to count.
  if (!counts || !list || !list->state().restaurantId) return;
  startDetached(counts->countOrders(*list->state().restaurantId), QStringLiteral("countOrders"));
}

// Does nothing when no detail cubit is found for the order.
void PusherService::refreshDetail(qint64 orderId) {
  if (OrderDetailCubit* detail = orderDetailCubit(orderId)) {
    startDetached(detail->refreshOrderDetail(), QStringLiteral("refreshOrderDetail"));
  }
}

// Reads again what an event may have changed: the list, the counts, the detail of its order, or a
// mix of these. Works from ids alone, so it can still act on some payloads that could not be read.
void PusherService::handleDataRefresh(const PusherEventData& event) {
  const auto refreshEventDetail = [&] {
    if (const std::optional<qint64> id = orderIdOf(event)) refreshDetail(*id);
  };
  switch (event.type) {
    case PusherEventType::newOrder:
    case PusherEventType::newReservation:
    case PusherEventType::newOnsiteOrder:
    case PusherEventType::debtWasPaid:
      refreshList();
      refreshCounts();
      break;
    case PusherEventType::orderStatusChanged:
    case PusherEventType::orderCanceled:
    case PusherEventType::orderWasPaid:
    case PusherEventType::orderWasDeposited:
      refreshList();
      refreshCounts();
      refreshEventDetail();
      break;
    case PusherEventType::materialReceipt:
    case PusherEventType::orderDetailCancel:
    case PusherEventType::shippingPartnerOrderStatusChanged: refreshEventDetail(); break;
    case PusherEventType::orderDetailTransfer: {
      if (!event.hasPayload()) break;
      // Zero stands for an order that is not known and is skipped below.
      qint64 from = 0;
      qint64 to = 0;
      if (const auto* transfer = event.payloadAs<OrderDetailTransferEvent>()) {
        from = transfer->from.orderId;
        to = transfer->to.orderId;
      } else if (const std::optional<QJsonObject> map = unreadMap(event)) {
        // Unread: the orders that what is left still names.
        from = toInt(member(*map, "from", "order_id"));
        to = toInt(member(*map, "to", "order_id"));
      }
      refreshList();
      if (from >= 1) refreshDetail(from);
      // Orders 12 and 15 are both refreshed; a transfer within order 12 refreshes it once.
      if (to >= 1 && to != from) refreshDetail(to);
      break;
    }
    case PusherEventType::printBill:
    case PusherEventType::printReceipt:
    case PusherEventType::unknown: break;
  }
}

// A reconnect names no orders, so whatever may have changed during the gap is read again,
// including each registered detail.
void PusherService::refreshEverything() {
  info(QStringLiteral("Pusher reconnected, refreshing orders, counts and open details"));
  refreshList();
  refreshCounts();
  // Held by value, so a detail registered or dropped during the loop does not change the hash
  // being walked.
  const QHash<qint64, OrderDetailCubit*> details = orderDetailCubits();
  for (auto it = details.begin(); it != details.end(); ++it) {
    startDetached(it.value()->refreshOrderDetail(), QStringLiteral("refreshOrderDetail"));
  }
}

// The order whose detail an event touches, or none when the type has no such order or its id
// cannot be read. Does not throw, so the refresh and the notice can go on without an id.
std::optional<qint64> PusherService::orderIdOf(const PusherEventData& event) {
  try {
    switch (event.type) {
      case PusherEventType::orderStatusChanged: return recordOf<OrderStatusChangedEvent>(event).order.id;
      // Cancellations carry the same record as new orders.
      case PusherEventType::orderCanceled: return recordOf<NewOrderEvent>(event).order.id;
      case PusherEventType::materialReceipt:
        // An unread kitchen event falls back to the id searched out of its raw data, so its detail
        // is still refreshed.
        if (!event.payloadAs<MaterialReceiptEvent>()) return namedOrder(event).id;
        return recordOf<MaterialReceiptEvent>(event).order.id;
      case PusherEventType::orderDetailCancel:
        if (!event.payloadAs<OrderDetailCancelEvent>()) return namedOrder(event).id;
        return recordOf<OrderDetailCancelEvent>(event).order.id;
      case PusherEventType::orderWasPaid:
      case PusherEventType::orderWasDeposited: return recordOf<OrderPaymentEvent>(event).orderId();
      case PusherEventType::shippingPartnerOrderStatusChanged:
        return recordOf<ShippingStatusChangedEvent>(event).orderId;
      default: return std::nullopt;
    }
  } catch (...) {
    return std::nullopt;
  }
}

// The text, kind and order of the notice for staff, or none when the event calls for none. A
// payload that cannot be read is logged and mostly gives none; material receipts are told
// regardless.
std::optional<PusherNotification> PusherService::buildNotification(const PusherEventData& event,
                                                                   const AppLocalizations& tables) {
  try {
    // Handled before the payload test below because this notice is given even without a payload,
    // then with no order id.
    if (event.type == PusherEventType::shippingPartnerOrderStatusChanged) {
      std::optional<qint64> orderId;
      if (event.hasPayload()) orderId = recordOf<ShippingStatusChangedEvent>(event).orderId;
      return notice(event, tables.shippingStatusChangedNotice(), NotificationType::warning, orderId);
    }
    if (!event.hasPayload()) return std::nullopt;
    switch (event.type) {
      case PusherEventType::newOrder: {
        const PusherOrderEvent& order = recordOf<NewOrderEvent>(event).order;
        return notice(event, tables.newOrderNotice(tables.orderTypeName(order.type)), NotificationType::info,
                      order.id);
      }
      case PusherEventType::newReservation:
        return notice(event, tables.newReservationNotice(), NotificationType::info,
                      recordOf<NewOrderEvent>(event).order.id);
      case PusherEventType::newOnsiteOrder:
        return notice(event, tables.newOnsiteOrderNotice(), NotificationType::info,
                      recordOf<NewOrderEvent>(event).order.id);
      case PusherEventType::orderStatusChanged: {
        const PusherOrderEvent& order = recordOf<OrderStatusChangedEvent>(event).order;
        // Only a change to status 8 is announced; other status changes just refresh the data.
        if (order.statusId != 8) return std::nullopt;
        return notice(event, tables.newBillingRequestNotice(), NotificationType::warning, order.id);
      }
      case PusherEventType::orderCanceled: {
        const PusherOrderEvent& order = recordOf<NewOrderEvent>(event).order;
        return notice(event, tables.orderCanceledNotice(tables.orderTypeName(order.type)),
                      NotificationType::warning, order.id);
      }
      case PusherEventType::materialReceipt:
        // Told also when its tickets could not be read.
        return notice(event, tables.newMaterialReceiptNotice(), NotificationType::info, orderIdOf(event));
      case PusherEventType::orderWasPaid: {
        const OrderPaymentEvent& paid = recordOf<OrderPaymentEvent>(event);
        // A payment that comes with a receipt counts as paid in full, one without as partly paid.
        const QString ending = paid.hasReceipt() ? tables.paidEnding() : tables.partlyPaidEnding();
        const std::optional<qint64> type = paid.orderType();
        // Types 2 and 3 are named by their tables, such as "A1, A2". Other types use the order
        // code, and an absent type equals neither number, so it goes that way too, with type 0 for
        // its name.
        const QString message = type == 3 || type == 2
                                    ? tables.tableOrderPaidNotice(tableNames(paid.tables()), ending)
                                    : tables.orderPaidNotice(paid.orderCode().value_or(QString()),
                                                             tables.orderTypeName(type.value_or(0)), ending);
        return notice(event, message, NotificationType::success, paid.orderId(), closeModalData());
      }
      case PusherEventType::orderWasDeposited: {
        const OrderPaymentEvent& deposit = recordOf<OrderPaymentEvent>(event);
        const std::optional<qint64> type = deposit.orderType();
        // Unlike a payment, a deposit is named by its tables for type 3 only; type 2 uses the
        // order code.
        const QString message = type == 3
                                    ? tables.tableOrderDepositedNotice(tableNames(deposit.tables()))
                                    : tables.orderDepositedNotice(deposit.orderCode().value_or(QString()),
                                                                  tables.orderTypeName(type.value_or(0)));
        return notice(event, message, NotificationType::success, deposit.orderId(), closeModalData());
      }
      case PusherEventType::debtWasPaid: {
        // An empty code selects the wording without a receipt, and the notice carries no order id.
        const QString code = recordOf<DebtPaidEvent>(event).receiptCode().value_or(QString());
        return notice(event, code.isEmpty() ? tables.debtPaidNotice() : tables.receiptDebtPaidNotice(code),
                      NotificationType::success, std::nullopt);
      }
      default: return std::nullopt;
    }
  } catch (...) {
    TalkerService::error(QStringLiteral("PusherService: Error building notification"),
                         std::current_exception());
    // The event's printing and refresh were started before this, so only the notice is lost.
    return std::nullopt;
  }
}

const AppLocalizations& PusherService::localizations() {
  // The root window is the notification context; before it is shown, Vietnamese.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->isVisible()) return AppLocalizations::current();
    }
  }
  return AppLocalizations::of(QStringLiteral("vi"));
}
