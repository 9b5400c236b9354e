/*
 * Times how the client turns one text frame into an emitted raw event, with plain JSON parsing of
 * the same frame as a yardstick. A WebSocket server on the loopback address answers the handshake
 * and the subscription; the timed frames are handed straight to the client's socket object and
 * never pass through that server. Setup runs in a fixed order: initialize, connect, wait for the
 * connected state, subscribe, then attach the counter and start the loop. Nested event loops drive
 * the asynchronous steps, since the server's handlers run on the benchmark's own thread.
 */
#include <benchmark/benchmark.h>

#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>
#include <memory>

#include "core/network/pusher_client.h"

using namespace std::chrono_literals;

namespace {

QString compact(const QJsonObject& object) {
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// An event frame as the service sends it: the order payload as JSON text.
QString orderFrame() {
  QJsonArray items;
  for (int i = 0; i < 8; ++i) {
    items.append(QJsonObject{{"id", 500 + i},
                             {"product_name", QStringLiteral("Phở bò %1").arg(i)},
                             {"quantity", 1 + i % 3},
                             {"price", 65000},
                             {"note", ""}});
  }
  const QJsonObject payload{{"order", QJsonObject{{"id", 123456},
                                                  {"code", "DH123456"},
                                                  {"type", 3},
                                                  {"status_id", 1},
                                                  {"total_price", "520000.00"},
                                                  {"restaurant_id", 12},
                                                  {"order_items", items}}}};
  // The payload is serialised first and stored as a string, so its quotes are escaped in the outer
  // frame and a reader has to parse twice.
  return compact({{"event", "NewOrder"}, {"channel", "kimo-res-12"}, {"data", compact(payload)}});
}

// Runs the event loop in short slices until the condition holds or the time is up. The condition
// is tested once more at the end, so one that came true in the last slice still counts.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) {
    QEventLoop loop;
    // Without this timer exec() could block for good when no event arrives, and the timeout would
    // not be looked at again.
    QTimer::singleShot(2, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

// An exception ends the wait just as a result does and is dropped, so the caller has to check the
// outcome itself, as the benchmark does with the connection state.
void runToEnd(QCoro::Task<void> task) {
  bool finished = false;
  task.then([&] { finished = true; }, [&](const std::exception&) { finished = true; });
  spinUntil([&] { return finished; });
}

// Just enough of the service to get a client connected with one channel.
class LocalPusher {
 public:
  LocalPusher() : server_(QStringLiteral("bench"), QWebSocketServer::NonSecureMode) {
    // Port 0 lets the system pick a free port; options() reads the chosen one back.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QWebSocketServer::newConnection, [this] {
      QWebSocket* socket = server_.nextPendingConnection();
      socket->setParent(&server_);
      QObject::connect(socket, &QWebSocket::textMessageReceived, [socket](const QString& text) {
        const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
        if (frame.value("event").toString() != QLatin1String("pusher:subscribe")) return;
        socket->sendTextMessage(compact({{"event", "pusher_internal:subscription_succeeded"},
                                         {"channel", frame.value("data").toObject().value("channel")},
                                         {"data", "{}"}}));
      });
      // Sent after the message handler is attached, so a subscription that answers this greeting
      // finds it listening.
      socket->sendTextMessage(compact({{"event", "pusher:connection_established"},
                                       {"data", R"({"socket_id":"1.1","activity_timeout":120})"}}));
    });
  }

  PusherSocketOptions options() const {
    PusherSocketOptions result;
    result.key = QStringLiteral("0123456789abcdef0123");
    result.scheme = QStringLiteral("ws");
    result.host = QStringLiteral("127.0.0.1");
    result.port = server_.serverPort();
    return result;
  }

 private:
  QWebSocketServer server_;
};

// A frame handed to the socket, through the channel binding, to the raw event the client emits.
void BM_PusherFrameToRawEvent(benchmark::State& state) {
  LocalPusher local;
  PusherClient client(local.options());
  client.setPauses({1ms, 1ms, 1ms, 1ms});
  runToEnd(client.initialize(QStringLiteral("0123456789abcdef0123")));
  runToEnd(client.connectChannels());
  if (!spinUntil([&] { return client.connectionState() == PusherConnectionState::connected; })) {
    state.SkipWithError("no connection to the local server");
    return;
  }
  // The client is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
  // while captures live in the lambda object, here a temporary.
  runToEnd([](PusherClient& subscriber) -> QCoro::Task<void> {
    co_await subscriber.subscribeToChannel(QStringLiteral("kimo-res-12"));
  }(client));
  qint64 received = 0;
  // Only data that arrives as a parsed object counts, so an inner payload left as text fails the
  // check after the loop.
  QObject::connect(&client, &PusherClient::eventReceived,
                   [&](const PusherRawEvent& event) { received += event.data.isObject() ? 1 : 0; });
  const QString frame = orderFrame();
  for (auto _ : state) {
    // No event loop runs between these calls and the count check, so an event must be emitted
    // within the call to be counted.
    client.socket()->processTextFrame(frame);
  }
  if (received != state.iterations()) state.SkipWithError("events were lost");
  state.SetBytesProcessed(state.iterations() * frame.toUtf8().size());
}
BENCHMARK(BM_PusherFrameToRawEvent);

// The same frame parsed as JSON twice (the frame, then its data text), for comparison.
void BM_PusherFrameJsonParse(benchmark::State& state) {
  // Converted ahead of the loop, so only the inner text's UTF-8 conversion is timed.
  const QByteArray frame = orderFrame().toUtf8();
  for (auto _ : state) {
    const QJsonObject outer = QJsonDocument::fromJson(frame).object();
    const QJsonDocument data =
        QJsonDocument::fromJson(outer.value(QLatin1String("data")).toString().toUtf8());
    benchmark::DoNotOptimize(data);
  }
  state.SetBytesProcessed(state.iterations() * frame.size());
}
BENCHMARK(BM_PusherFrameJsonParse);

}  // namespace
