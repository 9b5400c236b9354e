/*
 * Serves order statuses from a fixed list, by member, by server id or by service type. A second
 * table holds the labels that depend on the service type, indexed first by that type and then by
 * server id. The two are independent: labelFor never reads a status's own `label`, and the texts
 * can differ for the same id. Both are built on first use and shared by reference, while the
 * lookups by id and by service type return copies.
 */
#include "core/enums/order_status.h"

const QList<OrderStatus>& OrderStatus::values() {
  // Rows must follow the Member declaration, because of() uses the member as the position. The
  // server id is a separate number: confirmed stands at position 4 but has id 2 and step 5.
  // Colours are written as alpha, red, green, blue, all fully opaque.
  static const QList<OrderStatus> all{
      {waitingForConfirm, 1, 1, QStringLiteral("Chờ xác nhận"), 0xFFFCB810, 0xFFFFFFFF, {0, 1, 2, 3}},
      {waitingForDeposit, 11, 2, QStringLiteral("Chờ đặt cọc"), 0xFFFEF3C7, 0xFFF9660C, {0, 1, 2, 3}},
      {waitingForDepositConfirming, 12, 3, QStringLiteral("Chờ xác nhận cọc"), 0xFFFEF3C7, 0xFFF9660C,
       {0, 1, 2, 3}},
      {deposited, 13, 4, QStringLiteral("Đã đặt cọc"), 0xFFDCFCE7, 0xFF15803D, {0, 1, 2, 3}},
      {confirmed, 2, 5, QStringLiteral("Đã xác nhận"), 0xFF2563EB, 0xFFFFFFFF, {0, 3}},
      {processed, 3, 6, QStringLiteral("Đang chế biến"), 0xFFFCB810, 0xFFFFFFFF, {0, 1, 2}},
      {shipping, 4, 7, QStringLiteral("Đang giao hàng"), 0xFFFCB810, 0xFFFFFFFF, {0, 1, 2}},
      {customerArrived, 7, 8, QStringLiteral("Khách hàng đã đến"), 0xFF2563EB, 0xFFFFFFFF, {0, 3}},
      {requestBilling, 8, 9, QStringLiteral("Yêu cầu tính tiền"), 0xFFF9660C, 0xFFFFFFFF, {0, 3}},
      {billing, 9, 10, QStringLiteral("Đang thanh toán"), 0xFFFCB810, 0xFFFFFFFF, {0, 3}},
      {paid, 10, 11, QStringLiteral("Đã thanh toán"), 0xFF22C55E, 0xFFFFFFFF, {0, 3}},
      {complete, 5, 12, QStringLiteral("Hoàn thành"), 0xFF22C55E, 0xFFFFFFFF, {0, 1, 2, 3}},
      {cancelled, 6, 13, QStringLiteral("Đã hủy"), 0xFF6B7280, 0xFFFFFFFF, {0, 1, 2, 3}},
  };
  return all;
}

const OrderStatus& OrderStatus::of(Member member) { return values().at(static_cast<int>(member)); }

std::optional<OrderStatus> OrderStatus::fromValue(int value) {
  // The ids 1 to 13 each occur once, so the first match is the only one; 0 and 14 give an empty
  // result.
  for (const OrderStatus& status : values()) {
    if (status.value == value) return status;
  }
  return std::nullopt;
}

QList<OrderStatus> OrderStatus::getValidStatusesForServiceType(int serviceType) {
  QList<OrderStatus> result;
  // The result keeps the list order, which is also ascending step. Type 3 gets eleven statuses,
  // without processed and shipping; a type no row names, such as 4, gets an empty list.
  for (const OrderStatus& status : values()) {
    if (status.isValidForServiceType(serviceType)) result.append(status);
  }
  return result;
}

const QList<QStringList>& OrderStatus::statusLabel() {
  static const QList<QStringList> table = [] {
    const QString unknown = QStringLiteral("Unknown");
    // Builds the fourteen cells of one service type, where the position is the server id. Cell 0
    // is filler since no status has that id, and only cells 2, 3 and 4 vary between types.
    // Inserting a cell would shift the labels of all later ids.
    auto row = [&](const QString& two, const QString& three, const QString& four) {
      return QStringList{unknown,
                         QStringLiteral("Chờ xác nhận"),
                         two,
                         three,
                         four,
                         QStringLiteral("Hoàn thành"),
                         QStringLiteral("Đã hủy"),
                         QStringLiteral("Đang phục vụ"),
                         QStringLiteral("Yêu cầu tính tiền"),
                         QStringLiteral("Đang thanh toán"),
                         QStringLiteral("Đã thanh toán"),
                         QStringLiteral("Chờ đặt cọc"),
                         QStringLiteral("Chờ xác nhận cọc"),
                         QStringLiteral("Đã đặt cọc")};
    };
    const QString cooking = QStringLiteral("Đang chế biến");
    const QString cooked = QStringLiteral("Đã chế biến");
    const QString confirmedText = QStringLiteral("Đã xác nhận");
    // The position here is the service type. Id 2 reads "Đang chế biến" for type 0 but "Đã xác
    // nhận" for type 2.
    return QList<QStringList>{
        row(cooking, cooked, QString()),                            // take-away
        row(cooking, cooked, QStringLiteral("Đang giao hàng")),     // delivery
        row(confirmedText, QString(), QString()),                   // table booking
        row(confirmedText, QString(), QString()),                   // on-site service
    };
  }();
  return table;
}

QString OrderStatus::labelFor(int statusValue, int serviceType) {
  const auto& table = statusLabel();
  // Both indexes are checked before at(), which requires a valid position. Type 4 or status 14
  // therefore gives "Unknown".
  if (serviceType < 0 || serviceType >= table.size()) return QStringLiteral("Unknown");
  const QStringList& row = table.at(serviceType);
  if (statusValue < 0 || statusValue >= row.size()) return QStringLiteral("Unknown");
  return row.at(statusValue);
}

bool OrderStatus::isValidForServiceType(int serviceType) const {
  return validServiceTypes.contains(serviceType);
}

// Passes the server id, not the member's position, because the label rows are indexed by id.
QString OrderStatus::getLabel(int serviceType) const { return labelFor(value, serviceType); }

std::optional<OrderStatus> OrderStatuses::fromId(int id) { return OrderStatus::fromValue(id); }

QString OrderStatuses::notFoundText(int id) {
  return QStringLiteral("OrderStatus with id %1 not found").arg(id);
}
