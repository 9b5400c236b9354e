/*
 * Drives PusherChannelsSocket against an in-process fake server and checks what each side sees:
 * lifecycle states, errors and delivered events on the client, connections, channel operations and
 * pings on the server. The fixture's makeSocket attaches the recorders, connectWithChannel brings
 * up a bound and subscribed channel, and the tests then disturb the connection. Connections are
 * numbered from 0 in the order they arrive, so a reconnection shows up as index 1 or later.
 * Everything is asynchronous: tests wait with waitUntil for a visible effect, and to prove that
 * something did not happen they first wait for a later event.
 */
#include "core/platform/pusher_channels_socket.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <stdexcept>

#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/fake_pusher_server.h"

using namespace std::chrono_literals;

namespace {

// One call of a binding. The defaulted comparison lets a whole list of deliveries be checked at
// once, order included.
struct Delivered {
  QString channel;
  QString event;
  QString data;
  bool operator==(const Delivered&) const = default;
};

class PusherChannelsSocketTest : public ::testing::Test {
 protected:
  // A socket on the fake with short timings, recording its lifecycle and errors.
  PusherChannelsSocket& makeSocket(PusherSocketOptions options) {
    // Replaces an earlier socket but leaves the recorded lists and counters as they are; a test
    // that makes several sockets clears them itself. The recorders are attached before the socket
    // is returned, so the first state change is already seen.
    socket = std::make_unique<PusherChannelsSocket>(std::move(options));
    QObject::connect(socket.get(), &PusherChannelsSocket::lifecycleStateChanged,
                     [this](PusherLifecycleState state) { lifecycle.append(state); });
    QObject::connect(socket.get(), &PusherChannelsSocket::resubscribed, [this] { ++resubscribedCount; });
    socket->setConnectionErrorHandler(
        [this](const QString& error, const PusherChannelsSocket::ReconnectFunction& reconnect) {
          errors.append(error);
          reconnectFunction = reconnect;
        });
    return *socket;
  }

  // Retries come after 20 to 80 ms to keep the tests quick, while the handshake gets 3000 ms so
  // that a slow machine is not taken for a server that doesn't answer.
  PusherSocketOptions quickOptions() const {
    PusherSocketOptions options = server.clientOptions();
    options.minBackoff = 20ms;
    options.maxBackoff = 80ms;
    options.handshakeTimeout = 3000ms;
    return options;
  }

  // Connects and subscribes `channel`, binding `event` on it.
  void connectWithChannel(const QString& channel = QStringLiteral("kimo-res-1"),
                          const QString& event = QStringLiteral("NewOrder")) {
    // Needs makeSocket first, as socket is null until then. A failed ASSERT here leaves only this
    // helper; the calling test runs on.
    socket->connectToServer();
    ASSERT_TRUE(waitUntil([&] { return socket->isEstablished(); }));
    PusherChannel* made = socket->channel(channel);
    // Bound before subscribing, so that no event can arrive without a binding. The channel name is
    // captured by value because the binding outlives this call's parameters.
    made->bind(event, [this, channel](const QString& name, const QString& data) {
      delivered.append({channel, name, data});
    });
    made->subscribe();
    ASSERT_TRUE(waitUntil([&] { return made->isSubscribed(); }));
  }

  // The count is checked first, so this can be polled before the connection exists: with one
  // connection, index 1 gives 1 > 1, false, and connection(1) is not asked for.
  bool subscribedOn(int connection, const QString& channel) const {
    return server.connectionCount() > connection && server.connection(connection).channels.contains(channel);
  }

