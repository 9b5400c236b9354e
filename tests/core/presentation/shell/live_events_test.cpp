#include <gtest/gtest.h>

#include <QCoroNetworkReply>
#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "core/network/pusher_client.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_printing_service.h"
#include "core/services/pusher_service.h"
#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/demo_events.h"
#include "support/demo_orders.h"
#include "support/fake_pusher_server.h"
#include "support/station_harness.h"

namespace {

// The station signed in against the demo back office, with the real real-time
// service on a FakePusherServer; events are sent the way a newcomer sends them,
// through the demo back office's own endpoint.
class LiveEventsTest : public ::testing::Test {
 protected:
  LiveEventsTest() {
    EXPECT_TRUE(pusher.listenOn(0));
    DemoOrders::resetLiveChanges();
    DemoOrders::serve(station.server);
    DemoEvents::serve(station.server, pusher);
    sl.registerLazySingleton<PusherClient>([this] { return new PusherClient(pusher.clientOptions()); });
    sl.registerLazySingleton<RealtimeConnector>([] {
      return new PusherService(sl.get<PusherClient>(), sl.get<PusherEventHandler>(),
                               sl.get<PusherPrintingService>());
    });
  }
  ~LiveEventsTest() override { DemoOrders::resetLiveChanges(); }

  void startSignedIn() {
    SharedPrefs::setAccessToken(DemoData::staffToken);
    SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
    station.start();
    ASSERT_TRUE(station.waitForPath("/"));
    // Subscribed on both sides: the client binds its events once the server has the channel.
    const QStringList channels{"kimo-res-12", "kimo-res-27"};
    ASSERT_TRUE(waitUntil([&] {
      return pusher.connectionCount() == 1 && pusher.connection(0).channels == channels &&
             sl.get<PusherClient>()->subscribedChannels() == channels;
    }));
  }

  // POST /demo/events/<path> on the demo back office; the answer's "data".
  QJsonObject send(const QString& path) {
    QNetworkRequest request(QUrl(station.server.baseUrl().toString() + "/demo/events/" + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = station.network.post(request, QByteArray());
    runTask([](QNetworkReply* r) -> QCoro::Task<void> { co_await r; }(reply));
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object().value("data").toObject();
  }

  ToastWidget* toast(const QString& title) const {
    for (ToastWidget* shown : station.toasts->toasts()) {
      if (shown->title() == title) return shown;
    }
    return nullptr;
  }

  bool listHas(qint64 orderId, int status) const {
    for (const BaseOrderEntity& order : station.orderList->state().orders) {
      if (order.id == orderId && order.statusId == status) return true;
    }
    return false;
  }

  FakePusherServer pusher;
  StationHarness station;
};

TEST_F(LiveEventsTest, TheDemoScriptShowsANewOrderItsBillingRequestAndItsPayment) {
  startSignedIn();
  station.router->go("/orders");
  ASSERT_TRUE(waitUntil([&] { return station.orderList->state().isSuccess(); }));

  const QJsonObject answer = send("script?restaurant=12&interval=0");
  const qint64 orderId = answer.value("order_id").toInteger();
  ASSERT_GT(orderId, 0);

  ASSERT_TRUE(waitUntil([&] { return toast("Có đơn hàng mới (Phục vụ tại chỗ)") != nullptr; }));
  EXPECT_EQ(toast("Có đơn hàng mới (Phục vụ tại chỗ)")->kind(), ToastKind::info);
  ASSERT_TRUE(waitUntil([&] { return toast("Có yêu cầu tính tiền mới") != nullptr; }));
  EXPECT_EQ(toast("Có yêu cầu tính tiền mới")->kind(), ToastKind::warning);
  const QString paid = QStringLiteral("Đơn hàng của bàn A6 đã được thanh toán.");
  ASSERT_TRUE(waitUntil([&] { return toast(paid) != nullptr; }))
      << station.toastTitles().join(" | ").toStdString();
  EXPECT_EQ(toast(paid)->kind(), ToastKind::success);

  EXPECT_EQ(station.audio->played, (QStringList{SoundService::newDeliveryFromSaffira,
                                                SoundService::requestBill, SoundService::orderWasPaid}));
  // The list the page shows was reloaded and holds the new order as paid.
  ASSERT_TRUE(waitUntil([&] { return listHas(orderId, 10); }));
}

TEST_F(LiveEventsTest, OneEventByNameOnTheOtherRestaurant) {
  startSignedIn();
  const QJsonObject answer = send("shippingPartnerOrderStatusChanged?restaurant=27");
  EXPECT_EQ(answer.value("channel").toString(), "kimo-res-27");
  EXPECT_EQ(answer.value("delivered").toInt(), 1);
  ASSERT_TRUE(waitUntil([&] { return toast("Vận đơn đã thay đổi trạng thái") != nullptr; }));
  EXPECT_EQ(toast("Vận đơn đã thay đổi trạng thái")->kind(), ToastKind::warning);
  EXPECT_EQ(station.audio->played, QStringList{SoundService::driverAccept});
}

TEST_F(LiveEventsTest, EachListedEventCanBeSent) {
  QNetworkReply* reply =
      station.network.get(QNetworkRequest(QUrl(station.server.baseUrl().toString() + "/demo/events")));
  runTask([](QNetworkReply* r) -> QCoro::Task<void> { co_await r; }(reply));
  reply->deleteLater();
  const QStringList listed = QString::fromUtf8(reply->readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(listed, DemoEvents::names() << QStringLiteral("script"));
  for (const QString& name : listed) {
    if (name == QStringLiteral("script")) continue;  // its own case above; it goes on for minutes
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(send(name).value("event").toString(), name);
  }
}

TEST(DemoEventsTest, EverySampleReadsIntoItsRecord) {
  DemoOrders::resetLiveChanges();
  for (const QString& name : DemoEvents::names()) {
    SCOPED_TRACE(name.toStdString());
    const std::optional<QJsonObject> payload = DemoEvents::payload(name, 12);
    ASSERT_TRUE(payload);
    const PusherEventType type = pusherEventTypeFromWireName(name);
    const PusherPayload read = PusherEventHandler::parseEventData(type, *payload);
    EXPECT_FALSE(std::holds_alternative<std::monostate>(read) || std::holds_alternative<QString>(read) ||
                 std::holds_alternative<QJsonObject>(read));
  }
  EXPECT_FALSE(DemoEvents::payload("neworder", 12));
  DemoOrders::resetLiveChanges();
}

}  // namespace
