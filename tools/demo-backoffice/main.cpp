// A back office to try the station against: serves the REST paths the station
// uses with sample data on 127.0.0.1, and real-time events over a Pusher
// Channels server of its own. Not shipped with the station.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "support/demo_collect_money.h"
#include "support/demo_data.h"
#include "support/demo_dialogs.h"
#include "support/demo_events.h"
#include "support/demo_order_actions.h"
#include "support/demo_orders.h"
#include "support/demo_products.h"
#include "support/demo_reports.h"
#include "support/fake_back_office.h"
#include "support/fake_pusher_server.h"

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
  parser.addOption(portOption);
  parser.addOption(pusherPortOption);
  parser.addOption(quietOption);
  parser.process(app);

  QTextStream out(stdout);
  bool portOk = false;
  const uint port = parser.value(portOption).toUInt(&portOk);
  if (!portOk || port == 0 || port > 65535) {
    QTextStream(stderr) << "demo-backoffice: --port needs a number from 1 to 65535\n";
    return 2;
  }
  const uint pusherPort = parser.value(pusherPortOption).toUInt(&portOk);
  if (!portOk || pusherPort == 0 || pusherPort > 65535 || pusherPort == port) {
    QTextStream(stderr)
        << "demo-backoffice: --pusher-port needs a number from 1 to 65535 other than --port\n";
    return 2;
  }

  FakeBackOffice server;
  if (!server.listenOn(static_cast<quint16>(port))) {
    QTextStream(stderr) << "demo-backoffice: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  DemoData::serveAuth(server);
  DemoOrders::serve(server);
  DemoOrderActions::serve(server);
  DemoCollectMoney::serve(server);
  DemoDialogs::serve(server);
  DemoProducts::serve(server);
  DemoReports::serve(server);

  FakePusherServer pusher;
  if (!pusher.listenOn(static_cast<quint16>(pusherPort))) {
    QTextStream(stderr) << "demo-backoffice: cannot listen on 127.0.0.1:" << pusherPort << "\n";
    return 1;
  }
  DemoEvents::serve(server, pusher);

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
      << "Pusher Channels (protocol 7) on " << pusher.url().toString() << Qt::endl
      << "Send an event:  scripts/demo-event NewOrder   (or: curl -X POST " << server.baseUrl().toString()
      << "/demo/events/NewOrder?restaurant=12)" << Qt::endl;
  return QCoreApplication::exec();
}
