/*
 * Maps a shipment status string to its label, colour and permitted actions, without keeping state;
 * the label and the two permissions are passed straight on to ShippingOrderStatus, while the
 * colour is chosen here from the detail panel's palette.
 */
#include "features/order/presentation/widgets/shipment_rules.h"

#include "features/order/domain/entities/shipping_order_status.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"

namespace ShipmentRules {

QString displayName(const QString& status) { return ShippingOrderStatus::getDisplayName(status); }

bool isBookable(const QString& status) { return ShippingOrderStatus::isBookable(status); }

bool isCancelable(const QString& status) { return ShippingOrderStatus::isCancelable(status); }

QColor statusColor(const QString& status) {
  using namespace DetailPanel;
  // The tests compare whole strings, so a status spelled differently falls through to grey.
  if (status == ShippingOrderStatus::idle || status == ShippingOrderStatus::failed) return Palette::red;
  if (status == ShippingOrderStatus::assigning) return Palette::orange;
  if (status == ShippingOrderStatus::accepted) return Palette::blue;
  if (status == ShippingOrderStatus::inProcess) return Palette::indigo;
  if (status == ShippingOrderStatus::completed) return Palette::green;
  return Palette::grey;
}

}  // namespace ShipmentRules
