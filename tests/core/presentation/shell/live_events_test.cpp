/*
 * Runs the whole station against a fake Pusher server and checks what staff see, hear and get
 * printed when live events arrive or the connection fails. An event posted to the demo back office
 * goes out through the fake server to the real client and service, and ends as a toast, a sound, a
 * reloaded order list or a print job. The fixture registers the real-time objects lazily, so a
 * test can change timings, printers or the server's state before the station starts. Nearly every
 * step is asynchronous, so tests poll with waitUntil before they compare. The last test needs no
 * station and parses the sample payloads directly.
 */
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
#include "core/services/printer_service.h"
#include "core/services/pusher_service.h"
#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/demo_events.h"
#include "support/demo_orders.h"
#include "support/fake_pusher_server.h"
#include "support/recording_print_spooler.h"
#include "support/station_harness.h"

namespace {

using namespace std::chrono_literals;

// The station signed in against the demo back office, with the real real-time
// service on a FakePusherServer; events are sent the way a newcomer sends them,
// through the demo back office's own endpoint.
class LiveEventsTest : public ::testing::Test {
 protected:
  // Uses EXPECT_TRUE because a GoogleTest ASSERT cannot return from a constructor. The fake server
  // must listen before clientOptions() is taken below.
  LiveEventsTest() {
    EXPECT_TRUE(pusher.listenOn(0));
    DemoOrders::resetLiveChanges();
    DemoOrders::serve(station.server);
    DemoEvents::serve(station.server, pusher);
    // Taken now: a test may stop the server before the client is made.
    sl.registerLazySingleton<PusherClient>([options = pusher.clientOptions()]() mutable {
      // Retries wait between 20 and 80 ms, so an outage with several attempts fits into a short
      // test. The lambda is mutable because it edits its own captured copy of the options.
      options.minBackoff = 20ms;
      options.maxBackoff = 80ms;
      return new PusherClient(options);
    });
    // Runs when the connector is first resolved, and only then reads timings; a change made later
    // does not reach the service through this code.
    sl.registerLazySingleton<RealtimeConnector>([this] {
      auto* service = new PusherService(sl.get<PusherClient>(), sl.get<PusherEventHandler>(),
                                        sl.get<PusherPrintingService>());
      service->setTimings(timings);
      // Notices about the connection itself carry the type unknown, which keeps order and payment
      // notices out of connectionNotices.
      QObject::connect(service, &RealtimeConnector::notification, [this](const PusherNotification& notice) {
        if (notice.type == PusherEventType::unknown) connectionNotices.append(notice.message);
      });
      return service;
    });
  }
  // Both settings are static and would leak into the next test: the demo orders' live changes, and
  // the toast time scale that the printing test raises to 1000.
  ~LiveEventsTest() override {
    DemoOrders::resetLiveChanges();
    ToastOverlay::setTimeScaleForTesting(1);
  }

  // Returns void because ASSERT_TRUE needs that. Anything the start should pick up, such as
  // timings or registered printers, must be set before this call.
  void startSignedIn() {
    SharedPrefs::setAccessToken(DemoData::staffToken);
    SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
    station.start();
    ASSERT_TRUE(station.waitForPath("/"));
    // Subscribed on both sides: the client binds its events once the server has the channel.
    const QStringList channels{"kimo-res-12", "kimo-res-27"};
    // Lists are compared with their order, so restaurant 12 must come before 27 on both sides.
    // Publishing before the client side is ready could lose the event.
    ASSERT_TRUE(waitUntil([&] {
      return pusher.connectionCount() == 1 && pusher.connection(0).channels == channels &&
             sl.get<PusherClient>()->subscribedChannels() == channels;
    }));
  }

