/*
 * Sends raw events through a PusherClient's signal and checks the three things PusherService makes
 * of them: reloads of open order screens, print jobs and notices for the user. The fixture joins
 * client, handler and service, with cubits that load from a local test server, so a reload shows
 * first as a loading state and then as a recorded request. An event is handled inside receive(),
 * which is why tests look at loading states, print calls and notices right after it, while the
 * requests themselves have to be waited for. The text tests skip the event path and call the
 * service's static builders with a language of their choice. The last test checks the same chain
 * as the service locator builds it.
 */
#include "core/services/pusher_service.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <set>

#include "core/network/pusher_client.h"
#include "core/services/pusher_event_handler.h"
#include "core/services/pusher_printing_service.h"
#include "di/injection.h"
#include "di/service_locator.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/demo_orders.h"
#include "support/log_scope.h"
#include "support/order_detail_fixture.h"
#include "support/order_rest_stack.h"
#include "support/recording_audio_player.h"
#include "support/test_prefs.h"

namespace {

// The list and a single order's detail share this path. A request with an id in its query is a
// detail, one without is the list.
const QString kListPath = QStringLiteral("/fnb/v1/admin/order/getOrderList");
const QString kCountPath = QStringLiteral("/fnb/v1/admin/order/countOrderGroupByType");

// Text that is not valid JSON gives an empty object and no error, so a typo in a test's payload
// reaches the service as {}.
QJsonObject parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

// Records which print method each event reached.
class RecordingPrinting : public PusherPrintingService {
 public:
  QCoro::Task<void> printMaterialReceipt(PusherEventData e) override { return record("materialReceipt", e); }
  QCoro::Task<void> printCancelProduct(PusherEventData e) override { return record("cancelProduct", e); }
  QCoro::Task<void> printTransferProduct(PusherEventData e) override { return record("transferProduct", e); }
  QCoro::Task<void> printTemporaryBill(PusherEventData e) override { return record("temporaryBill", e); }
  QCoro::Task<void> printReceipt(PusherEventData e) override { return record("receipt", e); }

  QStringList calls;

 private:
  // A QCoro::Task starts running when called, and this body never suspends. The call is therefore
  // recorded before the service gets its task back, and the reference to the event is not used
  // after the caller's copy is gone.
  QCoro::Task<void> record(const char* name, const PusherEventData& event) {
    calls.append(QString::fromLatin1(name));
    types.append(event.type);
    co_return;
  }
  QList<PusherEventType> types;
};

// Holds one service with its collaborators and the screens' cubits. The cubits are built but not
// registered, so a test without openScreens() sees the service with no holder to refresh.
class PusherServiceTest : public ::testing::Test {
 protected:
  PusherServiceTest()
      : handler(&client, sound.service.get()),
        service(&client, &handler, &printing),
        list(&rest.repository),
        counts(&rest.repository) {
    DemoOrders::serve(rest.server);
    QObject::connect(&service, &RealtimeConnector::notification,
                     [this](const PusherNotification& notice) { notices.append(notice); });
  }

  // Emits the client's own signal, so no connection to a server is needed. The listeners run
  // within the emit, and callers rely on that when they check results on the next line.
  void receive(const QString& name, const QJsonValue& data) {
    Q_EMIT client.eventReceived(PusherRawEvent{name, QStringLiteral("kimo-res-12"), data});
  }

  // The list of restaurant 12, its counts and three open details, all loaded once.
  void openScreens() {
    // The list has to have fetched before an event arrives, because the counts reload takes its
    // restaurant, 12, from the list.
    runTask(list.fetchOrders(12, std::nullopt, QStringLiteral("3,2")));
    runTask(counts.countOrders(12));
    service.setOrderListCubit(&list);
    service.setOrderCountCubit(&counts);
    for (qint64 id : {5, 7, 52801}) {
      auto detail = std::make_unique<OrderDetailCubit>(&rest.repository);
      runTask(detail->getOrderDetail(id));
      // The service is handed a plain pointer while details keeps the ownership, so erasing an
      // entry destroys a cubit that is still registered.
      service.registerOrderDetailCubit(id, detail.get());
      details[id] = std::move(detail);
    }
    // Forgets the requests made by the first loads, so that later counts cover reloads alone.
    rest.server.clearRequests();
  }

