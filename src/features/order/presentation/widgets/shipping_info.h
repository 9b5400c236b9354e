#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/presentation/base_state.h"
#include "features/order/domain/entities/order_detail_entity.h"

class FramedBox;
class KimoButton;
class KimoText;
class OrderActionCubit;
class PillLabel;
class QVBoxLayout;

// The delivery part of a delivery order: the address, the current partner
// shipment with its status and driver, and the button that books or cancels a
// shipment.
class ShippingInfo : public QWidget {
  Q_OBJECT

 public:
  enum class Action { book, cancel, none };

  explicit ShippingInfo(OrderActionCubit* actionCubit, QWidget* parent = nullptr);

  void setOrder(const OrderDetailEntity& order);

  // The shipment with the latest date (compared as dates; a date that does not
  // read comes before every one that does); none without shipments.
  static std::optional<ShippingOrderEntity> currentShipment(const OrderDetailEntity& order);
  static Action actionFor(const std::optional<ShippingOrderEntity>& shipment);
  // The colour of a shipment status pill.
  static QColor statusColor(const QString& status);

  KimoText* addressView() const { return address_; }
  FramedBox* shipmentCard() const { return card_; }
  PillLabel* statusPill() const { return status_; }
  // "Cập nhật lúc " and the shipment's time.
  KimoText* updatedView() const { return updated_; }
  KimoText* driverView() const { return driver_; }
  KimoText* driverPhoneView() const { return driverPhone_; }
  // The book or cancel button; null when the shipment allows neither.
  KimoButton* actionButton() const { return action_; }

 private:
  void rebuildCard();
  void rebuildAction();
  void onActionState();
  void book();
  void openCancel();

  OrderActionCubit* actionCubit_;
  OrderDetailEntity order_;
  std::optional<ShippingOrderEntity> shipment_;
  BaseStatus shippingStatus_ = BaseStatus::initial;

  KimoText* address_;
  QVBoxLayout* cardHolder_;
  FramedBox* card_ = nullptr;
  PillLabel* status_ = nullptr;
  KimoText* updated_ = nullptr;
  KimoText* driver_ = nullptr;
  KimoText* driverPhone_ = nullptr;
  QVBoxLayout* actionHolder_;
  KimoButton* action_ = nullptr;
};
