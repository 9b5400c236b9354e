/*
 * Checks that the order list page turns the session's restaurant, the service tab and the status
 * chip into the right list and count requests, and shows their outcome. The fixture owns the
 * session and both cubits and passes them to the page, so a test can act on the widgets or the
 * cubits and then read the recorded requests. Most steps wait for the nth list request together
 * with a successful state before checking the query. The route test instead starts the whole
 * station and moves between the list and an order.
 */
#include "features/order/presentation/pages/order_list_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "core/presentation/pages/empty_page.h"
#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "features/order/presentation/pages/order_detail_page.h"
#include "features/order/presentation/widgets/order_card_grid.h"
#include "features/order/presentation/widgets/order_status_tabs.h"
#include "features/order/presentation/widgets/service_tab_bar.h"
#include "features/order/presentation/widgets/tab_controller.h"
#include "features/restaurant/presentation/widgets/restaurant_dropdown.h"
#include "core/services/realtime_connector.h"
#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/demo_orders.h"
#include "support/order_rest_stack.h"
#include "support/recording_realtime_connector.h"
#include "support/station_harness.h"

namespace {

const QString kList = QStringLiteral("/fnb/v1/admin/order/getOrderList");
const QString kCount = QStringLiteral("/fnb/v1/admin/order/countOrderGroupByType");
// The statuses asked for when no chip is selected. Queries are compared as text, so the order of
// the numbers counts as well. The same list goes out on the first two tabs, even though each shows
// chips for only some of these statuses.
const QString kDefaults = QStringLiteral("1,11,12,13,2,3,4,7,8,9,10");

// The session holder with a state set by the test.
class SessionCubit : public AuthCubit {
 public:
  SessionCubit() : AuthCubit(nullptr) {}
  // An empty profile models a session that has a token but whose profile has not arrived yet; a
  // later call with a profile emits again and the open page reacts.
  void set(const QString& token, std::optional<Profile> profile) {
    AuthState next = state();
    next.token = token;
    next.profile = std::move(profile);
    emit(next);
  }
};

Profile profileWith(QList<RestaurantDto> restaurants) {
  Profile profile;
  profile.name = QStringLiteral("Nguyễn Minh Anh");
  profile.restaurantList = std::move(restaurants);
  return profile;
}

// The order is significant: a new page selects the first entry, 12, and index 1 of the picker is
// 27.
const QList<RestaurantDto> kRestaurants{{12, QStringLiteral("Kimo Phở - Nguyễn Huệ")},
                                        {27, QStringLiteral("Kimo Phở - Thảo Điền")}};

// Builds orders that differ in id, code and customer: a count of 3 gives ids 700 to 702 with codes
// DH0 to DH2, and 0 gives an empty list.
QJsonArray entries(int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i) {
    list.append(QJsonObject{{"id", 700 + i},
                            {"code", QStringLiteral("DH%1").arg(i)},
                            {"status_id", 2},
                            {"type", 3},
                            {"total_price", 100000},
                            {"booking_time", QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")},
                            {"customer_name", QStringLiteral("Khách %1").arg(i)},
                            {"tables", QJsonArray{}}});
  }
  return list;
}

class OrderListPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rest.server.on("GET", kList, FakeReply::ok(entries(3)));
    rest.server.on("GET", kCount, FakeReply::ok(QJsonArray{}));
  }

  void open(int width = 1200) {
    AppScope scope;
    scope.auth = &session;
    // A test may open repeatedly: the new page is built first and the old one is destroyed by the
    // assignment. Both use the fixture's cubits, so the state of the last load carries over, while
    // the selection starts again from the profile.
    page = std::make_unique<OrderListPage>(nullptr, scope, &list, &counts);
    page->resize(width, 800);
    page->show();
  }
  void signIn(QList<RestaurantDto> restaurants = kRestaurants) {
    session.set(QStringLiteral("token"), profileWith(std::move(restaurants)));
  }

  QList<RecordedRequest> listRequests() const { return rest.server.requests("GET", kList); }
  // The query of the last list request: restaurant, types, statuses.
  std::tuple<QString, QString, QString> lastQuery() const {
    // There must be at least one recorded request, so wait for a list first. A missing parameter
    // reads as "-", which keeps it apart from one sent empty.
    const RecordedRequest r = listRequests().last();
    return {r.queryValue("restaurantId").value_or("-"), r.queryValue("type").value_or("-"),
            r.queryValue("status").value_or("-")};
  }
  bool waitForLists(qsizetype count) {
    // The count alone would be met as soon as the request arrives, and the state alone could still
    // be that of the previous load. A failed load never satisfies this, so failure tests wait on
    // the state directly.
    return waitUntil([&] { return listRequests().size() >= count && list.state().isSuccess(); });
  }
  bool waitForCounts(qsizetype count) {
    return waitUntil([&] { return rest.server.count("GET", kCount) >= count && counts.state().isSuccess(); });
  }
  void clickChip(int status) { QTest::mouseClick(page->statusTabs()->chip(status), Qt::LeftButton); }

  OrderRestStack rest;
  SessionCubit session;
  OrderListCubit list{&rest.repository};
  OrderCountCubit counts{&rest.repository};
  // Declared last so that it is destroyed first, while the cubits and the session it uses are
  // still alive.
  std::unique_ptr<OrderListPage> page;
};

}  // namespace

