#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "core/presentation/widgets/toast_overlay.h"
#include "core/services/image_loader.h"
#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "support/order_rest_stack.h"

// A window with its toast overlay and the real order detail and action holders
// over the REST layer and a fake back office, for building order detail panels
// offscreen. The language is Vietnamese; the locator holds an image loader
// (pictures served by the same fake: see pictureUrl) and the order data source.
class OrderPanelHarness {
 public:
  OrderPanelHarness();
  ~OrderPanelHarness();

  // Puts the panel in the window and shows it.
  void mount(QWidget* panel, QSize size = {1280, 800});
  QStringList toastTitles() const;
  // Every dialog of that type open over the window.
  template <typename Dialog>
  QList<Dialog*> dialogs() const {
    QList<Dialog*> open;
    for (Dialog* dialog : window->findChildren<Dialog*>()) {
      if (dialog->isVisible()) open.append(dialog);
    }
    return open;
  }
  // Loads the order with this id into the detail holder from the fake.
  void loadOrder(const QJsonObject& json);

  // The address of a small PNG the fake serves at that path.
  QString pictureUrl(const QString& path);
  static QByteArray png(QColor colour = QColor(0x4C, 0xAF, 0x50));

  // A minimal order (no lines, no customer) of a type and status.
  static OrderDetailEntity order(qint64 type, qint64 status);
  // An order read from its JSON, as the data source reads it.
  static OrderDetailEntity fromJson(const QJsonObject& json);

  OrderRestStack rest;
  ImageLoader images{&rest.network};
  std::unique_ptr<QWidget> window;
  std::unique_ptr<ToastOverlay> toasts;
  std::unique_ptr<OrderDetailCubit> detail;
  std::unique_ptr<OrderActionCubit> action;
};