  // POST /demo/events/<path> on the demo back office; the answer's "data".
  QJsonObject send(const QString& path) {
    // Posts an empty body; the path and its query carry the whole request. An answer that is not a
    // JSON object with "data" gives an empty object, so a number read from it is 0 and the
    // caller's check fails.
    QNetworkRequest request(QUrl(station.server.baseUrl().toString() + "/demo/events/" + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = station.network.post(request, QByteArray());
    // The reply is passed as a parameter, so the coroutine frame keeps its own copy of the
    // pointer.
    runTask([](QNetworkReply* r) -> QCoro::Task<void> { co_await r; }(reply));
    // Only schedules the deletion for the event loop, so the body can still be read on the next
    // line.
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object().value("data").toObject();
  }

  // Needs the exact title and returns the first match, or null while none is shown. Tests look it
  // up anew each time instead of keeping the pointer, since a toast can go away.
  ToastWidget* toast(const QString& title) const {
    for (ToastWidget* shown : station.toasts->toasts()) {
      if (shown->title() == title) return shown;
    }
    return nullptr;
  }

  // Id and status must match on the same order: an order that is listed but not yet in the wanted
  // status gives false, so this can be polled until a reload brings the change.
  bool listHas(qint64 orderId, int status) const {
    for (const BaseOrderEntity& order : station.orderList->state().orders) {
      if (order.id == orderId && order.statusId == status) return true;
    }
    return false;
  }

  PusherClient* client() const { return sl.get<PusherClient>(); }

  // Staff told of the connection, in order.
  QStringList connectionNotices;
  // Read once, when the connector is made; set it before startSignedIn().
  PusherService::Timings timings;
  // For a test that prints: outlives the station that prints on it.
  std::shared_ptr<RecordingPrintSpooler> spooler = std::make_shared<RecordingPrintSpooler>();
  // Built from spooler, so it must stay declared after it.
  WindowsPrinterService printers{spooler};
  FakePusherServer pusher;
  // Declared last and therefore destroyed first, while the fake server, the printers and the
  // notice list still exist.
  StationHarness station;
};

// Written out instead of taken from AppLocalizations, so a changed Vietnamese wording there fails
// these tests.
const QString kOutage = QStringLiteral("Mất kết nối nhận đơn trực tuyến, đang thử kết nối lại");
const QString kBack = QStringLiteral("Đã kết nối lại nhận đơn trực tuyến");

// Starts the station by hand, because startSignedIn() waits for a connection that cannot come
// about here.
TEST_F(LiveEventsTest, APusherDownAtSignInIsShownAtOnceAndItsComingBackToo) {
  // Read while the server still listens. The client's options were fixed in the constructor, so
  // the server has to come back on this same port to be found.
  const quint16 port = pusher.port();
  pusher.stopListening();
  SharedPrefs::setAccessToken(DemoData::staffToken);
  SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
  station.start();
  ASSERT_TRUE(station.waitForPath("/"));
  // The 30 s limit is far off: the failed connection itself is the outage.
  ASSERT_TRUE(waitUntil([&] { return toast(kOutage) != nullptr; }))
      << station.toastTitles().join(" | ").toStdString();
  EXPECT_EQ(toast(kOutage)->kind(), ToastKind::error);

  ASSERT_TRUE(pusher.listenOn(port));
  ASSERT_TRUE(waitUntil([&] { return toast(kBack) != nullptr; }))
      << station.toastTitles().join(" | ").toStdString();
  EXPECT_EQ(toast(kBack)->kind(), ToastKind::info);
  const QStringList channels{"kimo-res-12", "kimo-res-27"};
  ASSERT_TRUE(waitUntil([&] {
    return pusher.connectionCount() == 1 && pusher.connection(0).channels == channels &&
           client()->subscribedChannels() == channels;
  }));
  EXPECT_EQ(connectionNotices, (QStringList{kOutage, kBack}));

  // And the live orders arrive.
  EXPECT_EQ(send("shippingPartnerOrderStatusChanged?restaurant=27").value("delivered").toInt(), 1);
  ASSERT_TRUE(waitUntil([&] { return toast("Vận đơn đã thay đổi trạng thái") != nullptr; }))
      << station.toastTitles().join(" | ").toStdString();
}

// The limit is shortened to 100 ms before sign-in, since the service takes its timings when it is
// made.
TEST_F(LiveEventsTest, AConnectionDownPastTheLimitIsShownOnceHoweverOftenItIsTriedAndOnceWhenBack) {
  timings.outageNotice = 100ms;
  startSignedIn();
  const quint16 port = pusher.port();
  // Counting starts after sign-in, so the first, successful connection is not included.
  int attempts = 0;
  QObject::connect(
      client()->socket(), &PusherChannelsSocket::lifecycleStateChanged,
      [&](PusherLifecycleState state) { attempts += state == PusherLifecycleState::pendingConnection; });
  // Held away past the limit, through several attempts.
  pusher.stopListening();
  // Listening stopped before the drop; the other way round, a retry after 20 ms could get through
  // and end the outage early.
  pusher.dropConnection(0);
  ASSERT_TRUE(waitUntil([&] { return toast(kOutage) != nullptr; }));
  EXPECT_EQ(toast(kOutage)->kind(), ToastKind::error);
  ASSERT_TRUE(waitUntil([&] { return attempts >= 4; }));
  // At least four attempts have begun by now, yet the list holds one notice: it is told per
  // outage, not per attempt.
  EXPECT_EQ(connectionNotices, QStringList{kOutage});

  ASSERT_TRUE(pusher.listenOn(port));
  ASSERT_TRUE(waitUntil([&] { return toast(kBack) != nullptr; }));
  EXPECT_EQ(connectionNotices, (QStringList{kOutage, kBack}));
}

// Keeps the default timings, whose limit is far longer than a retry of some 20 ms, so the first
// drop stays silent.
TEST_F(LiveEventsTest, AShortReconnectIsNotShownButARefusalIsInTheServersWords) {
  startSignedIn();
  int reconnects = 0;
  QObject::connect(client(), &PusherClient::reconnected, [&] { ++reconnects; });
  pusher.dropConnection(0);
  ASSERT_TRUE(waitUntil([&] { return reconnects == 1; }));
  EXPECT_TRUE(connectionNotices.isEmpty());

  // The reconnect made a new connection, so index 0 now stands for the dropped one.
  const int last = pusher.lastConnection();
  // The error frame has to go out before the close. Its message, "Application is disabled", is
  // what the toast shows, not the close reason "disabled".
  pusher.sendFrame(last, {{"event", "pusher:error"},
                          {"data", QJsonObject{{"code", 4003}, {"message", "Application is disabled"}}}});
  pusher.closeConnection(last, 4003, QStringLiteral("disabled"));
  ASSERT_TRUE(waitUntil([&] { return toast("Application is disabled") != nullptr; }))
      << station.toastTitles().join(" | ").toStdString();
  EXPECT_EQ(toast("Application is disabled")->kind(), ToastKind::error);
  EXPECT_EQ(connectionNotices, QStringList{"Application is disabled"});
  // After this refusal the client must not try again, unlike after the plain drop above.
  EXPECT_FALSE(client()->socket()->isReconnectScheduled());
}

// Opens the order page and lets its list load first, so that the new order can only get there
// through a later reload.
TEST_F(LiveEventsTest, TheDemoScriptShowsANewOrderItsBillingRequestAndItsPayment) {
  startSignedIn();
  station.router->go("/orders");
  ASSERT_TRUE(waitUntil([&] { return station.orderList->state().isSuccess(); }));

  const QJsonObject answer = send("script?restaurant=12&interval=0");
  const qint64 orderId = answer.value("order_id").toInteger();
  // A missing "order_id" reads as 0, which would make the search in the list below meaningless.
  ASSERT_GT(orderId, 0);

  ASSERT_TRUE(waitUntil([&] { return toast("Có đơn hàng mới (Phục vụ tại chỗ)") != nullptr; }));
  EXPECT_EQ(toast("Có đơn hàng mới (Phục vụ tại chỗ)")->kind(), ToastKind::info);
  ASSERT_TRUE(waitUntil([&] { return toast("Có yêu cầu tính tiền mới") != nullptr; }));
  EXPECT_EQ(toast("Có yêu cầu tính tiền mới")->kind(), ToastKind::warning);
  const QString paid = QStringLiteral("Đơn hàng của bàn A6 đã được thanh toán.");
  ASSERT_TRUE(waitUntil([&] { return toast(paid) != nullptr; }))
      << station.toastTitles().join(" | ").toStdString();
  EXPECT_EQ(toast(paid)->kind(), ToastKind::success);

  // Compares the whole list: three sounds in the order of the events, with none repeated or added.
  EXPECT_EQ(station.audio->played, (QStringList{SoundService::newDeliveryFromSaffira,
                                                SoundService::requestBill, SoundService::orderWasPaid}));
  // The list the page shows was reloaded and holds the new order as paid.
  ASSERT_TRUE(waitUntil([&] { return listHas(orderId, 10); }));
}

// The station listens to both restaurants at once; this event goes out on the second channel
// alone.
TEST_F(LiveEventsTest, OneEventByNameOnTheOtherRestaurant) {
  startSignedIn();
  const QJsonObject answer = send("shippingPartnerOrderStatusChanged?restaurant=27");
  EXPECT_EQ(answer.value("channel").toString(), "kimo-res-27");
  EXPECT_EQ(answer.value("delivered").toInt(), 1);
  ASSERT_TRUE(waitUntil([&] { return toast("Vận đơn đã thay đổi trạng thái") != nullptr; }));
  EXPECT_EQ(toast("Vận đơn đã thay đổi trạng thái")->kind(), ToastKind::warning);
  EXPECT_EQ(station.audio->played, QStringList{SoundService::driverAccept});
}

// Never starts the station, so only the endpoint's answers are checked and not any delivery.
TEST_F(LiveEventsTest, EachListedEventCanBeSent) {
  QNetworkReply* reply =
      station.network.get(QNetworkRequest(QUrl(station.server.baseUrl().toString() + "/demo/events")));
  runTask([](QNetworkReply* r) -> QCoro::Task<void> { co_await r; }(reply));
  reply->deleteLater();
  // The listing is plain text with one name per line; skipping empty parts keeps a final line
  // break from counting as a name.
  const QStringList listed = QString::fromUtf8(reply->readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(listed, DemoEvents::names() << QStringLiteral("script"));
  for (const QString& name : listed) {
    if (name == QStringLiteral("script")) continue;  // its own case above; it goes on for minutes
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(send(name).value("event").toString(), name);
  }
}

TEST_F(LiveEventsTest, APrintEventWhoseDataCannotBeReadIsToldAndTheNextOnePrints) {
  // Every role prints on one recorded printer.
  spooler->printers = {QStringLiteral("XP-80C")};
  // Registered before sign-in, so that the printing service finds the recording printers when it
  // is made.
  sl.registerInstance<PrinterService>(&printers);
  // "default_printer" is the key under which the cashier's printer is stored.
  for (const char* key : {"kitchen_main_printer", "kitchen_sub_printer", "bar_printer", "ingredient_printer",
                          "default_printer"}) {
    ASSERT_TRUE(SharedPrefs::setString(QString::fromLatin1(key), QStringLiteral("XP-80C")));
  }
  ToastOverlay::setTimeScaleForTesting(1000);  // every toast stays until the test looks
  startSignedIn();
  sl.get<PusherPrintingService>()->setPauseAfterJob(0ms);

  const QString unreadable = QStringLiteral(" (dữ liệu không đọc được)");
  // Drops only "order" and keeps "order_code", so the failure toast can still name the bill.
  QJsonObject billWithoutOrder = *DemoEvents::payload("printBill", 12);
  billWithoutOrder.remove("order");
  const QString billCode = billWithoutOrder.value("order_code").toString();
  ASSERT_FALSE(billCode.isEmpty());
  struct Case {
    const char* event;
    QJsonValue data;
    QString toast;
  };
  // Each case is unreadable in its own way: broken JSON text, a null, a cancelled line with
  // nothing but its order, text where a list belongs, a missing order, and a receipt cut off
  // inside a key. Where an order code can still be found, as DH5 or DH2612272817, the toast must
  // name it.
  const Case cases[] = {
      {"materialReceipt", QStringLiteral("not json {"),
       QStringLiteral("In thất bại: phiếu bếp, bar và nguyên liệu") + unreadable},
      {"materialReceipt", QJsonValue(), QStringLiteral("In thất bại: phiếu bếp, bar và nguyên liệu") + unreadable},
      {"orderDetailCancel", QStringLiteral(R"([{"order":{"id":7,"code":"DH7"}}])"),
       QStringLiteral("In thất bại: phiếu hủy món") + unreadable},
      {"orderDetailTransfer",
       QJsonObject{{"from", QJsonObject{{"order_id", 5}, {"order_code", "DH5"}}},
                   {"lines", "x"},
                   {"kitchen_ticket", true}},
       QStringLiteral("In thất bại: phiếu chuyển món DH5") + unreadable},
      {"printBill", billWithoutOrder, QStringLiteral("In thất bại: hóa đơn tạm tính ") + billCode + unreadable},
      {"printReceipt", QStringLiteral(R"({"order_id":52801,"order":{"id":52801,"code":"DH2612272817","tot)"),
       QStringLiteral("In thất bại: hóa đơn thanh toán DH2612272817") + unreadable},
  };
  const auto idle = [] {
    auto* queue = sl.get<PusherPrintingService>();
    return !queue->isProcessing() && queue->queuedJobs() == 0;
  };
  // The print-failure toasts on screen: one per unreadable event, none for the readable ones.
  const auto printFailures = [this] {
    int n = 0;
    for (ToastWidget* shown : station.toasts->toasts()) n += shown->title().startsWith(QStringLiteral("In thất bại"));
    return n;
  };
  int told = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast.toStdString());
    const QString event = QString::fromLatin1(c.event);
    const qsizetype printedBefore = spooler->printed().size();
    ASSERT_EQ(pusher.publish("kimo-res-12", event, c.data), 1);
    // The first two cases expect the same title, so in the second round the first toast already
    // matches. The count that closes the round tells them apart: it must then be 2.
    ASSERT_TRUE(waitUntil([&] { return toast(c.toast) != nullptr; }));
    EXPECT_EQ(toast(c.toast)->kind(), ToastKind::error);
    // Waits for the queue to settle first; otherwise a job still under way could print after the
    // comparison.
    ASSERT_TRUE(waitUntil(idle));
    EXPECT_EQ(spooler->printed().size(), printedBefore);

    // The next event of the kind, readable, prints as usual.
    QJsonObject readable = *DemoEvents::payload(event, 12);
    if (event == QLatin1String("printReceipt")) {
      // The sample restaurant prints receipts from the counter only; this one prints them as they come.
      QJsonObject order = readable["order"].toObject();
      QJsonObject restaurant = order["restaurant"].toObject();
      QJsonObject configuration = restaurant["configuration"].toObject();
      configuration["enable_auto_print_receipt"] = 1;
      // toObject() returns copies, so each changed level is put back into its parent, from the
      // inside out. Without this the published event would keep its old configuration.
      restaurant["configuration"] = configuration;
      order["restaurant"] = restaurant;
      readable["order"] = order;
    }
    ASSERT_EQ(pusher.publish("kimo-res-12", event, readable), 1);
    // One event can print several tickets. Waiting for idle as well lets them all finish, so the
    // next round starts from a settled count.
    ASSERT_TRUE(waitUntil([&] { return spooler->printed().size() > printedBefore && idle(); }, 15000));
    ++told;
    EXPECT_EQ(printFailures(), told);
  }
}

// A payload left as nothing, as text or as a raw JSON object means that no typed record was read,
// so these three alternatives fail the sample.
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
