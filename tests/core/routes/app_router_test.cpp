/*
 * Drives the router in a whole station with a fake server and checks which page each location
 * gives, what parameters reach it, who is let in and how the back stack behaves. Most tests start
 * signed in and wait for "/"; those about guards set up the token themselves or leave it out.
 * Pages are recognised by class or object name, and their parameters are read as Qt properties, so
 * most page classes need not be known here. The last test covers the number parsing on its own.
 */
#include "core/routes/app_router.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QStackedWidget>

#include "core/presentation/pages/not_found_page.h"
#include "core/presentation/shell/main_layout_page.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "features/auth/presentation/pages/login_page.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/pages/reports_page.h"
#include "features/home/presentation/pages/tables_page.h"
#include "features/settings/presentation/pages/settings_page.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/station_harness.h"

namespace {

// A signed-in station, with the demo profile (or one without permissions).
class AppRouterTest : public ::testing::Test {
 protected:
  // The server's answer and the stored token must be in place before the station starts, because
  // the start already decides between login and home. Without the debt permission, the profile
  // carries staff.order.view alone.
  void startSignedIn(bool withDebtPermission = true) {
    if (!withDebtPermission) {
      QJsonObject profile = DemoData::staffProfile();
      profile["permission"] = QJsonArray{"staff.order.view"};
      station_.server.on("GET", "/core/v1/staff/getUserProfile", FakeReply::ok(profile));
    }
    SharedPrefs::setAccessToken(DemoData::staffToken);
    // An hour ahead, so the token does not expire during a test.
    SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
    station_.start();
    ASSERT_TRUE(station_.waitForPath("/"));
  }

  AppRouter& router() { return *station_.router; }
  QWidget* page() { return router().currentPage(); }
  // True only if the view is visible, its outer stack shows the layout and the layout's own stack
  // shows the current page. The cast relies on the router's view being a QStackedWidget.
  bool insideLayout() {
    MainLayoutPage* layout = router().mainLayout();
    return layout && router().view()->isVisible() &&
           static_cast<QStackedWidget*>(router().view())->currentWidget() == layout &&
           layout->childStack()->currentWidget() == page();
  }
  // Gives an empty string for any other page, so a wrong page fails the text comparison instead of
  // crashing the test.
  QString bareText() {
    auto* text = qobject_cast<KimoText*>(page());
    return text && text->objectName() == QStringLiteral("missingParameters") ? text->text() : QString();
  }

  StationHarness station_;
};

}  // namespace

TEST_F(AppRouterTest, EveryRouteBuildsItsPageInsideTheLayout) {
  startSignedIn();
  // The detail routes carry the parameter they need, since without it they show a plain text in
  // place of the page.
  const struct {
    const char* location;
    const char* page;
  } routes[] = {
      {"/", "HomePage"},
      {"/orders", "OrderListPage"},
      {"/orders/detail?id=42", "OrderDetailPage"},
      {"/tables", "TablesPage"},
      {"/customer-debt", "CustomerDebtListPage"},
      {"/customer-debt/detail?customerId=7", "CustomerDebtDetailPage"},
      {"/reports", "ReportsPage"},
      {"/products", "ProductListPage"},
      {"/categories", "CategoryListPage"},
      {"/attributes", "AttributeListPage"},
      {"/inventory", "InventoryListPage"},
      {"/printer-settings", "PrinterSettingsPage"},
      {"/settings", "SettingsPage"},
      {"/reports/sale", "SaleReportPage"},
      {"/reports/debt", "DebtReportPage"},
      {"/reports/marketing", "MarketingReportPage"},
      {"/reports/return-products", "ReturnProductReportPage"},
      {"/reports/sepay", "SePayReportPage"},
      {"/reports/shipping", "ShippingReportPage"},
      {"/reports/debt-detail?customer_id=5", "DebtReportDetailPage"},
  };
  for (const auto& route : routes) {
    SCOPED_TRACE(route.location);
    router().go(QString::fromLatin1(route.location));
    const QString className = QString::fromLatin1(page()->metaObject()->className());
    const QString name = page()->objectName();
    // Either name may match, so a page can be told by its own class or by the object name set on a
    // more general one.
    EXPECT_TRUE(className == QLatin1String(route.page) || name == QLatin1String(route.page))
        << name.toStdString();
    EXPECT_TRUE(insideLayout());
    // location() keeps the query, so "/orders/detail?id=42" has to come back whole.
    EXPECT_EQ(router().location(), QString::fromLatin1(route.location));
  }
  // The comma operator runs go() first and then yields page(), so the cast looks at the page just
  // opened.
  EXPECT_NE(qobject_cast<HomePage*>((router().go("/"), page())), nullptr);
  EXPECT_NE(qobject_cast<TablesPage*>((router().go("/tables"), page())), nullptr);
  EXPECT_NE(qobject_cast<ReportsPage*>((router().go("/reports"), page())), nullptr);
}

