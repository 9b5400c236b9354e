// A back office to try the station against: serves the REST paths the station
// uses with sample data on 127.0.0.1, and real-time events over a Pusher
// Channels server of its own. Not shipped with the station.
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <memory>

#include "core/constants/pusher_constants.h"
#include "support/demo_clock.h"
#include "support/demo_data.h"
#include "support/demo_dialogs.h"
#include "support/demo_events.h"
#include "support/demo_order_actions.h"
#include "support/demo_orders.h"
#include "support/demo_products.h"
#include "support/demo_reports.h"
#include "support/fake_back_office.h"
#include "support/fake_pusher_server.h"
#include "support/receipt_samples.h"

// Parses and checks the options, starts the REST server and then the Pusher server, hooks up the
// ways to trigger a live order, and hands over to the event loop. It returns 2 for an unusable
// port option and 1 when a port cannot be opened. The servers, timer and output stream are locals
// that stay alive while exec() runs, which is what lets the callbacks below hold references to
// them.
int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("demo-backoffice"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Demo back office for the Kimo counter station"));
  parser.addHelpOption();
  const QCommandLineOption portOption(QStringLiteral("port"),
                                      QStringLiteral("Port on 127.0.0.1 (default 8765)."),
                                      QStringLiteral("port"), QStringLiteral("8765"));
  const QCommandLineOption pusherPortOption(
      QStringLiteral("pusher-port"), QStringLiteral("Port of the Pusher server on 127.0.0.1 (default 8766)."),
      QStringLiteral("port"), QStringLiteral("8766"));
  const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not list the requests."));
  const QCommandLineOption liveOption(
      QStringLiteral("live-every"),
      QStringLiteral("Seconds between live orders (a new on-site order and its kitchen tickets); 0: none "
                     "(default 60)."),
      QStringLiteral("seconds"), QStringLiteral("60"));
  const QCommandLineOption pusherAfterOption(
      QStringLiteral("pusher-after"),
      QStringLiteral("Seconds before the Pusher server takes connections, to try the station with live "
                     "orders down at sign-in (default 0)."),
      QStringLiteral("seconds"), QStringLiteral("0"));
  parser.addOption(portOption);
  parser.addOption(pusherPortOption);
  parser.addOption(pusherAfterOption);
  parser.addOption(quietOption);
  parser.addOption(liveOption);
  // Exits the process itself on --help or an unknown option, so nothing below runs then.
  parser.process(app);

  QTextStream out(stdout);
  bool portOk = false;
  // Kept as uint until after the range check: 70000 is rejected here, whereas an early cast to
  // quint16 would wrap it to 4464. Text that is not a number clears portOk.
  const uint port = parser.value(portOption).toUInt(&portOk);
  if (!portOk || port == 0 || port > 65535) {
    QTextStream(stderr) << "demo-backoffice: --port needs a number from 1 to 65535\n";
    return 2;
  }
  // Reuses portOk, which toUInt sets afresh. Equal ports are refused because both servers bind to
  // 127.0.0.1.
  const uint pusherPort = parser.value(pusherPortOption).toUInt(&portOk);
  if (!portOk || pusherPort == 0 || pusherPort > 65535 || pusherPort == port) {
    QTextStream(stderr)
        << "demo-backoffice: --pusher-port needs a number from 1 to 65535 other than --port\n";
    return 2;
  }

  DemoClock::start();  // the sample data lies before this instant
  FakeBackOffice server;
  if (!server.listenOn(static_cast<quint16>(port))) {
    QTextStream(stderr) << "demo-backoffice: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  DemoData::serveAuth(server);
  DemoOrders::serve(server);
  DemoOrderActions::serve(server);
  DemoDialogs::serve(server);
  DemoProducts::serve(server);
  DemoReports::serve(server);
  ReceiptSamples::serveQrImages(server);  // the temporary bills' SePay QR pictures

  FakePusherServer pusher;
  // Listens at once even if --pusher-after is set, so a port already in use ends the program at
  // startup and not some seconds later.
  if (!pusher.listenOn(static_cast<quint16>(pusherPort))) {
    QTextStream(stderr) << "demo-backoffice: cannot listen on 127.0.0.1:" << pusherPort << "\n";
    return 1;
  }
  DemoEvents::serve(server, pusher);
  bool afterOk = false;
  // Unlike the ports, a bad value here is no error: text, zero or a negative number just means no
  // delay.
  const int pusherAfter = parser.value(pusherAfterOption).toInt(&afterOk);
  if (afterOk && pusherAfter > 0) {
    pusher.stopListening();
    // The delay is in seconds and the timer takes milliseconds, so 5 becomes 5000. If the port has
    // been taken in the meantime, only a message is printed and the REST side keeps running.
    QTimer::singleShot(pusherAfter * 1000, &pusher, [&pusher, &out, pusherPort] {
      if (pusher.listenOn(static_cast<quint16>(pusherPort))) {
        out << "PUSHER now takes connections on " << pusher.url().toString() << Qt::endl;
      } else {
        out << "PUSHER cannot listen on 127.0.0.1:" << pusherPort << Qt::endl;
      }
    });
  }

  // A live order: a new on-site order of the first restaurant, then its kitchen and bar tickets.
  const auto liveOrder = [&pusher, &out] {
    constexpr qint64 restaurantId = 12;
    const QString channel = PusherConstants::getChannelName(restaurantId);
    // The order has to be added first, since its id goes into both events below.
    const QJsonObject order = DemoOrders::addOrder(restaurantId, 3, 2);
    const qint64 orderId = order.value(QStringLiteral("id")).toInteger();
    // The event carries just these three fields, not the whole order.
    const QJsonObject reference{
        {"id", orderId}, {"type", order.value("type")}, {"status_id", order.value("status_id")}};
    pusher.publish(channel, QStringLiteral("NewOrder"),
                   QJsonObject{{"data", QJsonObject{{"order", reference}, {"is_created_by_staff", false}}}});
    // Without a payload for this order the ticket event is left out, but NewOrder has already gone
    // out.
    if (const auto tickets = DemoEvents::payload(QStringLiteral("materialReceipt"), restaurantId, orderId)) {
      pusher.publish(channel, QStringLiteral("materialReceipt"), *tickets);
    }
    out << "LIVE order " << order.value(QStringLiteral("code")).toString() << " on " << channel << Qt::endl;
  };
  // Copying liveOrder copies only its references, so the handler still uses the pusher and out of
  // main.
  server.onRequest(QStringLiteral("POST"), QStringLiteral("/demo/events/live"),
                   [liveOrder](const RecordedRequest&) {
                     liveOrder();
                     return FakeReply::ok(QJsonObject{{"events", "NewOrder, materialReceipt"}});
                   });
  bool liveOk = false;
  // Zero, a negative number or text leaves the timer stopped; the other two triggers still work.
  const int liveSeconds = parser.value(liveOption).toInt(&liveOk);
  QTimer liveTimer;
  if (liveOk && liveSeconds > 0) {
    QObject::connect(&liveTimer, &QTimer::timeout, liveOrder);
    // The first timed order comes after one full interval: with the default 60, after 60000 ms,
    // not at startup.
    liveTimer.start(liveSeconds * 1000);
  }
  // Enter on the terminal sends one at once.
  std::unique_ptr<QSocketNotifier> keys;
  // With input from a pipe or file, keys stays null, and the closing message then omits the Enter
  // hint.
  if (isatty(STDIN_FILENO)) {
    keys = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(keys.get(), &QSocketNotifier::activated, [&keys, liveOrder] {
      char buffer[256];
      // The bytes are read only to empty the input; left unread, they would keep activating the
      // notifier. What was typed does not matter.
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) {
        // At end of input the descriptor stays readable, so an enabled notifier would fire without
        // pause.
        keys->setEnabled(false);
        return;
      }
      liveOrder();
    });
  }

  // Quiet drops only the request and subscription lines; live orders and the startup text are
  // still printed.
  if (!parser.isSet(quietOption)) {
    // Method and path only: bodies and headers carry the password and the token.
    QObject::connect(&server, &FakeBackOffice::requestReceived, [&out](const RecordedRequest& request) {
      out << request.method << ' ' << request.path << Qt::endl;
    });
    QObject::connect(&pusher, &FakePusherServer::subscribed, [&out](int, const QString& channel) {
      out << "PUSHER subscribe " << channel << Qt::endl;
    });
  }

  out << "Demo back office on " << server.baseUrl().toString() << Qt::endl
      << "Sign in with  phone: " << DemoData::staffPhone << "  password: " << DemoData::staffPassword
      << Qt::endl
      << "Pusher Channels (protocol 7) on ws://127.0.0.1:" << pusherPort
      << (afterOk && pusherAfter > 0 ? QStringLiteral(" in %1 s").arg(pusherAfter) : QString()) << Qt::endl
      << "Send an event:  scripts/demo-event NewOrder   (or: curl -X POST " << server.baseUrl().toString()
      << "/demo/events/NewOrder?restaurant=12)" << Qt::endl;
  if (liveOk && liveSeconds > 0) {
    out << "A live order every " << liveSeconds << " s";
  } else {
    out << "No timed live orders";
  }
  out << (keys ? "; press Enter here for one now" : "") << "; or: scripts/demo-event live" << Qt::endl;
  // Timers and the keyboard notifier fire only once this loop runs.
  return QCoreApplication::exec();
}
