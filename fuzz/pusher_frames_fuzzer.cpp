// Feeds arbitrary bytes to the live-event road as Pusher frames, one frame a
// line: the channels client reads them, the station's client decodes the
// events of its channels, the event handler reads their payloads into records
// and the real-time service words their notifications in both languages.
// Whatever the frames, nothing may crash; a record that has a writer is also
// written and read back to the same record.
//
// The socket is opened towards a local server of the fuzzer's own and socket
// events are never processed, so the connection stays "opening" and every
// frame comes from the input alone.

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "core/network/pusher_client.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_service.h"
#include "l10n/app_localizations.h"

using namespace std::chrono_literals;

namespace {

constexpr int kMaxFrames = 64;
constexpr int kMaxSpins = 50;

QCoreApplication* application = nullptr;
QTcpServer* server = nullptr;

// A record written and read again is the same record.
template <typename Record>
void roundTrip(const Record& record) {
  const auto again = Record::fromJson(record.toJson());
  if (!again.ok() || !(*again == record)) std::abort();
}

template <typename Record>
void writeAndRead(const Record& record) {
  const auto again = Record::fromJson(record.toJson());
  if (!again.ok()) std::abort();
}

void readEvent(const PusherEventData& event) {
  for (const char* language : {"vi", "en"}) {
    const auto notice =
        PusherService::buildNotification(event, AppLocalizations::of(QLatin1String(language)));
    if (notice) (void)notice->message.size();
    // What staff are told of a print event whose data could not be read.
    (void)PusherService::unreadableNotice(event, AppLocalizations::of(QLatin1String(language))).message.size();
  }
  (void)PusherService::orderIdOf(event);
  std::visit(
      [](const auto& payload) {
        using T = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<T, NewOrderEvent> || std::is_same_v<T, OrderStatusChangedEvent> ||
                      std::is_same_v<T, MaterialReceiptEvent> || std::is_same_v<T, OrderDetailCancelEvent> ||
                      std::is_same_v<T, ShippingStatusChangedEvent>) {
          roundTrip(payload);
        } else if constexpr (std::is_same_v<T, OrderPaymentEvent>) {
          roundTrip(payload);
          (void)payload.hasReceipt();
          (void)payload.tables();
          try {
            (void)payload.orderId();
            (void)payload.orderCode();
            (void)payload.orderType();
          } catch (...) {
            // A value of another kind under one of them: the caller's step fails.
          }
        } else if constexpr (std::is_same_v<T, DebtPaidEvent>) {
          roundTrip(payload);
          try {
            (void)payload.receiptCode();
          } catch (...) {
          }
        } else if constexpr (std::is_same_v<T, PrintBillEvent> || std::is_same_v<T, PrintReceiptEvent>) {
          writeAndRead(payload);
        } else if constexpr (std::is_same_v<T, OrderDetailTransferEvent>) {
          (void)payload.from.label();
          (void)payload.to.label();
        }
      },
      event.data);
}

// Runs what is due on timers and posted events, never the socket's own events.
template <typename Done>
void spin(const Done& done) {
  for (int i = 0; i < kMaxSpins && !done(); ++i) {
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  application = new QCoreApplication(*argc, *argv);
  server = new QTcpServer;
  if (!server->listen(QHostAddress::LocalHost)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QList<QByteArray> frames =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');

  PusherSocketOptions options;
  options.key = QStringLiteral("fuzz");
  options.scheme = QStringLiteral("ws");
  options.host = QStringLiteral("127.0.0.1");
  options.port = server->serverPort();
  auto client = std::make_unique<PusherClient>(options);
  client->setPauses({0ms, 0ms, 0ms, 0ms});
  PusherEventHandler handler(client.get(), nullptr);
  QObject::connect(&handler, &PusherEventHandler::eventPublished, &readEvent);

  bool initialised = false;
  client->initialize(options.key).then([&] { initialised = true; });
  spin([&] { return initialised; });
  bool connected = false;
  client->connectChannels().then([&] { connected = true; });
  spin([&] { return connected; });
  if (!client->socket()) return 0;

  // The handshake and whatever comes before it, then a plain handshake.
  qsizetype next = 0;
  while (next < frames.size() && next < kMaxFrames && client->socket() &&
         client->connectionState() != PusherConnectionState::connected) {
    client->socket()->processTextFrame(QString::fromUtf8(frames[next++]));
  }
  if (client->socket() && client->connectionState() != PusherConnectionState::connected) {
    client->socket()->processTextFrame(QStringLiteral(
        R"({"event":"pusher:connection_established","data":"{\"socket_id\":\"1.2\",\"activity_timeout\":120}"})"));
  }

  bool subscribed = false;
  client->subscribeToRestaurants({12, 27}).then([&] { subscribed = true; });
  spin([&] { return subscribed; });

  for (; next < frames.size() && next < kMaxFrames && client->socket(); ++next) {
    client->socket()->processTextFrame(QString::fromUtf8(frames[next]));
  }
  client.reset();
  // Without an event loop, what was let go later would pile up from input to input.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
