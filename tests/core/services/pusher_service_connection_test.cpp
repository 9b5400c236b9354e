/*
 * Runs the real-time service over a real client and socket against a fake server, with the order
 * holders loading from a fake back office. A test signs a profile in, disturbs the connection or
 * publishes an event, then compares three views: the channels the client holds, those the server
 * saw, and the requests and notices that followed. The server learns of a subscription a little
 * after the client, so its view is mostly awaited. Connections are numbered from 0 in order of
 * arrival, and their count includes closed ones, which is how a reused connection is told from a
 * new one.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <map>
#include <memory>

#include "core/errors/exceptions.h"
#include "core/network/pusher_client.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_printing_service.h"
#include "core/services/pusher_service.h"
#include "features/auth/domain/entities/profile.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "support/async_test.h"
#include "support/demo_orders.h"
#include "support/fake_back_office.h"
#include "support/fake_pusher_server.h"
#include "support/log_scope.h"
#include "support/order_rest_stack.h"
#include "support/recording_audio_player.h"

namespace {

using namespace std::chrono_literals;

// Serves both the order list and a single order's detail; a detail request is recognised by its
// "id" query value.
const QString kListPath = QStringLiteral("/fnb/v1/admin/order/getOrderList");
const QString kCountPath = QStringLiteral("/fnb/v1/admin/order/countOrderGroupByType");

Profile profileOf(std::initializer_list<qint64> restaurantIds) {
  Profile profile;
  profile.name = QStringLiteral("Nguyễn Minh Anh");
  for (qint64 id : restaurantIds) profile.restaurantList.append({id, QStringLiteral("Kimo %1").arg(id)});
  return profile;
}

// Keeps the order of the ids. The comparisons are between lists, so the tests check the order of
// subscription as well as the names.
QStringList channels(std::initializer_list<qint64> restaurantIds) {
  QStringList names;
  for (qint64 id : restaurantIds) names.append(QStringLiteral("kimo-res-%1").arg(id));
  return names;
}

// The real-time service on a real client talking to a FakePusherServer, with
// the order holders on a FakeBackOffice serving the demo orders.
class PusherServiceConnectionTest : public ::testing::Test {
 protected:
  PusherServiceConnectionTest() {
    // Port 0 lets the system pick a free port. The server must be listening before clientOptions()
    // is read, so that the client is pointed at the port actually in use.
    EXPECT_TRUE(pusher.listenOn(0));
    DemoOrders::serve(rest.server);
    client = std::make_unique<PusherClient>(pusher.clientOptions());
    handler = std::make_unique<PusherEventHandler>(client.get(), sound.service.get());
    service = std::make_unique<PusherService>(client.get(), handler.get(), &printing);
    QObject::connect(service.get(), &RealtimeConnector::notification,
                     [this](const PusherNotification& notice) { notices.append(notice); });
  }
  ~PusherServiceConnectionTest() override {
    // The service goes first because it points to the handler and the client. Resetting here also
    // ends it before the members are destroyed: notices is declared after the service and would
    // otherwise be gone first, while the notification lambda still refers to it.
    service.reset();
    handler.reset();
    client.reset();
  }

  // Connects and reports whether it threw, keeping the exception's message.
  bool connectTo(const Profile& profile) {
    try {
      runTask(service->connectProfile(profile));
      return true;
    } catch (const std::exception& e) {
      // Kept for the test to compare. A later successful call does not clear it, so it is
      // meaningful just after a false return.
      failure = QString::fromUtf8(e.what());
      return false;
    }
  }

  QStringList subscribedOnServer() const {
    // Looks at the newest connection alone, so channels of a dropped one do not count after a
    // reconnection. Before any connection there is nothing to index and the list is empty.
    return pusher.connectionCount() ? pusher.connection(pusher.lastConnection()).channels : QStringList();
  }

  // Client timings short enough for a test: back-off from 20 ms, a 200 ms handshake.
  void useShortClientTimings() {
    // Starts from the server's own options and changes just the timings, so it has to be called
    // while the server still listens on the port the client should use.
    PusherSocketOptions options = pusher.clientOptions();
    options.minBackoff = 20ms;
    options.maxBackoff = 80ms;
    options.handshakeTimeout = 200ms;
    client->setOptions(options);
  }

  // The list, counts and two details open, reloaded by events and reconnections.
  struct OpenScreens {
    explicit OpenScreens(OrderRestStack& rest)
        : list(&rest.repository),
          counts(&rest.repository),
          first(&rest.repository),
          second(&rest.repository) {}
    OrderListCubit list;
    OrderCountCubit counts;
    OrderDetailCubit first;
    OrderDetailCubit second;
  };
  void open(OpenScreens& screens) {
    // Loads the list and both details first, since a reload repeats a load that was made before.
    // The counts are merely registered; their first request comes with the reload.
    runTask(screens.list.fetchOrders(12, std::nullopt, QStringLiteral("3,2")));
    runTask(screens.first.getOrderDetail(52801));
    runTask(screens.second.getOrderDetail(52803));
    service->setOrderListCubit(&screens.list);
    service->setOrderCountCubit(&screens.counts);
    service->registerOrderDetailCubit(52801, &screens.first);
    service->registerOrderDetailCubit(52803, &screens.second);
    // Drops the requests made by the loads above, so reloads() counts what the service itself
    // caused.
    rest.server.clearRequests();
  }
  // Waits for the holders to settle; then the list and count loads and the detail ids loaded, sorted.
  std::tuple<qsizetype, qsizetype, QList<QString>> reloads(OpenScreens& screens) {
    // The counts holder has not loaded anything before, so its success shows that a reload has
    // really taken place.
    EXPECT_TRUE(waitUntil([&] {
      return screens.list.state().isSuccess() && screens.counts.state().isSuccess() &&
             screens.first.state().isSuccess() && screens.second.state().isSuccess();
    }));
    qsizetype lists = 0;
    QList<QString> detailIds;
    // List and details share one path. After a single full reload it holds three requests: one
    // without an id, counted as the list, and one for each of the two open orders.
    for (const RecordedRequest& request : rest.server.requests("GET", kListPath)) {
      if (const auto id = request.queryValue("id")) {
        detailIds.append(*id);
      } else {
        ++lists;
      }
    }
    // The two details may be requested in either order; sorting makes the result comparable.
    std::sort(detailIds.begin(), detailIds.end());
    return {lists, rest.server.count("GET", kCountPath), detailIds};
  }

  // Declared before the client, as are the back office and the sound service, so that they outlive
  // the objects that talk to them.
  FakePusherServer pusher;
  OrderRestStack rest;
  RecordedSoundService sound;
  NoopPusherPrintingService printing;
  std::unique_ptr<PusherClient> client;
  std::unique_ptr<PusherEventHandler> handler;
  std::unique_ptr<PusherService> service;
  QList<PusherNotification> notices;
  QString failure;
};

TEST_F(PusherServiceConnectionTest, ConnectsAndSubscribesOneChannelPerRestaurant) {
  LogScope log;
  ASSERT_TRUE(connectTo(profileOf({12, 27})));
  EXPECT_TRUE(service->isInitialized());
  EXPECT_EQ(client->connectionState(), PusherConnectionState::connected);
  EXPECT_EQ(client->subscribedChannels(), channels({12, 27}));
  // The client already counts its channels as subscribed, but the server's record is read
  // separately and may lag behind.
  ASSERT_TRUE(waitUntil([&] { return subscribedOnServer() == channels({12, 27}); }));
  EXPECT_TRUE(log.has("Pusher not initialized, initializing now..."));
  EXPECT_TRUE(log.has("Pusher connection established successfully"));
  EXPECT_TRUE(log.has("Subscribing to 2 restaurant channels: [12, 27]"));
  EXPECT_TRUE(log.has("Successfully subscribed to all restaurant channels"));

  // Another profile on the same connection: the channel no longer wanted is left first.
  pusher.clearChannelOps();
  // From 12 and 27 to 27 and 5: channel 12 is left, 27 stays and 5 is added. The operations were
  // cleared just before, so the first one recorded belongs to this change.
  ASSERT_TRUE(connectTo(profileOf({27, 5})));
  EXPECT_TRUE(log.has("Pusher already connected"));
  // Still one connection in total, so the second sign-in reused the socket and did not open
  // another.
  EXPECT_EQ(pusher.connectionCount(), 1);
  EXPECT_EQ(client->subscribedChannels(), channels({27, 5}));
  ASSERT_TRUE(waitUntil([&] { return subscribedOnServer() == channels({27, 5}); }));
  ASSERT_FALSE(pusher.channelOps().isEmpty());
  EXPECT_EQ(pusher.channelOps().first(), (FakePusherChannelOp{0, "unsubscribe", "kimo-res-12"}));
}

TEST_F(PusherServiceConnectionTest, AProfileWithoutRestaurantsSubscribesNothing) {
  LogScope log;
  // Having no restaurants is not an error: the connection is made and simply carries no channels.
  ASSERT_TRUE(connectTo(profileOf({})));
  EXPECT_EQ(client->connectionState(), PusherConnectionState::connected);
  EXPECT_TRUE(client->subscribedChannels().isEmpty());
  EXPECT_TRUE(log.has("No restaurant IDs to subscribe to"));
}

TEST_F(PusherServiceConnectionTest, ARefusedChannelDoesNotKeepTheLaterOnesUnsubscribed) {
  pusher.refuseSubscription("kimo-res-12");
  // The refusal still fails the sign-in as a whole and names the channel, but 27 and 31, which
  // come after it, are joined all the same.
  ASSERT_FALSE(connectTo(profileOf({12, 27, 31})));
  EXPECT_TRUE(failure.contains("kimo-res-12")) << failure.toStdString();
  ASSERT_TRUE(waitUntil([&] { return subscribedOnServer() == channels({27, 31}); }));
}

TEST_F(PusherServiceConnectionTest, TheWaitGivesUpAtItsLimit) {
  LogScope log;
  // The socket opens but the server stays silent, so the client remains in the connecting state
  // and the service's own limit has to end the wait.
  pusher.setHandshake(false);
  PusherService::Timings timings;
  timings.limit = 300ms;
  service->setTimings(timings);
  try {
    // Called directly and not through connectTo(), which would keep the message but lose the
    // exception's type.
    runTask(service->connectProfile(profileOf({12})));
    FAIL() << "connected without a handshake";
  } catch (const TimeoutException& e) {
    // The limit of 300 ms appears in the message as seconds, 0.3.
    EXPECT_EQ(e.message(), "Pusher connection timeout after 0.3s");
  }
  EXPECT_TRUE(
      log.has("PusherService: Pusher connection timeout after 0.3s. Current state: "
              "PusherConnectionState.connecting"));
  EXPECT_TRUE(client->subscribedChannels().isEmpty());
  // Initialised, not connected: the next sign-in tries again on the same client.
  EXPECT_TRUE(service->isInitialized());
}

TEST_F(PusherServiceConnectionTest, AConnectionErrorFailsTheConnectAndTheClientGoesOnTrying) {
  PusherSocketOptions nowhere = pusher.clientOptions();
  // Nothing listens on this port, so the connection attempt itself fails, before any handshake.
  nowhere.port = FakeBackOffice::unusedPort();
  client->setOptions(nowhere);
  ASSERT_FALSE(connectTo(profileOf({12})));
  // Two messages are possible, depending on timing: the error may arrive during the wait, or the
  // state may already be an error when the wait begins.
  EXPECT_TRUE(failure == "Pusher connection error" || failure == "Pusher connection is in error state")
      << failure.toStdString();
  // The client is either waiting for its next attempt or in the middle of one; the test cannot
  // know which, and both mean that it has not given up.
  EXPECT_TRUE(client->socket()->isReconnectScheduled() ||
              client->socket()->lifecycleState() == PusherLifecycleState::pendingConnection);
  // The channel is remembered although it could not be subscribed, so a later successful attempt
  // knows what to join.
  EXPECT_EQ(client->wantedChannels(), channels({12}));

  // Signing in again while it tries: a new attempt at once, failing the same way.
  ASSERT_FALSE(connectTo(profileOf({12})));
  EXPECT_TRUE(failure == "Pusher connection error" || failure == "Pusher connection is in error state")
      << failure.toStdString();
}

TEST_F(PusherServiceConnectionTest, AConnectionThatFailsDuringTheWaitEndsItOnceAndCleanly) {
  // The wait has begun when the connection fails: the socket's own handshake
  // limit, or a refusal as soon as the server has the connection.
  struct Case {
    const char* what;
    bool refuse;
  };
  const Case cases[] = {{"no handshake", false}, {"refused with 4001", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a disconnected client. Otherwise the second would begin with the
    // reconnect attempts that the first left running.
    runTask(service->disconnectAll());
    pusher.setHandshake(false);
    useShortClientTimings();
    PusherService::Timings timings;
    // With no settling time the wait starts at once and is in place before the failure comes. The
    // 10 s limit lies far beyond the 200 ms handshake, so it cannot be what ends the wait.
    timings.settle = 0ms;
    timings.limit = 10s;
    service->setTimings(timings);
    QMetaObject::Connection refusal;
    if (c.refuse) {
      // Closes the connection as soon as the server has it. With code 4001 the client must not try
      // again by itself, unlike after a missed handshake.
      refusal = QObject::connect(&pusher, &FakePusherServer::clientConnected, [this](int connection) {
        pusher.closeConnection(connection, 4001, QStringLiteral("Application is disabled"));
      });
    }
    ASSERT_FALSE(connectTo(profileOf({12})));
    // Keeps the refusal inside its own case. In the case without one the handle is empty and
    // disconnecting it does nothing.
    QObject::disconnect(refusal);
    // From the wait itself, not from a state it found on arrival.
    EXPECT_EQ(failure, "Pusher connection error");
    // The two cases are expected to differ here: after the missed handshake another attempt is
    // planned or running, after the refusal there is none.
    EXPECT_EQ(client->socket()->isReconnectScheduled() ||
                  client->socket()->lifecycleState() == PusherLifecycleState::pendingConnection,
              !c.refuse);
    // Whatever was still queued for the ended wait runs now, and reaches nothing.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
  }
}

TEST_F(PusherServiceConnectionTest, LogoutAndSignInDuringAPendingConnectLeaveTheOldProfileUnsubscribed) {
  pusher.setHandshake(false);
  // Set on success and on failure alike, because the test asks merely that the abandoned sign-in
  // comes to an end, not how.
  bool oldEnded = false;
  service->connectProfile(profileOf({12}))
      .then([&] { oldEnded = true; }, [&](const std::exception&) { oldEnded = true; });
  // Makes sure the first sign-in is really under way. With the handshake held back it cannot
  // finish, so the logout below falls in the middle of it.
  ASSERT_TRUE(waitUntil([&] { return pusher.connectionCount() == 1; }));
  runTask(service->disconnectAll());

  pusher.setHandshake(true);
  ASSERT_TRUE(connectTo(profileOf({27})));
  // The old task has to be over before the channels are judged, as it could otherwise still
  // subscribe afterwards. The wait also keeps oldEnded alive until the callbacks that refer to it
  // have run.
  ASSERT_TRUE(waitUntil([&] { return oldEnded; }));
  ASSERT_TRUE(waitUntil([&] { return subscribedOnServer() == channels({27}); }));
  EXPECT_EQ(client->subscribedChannels(), channels({27}));
  EXPECT_EQ(client->wantedChannels(), channels({27}));
  // The operations were never cleared, so this covers the old connection and the new one: channel
  // 12 was not joined even for a moment.
  for (const FakePusherChannelOp& op : pusher.channelOps()) {
    EXPECT_NE(op.channel, QStringLiteral("kimo-res-12")) << op.op.toStdString();
  }
}

TEST_F(PusherServiceConnectionTest, AServerDownAtSignInIsJoinedOnceItIsUpAndEverythingOpenIsReloadedOnce) {
  OpenScreens screens(rest);
  open(screens);
  useShortClientTimings();
  // Read before the server stops, so that it can come back later on the port where the client
  // keeps trying.
  const quint16 port = pusher.port();
  pusher.stopListening();

  // Sign-in goes on at once, without live events for now.
  ASSERT_FALSE(connectTo(profileOf({12, 27})));
  EXPECT_EQ(failure, "Pusher connection error");
  EXPECT_EQ(pusher.connectionCount(), 0);

  int reconnects = 0;
  // The signal is expected although no connection had succeeded before: a first success after a
  // failed attempt counts as a reconnection too, and it is what triggers the reload.
  QObject::connect(client.get(), &PusherClient::reconnected, [&] { ++reconnects; });
  ASSERT_TRUE(pusher.listenOn(port));
  ASSERT_TRUE(waitUntil([&] { return reconnects == 1; }));
  ASSERT_TRUE(waitUntil([&] { return subscribedOnServer() == channels({12, 27}); }));
  EXPECT_EQ(pusher.connectionCount(), 1);
  EXPECT_EQ(client->subscribedChannels(), channels({12, 27}));
  EXPECT_EQ(reloads(screens), std::make_tuple(qsizetype{1}, qsizetype{1}, QList<QString>{"52801", "52803"}));

  // Events flow on the connection that came up late.
  pusher.publish("kimo-res-27", "NewReservation",
                 QJsonObject{{"data", QJsonObject{{"order", QJsonObject{}}}}});
  ASSERT_TRUE(waitUntil([&] { return notices.last().type == PusherEventType::newReservation; }));
  EXPECT_EQ(notices.last().message, "Có đặt bàn mới");
}

TEST_F(PusherServiceConnectionTest, AConnectionDroppedBetweenTwoSubscriptionsGetsEveryChannelOnceBack) {
  useShortClientTimings();
  const quint16 port = pusher.port();
  // Right after the first channel: the connection drops, and stays away for a while.
  QObject::connect(&pusher, &FakePusherServer::subscribed, [&](int connection, const QString& channel) {
    // The guard on connection 0 matters: channel 12 is subscribed again after the reconnection,
    // and without it that connection would be dropped as well.
    if (channel != QStringLiteral("kimo-res-12") || connection != 0) return;
    // Stops listening before the drop, so the client cannot be back before the sign-in has failed.
    pusher.stopListening();
    pusher.dropConnection(connection);
  });
  int reconnects = 0;
  QObject::connect(client.get(), &PusherClient::reconnected, [&] { ++reconnects; });

  ASSERT_FALSE(connectTo(profileOf({12, 27, 31})));
  // Channel 12 was joined before the drop and is not listed; the message names the two that were
  // still open.
  EXPECT_TRUE(failure.startsWith("Not subscribed to [kimo-res-27, kimo-res-31]")) << failure.toStdString();

  ASSERT_TRUE(pusher.listenOn(port));
  ASSERT_TRUE(waitUntil([&] { return reconnects == 1; }));
  ASSERT_TRUE(waitUntil([&] { return subscribedOnServer() == channels({12, 27, 31}); }));
  EXPECT_EQ(client->subscribedChannels(), channels({12, 27, 31}));

  // Each channel carries its events, once each.
  const QJsonObject order{{"data", QJsonObject{{"order", QJsonObject{}}}}};
  for (const QString& channel : channels({12, 27, 31})) pusher.publish(channel, "newOnsiteOrder", order);
  // Published last as an end mark. Four notices are due, three orders and this one; a channel
  // subscribed twice would put an extra order notice ahead of it and break the comparison below.
  pusher.publish("kimo-res-12", "NewReservation", order);
  ASSERT_TRUE(waitUntil([&] { return notices.size() == 4; }));
  QStringList messages;
  for (const PusherNotification& notice : notices) messages.append(notice.message);
  EXPECT_EQ(messages, (QStringList{"Có đơn hàng tại chỗ mới", "Có đơn hàng tại chỗ mới",
                                   "Có đơn hàng tại chỗ mới", "Có đặt bàn mới"}));
}

TEST_F(PusherServiceConnectionTest, AFrameWithoutDataIsAnEventWithoutPayload) {
  ASSERT_TRUE(connectTo(profileOf({12})));
  // The shipping notice goes out also without a payload.
  pusher.sendFrame(0, {{"event", "shippingPartnerOrderStatusChanged"}, {"channel", "kimo-res-12"}});
  ASSERT_TRUE(waitUntil([&] { return !notices.isEmpty(); }));
  EXPECT_EQ(notices.first().message, "Vận đơn đã thay đổi trạng thái");
  // Without a payload there is no order to name, so the id is absent and not 0.
  EXPECT_EQ(notices.first().orderId, std::nullopt);
}

TEST_F(PusherServiceConnectionTest, EventsArriveEndToEnd) {
  OrderListCubit list(&rest.repository);
  OrderCountCubit counts(&rest.repository);
  runTask(list.fetchOrders(12, std::nullopt, QStringLiteral("3,2")));
  service->setOrderListCubit(&list);
  service->setOrderCountCubit(&counts);
  ASSERT_TRUE(connectTo(profileOf({12})));
  // Cleared after the sign-in, so the counts below belong to the published event alone.
  rest.server.clearRequests();

  // publish() returns how many connections received the event: 1 for a subscribed channel, and 0
  // at the end for one that was not.
  EXPECT_EQ(
      pusher.publish("kimo-res-12", "NewOrder",
                     QJsonObject{{"data", QJsonObject{{"order", QJsonObject{{"id", 52950}, {"type", 1}}}}}}),
      1);
  ASSERT_TRUE(waitUntil([&] { return notices.size() == 1; }));
  EXPECT_EQ(notices[0].message, "Có đơn hàng mới (Giao hàng)");
  EXPECT_EQ(notices[0].orderId, 52950);
  EXPECT_EQ(sound.player->played, QStringList{SoundService::newDeliveryFromSaffira});
  ASSERT_TRUE(waitUntil([&] { return list.state().isSuccess() && counts.state().isSuccess(); }));
  // No detail holder is registered here, so a request on this path can be counted as a list load
  // without looking at its query.
  EXPECT_EQ(rest.server.count("GET", kListPath), 1);
  EXPECT_EQ(rest.server.count("GET", kCountPath), 1);

  // Channels the station did not subscribe stay silent.
  EXPECT_EQ(pusher.publish("kimo-res-27", "NewOrder", QJsonObject{}), 0);
}

TEST_F(PusherServiceConnectionTest, AfterReconnectingEverythingOpenIsReloadedOnce) {
  OrderListCubit list(&rest.repository);
  OrderCountCubit counts(&rest.repository);
  OrderDetailCubit first(&rest.repository);
  OrderDetailCubit second(&rest.repository);
  runTask(list.fetchOrders(12, std::nullopt, QStringLiteral("3,2")));
  runTask(first.getOrderDetail(52801));
  runTask(second.getOrderDetail(52803));
  service->setOrderListCubit(&list);
  service->setOrderCountCubit(&counts);
  service->registerOrderDetailCubit(52801, &first);
  service->registerOrderDetailCubit(52803, &second);
  ASSERT_TRUE(connectTo(profileOf({12})));
  rest.server.clearRequests();

  int reconnects = 0;
  QObject::connect(client.get(), &PusherClient::reconnected, [&] { ++reconnects; });
  // The server goes on listening, so this is a short loss and not an outage: the client can return
  // on its next attempt.
  pusher.dropConnection(0);
  ASSERT_TRUE(waitUntil([&] { return reconnects == 1; }, 10000));
  ASSERT_TRUE(waitUntil([&] {
    return list.state().isSuccess() && counts.state().isSuccess() && first.state().isSuccess() &&
           second.state().isSuccess();
  }));
  EXPECT_EQ(rest.server.count("GET", kCountPath), 1);
  qsizetype lists = 0;
  QList<QString> detailIds;
  for (const RecordedRequest& request : rest.server.requests("GET", kListPath)) {
    if (const auto id = request.queryValue("id")) {
      detailIds.append(*id);
    } else {
      ++lists;
    }
  }
  // One event of reconnecting leads to one load per open holder. Two here would mean that a holder
  // was told twice.
  EXPECT_EQ(lists, 1);
  std::sort(detailIds.begin(), detailIds.end());
  EXPECT_EQ(detailIds, (QList<QString>{"52801", "52803"}));
  // Reads the second connection, since the first was dropped; the channel was joined again without
  // a new sign-in.
  EXPECT_EQ(subscribedOnServer(), channels({12}));
}

TEST_F(PusherServiceConnectionTest, DisconnectLeavesForgetsAndTheNextConnectStartsAfresh) {
  OrderListCubit list(&rest.repository);
  service->setOrderListCubit(&list);
  ASSERT_TRUE(connectTo(profileOf({12})));
  runTask(service->disconnectAll());
  EXPECT_FALSE(service->isInitialized());
  // The service lets go of the list holder, so screens have to register again after the next
  // sign-in.
  EXPECT_EQ(service->orderListCubit(), nullptr);
  EXPECT_EQ(client->connectionState(), PusherConnectionState::disconnected);
  EXPECT_TRUE(client->subscribedChannels().isEmpty());
  ASSERT_TRUE(waitUntil([&] { return pusher.openConnectionCount() == 0; }));

  ASSERT_TRUE(connectTo(profileOf({27})));
  // Two connections in total, the first of them closed. The new one carries channel 27 alone, so
  // nothing of the earlier profile was taken over.
  EXPECT_EQ(pusher.connectionCount(), 2);
  EXPECT_EQ(subscribedOnServer(), channels({27}));
}

}  // namespace
