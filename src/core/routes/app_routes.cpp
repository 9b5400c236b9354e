// The route table, in declaration order: the first route whose path matches
// the whole location wins.
#include <QJsonValue>

#include "core/routes/app_router.h"
#include "core/routes/route_pages.h"
#include "core/utils/json_readers.h"
#include "features/auth/domain/entities/profile.h"
#include "features/auth/presentation/pages/login_page.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/pages/reports_page.h"
#include "features/home/presentation/pages/tables_page.h"
#include "features/order/presentation/pages/order_detail_page.h"
#include "features/order/presentation/pages/order_list_page.h"
#include "features/product/presentation/pages/attribute_list_page.h"
#include "features/product/presentation/pages/category_list_page.h"
#include "features/product/presentation/pages/inventory_list_page.h"
#include "features/product/presentation/pages/product_list_page.h"
#include "features/settings/presentation/pages/settings_page.h"

namespace {
RouteDef route(QString path, bool inShell, PageBuilder build) {
  RouteDef def;
  def.path = std::move(path);
  def.inShell = inShell;
  def.build = std::move(build);
  return def;
}

QWidget* pendingPage(const QString& name, const QString& title) { return RoutePages::pending(name, title); }

QWidget* orderDetail(const PageContext& context) {
  const std::optional<qint64> id = context.state.queryInt(QStringLiteral("id"));
  if (!id) return RoutePages::bareText(QStringLiteral("Not found order id"));
  return new OrderDetailPage(*id, context.router, context.scope ? *context.scope : AppScope{});
}

QWidget* customerDebtDetail(const PageContext& context) {
  const std::optional<qint64> id = context.state.queryInt(QStringLiteral("customerId"));
  if (!id) return RoutePages::bareText(QStringLiteral("Missing customer ID"));
  const QString name =
      context.state.queryValue(QStringLiteral("customerName")).value_or(QStringLiteral("Khách hàng"));
  return RoutePages::pending(QStringLiteral("CustomerDebtDetailPage"), QStringLiteral("Công nợ khách hàng"),
                             {{QStringLiteral("customerId"), *id}, {QStringLiteral("customerName"), name}});
}

QWidget* saleReportDetail(const PageContext& context) {
  if (context.state.extra.typeId() != QMetaType::QVariantMap) {
    return RoutePages::bareText(QStringLiteral("Missing parameters"));
  }
  const QVariantMap extra = context.state.extra.toMap();
  const auto value = [&](const char* key) {
    return QJsonValue::fromVariant(extra.value(QLatin1String(key)));
  };
  return RoutePages::pending(QStringLiteral("SaleReportDetailPage"),
                             QStringLiteral("Chi tiết báo cáo bán hàng"),
                             {{QStringLiteral("startDate"), toStrings(value("startDate"))},
                              {QStringLiteral("endDate"), toStrings(value("endDate"))},
                              {QStringLiteral("restaurantId"), toInt(value("restaurantId"))},
                              {QStringLiteral("reportType"), toStrings(value("reportType"))},
                              {QStringLiteral("productId"), toInt(value("productId"))}});
}

QWidget* debtReportDetail(const PageContext& context) {
  const RouteState& state = context.state;
  const QString restaurant = state.queryValue(QStringLiteral("restaurant_id")).value_or(QStringLiteral("0"));
  return RoutePages::pending(
      QStringLiteral("DebtReportDetailPage"), QStringLiteral("Chi tiết báo cáo công nợ"),
      {{QStringLiteral("customerId"), state.queryValue(QStringLiteral("customer_id")).value_or(QString())},
       {QStringLiteral("startDate"), state.queryValue(QStringLiteral("start_date")).value_or(QString())},
       {QStringLiteral("endDate"), state.queryValue(QStringLiteral("end_date")).value_or(QString())},
       {QStringLiteral("restaurantId"), parseWholeNumber(restaurant).value_or(0)}});
}
}  // namespace

std::vector<RouteDef> AppRouter::routeTable() {
  std::vector<RouteDef> routes;
  routes.push_back(route(loginPath, false, [](const PageContext& c) { return new LoginPage(c); }));
  routes.push_back(route(notFoundPath, false, [](const PageContext& c) { return RoutePages::notFound(c); }));
  routes.push_back(route(homePath, true, [](const PageContext&) { return new HomePage; }));
  routes.push_back(
      route(QStringLiteral("/orders"), true, [](const PageContext& c) { return new OrderListPage(c); }));
  RouteDef detail = route(QStringLiteral("/orders/detail"), true, orderDetail);
  detail.parentPath = QStringLiteral("/orders");
  routes.push_back(std::move(detail));
  routes.push_back(route(QStringLiteral("/tables"), true, [](const PageContext&) { return new TablesPage; }));
  RouteDef debts = route(QStringLiteral("/customer-debt"), true, [](const PageContext&) {
    return pendingPage(QStringLiteral("CustomerDebtListPage"), QStringLiteral("Công nợ khách hàng"));
  });
  debts.permission = Permissions::customerDebtView;
  routes.push_back(std::move(debts));
  RouteDef debtDetail = route(QStringLiteral("/customer-debt/detail"), true, customerDebtDetail);
  debtDetail.permission = Permissions::customerDebtView;
  routes.push_back(std::move(debtDetail));
  routes.push_back(
      route(QStringLiteral("/reports"), true, [](const PageContext&) { return new ReportsPage; }));
  const auto pendingRoute = [&](const char* path, const char* name, const QString& title) {
    routes.push_back(route(
        QString::fromLatin1(path), true,
        [name = QString::fromLatin1(name), title](const PageContext&) { return pendingPage(name, title); }));
  };
  routes.push_back(route(QStringLiteral("/products"), true, [](const PageContext& c) {
    return new ProductListPage(c.scope ? c.scope->product.data() : nullptr);
  }));
  routes.push_back(
      route(QStringLiteral("/categories"), true, [](const PageContext&) { return new CategoryListPage; }));
  routes.push_back(
      route(QStringLiteral("/attributes"), true, [](const PageContext&) { return new AttributeListPage; }));
  routes.push_back(
      route(QStringLiteral("/inventory"), true, [](const PageContext&) { return new InventoryListPage; }));
  pendingRoute("/printer-settings", "PrinterSettingsPage", QStringLiteral("Cài đặt máy in"));
  routes.push_back(
      route(QStringLiteral("/settings"), true, [](const PageContext& c) { return new SettingsPage(c); }));
  pendingRoute("/reports/sale", "SaleReportPage", QStringLiteral("Báo cáo bán hàng"));
  pendingRoute("/reports/debt", "DebtReportPage", QStringLiteral("Báo cáo công nợ"));
  pendingRoute("/reports/marketing", "MarketingReportPage", QStringLiteral("Báo cáo marketing"));
  pendingRoute("/reports/return-products", "ReturnProductReportPage", QStringLiteral("Báo cáo hủy/trả"));
  pendingRoute("/reports/sepay", "SePayReportPage", QStringLiteral("Báo cáo sepay"));
  pendingRoute("/reports/shipping", "ShippingReportPage", QStringLiteral("Báo cáo vận chuyển"));
  RouteDef saleDetail = route(QStringLiteral("/reports/sale-detail"), true, saleReportDetail);
  saleDetail.name = QStringLiteral("saleReportDetail");
  routes.push_back(std::move(saleDetail));
  RouteDef debtReport = route(QStringLiteral("/reports/debt-detail"), true, debtReportDetail);
  debtReport.name = QStringLiteral("debtReportDetail");
  routes.push_back(std::move(debtReport));
  return routes;
}