  // The reloads started by an event give the test no task to await, so tests poll this until it
  // turns false. A cubit erased from details is no longer looked at.
  bool anyLoading() const {
    if (list.state().isLoading() || counts.state().isLoading()) return true;
    for (const auto& [id, detail] : details) {
      if (detail->state().isLoading()) return true;
    }
    return false;
  }

  // The order ids whose detail was requested since the last clear.
  std::multiset<qint64> detailRequests() const {
    // A multiset keeps repeats: an order requested twice gives {5, 5} and fails against an
    // expected {5}, which a plain set would hide.
    std::multiset<qint64> ids;
    for (const RecordedRequest& request : rest.server.requests("GET", kListPath)) {
      if (const auto id = request.queryValue("id")) ids.insert(id->toLongLong());
    }
    return ids;
  }
  // Counts the requests on the shared path that carry no id; the negated optional adds 1 for each
  // of them.
  qsizetype listRequests() const {
    qsizetype n = 0;
    for (const RecordedRequest& request : rest.server.requests("GET", kListPath))
      n += !request.queryValue("id");
    return n;
  }

  // Members are built in this order whatever the constructor's list says. The handler's
  // initializer reads sound.service and the cubits take rest's repository, so those must come
  // first. Destruction runs backwards, so the cubits go before the repository they load from.
  OrderRestStack rest;
  PusherClient client;
  RecordedSoundService sound;
  PusherEventHandler handler;
  RecordingPrinting printing;
  PusherService service;
  OrderListCubit list;
  OrderCountCubit counts;
  std::map<qint64, std::unique_ptr<OrderDetailCubit>> details;
  QList<PusherNotification> notices;
};

TEST_F(PusherServiceTest, EventsRefreshTheirHolders) {
  struct Case {
    const char* name;
    QJsonValue data;
    bool list;
    bool counts;
    // The orders whose open detail must reload, once each. Empty means that no detail may reload,
    // even if the payload names an open order, as NewOrder does with 52801.
    std::multiset<qint64> details;
  };
  // Here the order sits inside a "data" object, while most payloads below have it at the top
  // level. Both shapes have to be understood.
  const QJsonObject order52801 = parse(R"({"data":{"order":{"id":52801,"type":3,"status_id":9}}})");
  // The transfers cover the edge cases of two order ids: from 5 to 5 reloads 5 once, from 0 to 7
  // reloads 7 alone, and 7 to 52801 reloads both. A missing payload reloads nothing. An id sent as
  // the text "52801" gives no detail reload, yet the list and the counts are still refreshed.
  const Case cases[] = {
      {"NewOrder", order52801, true, true, {}},
      {"NewReservation", order52801, true, true, {}},
      {"newOnsiteOrder", order52801, true, true, {}},
      {"orderStatusChanged", order52801, true, true, {52801}},
      {"OrderCanceled", parse(R"({"order":{"id":7}})"), true, true, {7}},
      {"materialReceipt", parse(R"({"order":{"id":5},"products":[]})"), false, false, {5}},
      {"orderDetailCancel", parse(R"({"order":{"id":7}})"), false, false, {7}},
      {"orderDetailTransfer", parse(R"({"from":{"order_id":5},"to":{"order_id":5}})"), true, false, {5}},
      {"orderDetailTransfer", parse(R"({"from":{"order_id":0},"to":{"order_id":7}})"), true, false, {7}},
      {"orderDetailTransfer",
       parse(R"({"from":{"order_id":7},"to":{"order_id":52801}})"),
       true,
       false,
       {7, 52801}},
      {"orderDetailTransfer", QJsonValue(), false, false, {}},
      {"orderWasPaid", parse(R"({"order":{"id":52801,"type":3}})"), true, true, {52801}},
      {"orderWasPaid", parse(R"({"order":{"id":"52801"}})"), true, true, {}},  // no usable order id
      {"orderWasDeposited", parse(R"({"order":{"id":5}})"), true, true, {5}},
      {"debtWasPaid", parse(R"({"receipt":{"code":"HD1"}})"), true, true, {}},
      {"shippingPartnerOrderStatusChanged", parse(R"({"order_id":7,"status":"x"})"), false, false, {7}},
      {"shippingPartnerOrderStatusChanged", parse(R"({"order_id":99})"), false, false, {}},  // not open
      {"printBill", QJsonObject{{"order_id", 52801}, {"order", orderDetailFixture()}}, false, false, {}},
      {"printReceipt", QJsonObject{{"order_id", 52801}, {"order", orderDetailFixture()}}, false, false, {}},
      {"somethingElse", order52801, false, false, {}},
  };
  openScreens();
  for (const Case& c : cases) {
    // A JSON document holds an object or an array, so the payload is wrapped in an array to let a
    // null one be printed too.
    SCOPED_TRACE(std::string(c.name) + " " + QJsonDocument(QJsonArray{c.data}).toJson().toStdString());
    rest.server.clearRequests();
    receive(QString::fromLatin1(c.name), c.data);
    // The reloads start at once; every other holder stays as it was.
    EXPECT_EQ(list.state().isLoading(), c.list);
    EXPECT_EQ(counts.state().isLoading(), c.counts);
    for (const auto& [id, detail] : details)
      EXPECT_EQ(detail->state().isLoading(), c.details.count(id) > 0) << id;
    // Each case has to settle before the next begins, or a reload still under way would look like
    // one the next event had started.
    ASSERT_TRUE(waitUntil([&] { return !anyLoading(); }));
    // Checked after the reloads have ended, so that a second request for the same holder is
    // counted as well.
    EXPECT_EQ(listRequests(), c.list ? 1 : 0);
    EXPECT_EQ(rest.server.count("GET", kCountPath), c.counts ? 1 : 0);
    EXPECT_EQ(detailRequests(), c.details);
  }
  // The counts are those of the list's restaurant.
  receive("NewOrder", order52801);
  ASSERT_TRUE(waitUntil([&] { return !anyLoading(); }));
  // The event says nothing of restaurant 12; the id can come from the list's earlier fetch.
  EXPECT_EQ(rest.server.lastRequest("GET", kCountPath)->queryValue("restaurant_id"), "12");
}

TEST_F(PusherServiceTest, WithoutTheListScreenNothingIsRefreshedButTheNoticeComes) {
  // No cubit is registered yet, so no request is made, but the notice does not depend on a screen.
  // Order type 1 appears in it as "Giao hàng".
  receive("NewOrder", parse(R"({"order":{"id":1,"type":1}})"));
  EXPECT_TRUE(rest.server.requests().isEmpty());
  ASSERT_EQ(notices.size(), 1);
  EXPECT_EQ(notices[0].message, "Có đơn hàng mới (Giao hàng)");

  // Counts alone are not refreshed: they take the list's restaurant.
  service.setOrderCountCubit(&counts);
  receive("NewOrder", parse(R"({"order":{"id":1,"type":1}})"));
  EXPECT_FALSE(counts.state().isLoading());

  // Once the list has fetched, both are.
  runTask(list.fetchOrders(27, std::nullopt, QStringLiteral("1")));
  // The list is registered after it has fetched restaurant 27, and the counts request below must
  // then carry 27.
  service.setOrderListCubit(&list);
  rest.server.clearRequests();
  receive("NewOrder", parse(R"({"order":{"id":1,"type":1}})"));
  ASSERT_TRUE(waitUntil([&] { return !anyLoading(); }));
  EXPECT_EQ(rest.server.lastRequest("GET", kCountPath)->queryValue("restaurant_id"), "27");
}

TEST_F(PusherServiceTest, UnregisteredAndDestroyedHoldersAreLeftAlone) {
  openScreens();
  // Two ways for a holder to go: 7 is unregistered while its cubit lives on, 5 is destroyed while
  // still registered. The events below name exactly these two orders, so a stale entry would lead
  // to a detail request or to a deleted object.
  service.unregisterOrderDetailCubit(7);
  details.erase(5);  // gone without unregistering
  receive("OrderCanceled", parse(R"({"order":{"id":7}})"));
  receive("orderWasDeposited", parse(R"({"order":{"id":5}})"));
  // Both events still reload the list and the counts. Waiting for these gives a wrong detail
  // request the time to show up.
  ASSERT_TRUE(waitUntil([&] { return !anyLoading(); }));
  EXPECT_TRUE(detailRequests().empty());
  // Order 52801 was still registered up to here, so its null answer below comes from
  // disconnecting.
  runTask(service.disconnectAll());
  EXPECT_EQ(service.orderListCubit(), nullptr);
  EXPECT_EQ(service.orderCountCubit(), nullptr);
  EXPECT_EQ(service.orderDetailCubit(52801), nullptr);
}

// No screen is opened in this test, as printing has to work without one.
TEST_F(PusherServiceTest, PrintingPerEvent) {
  struct Case {
    const char* name;
    QJsonValue data;
    QStringList calls;
  };
  const QJsonObject print{{"order_id", 52801}, {"order", orderDetailFixture()}};
  // The ticket of a transfer is printed for the JSON value true and not for the number 1. A print
  // event needs its order_id next to the order itself: without it the payload counts as unread and
  // nothing is printed.
  const Case cases[] = {
      {"materialReceipt",
       parse(R"({"data":{"order":{"id":5},"products":[{"product_id":1}]}})"),
       {"materialReceipt"}},
      {"materialReceipt", QJsonValue(), {}},
      {"orderDetailCancel", parse(R"({"order":{"id":7}})"), {"cancelProduct"}},
      {"orderDetailTransfer", parse(R"({"from":{"order_id":5},"kitchen_ticket":true})"), {"transferProduct"}},
      {"orderDetailTransfer", parse(R"({"from":{"order_id":5},"kitchen_ticket":1})"), {}},
      {"printBill", print, {"temporaryBill"}},
      {"printReceipt", print, {"receipt"}},
      {"printBill", QJsonObject{{"order", orderDetailFixture()}}, {}},  // unread: no order id
      {"NewOrder", parse(R"({"order":{"id":1}})"), {}},
      {"orderWasPaid", parse(R"({"order":{"id":1}})"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printing.calls.clear();
    receive(QString::fromLatin1(c.name), c.data);
    EXPECT_EQ(printing.calls, c.calls);
  }
}

TEST_F(PusherServiceTest, AnUnreadPrintEventIsToldAndStillRefreshesWhatItNames) {
  openScreens();
  LogScope log;
  // "products" is text where a list is expected, which makes the payload unreadable for printing.
  // The order id can still be read, so detail 5 reloads.
  receive("materialReceipt", parse(R"({"order":{"id":5,"code":"DH5"},"products":"x"})"));
  EXPECT_TRUE(printing.calls.isEmpty());
  EXPECT_TRUE(details[5]->state().isLoading());
  // The print failure is told first and the event's usual notice follows. Both carry order 5.
  ASSERT_EQ(notices.size(), 2);
  EXPECT_EQ(notices[0].message, "In thất bại: phiếu bếp, bar và nguyên liệu DH5 (dữ liệu không đọc được)");
  EXPECT_EQ(notices[0].notificationType, NotificationType::error);
  EXPECT_EQ(notices[0].orderId, 5);
  EXPECT_EQ(notices[1].message, "Có phiếu nguyên liệu mới");
  EXPECT_EQ(notices[1].orderId, 5);
  const QList<LogEntry> logged = log.entries();
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                          [](const LogEntry& entry) { return entry.message.contains("Unread payload of"); }));
  ASSERT_TRUE(waitUntil([&] { return !anyLoading(); }));

  // The next event is handled as usual.
  notices.clear();
  receive("materialReceipt", parse(R"({"order":{"id":5},"products":[]})"));
  // One entry in all: the unread event above added none, and this readable one adds its own.
  EXPECT_EQ(printing.calls, QStringList{"materialReceipt"});
  EXPECT_TRUE(details[5]->state().isLoading());
  ASSERT_EQ(notices.size(), 1);
  EXPECT_EQ(notices[0].notificationType, NotificationType::info);
  ASSERT_TRUE(waitUntil([&] { return !anyLoading(); }));

  // An unread transfer still reloads the list and the two orders it names.
  notices.clear();
  rest.server.clearRequests();
  // "lines" is text, so the transfer cannot be printed although a ticket was asked for. Both order
  // ids are still readable, which gives the details 5 and 7 and one list reload.
  receive("orderDetailTransfer",
          parse(R"({"from":{"order_id":5,"order_code":"DH5"},"to":{"order_id":7},"lines":"x","kitchen_ticket":true})"));
  ASSERT_TRUE(waitUntil([&] { return !anyLoading(); }));
  EXPECT_EQ(detailRequests(), (std::multiset<qint64>{5, 7}));
  EXPECT_EQ(listRequests(), 1);
  // A transfer has no usual notice, so the print failure stands alone here.
  ASSERT_EQ(notices.size(), 1);
  EXPECT_EQ(notices[0].message, "In thất bại: phiếu chuyển món DH5 (dữ liệu không đọc được)");

  // One that asked for no ticket is not told.
  notices.clear();
  receive("orderDetailTransfer", parse(R"({"from":{"order_id":5},"lines":"x","kitchen_ticket":false})"));
  ASSERT_TRUE(waitUntil([&] { return !anyLoading(); }));
  EXPECT_TRUE(notices.isEmpty());
  // Still the single entry from the readable receipt: neither of the two transfers was printed.
  EXPECT_EQ(printing.calls, QStringList{"materialReceipt"});
}

TEST(PusherUnreadPrintNotice, NamesWhatWouldHavePrintedAndTheOrderInBothLanguages) {
  struct Case {
    PusherEventType type;
    // The payload may be a JSON object, the raw text of something that could not be parsed, or
    // nothing at all.
    PusherPayload data;
    const char* vietnamese;
    const char* english;
    std::optional<qint64> orderId;
  };
  // The order is named as well as the payload allows. Text cut off in the middle still yields id
  // 52 and code DH20, an order without a code is shown as #8, and an order_id sent as the text "3"
  // is taken as 3. With neither id nor code the notice names just the ticket.
  const Case cases[] = {
      {PusherEventType::materialReceipt, QString(R"({"order":{"id":52,"code":"DH20","ty)"),
       "In thất bại: phiếu bếp, bar và nguyên liệu DH20 (dữ liệu không đọc được)",
       "Print failed: kitchen, bar and ingredient tickets DH20 (unreadable data)", 52},
      {PusherEventType::orderDetailCancel, parse(R"({"data":{"order":{"id":8},"product":7}})"),
       "In thất bại: phiếu hủy món đơn #8 (dữ liệu không đọc được)",
       "Print failed: cancellation ticket order #8 (unreadable data)", 8},
      {PusherEventType::printBill, parse(R"({"order_id":"3","order_code":"DH3"})"),
       "In thất bại: hóa đơn tạm tính DH3 (dữ liệu không đọc được)", "Print failed: temporary bill DH3 (unreadable data)",
       3},
      {PusherEventType::printReceipt, std::monostate{}, "In thất bại: hóa đơn thanh toán (dữ liệu không đọc được)",
       "Print failed: payment receipt (unreadable data)", std::nullopt},
      {PusherEventType::orderDetailTransfer, QString("oops"), "In thất bại: phiếu chuyển món (dữ liệu không đọc được)",
       "Print failed: transfer ticket (unreadable data)", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    const PusherEventData event{c.type, c.data};
    // The language is passed in, so neither the current locale nor a visible window plays a part
    // here.
    const PusherNotification vi = PusherService::unreadableNotice(event, AppLocalizations::of("vi"));
    EXPECT_EQ(vi.message, QString::fromUtf8(c.vietnamese));
    EXPECT_EQ(vi.notificationType, NotificationType::error);
    EXPECT_EQ(vi.orderId, c.orderId);
    EXPECT_EQ(vi.type, c.type);
    EXPECT_EQ(PusherService::unreadableNotice(event, AppLocalizations::of("en")).message,
              QString::fromUtf8(c.english));
  }
}

TEST_F(PusherServiceTest, NotificationsOfEveryEvent) {
  struct Case {
    const char* name;
    QJsonValue data;
    // nullopt means that the event must produce no notice.
    std::optional<PusherNotification> expected;
  };
  using T = PusherEventType;
  using N = NotificationType;
  // Expected as the extra data of paid and deposited orders; the other notices carry an empty map.
  const QVariantMap close{{"shouldCloseModal", true}};
  // Missing parts leave gaps in a text instead of dropping the notice. An unknown order type 7
  // gives "()", a table without a name gives "A1, " with nothing after the comma, and a deposit
  // without a type reads like type 0. A status change is announced for status 8 and not for 9. A
  // paid order counts as paid in full once it has a receipt, even an empty object, and as paid in
  // part without one.
  const Case cases[] = {
      {"NewOrder", parse(R"({"order":{"id":1,"type":0}})"),
       PusherNotification{T::newOrder, "Có đơn hàng mới (Mang đi)", N::info, 1, {}}},
      {"NewOrder", parse(R"({"order":{"id":1,"type":7}})"),
       PusherNotification{T::newOrder, "Có đơn hàng mới ()", N::info, 1, {}}},
      {"NewReservation", parse(R"({"order":{"id":2}})"),
       PusherNotification{T::newReservation, "Có đặt bàn mới", N::info, 2, {}}},
      {"newOnsiteOrder", parse(R"({"order":{"id":3}})"),
       PusherNotification{T::newOnsiteOrder, "Có đơn hàng tại chỗ mới", N::info, 3, {}}},
      {"orderStatusChanged", parse(R"({"order":{"id":4,"status_id":8}})"),
       PusherNotification{T::orderStatusChanged, "Có yêu cầu tính tiền mới", N::warning, 4, {}}},
      {"orderStatusChanged", parse(R"({"order":{"id":4,"status_id":9}})"), std::nullopt},
      {"OrderCanceled", parse(R"({"order":{"id":5,"type":3}})"),
       PusherNotification{T::orderCanceled, "Đơn hàng đã bị hủy (Phục vụ tại chỗ)", N::warning, 5, {}}},
      {"materialReceipt", parse(R"({"order":{"id":6}})"),
       PusherNotification{T::materialReceipt, "Có phiếu nguyên liệu mới", N::info, 6, {}}},
      {"orderWasPaid", parse(R"({"order":{"id":7,"code":"DH1","type":0}})"),
       PusherNotification{T::orderWasPaid, "Đơn hàng DH1 (Mang đi) đã được thanh toán 1 phần.", N::success, 7,
                          close}},
      {"orderWasPaid", parse(R"({"order":{"id":7,"type":3,"tables":[{"name":"A1"},{"id":2}],"receipt":{}}})"),
       PusherNotification{T::orderWasPaid, "Đơn hàng của bàn A1,  đã được thanh toán.", N::success, 7,
                          close}},
      {"orderWasDeposited", parse(R"({"order":{"id":8,"type":3,"tables":[{"name":"B2"}]}})"),
       PusherNotification{T::orderWasDeposited, "Đơn hàng của bàn B2 đã được đặt cọc.", N::success, 8,
                          close}},
      {"orderWasDeposited", parse(R"({"order":{"id":8}})"),
       PusherNotification{T::orderWasDeposited, "Đơn hàng  (Mang đi) đã được đặt cọc.", N::success, 8,
                          close}},
      {"debtWasPaid", parse(R"({"receipt":{}})"),
       PusherNotification{T::debtWasPaid, "Có công nợ vừa được thanh toán", N::success, std::nullopt, {}}},
      {"debtWasPaid", parse(R"({"receipt":{"code":"HD9"}})"),
       PusherNotification{
           T::debtWasPaid, "Công nợ hóa đơn HD9 đã được thanh toán.", N::success, std::nullopt, {}}},
      {"shippingPartnerOrderStatusChanged", parse(R"({"order_id":9})"),
       PusherNotification{
           T::shippingPartnerOrderStatusChanged, "Vận đơn đã thay đổi trạng thái", N::warning, 9, {}}},
      {"shippingPartnerOrderStatusChanged", QJsonValue(),
       PusherNotification{T::shippingPartnerOrderStatusChanged,
                          "Vận đơn đã thay đổi trạng thái",
                          N::warning,
                          std::nullopt,
                          {}}},
      {"orderDetailCancel", parse(R"({"order":{"id":7}})"), std::nullopt},
      {"orderDetailTransfer", parse(R"({"from":{"order_id":5}})"), std::nullopt},
      {"printReceipt", QJsonObject{{"order_id", 1}, {"order", orderDetailFixture()}}, std::nullopt},
      {"unknownEvent", parse(R"({"order":{"id":1}})"), std::nullopt},
      // Payloads that cannot give one.
      {"NewOrder", QJsonValue(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + QJsonDocument(QJsonArray{c.data}).toJson().toStdString());
    notices.clear();
    receive(QString::fromLatin1(c.name), c.data);
    if (c.expected) {
      // Has to be an ASSERT, because the next line reads notices[0], which needs a non-empty list.
      ASSERT_EQ(notices.size(), 1);
      EXPECT_EQ(notices[0], *c.expected) << notices[0].message.toStdString();
    } else {
      EXPECT_TRUE(notices.isEmpty());
    }
  }
}

TEST_F(PusherServiceTest, NotificationsThatCannotBeBuiltAreLogged) {
  // Each payload has a value of the wrong kind: an id as text, a code as a number, or plain text
  // in place of an object. Such an event gives a log entry instead of a notice.
  for (const auto& [name, data] : std::initializer_list<std::pair<const char*, QJsonValue>>{
           {"orderWasPaid", parse(R"({"order":{"id":"55","code":"DH1"}})")},
           {"orderWasDeposited", parse(R"({"order":{"id":5,"code":7}})")},
           {"NewOrder", QStringLiteral("oops")},
           {"shippingPartnerOrderStatusChanged", QStringLiteral("oops")}}) {
    SCOPED_TRACE(name);
    // Opened anew for each event, so the entry logged for one cannot satisfy the check for the
    // next.
    LogScope log;
    notices.clear();
    receive(QString::fromLatin1(name), data);
    EXPECT_TRUE(notices.isEmpty());
    bool logged = false;
    for (const LogEntry& entry : log.entries()) {
      logged |= entry.message.startsWith("PusherService: Error building notification");
    }
    EXPECT_TRUE(logged);
  }
}

TEST(PusherNotificationTextTest, EnglishTexts) {
  const AppLocalizations& en = AppLocalizations::of("en");
  // Parses the payload the way the handler does before building the text. If no notification is
  // built, the default one stands in, so the comparison fails on its text and no empty optional is
  // read.
  const auto built = [&](PusherEventType type, const char* json) {
    PusherEventData event{type, PusherEventHandler::parseEventData(type, parse(json))};
    return PusherService::buildNotification(event, en).value_or(PusherNotification{}).message;
  };
  using T = PusherEventType;
  EXPECT_EQ(built(T::newOrder, R"({"order":{"type":1}})"), "New order (Delivery)");
  EXPECT_EQ(built(T::newReservation, "{}"), "New reservation");
  EXPECT_EQ(built(T::newOnsiteOrder, "{}"), "New onsite order");
  EXPECT_EQ(built(T::orderStatusChanged, R"({"order":{"status_id":8}})"), "New billing request");
  EXPECT_EQ(built(T::orderCanceled, R"({"order":{"type":2}})"), "Order has been canceled (Reservation)");
  EXPECT_EQ(built(T::materialReceipt, "{}"), "New material receipt");
  // A table booking with a receipt and two tables; then the same as a deposit without a code.
  const char* booking =
      R"({"order":{"id":3,"type":2,"tables":[{"name":"A1"},{"name":"A2"}],"receipt":{"id":1}}})";
  // Paid and deposited orders choose the table wording by different rules. This type 2 booking
  // names its tables when paid, but as a deposit it falls back to code and type, and the missing
  // code leaves two spaces. A type 3 deposit, further down, does name its table.
  EXPECT_EQ(built(T::orderWasPaid, booking), "Order for table A1, A2 has been paid.");
  EXPECT_EQ(built(T::orderWasDeposited, booking), "Order  (Reservation) has been deposited.");
  EXPECT_EQ(built(T::orderWasPaid, R"({"order":{"code":"DH1","type":1}})"),
            "Order DH1 (Delivery) has been paid partially.");
  EXPECT_EQ(built(T::orderWasDeposited, R"({"order":{"type":3,"tables":[{"name":"A1"}]}})"),
            "Order for table A1 has been deposited.");
  EXPECT_EQ(built(T::debtWasPaid, R"({"receipt":{"code":"HD9"}})"), "Debt for receipt HD9 has been paid.");
  // An empty code is treated like a missing one, which avoids a sentence with a hole where the
  // receipt should be.
  EXPECT_EQ(built(T::debtWasPaid, R"({"receipt":{"code":""}})"), "A debt has been paid");
  EXPECT_EQ(built(T::shippingPartnerOrderStatusChanged, "{}"), "Shipping status has changed");
}

TEST_F(PusherServiceTest, NoticesFollowTheLanguageOnceAWindowIsShown) {
  AppLocalizations::setCurrentLocale("en");
  const QJsonObject payload = parse(R"({"order":{"id":1,"type":0}})");
  // No window yet: Vietnamese, whatever the language.
  for (const QWindow* shown : QGuiApplication::topLevelWindows()) ASSERT_FALSE(shown->isVisible());
  // English is already set, yet this notice must come out in Vietnamese because no window is
  // visible.
  receive("NewOrder", payload);
  QWidget window;
  window.show();
  ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
  receive("NewOrder", payload);
  window.hide();
  // The locale outlives this test, so it is set back before the ASSERT below, which could leave
  // the test early.
  AppLocalizations::setCurrentLocale("vi");
  ASSERT_EQ(notices.size(), 2);
  EXPECT_EQ(notices[0].message, "Có đơn hàng mới (Mang đi)");
  EXPECT_EQ(notices[1].message, "New order (Take away)");
}

TEST(PusherServiceLocatorTest, TheLocatorBuildsOneServiceOnItsClientAndHandler) {
  TestPrefs prefs;
  RecordedSoundService sound;
  sl.reset();
  init();
  // Put in place after init() and before the connector is first asked for, so that the handler
  // built with it plays into the recorder checked at the end.
  sl.registerInstance<SoundService>(sound.service.get());
  auto* service = dynamic_cast<PusherService*>(sl.get<RealtimeConnector>());
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(sl.get<RealtimeConnector>(), service);
  // The handler has to be one shared object, not a new one for each request.
  EXPECT_FALSE(sl.isFactory<PusherEventHandler>());
  // The real print queue, not the stand-in that prints nothing.
  ASSERT_NE(sl.get<PusherPrintingService>(), nullptr);
  // A null pointer would pass this check as well, since casting it gives null again; the ASSERT
  // before it rules that out.
  EXPECT_EQ(dynamic_cast<NoopPusherPrintingService*>(sl.get<PusherPrintingService>()), nullptr);

  // Its handler hears the locator's client.
  QList<PusherNotification> notices;
  QObject::connect(service, &RealtimeConnector::notification,
                   [&](const PusherNotification& notice) { notices.append(notice); });
  Q_EMIT sl.get<PusherClient>()->eventReceived(
      PusherRawEvent{"debtWasPaid", "kimo-res-12", parse(R"({"receipt":{"code":"HD1"}})")});
  ASSERT_EQ(notices.size(), 1);
  EXPECT_EQ(notices[0].type, PusherEventType::debtWasPaid);
  // The sound is played by the handler and the notice comes from the service, so the two checks
  // together show that both hear the locator's client.
  EXPECT_EQ(sound.player->played, QStringList{SoundService::debtWasPaid});
  // The locator holds a plain pointer to the local sound service, and the connection above refers
  // to the local notices, so what it built is dropped while both still exist.
  sl.reset();
}

}  // namespace
