/*
 * Wires the order cubits to a fake back office and a window, and lends its own image loader and
 * data source to the global locator sl. Because sl holds pointers into this object, the destructor
 * resets it before the members go, and two harnesses must not live at once.
 */
#include "support/order_panel_harness.h"

#include <QDialog>
#include <QImage>
#include <QVBoxLayout>
#include <stdexcept>

#include "di/service_locator.h"
#include "features/order/data/models/order_detail_model.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/test_images.h"

OrderPanelHarness::OrderPanelHarness()
    : window(std::make_unique<QWidget>()),
      toasts(std::make_unique<ToastOverlay>(window.get())),
      detail(std::make_unique<OrderDetailCubit>(&rest.repository)),
      action(std::make_unique<OrderActionCubit>(&rest.repository)) {
  AppLocalizations::setCurrentLocale(QStringLiteral("vi"));
  sl.reset();
  sl.registerInstance<ImageLoader>(&images);
  sl.registerInstance<OrderRemoteDataSource>(&rest.remote);
  new QVBoxLayout(window.get());
  window->layout()->setContentsMargins(0, 0, 0, 0);
}

OrderPanelHarness::~OrderPanelHarness() {
  // Dialogs close first, while the cubits are still open.
  for (QDialog* dialog : window->findChildren<QDialog*>()) dialog->close();
  detail->close();
  action->close();
  sl.reset();
}

QByteArray OrderPanelHarness::png(QColor colour) { return solidPng(colour, QSize(24, 16)); }

QString OrderPanelHarness::pictureUrl(const QString& path) {
  rest.server.on(QStringLiteral("GET"), path, FakeReply::withRaw(200, png(), "image/png"));
  return rest.server.baseUrl().toString() + path;
}

void OrderPanelHarness::mount(QWidget* panel, QSize size) {
  // Adding to the layout makes window the panel's parent, so window deletes a panel that is still
  // there at the end.
  window->layout()->addWidget(panel);
  window->resize(size);
  window->show();
}

QStringList OrderPanelHarness::toastTitles() const {
  QStringList titles;
  for (ToastWidget* toast : toasts->toasts()) titles.append(toast->title());
  return titles;
}

void OrderPanelHarness::loadOrder(const QJsonObject& json) {
  // The reply must be in place before the request runs. JSON without an id asks for order 0.
  rest.server.on(QStringLiteral("GET"), QStringLiteral("/fnb/v1/admin/order/getOrderList"),
                 FakeReply::ok(json));
  runTask(detail->getOrderDetail(json.value(QStringLiteral("id")).toInteger()));
}

OrderDetailEntity OrderPanelHarness::order(qint64 type, qint64 status) {
  OrderDetailEntity order;
  order.id = 501;
  order.code = QStringLiteral("DH0501");
  order.type = type;
  order.orderType = type;
  order.statusId = status;
  return order;
}

OrderDetailEntity OrderPanelHarness::fromJson(const QJsonObject& json) {
  auto read = OrderDetailModel::fromJson(json);
  // Throwing makes unreadable JSON fail here instead of passing on an empty order.
  if (!read) throw std::runtime_error("order JSON does not read");
  return *read;
}