TEST_F(OrderListPageTest, FirstFetchAndCountAreForTheProfilesFirstRestaurant) {
  signIn();
  open();
  ASSERT_TRUE(waitForLists(1));
  ASSERT_TRUE(waitForCounts(1));
  // The first tab covers two service types, hence "3,2". Note that the list takes restaurantId
  // while the count takes restaurant_id.
  EXPECT_EQ(lastQuery(), std::make_tuple(QString("12"), QString("3,2"), kDefaults));
  EXPECT_EQ(rest.server.lastRequest("GET", kCount)->queryValue("restaurant_id"), QStringLiteral("12"));
  EXPECT_EQ(page->selectedRestaurantId(), 12);
  EXPECT_EQ(page->restaurantPicker()->shownRestaurant()->id, 12);
  EXPECT_EQ(page->listView(), page->grid());
  EXPECT_EQ(page->grid()->count(), 3);
  // Building the page and reading the profile must not each trigger a load.
  EXPECT_EQ(listRequests().size(), 1);
}

TEST_F(OrderListPageTest, AProfileThatArrivesLaterIsFetchedOnce) {
  session.set(QStringLiteral("token"), std::nullopt);
  open();
  // No request is expected, so there is no event to wait for; the pause gives an unwanted one time
  // to arrive.
  QTest::qWait(50);
  EXPECT_TRUE(listRequests().isEmpty());
  EXPECT_EQ(page->listView(), nullptr);

  signIn();
  ASSERT_TRUE(waitForLists(1));
  // A new token with the same restaurants, as after a token renewal. The emitted state differs,
  // yet the list must not be loaded again.
  session.set(QStringLiteral("token2"), profileWith(kRestaurants));
  QTest::qWait(50);
  EXPECT_EQ(listRequests().size(), 1);
}

TEST_F(OrderListPageTest, AProfileWithoutRestaurantsFetchesNothing) {
  signIn({});
  open();
  QTest::qWait(50);
  // The whole request log is empty, so neither the list nor the counts were asked for without a
  // restaurant.
  EXPECT_TRUE(rest.server.requests().isEmpty());
  EXPECT_FALSE(page->selectedRestaurantId());
  EXPECT_EQ(page->listView(), nullptr);
}