TEST_F(AppRouterTest, PlaceholderTextsOfTheThreePages) {
  startSignedIn();
  // startSignedIn() has already waited for "/", so the home page can be checked before any move.
  EXPECT_EQ(station_.page<HomePage>()->body(), QStringLiteral("Dashboard Page"));
  EXPECT_TRUE(station_.page<HomePage>()->title().isEmpty());
  router().go("/tables");
  EXPECT_EQ(station_.page<TablesPage>()->title(), QStringLiteral("Bàn"));
  EXPECT_EQ(station_.page<TablesPage>()->body(), QStringLiteral("Trang quản lý bàn - Đang phát triển"));
  router().go("/reports");
  EXPECT_EQ(station_.page<ReportsPage>()->title(), QStringLiteral("Báo cáo"));
  EXPECT_EQ(station_.page<ReportsPage>()->body(), QStringLiteral("Trang báo cáo - Đang phát triển"));
}

TEST_F(AppRouterTest, ParametersReachThePages) {
  startSignedIn();
  router().go("/orders/detail?id=42");
  EXPECT_EQ(page()->property("orderId").toLongLong(), 42);

  router().go("/customer-debt/detail?customerId=7");
  EXPECT_EQ(page()->property("customerId").toLongLong(), 7);
  // Without a name in the query the page gets this general text instead.
  EXPECT_EQ(page()->property("customerName").toString(), QStringLiteral("Khách hàng"));
  QUrlQuery named;
  named.addQueryItem("customerId", "8");
  named.addQueryItem("customerName", QStringLiteral("Trần Thị Bình"));
  // FullyEncoded percent-encodes the spaces and the Vietnamese letters; the page must receive the
  // name decoded again.
  router().go("/customer-debt/detail?" + named.toString(QUrl::FullyEncoded));
  EXPECT_EQ(page()->property("customerName").toString(), QStringLiteral("Trần Thị Bình"));

  router().go("/reports/debt-detail?customer_id=5");
  EXPECT_EQ(page()->property("customerId").toString(), QStringLiteral("5"));
  EXPECT_EQ(page()->property("startDate").toString(), QString());
  EXPECT_EQ(page()->property("endDate").toString(), QString());
  // An absent restaurant_id gives 0, and so does an unreadable one such as "abc" below; neither
  // keeps the page from opening.
  EXPECT_EQ(page()->property("restaurantId").toLongLong(), 0);
  router().go(
      "/reports/debt-detail?customer_id=5&start_date=2024-05-01&end_date=2024-05-31&restaurant_id=abc");
  EXPECT_EQ(page()->property("startDate").toString(), QStringLiteral("2024-05-01"));
  EXPECT_EQ(page()->property("restaurantId").toLongLong(), 0);
  // customer_id is left out here, and the page still opens with its restaurant.
  router().go("/reports/debt-detail?restaurant_id=12");
  EXPECT_EQ(page()->property("restaurantId").toLongLong(), 12);

  // These values travel in a map beside the location, not in its query. Numbers may come as text:
  // productId "99" is read as 99.
  router().pushNamed("saleReportDetail", {},
                     QVariantMap{{"startDate", "2024-05-01"},
                                 {"endDate", "2024-05-31"},
                                 {"restaurantId", 12},
                                 {"reportType", "product"},
                                 {"productId", "99"}});
  EXPECT_EQ(router().currentPath(), QStringLiteral("/reports/sale-detail"));
  EXPECT_EQ(page()->property("startDate").toString(), QStringLiteral("2024-05-01"));
  EXPECT_EQ(page()->property("endDate").toString(), QStringLiteral("2024-05-31"));
  EXPECT_EQ(page()->property("restaurantId").toLongLong(), 12);
  EXPECT_EQ(page()->property("reportType").toString(), QStringLiteral("product"));
  EXPECT_EQ(page()->property("productId").toLongLong(), 99);
  // An empty map is still a map, so the page opens with empty text and 0. Going to the same route
  // with no map shows "Missing parameters" instead.
  router().pushNamed("saleReportDetail", {}, QVariantMap{});
  EXPECT_EQ(page()->property("reportType").toString(), QString());
  EXPECT_EQ(page()->property("productId").toLongLong(), 0);
}

