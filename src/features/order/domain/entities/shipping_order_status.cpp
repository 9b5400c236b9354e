/*
 * Turns a shipment's status text into a Vietnamese label and decides which delivery actions it
 * allows; matching is case-sensitive, so "idle" is shown as it stands and allows neither action.
 */
#include "features/order/domain/entities/shipping_order_status.h"

QString ShippingOrderStatus::getDisplayName(const QString& status) {
  if (status == idle) return QStringLiteral("Chờ xử lý...");
  if (status == assigning) return QStringLiteral("Đang tìm tài xế...");
  if (status == accepted) return QStringLiteral("Đang đến lấy hàng...");
  if (status == inProcess) return QStringLiteral("Đang giao hàng...");
  if (status == completed) return QStringLiteral("Giao hàng thành công");
  if (status == cancelled) return QStringLiteral("Đã hủy");
  if (status == failed) return QStringLiteral("Giao hàng thất bại");
  return status;
}

bool ShippingOrderStatus::isCancelable(const std::optional<QString>& status) {
  return status && (*status == idle || *status == assigning || *status == accepted);
}

// A missing status gives false here too; in-process and completed shipments can be neither
// cancelled nor booked again.
bool ShippingOrderStatus::isBookable(const std::optional<QString>& status) {
  return status && (*status == cancelled || *status == failed);
}