TEST_F(OrderListPageTest, ChipsFilterAndGoBackToTheDefaults) {
  signIn();
  open();
  ASSERT_TRUE(waitForLists(1));
  QList<int> shown;
  for (OrderStatusChip* chip : page->statusTabs()->chips()) shown.append(chip->status());
  // Statuses 1, 3 and 4 are part of the default query but have no chip on this tab.
  EXPECT_EQ(shown, (QList<int>{11, 12, 13, 2, 7, 8, 9, 10}));
  EXPECT_EQ(page->statusTabs()->chip(2)->text(), QStringLiteral("Đang chế biến"));
  EXPECT_EQ(page->statusTabs()->chip(7)->text(), QStringLiteral("Đang phục vụ"));
  EXPECT_FALSE(page->statusTabs()->selectedStatus());

  clickChip(8);
  ASSERT_TRUE(waitForLists(2));
  EXPECT_EQ(lastQuery(), std::make_tuple(QString("12"), QString("3,2"), QString("8")));
  EXPECT_EQ(page->statusTabs()->selectedStatus(), 8);

  clickChip(8);  // the selected chip again
  ASSERT_TRUE(waitForLists(3));
  EXPECT_EQ(std::get<2>(lastQuery()), kDefaults);
  EXPECT_FALSE(page->statusTabs()->selectedStatus());

  clickChip(9);
  ASSERT_TRUE(waitForLists(4));
  OrderStatusChip* chip = page->statusTabs()->chip(9);
  // Clicks the closing mark and not the middle of the chip. It must clear the selection just like
  // a second click on the chip does above.
  QTest::mouseClick(chip, Qt::LeftButton, {}, chip->closeMarkRect().center());
  ASSERT_TRUE(waitForLists(5));
  EXPECT_EQ(std::get<2>(lastQuery()), kDefaults);
  EXPECT_FALSE(page->statusTabs()->selectedStatus());
}

TEST_F(OrderListPageTest, TabsChangeTypesAndResetTheStatuses) {
  signIn();
  open();
  ASSERT_TRUE(waitForLists(1));
  clickChip(8);
  ASSERT_TRUE(waitForLists(2));

  // A chip is selected when the tab changes. It must not carry over: the query returns to the
  // defaults, and status 8 has no chip on this tab at all.
  page->serviceTabBar()->tap(1);
  ASSERT_TRUE(waitForLists(3));
  EXPECT_EQ(lastQuery(), std::make_tuple(QString("12"), QString("1"), kDefaults));
  QList<int> shown;
  for (OrderStatusChip* chip : page->statusTabs()->chips()) shown.append(chip->status());
  EXPECT_EQ(shown, (QList<int>{11, 12, 13, 2, 3, 4}));
  EXPECT_EQ(page->statusTabs()->chip(4)->text(), QStringLiteral("Đang giao hàng"));
  // Changing the types and clearing the status are two changes of the filter but may cause only
  // one request: the first load, the chip and the tab make three.
  EXPECT_EQ(listRequests().size(), 3);  // the move between tabs fetches once

  page->serviceTabBar()->tap(2);
  ASSERT_TRUE(waitForLists(4));
  EXPECT_EQ(std::get<1>(lastQuery()), QStringLiteral("0"));
  EXPECT_EQ(page->statusTabs()->chips().size(), 5);

  page->serviceTabBar()->tap(2);  // the selected tab reloads at once
  ASSERT_TRUE(waitForLists(5));
  EXPECT_EQ(std::get<1>(lastQuery()), QStringLiteral("0"));
}

TEST_F(OrderListPageTest, RefreshFetchesTheDefaultsWhileAnEventReloadKeepsTheChip) {
  signIn();
  open();
  ASSERT_TRUE(waitForLists(1));
  EXPECT_EQ(page->refreshButton()->toolTip(), QStringLiteral("Làm mới dữ liệu"));
  clickChip(8);
  ASSERT_TRUE(waitForLists(2));

  // The cubit repeats its last query, so an event keeps the chip's filter, in contrast to the
  // refresh button below, which clears it.
  runTask(list.refreshOrders());  // what a real-time event does
  EXPECT_EQ(std::get<2>(lastQuery()), QStringLiteral("8"));
  EXPECT_EQ(page->statusTabs()->selectedStatus(), 8);

  // The delay holds the loading state long enough to check the disabled button and the loading
  // view.
  rest.server.on("GET", kList, FakeReply::ok(entries(2)).after(300));
  QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return list.state().isLoading(); }));
  EXPECT_FALSE(page->refreshButton()->isEnabled());
  EXPECT_EQ(page->listView(), page->loadingView());
  ASSERT_TRUE(waitForLists(4));
  EXPECT_TRUE(page->refreshButton()->isEnabled());
  EXPECT_EQ(std::get<2>(lastQuery()), kDefaults);
  EXPECT_FALSE(page->statusTabs()->selectedStatus());
  EXPECT_TRUE(waitForCounts(3));
}

