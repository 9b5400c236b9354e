/*
 * Drives a PusherClient against a fake server and checks what it publishes as signals, what it
 * writes to the log and which channel operations reach the other side. The fixture wires one
 * client to one server and collects connection states, events and reconnections in lists that the
 * tests compare in order. A typical test connects with initialize() and then connectChannels(),
 * subscribes, makes the server send frames or close, and waits until the effect shows up. Since
 * frames are handled in the order they are sent, several tests send a valid event last and take
 * its arrival as proof that the earlier frames were dealt with. Two further tests check the
 * channel constants and the default options without a connection.
 */
#include "core/network/pusher_client.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <optional>

#include "core/config/environment.h"
#include "core/constants/pusher_constants.h"
#include "core/errors/exceptions.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/fake_pusher_server.h"
#include "support/log_scope.h"

using namespace std::chrono_literals;

namespace {

// Given to initialize() and expected back in the path of the connection, so both sides of that
// check have to use this constant.
const QString kKey = QStringLiteral("0123456789abcdef0123");

// Gives the payload as JSON text, so that a case can send a string that the client has to decode
// back into the same object.
QString compact(const QJsonObject& object) {
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Member order matters here: the server has to exist before the client, because the constructor
// reads the server's options to build the client. The log scope is declared first, so it is in
// place before either of them starts.
class PusherClientTest : public ::testing::Test {
 protected:
  PusherClientTest() : client(options()) {
    // Shortens the waits around channel operations so the tests stay fast. The second value is the
    // wait after a subscription, and an empty list brings the real waits back.
    client.setPauses({1ms, 1ms, 1ms, 1ms});
    // Connected without a receiver object, so the lambda runs directly inside the emit. A test can
    // therefore read the list right after the signal, with no event loop turn in between.
    QObject::connect(&client, &PusherClient::connectionStateChanged,
                     [this](PusherConnectionState state) { states.append(state); });
    QObject::connect(&client, &PusherClient::eventReceived,
                     [this](const PusherRawEvent& event) { events.append(event); });
    // Counts returns after a lost connection. A first connection is not expected to count, which
    // is why tests can compare with exactly 0 or 1.
    QObject::connect(&client, &PusherClient::reconnected, [this] { ++reconnections; });
  }

  // Runs while the client is being constructed, so it may touch the server but none of the members
  // declared after it.
  PusherSocketOptions options() {
    PusherSocketOptions result = server.clientOptions();
    result.clientName = QStringLiteral("kimo-pos");
    // Short backoff limits let a retry happen within a test's wait, while still leaving a delay
    // between attempts.
    result.minBackoff = 20ms;
    result.maxBackoff = 80ms;
    return result;
  }

  // Brings the client up in the order it demands, initialize() before connectChannels(). The
  // connected state arrives later through the event loop, hence the wait. A failed assertion ends
  // this helper but not the test that called it.
  void connectClient() {
    runTask(client.initialize(kKey));
    runTask(client.connectChannels());
    ASSERT_TRUE(waitUntil([&] { return client.connectionState() == PusherConnectionState::connected; }));
  }

  // Narrows the server's log to one connection, counted from 0, and keeps the order of operations.
  // This lets a test look at what was sent after a reconnect apart from what the earlier
  // connection saw.
  QList<FakePusherChannelOp> ops(int connection) const {
    QList<FakePusherChannelOp> result;
    for (const FakePusherChannelOp& op : server.channelOps()) {
      if (op.connection == connection) result.append(op);
    }
    return result;
  }

  LogScope log;
  FakePusherServer server;
  PusherClient client;
  // Holds repeated states too, so its size and order show how often a state was published and not
  // just which ones occurred.
  QList<PusherConnectionState> states;
  QList<PusherRawEvent> events;
  int reconnections = 0;
};

// The list comparison is sensitive to order and to upper and lower case, and the names mix both
// styles. Adding an event here also changes the count in the "Binding 14 events" log line checked
// further down.
TEST(PusherConstantsTest, ChannelNameAndTheFourteenBoundEventsInOrder) {
  EXPECT_EQ(PusherConstants::getChannelName(42), QStringLiteral("kimo-res-42"));
  EXPECT_EQ(PusherConstants::allEvents(),
            (QStringList{"NewOrder", "NewReservation", "newOnsiteOrder", "orderStatusChanged",
                         "OrderCanceled", "materialReceipt", "orderDetailCancel", "orderDetailTransfer",
                         "orderWasPaid", "orderWasDeposited", "debtWasPaid",
                         "shippingPartnerOrderStatusChanged", "printBill", "printReceipt"}));
}

// Compares with the settings themselves and not with fixed text, so the test holds whatever values
// the build was configured with.
TEST(PusherClientOptionsTest, DefaultOptionsComeFromTheBuildSettings) {
  const PusherSocketOptions options = PusherClient::defaultOptions();
  EXPECT_EQ(options.key, ApiConstants::pusherAppKey());
  EXPECT_EQ(options.cluster, Environment::pusherCluster());
  EXPECT_EQ(options.host, Environment::pusherHost());
  EXPECT_EQ(options.scheme, Environment::pusherScheme());
  EXPECT_EQ(options.port, Environment::pusherPort());
  EXPECT_EQ(options.clientVersion, QStringLiteral(KIMO_APP_VERSION));
}

TEST_F(PusherClientTest, ConnectsToTheKeysAddressWithTheProtocolQueryAndReportsEachStep) {
  connectClient();
  ASSERT_EQ(server.connectionCount(), 1);
  const FakePusherConnection& seen = server.connection(0);
  EXPECT_EQ(seen.path, QStringLiteral("/app/") + kKey);
  // The query is compared as an ordered list. The client name is the one set in options(), while
  // the version is left as the server's client options supply it.
  EXPECT_EQ(seen.query, (QList<QPair<QString, QString>>{
                            {"protocol", "7"}, {"client", "kimo-pos"}, {"version", "1.0.0"}}));
  // initialize, connect, the pending connection, the handshake.
  EXPECT_EQ(states, (QList{PusherConnectionState::connecting, PusherConnectionState::connecting,
                           PusherConnectionState::connecting, PusherConnectionState::connected}));
  EXPECT_TRUE(log.has("PusherClient: PusherClient.connect() called, updating state to connecting..."));
  EXPECT_TRUE(
      log.has("PusherClient: Pusher lifecycle state changed: PusherLifecycleState.establishedConnection "
              "(normalized: pusherlifecyclestate.establishedconnection)"));
  EXPECT_TRUE(log.has("PusherClient: Pusher connection established"));
}

// Catches the exception by hand because the message is checked as well as the type; FAIL() covers
// the case where nothing is thrown.
TEST_F(PusherClientTest, ConnectBeforeInitializeThrowsAndLeavesTheState) {
  try {
    runTask(client.connectChannels());
    FAIL() << "connect did not throw";
  } catch (const MessageException& error) {
    EXPECT_EQ(error.message(), QStringLiteral("Pusher not initialized. Call initialize() first."));
  }
  // The check for initialization has to come before any state change, otherwise a connecting state
  // would be recorded here.
  EXPECT_TRUE(states.isEmpty());
  EXPECT_EQ(client.connectionState(), PusherConnectionState::disconnected);
  EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(PusherClientTest, InitializeThatFailsSetsErrorAndRethrows) {
  EXPECT_THROW(runTask(client.initialize(QString())), std::invalid_argument);
  // The list holds error alone: an empty key is refused before the connecting state that a good
  // key brings is published.
  EXPECT_EQ(states, QList{PusherConnectionState::error});
  EXPECT_TRUE(log.has("PusherClient: Pusher initialization error | Pusher app key is empty"));
}

TEST_F(PusherClientTest, SubscribingWhileNotConnectedIsRefusedWithItsReason) {
  struct Case {
    bool initialized;
    const char* line;
  };
  // The order of the cases matters, since both use the same client. The first runs before
  // initialize(), the second after it, and the "client:" part of the log line shows the
  // difference.
  const Case cases[] = {
      {false, "PusherClient: Cannot subscribe: Pusher not connected (client: false, isConnected: false)"},
      {true, "PusherClient: Cannot subscribe: Pusher not connected (client: true, isConnected: false)"},
  };
  for (const Case& c : cases) {
    if (c.initialized) runTask(client.initialize(kKey));  // connecting, not yet connected
    runTask(client.subscribeToChannel(QStringLiteral("kimo-res-1")));
    EXPECT_TRUE(log.has(c.line)) << c.line;
    EXPECT_TRUE(client.subscribedChannels().isEmpty());
  }
  // Neither initialize() on its own nor a refused subscription may open a connection.
  EXPECT_EQ(server.connectionCount(), 0);
}

// Going from {5, 9} to {5, 7} covers the three situations at once: 9 is stale and is left, 5 is
// kept but left and subscribed again, and 7 is new.
TEST_F(PusherClientTest, RestaurantsLeaveStaleChannelsAndResubscribeKeptOnesInOrder) {
  client.setPauses({});  // the real waits
  connectClient();
  runTask(client.subscribeToRestaurants({5, 9}));
  EXPECT_EQ(client.subscribedChannels(), (QStringList{"kimo-res-5", "kimo-res-9"}));

  // Started after the first round of subscriptions, so that just the change from one set to the
  // other is measured.
  QElapsedTimer elapsed;
  elapsed.start();
  runTask(client.subscribeToRestaurants({5, 7}));
  // 50 ms after leaving 9, 100 ms after the stale ones, 50 + 100 ms leaving 5, 100 ms after each
  // subscription: 500 ms, less what coarse timers may fire early (5%).
  EXPECT_GE(elapsed.elapsed(), 475);
  EXPECT_EQ(client.subscribedChannels(), (QStringList{"kimo-res-5", "kimo-res-7"}));
  // The client's task can finish before the server has read the last frames, so the server's view
  // needs a wait of its own.
  ASSERT_TRUE(waitUntil([&] { return server.connection(0).channels.size() == 2; }));
  // Stale channels go first, before any kept channel is touched. Channel 5 then appears as an
  // unsubscribe followed by a subscribe, and 7 comes last without an unsubscribe.
  EXPECT_EQ(server.channelOps(), (QList<FakePusherChannelOp>{{0, "subscribe", "kimo-res-5"},
                                                             {0, "subscribe", "kimo-res-9"},
                                                             {0, "unsubscribe", "kimo-res-9"},
                                                             {0, "unsubscribe", "kimo-res-5"},
                                                             {0, "subscribe", "kimo-res-5"},
                                                             {0, "subscribe", "kimo-res-7"}}));
  EXPECT_TRUE(log.has("PusherClient: Unsubscribing from 1 channels that are no longer needed: [kimo-res-9]"));
  EXPECT_TRUE(log.has(
      "PusherClient: Channel kimo-res-5 already subscribed, unsubscribing first to avoid occupied state..."));
  EXPECT_TRUE(log.has("PusherClient: Binding 14 events to channel: kimo-res-7"));

  // No ids: every channel is left.
  runTask(client.subscribeToRestaurants({}));
  EXPECT_TRUE(client.subscribedChannels().isEmpty());
  ASSERT_TRUE(waitUntil([&] { return server.connection(0).channels.isEmpty(); }));
}

// Guards the order inside subscribeToChannel(): events must be bound before the pause that follows
// the subscription. Binding after the pause would lose whatever the server sends in the meantime.
TEST_F(PusherClientTest, AnEventSentAsSoonAsTheServerHasTheSubscriptionIsNotLost) {
  connectClient();
  // A pause after subscribing long enough that the event surely lands in it.
  client.setPauses({1ms, 1s, 1ms, 1ms});
  // Publishes from within the server's own signal, which is the earliest moment an event for this
  // channel can be sent.
  QObject::connect(&server, &FakePusherServer::subscribed, [&](int, const QString& channel) {
    server.publish(channel, QStringLiteral("NewOrder"), QJsonObject{{"id", 9}});
  });
  bool subscribed = false;
  bool duringThePause = false;
  // Notes whether the event arrived while subscribeToChannel() was still running. The flag it
  // reads turns true once that task has returned, so a late delivery would leave duringThePause
  // false.
  QObject::connect(&client, &PusherClient::eventReceived, [&] { duringThePause = !subscribed; });
  EXPECT_TRUE(runTask(client.subscribeToChannel(QStringLiteral("kimo-res-5"))));
  subscribed = true;
  ASSERT_TRUE(waitUntil([&] { return events.size() == 1; }));
  EXPECT_TRUE(duringThePause);
  EXPECT_EQ(events.first(), (PusherRawEvent{"NewOrder", "kimo-res-5", QJsonObject{{"id", 9}}}));
}

// The payload of a frame may be JSON text, plain text or an object. Text that parses is handed on
// decoded, and text that does not parse is handed on unchanged.
TEST_F(PusherClientTest, EventDataIsDecodedWhenItIsJsonTextAndKeptOtherwise) {
  connectClient();
  runTask(client.subscribeToRestaurants({5}));
  struct Case {
    const char* event;
    QJsonValue sent;  // a text goes on the wire as it is
    QJsonValue received;
  };
  const QJsonObject order{{"order", QJsonObject{{"id", 11}}}};
  // Decoding is not limited to objects: the text "[1,2]" becomes an array and "42" becomes a
  // number. The empty text is no valid JSON and stays an empty text.
  const Case cases[] = {
      {"orderDetailTransfer", compact(order), order},
      {"NewOrder", order, order},  // published as JSON text by the fake
      {"printBill", QStringLiteral("not json {"), QStringLiteral("not json {")},
      {"printReceipt", QStringLiteral("[1,2]"), QJsonArray{1, 2}},
      {"orderWasPaid", QStringLiteral("42"), 42},
      {"debtWasPaid", QStringLiteral(""), QStringLiteral("")},
  };
  for (const Case& c : cases) server.publish(QStringLiteral("kimo-res-5"), c.event, c.sent);
  // An object on the wire, not text.
  server.sendFrame(0, {{"event", "NewReservation"}, {"channel", "kimo-res-5"}, {"data", order}});
  // Seven is the six cases plus the one frame sent with an object as its data.
  ASSERT_TRUE(waitUntil([&] { return events.size() == 7; }));

  // Events arrive in sending order, so index i in the list belongs to case i, and the extra frame
  // sits at index 6.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(events[i], (PusherRawEvent{cases[i].event, "kimo-res-5", cases[i].received})) << cases[i].event;
  }
  EXPECT_EQ(events[6], (PusherRawEvent{"NewReservation", "kimo-res-5", order}));
  EXPECT_TRUE(log.has("PusherClient: Event received on channel kimo-res-5: orderDetailTransfer"));
}

// Covers three reasons for dropping an event: a channel never subscribed, a channel already left,
// and an event name without a binding. A valid event follows them as the marker to wait for.
TEST_F(PusherClientTest, EventsOfChannelsWeDidNotSubscribeOrLeftAreDropped) {
  connectClient();
  runTask(client.subscribeToRestaurants({5, 6}));
  runTask(client.unsubscribeFromChannel(PusherConstants::getChannelName(6)));
  // Sent directly on connection 0, so the frame reaches the client although the server has no such
  // subscription.
  server.sendFrame(0, {{"event", "NewOrder"}, {"channel", "kimo-res-99"}, {"data", "{}"}});
  server.sendFrame(0, {{"event", "NewOrder"}, {"channel", "kimo-res-6"}, {"data", "{}"}});
  server.sendFrame(0, {{"event", "someOtherEvent"}, {"channel", "kimo-res-5"}, {"data", "{}"}});
  server.publish(QStringLiteral("kimo-res-5"), QStringLiteral("NewOrder"), QJsonObject{{"id", 1}});
  ASSERT_TRUE(waitUntil([&] { return !events.isEmpty(); }));
  // Frames are handled in order, so the earlier ones were seen and dropped.
  EXPECT_EQ(events, (QList<PusherRawEvent>{{"NewOrder", "kimo-res-5", QJsonObject{{"id", 1}}}}));

  // A channel the socket still carries but the client has no record of.
  client.socket()->channel(QStringLiteral("kimo-res-77"))->subscribe();
  // With a handler bound on the socket, the event is not dropped there for lack of a binding. What
  // is tested is the client's own record of channels, which has to reject it.
  client.socket()->channel(QStringLiteral("kimo-res-77"))->bind(QStringLiteral("NewOrder"), [](auto&&...) {});
  ASSERT_TRUE(waitUntil([&] { return server.connection(0).channels.contains("kimo-res-77"); }));
  // The unwanted event is published first. If the client let it through, it would be the one that
  // brings the list to before + 1, and the channel check on the last event would fail.
  const int before = static_cast<int>(events.size());
  server.publish(QStringLiteral("kimo-res-77"), QStringLiteral("NewOrder"), QJsonObject{});
  server.publish(QStringLiteral("kimo-res-5"), QStringLiteral("NewOrder"), QJsonObject{{"id", 2}});
  ASSERT_TRUE(waitUntil([&] { return events.size() == before + 1; }));
  EXPECT_EQ(events.last().channel, QStringLiteral("kimo-res-5"));
}

// Names overlap, so the order of the rules decides. "disconnected" contains "connected" but must
// not map to it, and in "disconnected_with_error" the error wins over the disconnect. Upper case
// and underscores are accepted as well, and a name that fits no rule gives no state.
TEST_F(PusherClientTest, LifecycleNamesMapToConnectionStatesFirstRuleFirst) {
  struct Case {
    const char* name;
    std::optional<PusherConnectionState> state;
  };
  const Case cases[] = {
      {"PusherLifecycleState.establishedConnection", PusherConnectionState::connected},
      {"ESTABLISHED_CONNECTION", PusherConnectionState::connected},
      {"PusherLifecycleState.pendingConnection", PusherConnectionState::connecting},
      {"pending_connection", PusherConnectionState::connecting},
      {"connected", PusherConnectionState::connected},
      {"reconnected", PusherConnectionState::connected},
      {"PusherLifecycleState.connectionError", PusherConnectionState::error},
      {"PusherLifecycleState.gotPusherError", PusherConnectionState::error},
      {"failed", PusherConnectionState::error},
      {"rejected", PusherConnectionState::error},
      {"PusherLifecycleState.reconnecting", PusherConnectionState::connecting},
      {"PusherLifecycleState.disconnected", PusherConnectionState::disconnected},
      {"disconnected_with_error", PusherConnectionState::error},
      {"PusherLifecycleState.inactive", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PusherClient::connectionStateForLifecycle(QLatin1String(c.name)), c.state) << c.name;
  }
}

// Emits the socket's signal by hand, so no server is involved; initialize() is enough to have a
// socket to emit from.
TEST_F(PusherClientTest, EveryLifecycleStateOfTheSocketMovesTheClientAsTheOfficialNamesSay) {
  runTask(client.initialize(kKey));
  struct Case {
    PusherLifecycleState lifecycle;
    PusherConnectionState expected;
  };
  // The cases build on each other. The inactive state comes right after a connected one, so "no
  // change" shows as still connected; elsewhere in the list it would need another expected value.
  const Case cases[] = {
      {PusherLifecycleState::establishedConnection, PusherConnectionState::connected},
      {PusherLifecycleState::inactive, PusherConnectionState::connected},  // no change
      {PusherLifecycleState::reconnecting, PusherConnectionState::connecting},
      {PusherLifecycleState::connectionError, PusherConnectionState::error},
      {PusherLifecycleState::pendingConnection, PusherConnectionState::connecting},
      {PusherLifecycleState::gotPusherError, PusherConnectionState::error},
      {PusherLifecycleState::disconnected, PusherConnectionState::disconnected},
  };
  for (const Case& c : cases) {
    // The state is read straight after the emit, so the client has to handle this signal
    // synchronously.
    Q_EMIT client.socket()->lifecycleStateChanged(c.lifecycle);
    EXPECT_EQ(client.connectionState(), c.expected) << pusherLifecycleStateName(c.lifecycle).toStdString();
  }
  EXPECT_TRUE(log.has("PusherClient: Unknown Pusher lifecycle state: PusherLifecycleState.inactive"));
  // Each update emits, a repeated state too.
  const qsizetype before = states.size();
  // The last case already left the client disconnected, so this emit repeats the current state and
  // must still add one entry.
  Q_EMIT client.socket()->lifecycleStateChanged(PusherLifecycleState::disconnected);
  EXPECT_EQ(states.size(), before + 1);
}

// All cases share one client and one server, so connection numbers keep growing from round to
// round. Each round therefore works relative to the number of its own first connection.
TEST_F(PusherClientTest, AfterEachCloseCodeTheClientComesBackAndResubscribesOrStaysInError) {
  struct Case {
    const char* what;
    int code;  // 0: dropped without a close frame
    bool comesBack;
  };
  const Case cases[] = {
      {"refused for good", 4001, false},
      {"back off first", 4100, true},
      {"reconnect now", 4200, true},
      {"dropped", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counters are reset at the start of the round, because the previous one may have ended with a
    // reconnection and an event.
    reconnections = 0;
    events.clear();
    connectClient();
    runTask(client.subscribeToRestaurants({5, 7}));
    const int first = server.lastConnection();
    ASSERT_TRUE(waitUntil([&] { return server.connection(first).channels.size() == 2; }));

    // A code of 0 is a marker in the table and is never sent; it selects a drop without a close
    // frame.
    if (c.code == 0) {
      server.dropConnection(first);
    } else {
      server.closeConnection(first, c.code);
    }
    if (!c.comesBack) {
      ASSERT_TRUE(waitUntil([&] { return client.connectionState() == PusherConnectionState::error; }));
      EXPECT_TRUE(
          log.has("PusherClient: Pusher connection error | Connection refused by the server "
                  "(close code 4001)"));
      // Staying in error also means that no retry is waiting and that the server has seen no
      // further connection. With first at 0, the count has to remain 1.
      EXPECT_FALSE(client.socket()->isReconnectScheduled());
      EXPECT_EQ(server.connectionCount(), first + 1);
      EXPECT_EQ(reconnections, 0);
      continue;
    }
    // The reconnected signal is expected after the channels are back, since the operations on the
    // new connection are read below without another wait.
    ASSERT_TRUE(waitUntil([&] { return reconnections == 1; }));
    EXPECT_EQ(client.connectionState(), PusherConnectionState::connected);
    // If first is 1, the return is connection 2. It shows subscriptions alone, in the original
    // order: a new connection has nothing to leave.
    EXPECT_EQ(ops(first + 1), (QList<FakePusherChannelOp>{{first + 1, "subscribe", "kimo-res-5"},
                                                          {first + 1, "subscribe", "kimo-res-7"}}));
    EXPECT_EQ(client.subscribedChannels(), (QStringList{"kimo-res-5", "kimo-res-7"}));
    // Subscribing again is not enough by itself; the event gets through just when the bindings
    // were restored too.
    server.publish(QStringLiteral("kimo-res-7"), QStringLiteral("printBill"), QJsonObject{{"order_id", 3}});
    ASSERT_TRUE(waitUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events.first().channel, QStringLiteral("kimo-res-7"));
  }
}

TEST_F(PusherClientTest, DisconnectLeavesEveryChannelClosesAndSaysDisconnected) {
  connectClient();
  runTask(client.subscribeToRestaurants({5, 7}));
  // Drops the states from connecting, so that what follows is the outcome of the disconnect alone.
  states.clear();
  runTask(client.disconnectChannels());
  EXPECT_EQ(client.connectionState(), PusherConnectionState::disconnected);
  EXPECT_EQ(states, QList{PusherConnectionState::disconnected});  // published once
  EXPECT_TRUE(client.subscribedChannels().isEmpty());
  ASSERT_TRUE(waitUntil([&] { return server.openConnectionCount() == 0; }));
  // Skips the two subscriptions at the front, leaving the two unsubscriptions in the order in
  // which the channels were subscribed.
  EXPECT_EQ(ops(0).mid(2),
            (QList<FakePusherChannelOp>{{0, "unsubscribe", "kimo-res-5"}, {0, "unsubscribe", "kimo-res-7"}}));
  // A close the client asked for must not start a reconnection.
  EXPECT_EQ(reconnections, 0);

  // The next sign-in: a new client object, a new connection.
  connectClient();
  EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(PusherClientTest, ConnectionThatNeverComesUpIsOneConnectionErrorAndIsTriedAgain) {
  PusherSocketOptions unreachable = options();
  // Nothing listens on this port, so the attempt fails before any handshake. The options are
  // replaced before initialize(), and thus before a connection is attempted.
  unreachable.port = FakeBackOffice::unusedPort();
  client.setOptions(unreachable);
  runTask(client.initialize(kKey));
  runTask(client.connectChannels());
  ASSERT_TRUE(waitUntil([&] { return states.contains(PusherConnectionState::error); }));
  // Matches the kind and the prefix but leaves the rest of the message open, because that part is
  // the wording of the underlying connection error.
  const bool logged = std::any_of(log.entries().cbegin(), log.entries().cend(), [](const LogEntry& entry) {
    return entry.kind == LogEntry::Kind::error &&
           entry.message.startsWith(QLatin1String("PusherClient: Pusher connection error | "));
  });
  EXPECT_TRUE(logged);
  // The error is published once (not by the lifecycle and again by the error handler), then it tries again.
  ASSERT_TRUE(waitUntil([&] { return states.count(PusherConnectionState::connecting) >= 5; }));
  // Three connecting states come before the error: initialize, connect and the pending connection.
  // Waiting for five means the retry has added two more, and the failure before it must still have
  // been published once.
  EXPECT_EQ(states.count(PusherConnectionState::error), 1);
  EXPECT_EQ(states.at(states.indexOf(PusherConnectionState::error) + 1), PusherConnectionState::connecting);
}

// An error frame alone does not mean the connection is lost. The event sent after it arrives,
// which shows that the error frame was handled and that the subscription survived it.
TEST_F(PusherClientTest, APusherErrorWithoutACloseLeavesTheConnectionUpAndItsEventsFlowing) {
  connectClient();
  runTask(client.subscribeToRestaurants({5}));
  states.clear();
  server.sendFrame(0,
                   {{"event", "pusher:error"},
                    {"data", QJsonObject{{"code", 4301}, {"message", "Client event rate limit reached"}}}});
  server.publish(QStringLiteral("kimo-res-5"), QStringLiteral("NewOrder"), QJsonObject{{"id", 1}});
  ASSERT_TRUE(waitUntil([&] { return events.size() == 1; }));
  EXPECT_EQ(client.connectionState(), PusherConnectionState::connected);
  // Had the client treated the frame as a connection error, an error state would be recorded here.
  EXPECT_TRUE(states.isEmpty());
  EXPECT_TRUE(log.has("PusherClient: Pusher error 4301 on the connection: Client event rate limit reached"));
}

TEST_F(PusherClientTest, AFrameWithoutDataHandsOnNullDataAndAnEmptyTextStaysText) {
  connectClient();
  runTask(client.subscribeToRestaurants({5}));
  server.sendFrame(0, {{"event", "shippingPartnerOrderStatusChanged"}, {"channel", "kimo-res-5"}});
  server.sendFrame(0, {{"event", "debtWasPaid"}, {"channel", "kimo-res-5"}, {"data", ""}});
  ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
  // Null is its own JSON type in Qt: isNull() is false for an undefined value, so a missing field
  // has to be turned into a real null.
  EXPECT_TRUE(events[0].data.isNull()) << events[0].data.type();
  EXPECT_EQ(events[1].data, QJsonValue(QStringLiteral("")));
}

// Frames are sent as raw text, since one of them is not JSON at all, and the log line must repeat
// the frame unchanged after the reason.
TEST_F(PusherClientTest, EveryDroppedFrameIsLoggedWithWhy) {
  connectClient();
  runTask(client.subscribeToRestaurants({5}));
  struct Case {
    const char* frame;
    const char* line;
  };
  // The frames are chosen so that one reason applies to each. NewOrder is a bound event on an
  // unknown channel, while someOtherEvent is an unbound event on a known channel, which keeps
  // these two reasons apart.
  const Case cases[] = {
      {"not json {", "PusherClient: Dropped a frame: not a JSON object: not json {"},
      {R"({"event":"pusher:mystery","data":{}})",
       R"(PusherClient: Dropped a frame: an unknown event: {"event":"pusher:mystery","data":{}})"},
      {R"({"event":"NewOrder","channel":"kimo-res-99","data":"{}"})",
       R"(PusherClient: Dropped a frame: a channel we did not ask for: {"event":"NewOrder","channel":"kimo-res-99","data":"{}"})"},
      {R"({"event":"someOtherEvent","channel":"kimo-res-5","data":"{}"})",
       R"(PusherClient: Dropped a frame: an event nobody is bound to: {"event":"someOtherEvent","channel":"kimo-res-5","data":"{}"})"},
      {R"({"event":"pusher_internal:subscription_succeeded","channel":"kimo-res-98"})",
       R"(PusherClient: Dropped a frame: a subscription we did not ask for: {"event":"pusher_internal:subscription_succeeded","channel":"kimo-res-98"})"},
  };
  for (const Case& c : cases) server.sendText(0, QLatin1String(c.frame));
  // Serves as the end marker: once it arrives, the frames before it have been handled and their
  // log lines can be checked.
  server.publish(QStringLiteral("kimo-res-5"), QStringLiteral("NewOrder"), QJsonObject{});
  ASSERT_TRUE(waitUntil([&] { return events.size() == 1; }));
  for (const Case& c : cases) EXPECT_TRUE(log.has(QString::fromUtf8(c.line))) << c.line;
}

}  // namespace
