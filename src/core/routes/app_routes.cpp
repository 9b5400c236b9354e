// The route table, in declaration order: the first route whose path matches
// the whole location wins.
#include <QJsonValue>

#include "core/routes/app_router.h"
#include "core/routes/route_pages.h"
#include "core/utils/json_readers.h"
#include "features/auth/domain/entities/profile.h"
#include "features/auth/presentation/pages/login_page.h"
#include "features/customer_debt/presentation/pages/customer_debt_detail_page.h"
#include "features/customer_debt/presentation/pages/customer_debt_list_page.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/pages/reports_page.h"
#include "features/home/presentation/pages/tables_page.h"
#include "features/order/presentation/pages/order_detail_page.h"
#include "features/order/presentation/pages/order_list_page.h"
#include "features/printer_settings/presentation/pages/printer_settings_page.h"
#include "features/product/presentation/pages/attribute_list_page.h"
#include "features/product/presentation/pages/category_list_page.h"
#include "features/product/presentation/pages/inventory_list_page.h"
#include "features/product/presentation/pages/product_list_page.h"
#include "features/report/presentation/pages/debt_report_page.h"
#include "features/report/presentation/pages/marketing_report_page.h"
#include "features/report/presentation/pages/report_list_page.h"
#include "features/report/presentation/pages/return_product_report_page.h"
#include "features/report/presentation/pages/sale_report_page.h"
#include "features/report/presentation/pages/sepay_report_page.h"
#include "features/report/presentation/pages/shipping_report_page.h"
#include "features/report_detail/presentation/pages/debt_report_detail_page.h"
#include "features/report_detail/presentation/pages/sale_report_detail_page.h"
#include "features/settings/presentation/pages/settings_page.h"

namespace {
// Leaves name, parentPath and permission empty, which means no lookup by name, no page beneath and
// no permission check. Callers that need them set them before moving the result into the table.
RouteDef route(QString path, bool inShell, PageBuilder build) {
  RouteDef def;
  def.path = std::move(path);
  def.inShell = inShell;
  def.build = std::move(build);
  return def;
}

// A report page on the app-wide report holder; its grid navigates with the router.
template <typename Page>
QWidget* reportPage(const PageContext& context) {
  // Without a scope the page gets an AppScope of null pointers, which counts as having nothing to
  // look up.
  return new Page(context.scope ? *context.scope : AppScope{}, context.router);
}

QWidget* orderDetail(const PageContext& context) {
  const std::optional<qint64> id = context.state.queryInt(QStringLiteral("id"));
  // /orders/detail?id=42 opens order 42. When queryInt gives no value, a plain text page is
  // returned instead, so the detail page is not built without an id.
  if (!id) return RoutePages::bareText(QStringLiteral("Not found order id"));
  return new OrderDetailPage(*id, context.router, context.scope ? *context.scope : AppScope{});
}

QWidget* customerDebtDetail(const PageContext& context) {
  const std::optional<qint64> id = context.state.queryInt(QStringLiteral("customerId"));
  if (!id) return RoutePages::bareText(QStringLiteral("Missing customer ID"));
  // Unlike the id, the name is optional: when the query gives none, a general label takes its
  // place.
  const QString name =
      context.state.queryValue(QStringLiteral("customerName")).value_or(QStringLiteral("Khách hàng"));
  return new CustomerDebtDetailPage(*id, name, context.router, context.scope ? *context.scope : AppScope{});
}

QWidget* saleReportDetail(const PageContext& context) {
  // The arguments travel in extra, not in the query, so opening /reports/sale-detail without extra
  // ends here. The type test is exact: a value that could merely be converted to a map is refused
  // as well.
  if (context.state.extra.typeId() != QMetaType::QVariantMap) {
    return RoutePages::bareText(QStringLiteral("Missing parameters"));
  }
  const QVariantMap extra = context.state.extra.toMap();
  const auto value = [&](const char* key) {
    return QJsonValue::fromVariant(extra.value(QLatin1String(key)));
  };
  SaleReportDetailArgs args;
  args.startDate = toStrings(value("startDate"));
  args.endDate = toStrings(value("endDate"));
  args.restaurantId = toInt(value("restaurantId"));
  args.reportType = toStrings(value("reportType"));
  args.productId = toInt(value("productId"));
  return new SaleReportDetailPage(std::move(args), context.router,
                                  context.scope ? context.scope->auth.data() : nullptr);
}

// Everything comes from the query, so the location alone is enough to build this page again.
// Missing texts become empty and the page still opens, unlike the order and customer details,
// which insist on their id.
QWidget* debtReportDetail(const PageContext& context) {
  const RouteState& state = context.state;
  const QString restaurant = state.queryValue(QStringLiteral("restaurant_id")).value_or(QStringLiteral("0"));
  DebtReportDetailArgs args;
  args.customerId = state.queryValue(QStringLiteral("customer_id")).value_or(QString());
  args.startDate = state.queryValue(QStringLiteral("start_date")).value_or(QString());
  args.endDate = state.queryValue(QStringLiteral("end_date")).value_or(QString());
  // An absent restaurant_id is read as "0", and a text that gives no number also ends as 0, so the
  // page cannot tell the two apart.
  args.restaurantId = parseWholeNumber(restaurant).value_or(0);
  return new DebtReportDetailPage(std::move(args), context.router);
}
}  // namespace