TEST_F(OrderListPageTest, BadgesFollowTheCounts) {
  rest.server.on("GET", kCount,
                 FakeReply::ok(QJsonArray{QJsonObject{{"type", 3}, {"total", 2}}, QJsonObject{{"type", 2}, {"total", 1}}}));
  signIn();
  open();
  ASSERT_TRUE(waitForCounts(1));
  // The first tab adds up its two types: 2 of type 3 plus 1 of type 2 gives 3. A tab whose types
  // are missing from the reply shows 0.
  EXPECT_EQ(page->serviceTabBar()->badgeCount(0), 3);
  EXPECT_EQ(page->serviceTabBar()->badgeCount(1), 0);
  EXPECT_EQ(page->serviceTabBar()->badgeCount(2), 0);

  // The old counts stay while the counts reload; a failure hides every badge.
  rest.server.on("GET", kCount, FakeReply::error(500, QStringLiteral("Lỗi máy chủ")).after(200));
  counts.countOrders(12);
  ASSERT_TRUE(waitUntil([&] { return counts.state().isLoading(); }));
  // Keeping the old number during a reload stops the badge from flickering; only the failure below
  // sets it to 0.
  EXPECT_EQ(page->serviceTabBar()->badgeCount(0), 3);
  ASSERT_TRUE(waitUntil([&] { return counts.state().isFailure(); }));
  EXPECT_EQ(page->serviceTabBar()->badgeCount(0), 0);
}

TEST_F(OrderListPageTest, FailureAndEmptyViews) {
  rest.server.on("GET", kList, FakeReply::error(500, QStringLiteral("<b>Máy chủ</b> đang bảo trì")));
  signIn();
  open();
  // waitForLists() needs a success and would time out here.
  ASSERT_TRUE(waitUntil([&] { return list.state().isFailure(); }));
  ASSERT_EQ(page->listView(), page->failureView());
  EXPECT_EQ(page->failureView()->text(), list.state().message);
  EXPECT_TRUE(page->failureView()->text().contains(QStringLiteral("<b>Máy chủ</b> đang bảo trì")));
  EXPECT_EQ(page->failureView()->textFormat(), Qt::PlainText);
  // Filter and refresh must stay usable after a failure, since they are the way to try again.
  EXPECT_TRUE(page->statusTabs()->chip(8)->isEnabled());
  EXPECT_TRUE(page->refreshButton()->isEnabled());

  rest.server.on("GET", kList, FakeReply::ok(QJsonArray{}));
  QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForLists(2));
  EXPECT_EQ(page->listView(), page->emptyView());
  EXPECT_NE(page->emptyView()->findChild<KimoText*>(), nullptr);
  EXPECT_EQ(page->emptyView()->findChild<KimoText*>()->text(), QStringLiteral("Không có dữ liệu"));

  // Pulling the empty page down reloads.
  QTest::mousePress(page->emptyView(), Qt::LeftButton, {}, QPoint(200, 40));
  // The pull is a press and a release further down in the same column. It ends 10 pixels beyond
  // the threshold, so it clearly counts as a pull.
  QTest::mouseRelease(page->emptyView(), Qt::LeftButton, {}, QPoint(200, 40 + OrderCardGrid::kPullThreshold + 10));
  ASSERT_TRUE(waitForLists(3));
  EXPECT_EQ(std::get<2>(lastQuery()), kDefaults);
}