TEST_F(AppRouterTest, MissingOrUnreadableParametersShowTheirTextsInsideTheLayout) {
  startSignedIn();
  const struct {
    const char* location;
    const char* text;
  } cases[] = {
      {"/orders/detail", "Not found order id"},
      {"/orders/detail?id=", "Not found order id"},
      {"/orders/detail?id=abc", "Not found order id"},
      {"/orders/detail?id=4.5", "Not found order id"},
      {"/customer-debt/detail", "Missing customer ID"},
      {"/customer-debt/detail?customerId=x7&customerName=A", "Missing customer ID"},
      {"/reports/sale-detail", "Missing parameters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    router().go(QString::fromLatin1(c.location));
    EXPECT_EQ(bareText(), QString::fromUtf8(c.text));
    EXPECT_TRUE(insideLayout());
  }
  // A plain text is handed over where a map is expected, and is treated like nothing at all.
  router().go("/reports/sale-detail", QStringLiteral("not a map"));
  EXPECT_EQ(bareText(), QStringLiteral("Missing parameters"));
}

TEST_F(AppRouterTest, UnknownLocationsShowTheNotFoundPageOutsideTheLayout) {
  startSignedIn();
  // Matching is exact: "/reportsx" does not match by its beginning, "/Settings" differs in case
  // and "/orders/detail/7" has a segment too many.
  for (const char* location : {"/nowhere", "/reports/", "/reportsx", "/orders/detail/7", "/Settings"}) {
    SCOPED_TRACE(location);
    // Each round starts from a page inside the layout, so the null mainLayout() below shows that
    // the layout was really left.
    router().go("/tables");
    router().go(QString::fromLatin1(location));
    if (QString::fromLatin1(location) == QLatin1String("/reports/")) {
      EXPECT_NE(station_.page<ReportsPage>(), nullptr);  // a trailing slash names the same page
      continue;
    }
    EXPECT_EQ(router().currentPath(), QStringLiteral("/not-found"));
    EXPECT_NE(station_.page<NotFoundPage>(), nullptr);
    EXPECT_EQ(router().mainLayout(), nullptr);
  }
  // The last location in the list has left the not-found page open, and this click depends on it.
  station_.page<NotFoundPage>()->homeButton()->click();
  EXPECT_TRUE(station_.waitForPath("/"));
}

TEST_F(AppRouterTest, CustomerDebtRoutesNeedTheDebtPermission) {
  // The profile lacks the debt permission, so the customer debt routes end at the not-found page
  // rather than at login.
  startSignedIn(false);
  for (const char* location : {"/customer-debt", "/customer-debt/detail?customerId=7"}) {
    SCOPED_TRACE(location);
    router().go(QString::fromLatin1(location));
    EXPECT_EQ(router().currentPath(), QStringLiteral("/not-found"));
  }
  // The debt report is not tied to that permission and stays open to the same user.
  router().go("/reports/debt");
  EXPECT_EQ(router().currentPath(), QStringLiteral("/reports/debt"));
}

TEST_F(AppRouterTest, GuardsKeepSignedOutUsersOnLogin) {
  station_.start();
  ASSERT_TRUE(station_.waitForPath("/login"));
  // Even "/not-found" and "/nowhere" lead to login, so the sign-in check comes before the answer
  // for unknown pages.
  for (const char* location : {"/settings", "/", "/orders/detail?id=1", "/not-found", "/nowhere"}) {
    SCOPED_TRACE(location);
    router().go(QString::fromLatin1(location));
    EXPECT_EQ(router().currentPath(), QStringLiteral("/login"));
    router().push(QString::fromLatin1(location));
    EXPECT_EQ(router().currentPath(), QStringLiteral("/login"));
    // A redirected push must not leave a page underneath that a later pop could bring up.
    EXPECT_FALSE(router().canPop());
  }
  EXPECT_NE(station_.page<LoginPage>(), nullptr);
}

TEST_F(AppRouterTest, ASignedInUserGoingToLoginLandsOnHome) {
  startSignedIn();
  // The station starts on "/", so it first moves away; otherwise an ignored go("/login") would
  // pass as well.
  router().go("/settings");
  router().go("/login");
  EXPECT_EQ(router().currentPath(), QStringLiteral("/"));
}

TEST_F(AppRouterTest, ATokenWithoutAProfileIsSentToLogin) {
  // The check is slow: the stored token is valid, the profile not yet delivered.
  station_.server.on("GET", "/core/v1/staff/getUserProfile",
                     FakeReply::ok(DemoData::staffProfile()).after(400));
  // Set by hand because startSignedIn() waits for "/", and by then the state between token and
  // profile would be over.
  SharedPrefs::setAccessToken(DemoData::staffToken);
  SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
  station_.start();
  // The stored token alone makes this true, while the guard also wants the profile, so the two
  // disagree until the delayed answer arrives. The checks up to the wait have to run within those
  // 400 ms.
  EXPECT_TRUE(router().startedLoggedIn());
  EXPECT_EQ(router().currentPath(), QStringLiteral("/login"));
  router().go("/settings");
  EXPECT_EQ(router().currentPath(), QStringLiteral("/login"));
  // No go() is needed: the router leaves login by itself once the profile is there.
  EXPECT_TRUE(station_.waitForPath("/"));
}

TEST_F(AppRouterTest, PushStacksAPageWhoseBackReturnsAndGoReplaces) {
  startSignedIn();
  router().go("/settings");
  // The pointer is kept to show that pop() brings back the same widget, not a newly built settings
  // page.
  QWidget* settings = page();
  MainLayoutPage* layout = router().mainLayout();
  router().push("/printer-settings");
  EXPECT_EQ(page()->objectName(), QStringLiteral("PrinterSettingsPage"));
  EXPECT_TRUE(router().canPop());
  router().pop();
  EXPECT_EQ(page(), settings);
  EXPECT_EQ(router().currentPath(), QStringLiteral("/settings"));
  // go() had replaced what came before, so nothing lies under the settings page.
  EXPECT_FALSE(router().canPop());

  // A child route stands on its parent: back from the detail is the list.
  router().go("/orders/detail?id=3");
  // A single go() to the detail puts the list underneath it, although the list was never opened.
  EXPECT_TRUE(router().canPop());
  router().pop();
  EXPECT_EQ(router().location(), QStringLiteral("/orders"));
  EXPECT_EQ(page()->objectName(), QStringLiteral("OrderListPage"));
  // The layout lives on across every move inside it.
  EXPECT_EQ(router().mainLayout(), layout);
}

TEST_F(AppRouterTest, TheSameFlagGivesTheSameRouterAndKeepsTheLocation) {
  startSignedIn();
  // Emptying the cache makes the next call build its router here; the station's router only lends
  // its scope.
  AppRouter::resetForTesting();
  AppRouter* first = AppRouter::router(true, station_.router->scope());
  first->go("/tables");
  EXPECT_EQ(AppRouter::router(true, station_.router->scope()), first);
  EXPECT_EQ(first->currentPath(), QStringLiteral("/tables"));
  // The flag is part of what selects the router, so the other value gives a different one.
  EXPECT_NE(AppRouter::router(false, station_.router->scope()), first);
  // These routers were given the station's scope, so they are dropped before the station is
  // destroyed.
  AppRouter::resetForTesting();
}

TEST(RouteStateTest, WholeNumbersParseStrictly) {
  // Spaces around the number and a leading sign are accepted; the text between must be digits.
  EXPECT_EQ(parseWholeNumber("42"), 42);
  EXPECT_EQ(parseWholeNumber(" -7 "), -7);
  EXPECT_EQ(parseWholeNumber("+3"), 3);
  // The whole text has to be a number, so "12a" does not give 12 and "0x10" is not read as
  // hexadecimal. The long row of nines is above the 64-bit limit of 9223372036854775807 and gives
  // no value instead of wrapping round.
  for (const char* text : {"", " ", "4.5", "1,000", "0x10", "abc", "12a", "99999999999999999999", "-"}) {
    EXPECT_FALSE(parseWholeNumber(QString::fromLatin1(text)).has_value()) << text;
  }
}
