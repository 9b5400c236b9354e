// A Pusher Channels server on 127.0.0.1 (the test fake), for trying clients
// against it: publishes one event on a channel as soon as a client subscribes
// to it. Not shipped with the station.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include "support/fake_pusher_server.h"

// Starts a Pusher server and, whenever a client subscribes to the chosen channel, publishes one
// configured event on it. The options are checked before the server binds, so a bad port or bad
// JSON ends the program with 2 and a failed bind with 1. From then on everything is driven by the
// server's signals, whose handlers also log connections and subscriptions. These handlers capture
// main's locals by reference, which holds because the locals outlive exec().
int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("fake-pusher"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Fake Pusher Channels server (protocol 7) on 127.0.0.1"));
  parser.addHelpOption();
  const QCommandLineOption portOption(QStringLiteral("port"),
                                      QStringLiteral("Port (default 0: any free one)."),
                                      QStringLiteral("port"), QStringLiteral("0"));
  // Has no default, so isSet() below can tell whether a key was asked for; without one setAppKey()
  // is not called.
  const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("Accept only this app key."),
                                     QStringLiteral("key"));
  const QCommandLineOption channelOption(QStringLiteral("channel"),
                                         QStringLiteral("Channel to publish on (default kimo-res-1)."),
                                         QStringLiteral("name"), QStringLiteral("kimo-res-1"));
  const QCommandLineOption eventOption(QStringLiteral("event"),
                                       QStringLiteral("Event name (default NewOrder)."),
                                       QStringLiteral("name"), QStringLiteral("NewOrder"));
  const QCommandLineOption dataOption(
      QStringLiteral("data"), QStringLiteral("Event data as JSON."), QStringLiteral("json"),
      QStringLiteral(R"({"order":{"id":1,"code":"DH1","type":0,"status_id":1}})"));
  parser.addOptions({portOption, keyOption, channelOption, eventOption, dataOption});
  parser.process(app);

  QTextStream out(stdout);
  QTextStream err(stderr);
  bool portOk = false;
  const uint port = parser.value(portOption).toUInt(&portOk);
  // 0 is accepted here and lets the system pick a free port, while 65536 is refused because the
  // cast to quint16 would turn it into 0.
  if (!portOk || port > 65535) {
    err << "fake-pusher: --port needs a number from 0 to 65535\n";
    return 2;
  }
  QJsonParseError parseError;
  const QJsonDocument data = QJsonDocument::fromJson(parser.value(dataOption).toUtf8(), &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    err << "fake-pusher: --data is not JSON: " << parseError.errorString() << "\n";
    return 2;
  }
  // The event data may be an object or an array at the top level: {"id":1} is passed on as an
  // object, [1,2] as an array.
  const QJsonValue payload = data.isObject() ? QJsonValue(data.object()) : QJsonValue(data.array());

  FakePusherServer server;
  if (!server.listenOn(static_cast<quint16>(port))) {
    err << "fake-pusher: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  if (parser.isSet(keyOption)) server.setAppKey(parser.value(keyOption));

  const QString channel = parser.value(channelOption);
  const QString event = parser.value(eventOption);
  QObject::connect(&server, &FakePusherServer::clientConnected, [&](int index) {
    out << "connection " << index << ": " << server.connection(index).url.toString() << Qt::endl;
  });
  QObject::connect(&server, &FakePusherServer::subscribed, [&](int index, const QString& name) {
    out << "connection " << index << " subscribed to " << name << Qt::endl;
    // Subscriptions to other channels are logged but trigger nothing.
    if (name != channel) return;
    // Publishing is addressed to the channel and not to the connection that has just subscribed,
    // and it happens on each matching subscription. Two clients subscribing one after the other
    // therefore cause two publishes.
    server.publish(channel, event, payload);
    out << "published " << event << " on " << channel << Qt::endl;
  });
  QObject::connect(&server, &FakePusherServer::clientDisconnected,
                   [&](int index) { out << "connection " << index << " closed" << Qt::endl; });

  // The address comes from the server and not from the option, since with port 0 the real number
  // is known only after binding.
  out << "Fake Pusher on " << server.url().toString() << Qt::endl;
  return QCoreApplication::exec();
}