TEST_F(OrderListPageTest, TitleAndGapFollowTheWindowWidth) {
  signIn();
  const struct {
    int width;
    bool title;
    // The title goes first as the window narrows and the gap later: at 700 only the title is
    // hidden, at 500 both are. The picker stays visible at each width.
    bool gap;
  } cases[] = {{1000, true, true}, {700, false, true}, {500, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    open(c.width);
    EXPECT_EQ(page->titleView()->isVisible(), c.title);
    EXPECT_EQ(page->titleGap()->isVisible(), c.gap);
    EXPECT_TRUE(page->restaurantPicker()->isVisible());
  }
  EXPECT_EQ(page->titleView()->text(), QStringLiteral("Đơn hàng"));
  EXPECT_EQ(page->serviceTabBar()->labelPadding(), 16);
}

TEST_F(OrderListPageTest, PickingARestaurantFetchesIt) {
  signIn();
  open();
  ASSERT_TRUE(waitForLists(1));
  QComboBox* combo = page->restaurantPicker()->comboBox();
  combo->setCurrentIndex(1);
  // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
  // user, so the test emits it itself.
  Q_EMIT combo->activated(1);
  ASSERT_TRUE(waitForLists(2));
  EXPECT_EQ(std::get<0>(lastQuery()), QStringLiteral("27"));
  EXPECT_EQ(page->selectedRestaurantId(), 27);
  ASSERT_TRUE(waitForCounts(2));
  EXPECT_EQ(rest.server.lastRequest("GET", kCount)->queryValue("restaurant_id"), QStringLiteral("27"));
}

TEST(OrderListPageRouteTest, ACardOpensItsOrderAndBackReturns) {
  StationHarness station;
  DemoOrders::serve(station.server);
  QJsonObject profile = DemoData::staffProfile();
  // A token valid for another hour has to be stored before start(), so that the station comes up
  // signed in and reaches "/".
  SharedPrefs::setAccessToken(DemoData::staffToken);
  SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
  station.start();
  ASSERT_TRUE(station.waitForPath("/"));
  station.router->go("/orders");
  auto* page = station.page<OrderListPage>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] { return page->grid()->count() > 0 && page->grid()->isVisible(); }));

  // Copied before the click, because the list page may be gone once the route has changed.
  const OrderCardContent first = page->grid()->contents().first();
  // A scroll area receives mouse events through its viewport, so the click goes there and not to
  // the grid itself.
  QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, page->grid()->cardRect(0).center().toPoint());
  ASSERT_TRUE(station.waitForPath("/orders/detail"));
  EXPECT_EQ(station.router->location(), QStringLiteral("/orders/detail?id=%1").arg(first.orderId));
  auto* detail = station.page<OrderDetailPage>();
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(waitUntil([&] { return detail->content() != nullptr; }));
  EXPECT_TRUE(detail->content()->titleText().contains(first.code));

  QTest::mouseClick(detail->content()->backButton(), Qt::LeftButton);
  ASSERT_TRUE(station.waitForPath("/orders"));
}

TEST_F(OrderListPageTest, HandsItsHoldersToTheRealtimeServiceBeforeFetchingAndTakesThemBack) {
  RecordingRealtimeConnector realtime;
  sl.reset();
  sl.registerInstance<RealtimeConnector>(&realtime);
  bool registeredWhenFetched = false;
  QObject::connect(&rest.server, &FakeBackOffice::requestReceived, [&](const RecordedRequest& request) {
    // Looks at the registration at the moment the list request arrives. A check after loading
    // would not notice a page that registered too late and could miss an event in between.
    if (request.path == kList) registeredWhenFetched = realtime.orderListCubit() == &list;
  });
  signIn();
  open();
  ASSERT_TRUE(waitForLists(1));
  EXPECT_TRUE(registeredWhenFetched);
  EXPECT_EQ(realtime.orderCountCubit(), &counts);
  page.reset();
  EXPECT_EQ(realtime.orderListCubit(), nullptr);
  EXPECT_EQ(realtime.orderCountCubit(), nullptr);
  // The connector is a local object, so the locator must not keep its pointer beyond this test.
  sl.reset();
}