// A router built without an explicit route list gets a fresh table from here. Paths must be
// written as normalizedPath leaves them, with a leading slash and no trailing one, or match would
// not find them.
std::vector<RouteDef> AppRouter::routeTable() {
  std::vector<RouteDef> routes;
  // Login and not-found stay outside the shell, so they show without the main layout and skip the
  // token and profile check made for shell routes.
  routes.push_back(route(loginPath, false, [](const PageContext& c) { return new LoginPage(c); }));
  routes.push_back(route(notFoundPath, false, [](const PageContext& c) { return RoutePages::notFound(c); }));
  routes.push_back(route(homePath, true, [](const PageContext&) { return new HomePage; }));
  routes.push_back(
      route(QStringLiteral("/orders"), true, [](const PageContext& c) { return new OrderListPage(c); }));
  RouteDef detail = route(QStringLiteral("/orders/detail"), true, orderDetail);
  // A go to /orders/detail?id=7 therefore puts /orders beneath, and pop returns to the list even
  // when it was not open before. The text must equal the path of a declared route, or the detail
  // stands alone.
  detail.parentPath = QStringLiteral("/orders");
  routes.push_back(std::move(detail));
  routes.push_back(route(QStringLiteral("/tables"), true, [](const PageContext&) { return new TablesPage; }));
  RouteDef debts = route(QStringLiteral("/customer-debt"), true,
                         [](const PageContext& c) { return new CustomerDebtListPage(c); });
  debts.permission = Permissions::customerDebtView;
  routes.push_back(std::move(debts));
  RouteDef debtDetail = route(QStringLiteral("/customer-debt/detail"), true, customerDebtDetail);
  // The permission is set here too because the guard looks at the target route alone. With no
  // parentPath, a go leaves this as the only page, so pop has somewhere to return to only after a
  // push.
  debtDetail.permission = Permissions::customerDebtView;
  routes.push_back(std::move(debtDetail));
  routes.push_back(
      route(QStringLiteral("/reports"), true, [](const PageContext&) { return new ReportsPage; }));
  routes.push_back(route(QStringLiteral("/products"), true, [](const PageContext& c) {
    return new ProductListPage(c.scope ? c.scope->product.data() : nullptr);
  }));
  routes.push_back(
      route(QStringLiteral("/categories"), true, [](const PageContext&) { return new CategoryListPage; }));
  routes.push_back(
      route(QStringLiteral("/attributes"), true, [](const PageContext&) { return new AttributeListPage; }));
  routes.push_back(
      route(QStringLiteral("/inventory"), true, [](const PageContext&) { return new InventoryListPage; }));
  routes.push_back(route(QStringLiteral("/printer-settings"), true, [](const PageContext& c) {
    return new PrinterSettingsPage(c.scope ? *c.scope : AppScope{});
  }));
  routes.push_back(
      route(QStringLiteral("/settings"), true, [](const PageContext& c) { return new SettingsPage(c); }));
  // Each instantiation is a plain function with the PageBuilder signature; the page type is all
  // that differs between them.
  routes.push_back(route(QStringLiteral("/reports/sale"), true, reportPage<SaleReportPage>));
  routes.push_back(route(QStringLiteral("/reports/debt"), true, reportPage<DebtReportPage>));
  routes.push_back(route(QStringLiteral("/reports/marketing"), true, reportPage<MarketingReportPage>));
  routes.push_back(
      route(QStringLiteral("/reports/return-products"), true, reportPage<ReturnProductReportPage>));
  routes.push_back(route(QStringLiteral("/reports/sepay"), true, reportPage<SePayReportPage>));
  routes.push_back(route(QStringLiteral("/reports/shipping"), true, reportPage<ShippingReportPage>));
  // The card menu is declared after the placeholder above, which is the one that matches.
  routes.push_back(route(QStringLiteral("/reports"), true,
                         [](const PageContext& c) { return new ReportListPage(c.router); }));
  RouteDef saleDetail = route(QStringLiteral("/reports/sale-detail"), true, saleReportDetail);
  // The name lets goNamed and pushNamed find the route. Callers pass the arguments as extra, since
  // saleReportDetail does not read the query.
  saleDetail.name = QStringLiteral("saleReportDetail");
  routes.push_back(std::move(saleDetail));
  RouteDef debtReport = route(QStringLiteral("/reports/debt-detail"), true, debtReportDetail);
  // Callers of this name pass a query instead: customer_id=5 gives
  // /reports/debt-detail?customer_id=5, which debtReportDetail then reads.
  debtReport.name = QStringLiteral("debtReportDetail");
  routes.push_back(std::move(debtReport));
  return routes;
}