  FakePusherServer server;
  std::unique_ptr<PusherChannelsSocket> socket;
  QList<PusherLifecycleState> lifecycle;
  QStringList errors;
  PusherChannelsSocket::ReconnectFunction reconnectFunction;
  int resubscribedCount = 0;
  QList<Delivered> delivered;
};

TEST(PusherSocketOptionsTest, AddressFollowsSchemeHostPortAndKeyWithTheClientQuery) {
  struct Case {
    const char* what;
    PusherSocketOptions options;
    const char* url;
  };
  // With only a key set, the remaining parts of the address come from the defaults of the options.
  PusherSocketOptions hosted;
  hosted.key = QStringLiteral("abc");
  PusherSocketOptions otherCluster = hosted;
  otherCluster.cluster = QStringLiteral("eu");
  // Copied from hosted, so the default cluster is still set; the expected address shows that an
  // explicit host wins over it.
  PusherSocketOptions local = hosted;
  local.scheme = QStringLiteral("ws");
  local.host = QStringLiteral("127.0.0.1");
  local.port = 6001;
  local.clientName = QStringLiteral("kimo pos");
  local.clientVersion = QStringLiteral("2.1.0+7");
  const Case cases[] = {
      {"hosted service", hosted,
       "wss://ws-ap1.pusher.com:443/app/abc?protocol=7&client=kimo-qt&version=1.0.0"},
      {"cluster names the host", otherCluster,
       "wss://ws-eu.pusher.com:443/app/abc?protocol=7&client=kimo-qt&version=1.0.0"},
      {"own host, plain socket", local,
       "ws://127.0.0.1:6001/app/abc?protocol=7&client=kimo%20pos&version=2.1.0%2B7"},
  };
  for (const Case& c : cases) {
    // Compared in encoded form, as it goes over the wire. The space must become %20 and the plus
    // sign %2B, since a bare plus in a query is often read as a space.
    EXPECT_EQ(c.options.url().toString(QUrl::FullyEncoded).toStdString(), c.url) << c.what;
  }
}

TEST(PusherSocketOptionsTest, EmptyKeyOrBadAddressIsRefused) {
  PusherSocketOptions noKey;
  EXPECT_THROW(PusherChannelsSocket{noKey}, std::invalid_argument);
  PusherSocketOptions http;
  // The key is valid here, so only the scheme can be the reason for the refusal.
  http.key = QStringLiteral("abc");
  http.scheme = QStringLiteral("http");
  EXPECT_THROW(PusherChannelsSocket{http}, std::invalid_argument);
}

TEST_F(PusherChannelsSocketTest, HandshakeGivesSocketIdAndTheShorterActivityTimeout) {
  // The server offers 30 s and the client is set to 120 s; the smaller value must win.
  server.setActivityTimeout(30);
  PusherSocketOptions options = quickOptions();
  options.activityTimeout = 120s;
  makeSocket(options).connectToServer();
  ASSERT_TRUE(waitUntil([&] { return socket->isEstablished(); }));

  ASSERT_EQ(server.connectionCount(), 1);
  const FakePusherConnection& seen = server.connection(0);
  EXPECT_EQ(seen.path, QStringLiteral("/app/0123456789abcdef0123"));
  EXPECT_EQ(seen.queryValue(QStringLiteral("protocol")), QStringLiteral("7"));
  EXPECT_EQ(seen.queryValue(QStringLiteral("client")), QStringLiteral("kimo-qt"));
  EXPECT_EQ(seen.queryValue(QStringLiteral("version")), QStringLiteral("1.0.0"));
  EXPECT_EQ(socket->socketId(), seen.socketId);
  EXPECT_EQ(socket->activityTimeout(), 30s);
  EXPECT_EQ(lifecycle,
            (QList{PusherLifecycleState::pendingConnection, PusherLifecycleState::establishedConnection}));

  // Asked again while open: only the state is reported again.
  socket->connectToServer();
  EXPECT_EQ(lifecycle.last(), PusherLifecycleState::establishedConnection);
  EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(PusherChannelsSocketTest, ChannelsAskedForBeforeTheHandshakeAreSubscribedOnceItIsDone) {
  makeSocket(quickOptions());
  // No connection exists yet. The socket has to remember the wanted channels and send the
  // subscriptions after the handshake, in the order they were asked for.
  socket->channel(QStringLiteral("kimo-res-3"))->subscribe();
  socket->channel(QStringLiteral("kimo-res-4"))->subscribe();
  socket->connectToServer();
  ASSERT_TRUE(waitUntil([&] { return server.channelOps().size() == 2; }));
  // The first value of each operation is the index of the connection it came in on.
  EXPECT_EQ(server.channelOps(),
            (QList<FakePusherChannelOp>{{0, "subscribe", "kimo-res-3"}, {0, "subscribe", "kimo-res-4"}}));
  EXPECT_EQ(resubscribedCount, 0);  // a first connection is no reconnection
}

TEST_F(PusherChannelsSocketTest, OnlyBoundEventsOfWantedChannelsAreDeliveredWithTheirDataText) {
  makeSocket(quickOptions());
  connectWithChannel();
  // Frames on one connection arrive in order. Once the two wanted events below have been
  // delivered, these two unwanted ones have been handled as well, and the final comparison proves
  // that they were dropped.
  server.sendFrame(0, {{"event", "NewOrder"}, {"channel", "kimo-res-2"}, {"data", "{}"}});       // not ours
  server.sendFrame(0, {{"event", "OrderCanceled"}, {"channel", "kimo-res-1"}, {"data", "{}"}});  // not bound
  // Data sent as a JSON object instead of a string reaches the binding as compact JSON text,
  // {"id":1}.
  server.sendFrame(0, {{"event", "NewOrder"}, {"channel", "kimo-res-1"}, {"data", QJsonObject{{"id", 1}}}});
  server.publish(QStringLiteral("kimo-res-1"), QStringLiteral("NewOrder"), QStringLiteral("plain text"));
  ASSERT_TRUE(waitUntil([&] { return delivered.size() == 2; }));

  // Left: the channel's events no longer reach the binding.
  socket->channel(QStringLiteral("kimo-res-1"))->unsubscribe();
  // The subscribe was the first operation and the unsubscribe is the second. Waiting for it makes
  // sure that the next frame is sent after the channel was left.
  ASSERT_TRUE(waitUntil([&] { return server.channelOps().size() == 2; }));
  server.sendFrame(0, {{"event", "NewOrder"}, {"channel", "kimo-res-1"}, {"data", "late"}});
  // The ping marks the end of the stream: its pong can only come after the late event has been
  // read, so no fixed delay is needed to show that the event went nowhere.
  server.sendPing(0);
  ASSERT_TRUE(waitUntil([&] { return server.connection(0).pongsReceived == 1; }));

  EXPECT_EQ(delivered, (QList<Delivered>{{"kimo-res-1", "NewOrder", R"({"id":1})"},
                                         {"kimo-res-1", "NewOrder", "plain text"}}));
  EXPECT_EQ(server.channelOps().last(), (FakePusherChannelOp{0, "unsubscribe", "kimo-res-1"}));
}

TEST_F(PusherChannelsSocketTest, ServerPingIsAnsweredAndSilenceIsBrokenByOurPing) {
  PusherSocketOptions options = quickOptions();
  // 40 ms of silence brings on a ping, while 5000 ms for the pong keeps a slow machine from losing
  // the connection.
  options.activityTimeout = 40ms;
  options.pongTimeout = 5000ms;
  makeSocket(options).connectToServer();
  ASSERT_TRUE(waitUntil([&] { return socket->isEstablished(); }));

  server.sendPing(0);
  ASSERT_TRUE(waitUntil([&] { return server.connection(0).pongsReceived == 1; }));
  // Each pong keeps the connection; after the next silence we ping again.
  ASSERT_TRUE(waitUntil([&] { return server.connection(0).pingsReceived >= 2; }));
  EXPECT_EQ(server.connectionCount(), 1);
  EXPECT_TRUE(socket->isEstablished());
}

TEST_F(PusherChannelsSocketTest, NoPongInTimeReconnectsAndSubscribesAgain) {
  // With pings unanswered, the client pings after 40 ms of silence and gives up 80 ms later, so
  // the connection lasts about 120 ms after its last traffic.
  server.setAnswerPings(false);
  PusherSocketOptions options = quickOptions();
  options.activityTimeout = 40ms;
  options.pongTimeout = 80ms;
  makeSocket(options);
  connectWithChannel();
  ASSERT_TRUE(waitUntil([&] { return subscribedOn(1, QStringLiteral("kimo-res-1")); }));
  EXPECT_GE(server.connection(0).pingsReceived, 1);
  EXPECT_FALSE(server.connection(0).open);
  ASSERT_TRUE(waitUntil([&] { return resubscribedCount == 1; }));
  // Losing a connection that had been established is repaired quietly; the error handler is not
  // called.
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PusherChannelsSocketTest, CloseCodesDecideWhetherAndWhenWeReconnect) {
  struct Case {
    const char* what;
    int code;  // 0: the connection drops without a close frame
    std::chrono::milliseconds minBackoff;
    bool reconnects;
  };
  const Case cases[] = {
      {"4001 refused for good", 4001, 20ms, false},
      // Back off: the second connection comes no sooner than minBackoff.
      {"4100 over capacity", 4100, 300ms, true},
      // At once: with a minute of back-off, a reconnection within seconds shows none was waited for.
      {"4200 reconnect now", 4200, 60s, true},
      {"dropped connection", 0, 60s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new server for each case starts the connection numbers at 0 again and keeps the cases
    // apart.
    FakePusherServer fresh;
    PusherSocketOptions options = fresh.clientOptions();
    options.minBackoff = c.minBackoff;
    // Keeps the upper bound from falling below the lower one: 20 ms gives 80 ms, 300 ms gives 300
    // ms and 60 s stays 60 s.
    options.maxBackoff = std::max<std::chrono::milliseconds>(c.minBackoff, 80ms);
    PusherChannelsSocket socket(options);
    QList<PusherLifecycleState> states;
    QStringList errors;
    PusherChannelsSocket::ReconnectFunction reconnect;
    int resubscribed = 0;
    QObject::connect(&socket, &PusherChannelsSocket::lifecycleStateChanged,
                     [&](PusherLifecycleState state) { states.append(state); });
    QObject::connect(&socket, &PusherChannelsSocket::resubscribed, [&] { ++resubscribed; });
    socket.setConnectionErrorHandler(
        [&](const QString& error, const PusherChannelsSocket::ReconnectFunction& again) {
          errors.append(error);
          reconnect = again;
        });
    QList<QString> received;
    PusherChannel* channel = socket.channel(QStringLiteral("kimo-res-1"));
    channel->bind(QStringLiteral("NewOrder"),
                  [&](const QString&, const QString& data) { received.append(data); });
    channel->subscribe();
    socket.connectToServer();
    ASSERT_TRUE(waitUntil([&] { return channel->isSubscribed(); }));

    // Started before the close, so the measured time can only be longer than the real wait. The
    // lower bound of 300 ms therefore can't fail through late measuring.
    QElapsedTimer sinceClose;
    sinceClose.start();
    if (c.code == 0) {
      fresh.dropConnection(0);
    } else {
      fresh.closeConnection(0, c.code, QStringLiteral("bye"));
    }

    if (!c.reconnects) {
      // A refusal is final: the error carries the close code and the reason from the close frame,
      // no retry is planned and the server sees no second connection.
      ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
      EXPECT_EQ(errors.first(), QStringLiteral("Connection refused by the server (close code 4001: bye)"));
      EXPECT_EQ(states.last(), PusherLifecycleState::connectionError);
      EXPECT_FALSE(socket.isReconnectScheduled());
      EXPECT_EQ(fresh.connectionCount(), 1);
      // The handler's reconnect function is the way back.
      reconnect();
      ASSERT_TRUE(waitUntil([&] { return fresh.connectionCount() == 2 && channel->isSubscribed(); }));
      continue;
    }
    ASSERT_TRUE(waitUntil([&] { return resubscribed == 1; }));
    // Only the 4100 case has a lower bound. For the other two the 0 holds trivially; that they
    // came back at all before the minute of back-off is their proof.
    EXPECT_GE(sinceClose.elapsed(), c.code == 4100 ? 300 : 0);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(fresh.connectionCount(), 2);
    EXPECT_TRUE(fresh.connection(1).channels.contains(QStringLiteral("kimo-res-1")));
    EXPECT_TRUE(states.contains(PusherLifecycleState::reconnecting));
    EXPECT_EQ(states.last(), PusherLifecycleState::establishedConnection);
    // The binding was made on the first connection and must still receive events on the second.
    fresh.publish(QStringLiteral("kimo-res-1"), QStringLiteral("NewOrder"), QStringLiteral("after"));
    ASSERT_TRUE(waitUntil([&] { return received == QList<QString>{"after"}; }));
  }
}

TEST_F(PusherChannelsSocketTest, ServerAwayForAWhileIsRetriedWithBackOffUntilItIsBack) {
  // The options hold this port, so the server has to come back on the same one to be found again.
  const quint16 port = server.port();
  PusherSocketOptions options = quickOptions();
  options.minBackoff = 60ms;
  options.maxBackoff = 120ms;
  makeSocket(options);
  connectWithChannel();

  // Connected after the channel is up, so the first, successful connection is not among the
  // recorded attempts.
  QList<qint64> attemptTimes;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(socket.get(), &PusherChannelsSocket::lifecycleStateChanged,
                   [&](PusherLifecycleState state) {
                     if (state == PusherLifecycleState::pendingConnection)
                       attemptTimes.append(clock.elapsed());
                   });
  // Listening stops before the drop. The other way round, the immediate reconnection could still
  // get through.
  server.stopListening();
  server.dropConnection(0);
  ASSERT_TRUE(waitUntil([&] { return attemptTimes.size() >= 3; }));
  // Between attempts a retry is scheduled, during one the state is pending; at any moment of the
  // outage one of the two must hold.
  EXPECT_TRUE(socket->isReconnectScheduled() ||
              socket->lifecycleState() == PusherLifecycleState::pendingConnection);
  // Attempts after the first failed one wait at least the smallest back-off.
  EXPECT_GE(attemptTimes[2] - attemptTimes[1], 60);
  EXPECT_TRUE(errors.isEmpty());

  ASSERT_TRUE(server.listenOn(port));
  ASSERT_TRUE(waitUntil([&] { return resubscribedCount == 1; }));
  // How many connections there have been is not fixed here, so the last one is asked instead of
  // index 1.
  EXPECT_TRUE(subscribedOn(server.lastConnection(), QStringLiteral("kimo-res-1")));
}

TEST_F(PusherChannelsSocketTest, AFirstAttemptThatFailsIsReportedOnceAndTriedAgainUntilItComesUp) {
  struct Case {
    const char* what;
    bool listening;  // else nothing listens at first
    const char* error;
  };
  const Case cases[] = {
      {"nothing listens", false, "refused"},
      {"no handshake", true, "No pusher:connection_established within 100 ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePusherServer fresh;
    const quint16 port = fresh.port();
    PusherSocketOptions options = fresh.clientOptions();
    options.minBackoff = 20ms;
    options.maxBackoff = 80ms;
    options.handshakeTimeout = 100ms;
    // Each case breaks one thing only. If nothing listens, the handshake is left on, so that
    // listening again is enough to recover; if the server listens, only the handshake is held
    // back.
    if (!c.listening) fresh.stopListening();
    fresh.setHandshake(!c.listening);
    // The recorders belong to the fixture and would otherwise still hold the entries of the
    // previous case.
    lifecycle.clear();
    errors.clear();
    resubscribedCount = 0;
    makeSocket(options);
    // Each attempt enters the pending state once, so counting that state counts the attempts.
    const auto attempts = [&] { return lifecycle.count(PusherLifecycleState::pendingConnection); };
    socket->channel(QStringLiteral("kimo-res-1"))->subscribe();
    socket->connectToServer();

    // Said once, then more attempts after backing off, none of them said again.
    ASSERT_TRUE(waitUntil([&] { return attempts() >= 3; }));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QLatin1String(c.error), Qt::CaseInsensitive))
        << errors.first().toStdString();
    EXPECT_EQ(lifecycle.count(PusherLifecycleState::connectionError), 1);
    // The entry after the error exists, since at least three attempts have been recorded and the
    // error was reported after the first.
    EXPECT_EQ(lifecycle.at(lifecycle.indexOf(PusherLifecycleState::connectionError) + 1),
              PusherLifecycleState::reconnecting);

    // The server is back: the next attempt comes up with the channel wanted before.
    if (c.listening) {
      fresh.setHandshake(true);
    } else {
      ASSERT_TRUE(fresh.listenOn(port));
    }
    // Coming up after a failed first attempt counts as a reconnection, although no connection was
    // established before. A first attempt that succeeds leaves the counter at 0.
    ASSERT_TRUE(waitUntil([&] { return resubscribedCount == 1; }));
    EXPECT_TRUE(socket->isEstablished());
    EXPECT_TRUE(fresh.connection(fresh.lastConnection()).channels.contains(QStringLiteral("kimo-res-1")));
    EXPECT_EQ(errors.size(), 1);
  }
}

TEST_F(PusherChannelsSocketTest, ARefusalDuringTheFirstAttemptStopsForGoodInTheServersWords) {
  // The connection opens but stays without a handshake. The 3000 ms from quickOptions leave time
  // to send the refusal before the handshake timeout would step in.
  server.setHandshake(false);
  makeSocket(quickOptions()).connectToServer();
  ASSERT_TRUE(waitUntil([&] { return server.connectionCount() == 1; }));
  // The frame has to go out before the close. Its message ends up in refusalMessage, while the
  // error text is built from the code and reason of the close frame.
  server.sendFrame(0, {{"event", "pusher:error"},
                       {"data", QJsonObject{{"code", 4001}, {"message", "Application is disabled"}}}});
  server.closeConnection(0, 4001, QStringLiteral("disabled"));
  ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
  EXPECT_EQ(errors, QStringList{"Connection refused by the server (close code 4001: disabled)"});
  EXPECT_EQ(socket->refusalMessage(), QStringLiteral("Application is disabled"));
  EXPECT_EQ(lifecycle.last(), PusherLifecycleState::connectionError);
  EXPECT_FALSE(socket->isReconnectScheduled());
}

TEST_F(PusherChannelsSocketTest, TheServersActivityTimeoutIsTakenOnlyWhenShorterWhateverItsSize) {
  struct Case {
    qint64 serverSeconds;
    std::chrono::milliseconds expected;
  };
  // Seconds times 1000 would wrap in 64 bits: the first value to -1000 ms, the second to exactly 0
  // ms, both seemingly shorter than 1500 ms. One second is really shorter and is taken; 0 and -5
  // are no usable timeouts, so the client's own value stays.
  const Case cases[] = {
      {9223372036854775807LL, 1500ms},  // would overflow on its way to milliseconds
      {4611686018427387904LL, 1500ms}, {1, 1000ms}, {0, 1500ms}, {-5, 1500ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serverSeconds);
    FakePusherServer fresh;
    fresh.setActivityTimeout(c.serverSeconds);
    PusherSocketOptions options = fresh.clientOptions();
    options.activityTimeout = 1500ms;
    PusherChannelsSocket own(options);
    own.connectToServer();
    ASSERT_TRUE(waitUntil([&] { return own.isEstablished(); }));
    EXPECT_EQ(own.activityTimeout(), c.expected);
  }

  // And the silence is still broken by our ping.
  server.setActivityTimeout(9223372036854775807LL);
  PusherSocketOptions options = quickOptions();
  options.activityTimeout = 40ms;
  makeSocket(options).connectToServer();
  // The count is tested first, because connection 0 may not exist yet when the polling starts.
  ASSERT_TRUE(
      waitUntil([&] { return server.connectionCount() == 1 && server.connection(0).pingsReceived >= 1; }));
}

TEST_F(PusherChannelsSocketTest, AMessageOverTheCapIsDroppedUnreadAndTheConnectionComesBack) {
  makeSocket(quickOptions());
  QStringList dropped;
  QObject::connect(socket.get(), &PusherChannelsSocket::frameDropped,
                   [&](const QString& why) { dropped.append(why); });
  connectWithChannel();
  // 4194304 + 1024 = 4195328 letters of one byte each, so the data alone is over the cap, whatever
  // the frame around it adds.
  const QString huge(static_cast<qsizetype>(socket->options().maxMessageSize) + 1024, QLatin1Char('x'));
  server.publish(QStringLiteral("kimo-res-1"), QStringLiteral("NewOrder"), huge);
  // Sending several megabytes and reconnecting takes longer than the other steps, hence the
  // explicit limit of 15 s.
  ASSERT_TRUE(waitUntil([&] { return resubscribedCount == 1; }, 15000));
  EXPECT_TRUE(delivered.isEmpty());
  ASSERT_FALSE(dropped.isEmpty());
  EXPECT_TRUE(dropped.first().startsWith(QLatin1String("a message over 4194304 bytes")))
      << dropped.first().toStdString();

  server.publish(QStringLiteral("kimo-res-1"), QStringLiteral("NewOrder"), QStringLiteral("small"));
  ASSERT_TRUE(waitUntil([&] { return delivered.size() == 1; }));
  EXPECT_EQ(delivered.first().data, QStringLiteral("small"));
}

TEST_F(PusherChannelsSocketTest, PusherErrorsAboutAChannelOrTheConnectionAreReportedApart) {
  server.refuseSubscription(QStringLiteral("kimo-res-8"));
  makeSocket(quickOptions()).connectToServer();
  ASSERT_TRUE(waitUntil([&] { return socket->isEstablished(); }));

  PusherChannel* refused = socket->channel(QStringLiteral("kimo-res-8"));
  QStringList refusals;
  // Connected before subscribing, so that the refusal can't be missed. It is reported on the
  // channel only; the connection stays established.
  QObject::connect(refused, &PusherChannel::subscriptionFailed,
                   [&](const QString& message) { refusals.append(message); });
  refused->subscribe();
  ASSERT_TRUE(waitUntil([&] { return !refusals.isEmpty(); }));
  EXPECT_EQ(refusals, QStringList{"Subscription refused: kimo-res-8"});
  EXPECT_FALSE(refused->isSubscribed());
  EXPECT_EQ(lifecycle.last(), PusherLifecycleState::establishedConnection);

  QList<QPair<int, QString>> connectionErrors;
  QObject::connect(socket.get(), &PusherChannelsSocket::pusherErrorReceived,
                   [&](int code, const QString& message) {
                     connectionErrors.append({code, message});
                   });
  // This error names no channel, so it arrives on the socket's own signal with its code.
  server.sendFrame(
      0, {{"event", "pusher:error"}, {"data", QJsonObject{{"code", 4301}, {"message", "slow down"}}}});
  ASSERT_TRUE(waitUntil([&] { return !connectionErrors.isEmpty(); }));
  EXPECT_EQ(connectionErrors.first(), (QPair<int, QString>{4301, "slow down"}));
  // Without a close the connection stays as it was.
  EXPECT_EQ(lifecycle.last(), PusherLifecycleState::establishedConnection);
  EXPECT_TRUE(socket->isEstablished());
}

TEST_F(PusherChannelsSocketTest, DisconnectClosesAndStaysClosed) {
  makeSocket(quickOptions());
  connectWithChannel();
  socket->disconnectFromServer();
  // The state changes during the call itself, so it is checked without waiting. The server sees
  // the close only later.
  EXPECT_EQ(lifecycle.last(), PusherLifecycleState::disconnected);
  ASSERT_TRUE(waitUntil([&] { return server.openConnectionCount() == 0; }));
  EXPECT_FALSE(socket->isReconnectScheduled());
  EXPECT_EQ(server.connectionCount(), 1);
  EXPECT_TRUE(errors.isEmpty());

  // And opens again when asked, with its channel.
  socket->connectToServer();
  // Disconnecting does not give up the channels: the wanted one is subscribed again on connection
  // 1 without a new call to subscribe.
  ASSERT_TRUE(waitUntil([&] { return subscribedOn(1, QStringLiteral("kimo-res-1")); }));
}

}  // namespace