TEST_F(OrderListPageTest, AChoiceMadeWhileTheListLoadsOwnsTheListCountsAndBadges) {
  // The first restaurant's default list is slow; every other list is quick.
  rest.server.onRequest("GET", kList, [](const RecordedRequest& r) {
    const QString restaurant = r.queryValue("restaurantId").value_or("-");
    const QString types = r.queryValue("type").value_or("-");
    const QString statuses = r.queryValue("status").value_or("-");
    QJsonArray orders = entries(1);
    QJsonObject first = orders.first().toObject();
    // The reply echoes its own query as the order code, for example "12/3,2/8", so the card on
    // screen tells which request it came from.
    first["code"] = restaurant + QLatin1Char('/') + types + QLatin1Char('/') + statuses;
    orders[0] = first;
    const bool slow =
        restaurant == QStringLiteral("12") && types == QStringLiteral("3,2") && statuses == kDefaults;
    // Only the default list of restaurant 12 takes 400 ms. The newer choice is therefore answered
    // first and the older reply arrives after it.
    return FakeReply::ok(orders).after(slow ? 400 : 0);
  });
  rest.server.onRequest("GET", kCount, [](const RecordedRequest& r) {
    const bool first = r.queryValue("restaurant_id") == QStringLiteral("12");
    // Restaurant 12 has 5 orders of type 3, so its badges are 5, 0, 0. Any other has 1 of type 3
    // and 2 of type 1, which gives 1, 2, 0.
    return FakeReply::ok(
        first ? QJsonArray{QJsonObject{{"type", 3}, {"total", 5}}}
              : QJsonArray{QJsonObject{{"type", 3}, {"total", 1}}, QJsonObject{{"type", 1}, {"total", 2}}});
  });
  const struct {
    const char* name;
    std::function<void(OrderListPage*)> choose;
    QString code;  // of the newest choice's list
    qint64 restaurant;
    QList<qint64> badges;
  } cases[] = {
      {"restaurant",
       [](OrderListPage* page) {
         QComboBox* combo = page->restaurantPicker()->comboBox();
         combo->setCurrentIndex(1);
         Q_EMIT combo->activated(1);
       },
       QStringLiteral("27/3,2/") + kDefaults, 27, {1, 2, 0}},
      {"tab", [](OrderListPage* page) { page->serviceTabBar()->tap(1); },
       QStringLiteral("12/1/") + kDefaults, 12, {5, 0, 0}},
      {"chip", [](OrderListPage* page) { QTest::mouseClick(page->statusTabs()->chip(8), Qt::LeftButton); },
       QStringLiteral("12/3,2/8"), 12, {5, 0, 0}},
  };
  signIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    ASSERT_TRUE(waitUntil([&] { return list.state().isSuccess() && counts.state().isSuccess(); }));
    const qsizetype countsBefore = rest.server.count("GET", kCount);

    QCoro::Task<void> older = page->fetchOrders();  // the slow list
    ASSERT_TRUE(list.state().isLoading());
    c.choose(page.get());
    // Runs the older fetch to its end, so its late reply has certainly arrived before the checks.
    // Without this the test could pass simply by looking too early.
    runTask(std::move(older));
    ASSERT_TRUE(waitUntil([&] {
      return list.state().isSuccess() && counts.state().isSuccess() &&
             rest.server.count("GET", kCount) > countsBefore;
    }));

    // The overtaken fetch must not go on to its own count request, or its numbers could replace
    // those of the newer choice.
    EXPECT_EQ(rest.server.count("GET", kCount), countsBefore + 1);  // only the newest fetch counts
    EXPECT_EQ(rest.server.lastRequest("GET", kCount)->queryValue("restaurant_id"),
              QString::number(c.restaurant));
    EXPECT_EQ(counts.state().restaurantId, c.restaurant);
    ASSERT_EQ(page->grid()->count(), 1);
    EXPECT_EQ(page->grid()->contents().first().code, c.code);
    EXPECT_EQ(list.state().restaurantId, c.restaurant);
    for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(page->serviceTabBar()->badgeCount(tab), c.badges[tab]) << tab;
  }
}
