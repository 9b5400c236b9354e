/*
 * Maps event types to their wire names and log names through one constant table. Lookup by name
 * scans the table, while lookup by type uses the enum value as an index, so both depend on the
 * rows below.
 */
#include "core/entities/pusher/pusher_event_type.h"

#include <array>

namespace {

struct Entry {
  PusherEventType type;
  // The name the server sends, which may differ from the enum spelling kept in `member`, as with
  // "OrderCanceled" and "orderCanceled".
  const char* wire;
  const char* member;
};

// Rows must stand in the order of PusherEventType, with unknown last at index 14. A new enumerator
// needs a row at the same position and a larger array size, otherwise entryOf returns a
// neighbour's names.
constexpr std::array<Entry, 15> kEntries{{
    {PusherEventType::newOrder, "NewOrder", "newOrder"},
    {PusherEventType::newReservation, "NewReservation", "newReservation"},
    {PusherEventType::newOnsiteOrder, "newOnsiteOrder", "newOnsiteOrder"},
    {PusherEventType::orderStatusChanged, "orderStatusChanged", "orderStatusChanged"},
    {PusherEventType::orderCanceled, "OrderCanceled", "orderCanceled"},
    {PusherEventType::materialReceipt, "materialReceipt", "materialReceipt"},
    {PusherEventType::orderDetailCancel, "orderDetailCancel", "orderDetailCancel"},
    {PusherEventType::orderDetailTransfer, "orderDetailTransfer", "orderDetailTransfer"},
    {PusherEventType::orderWasPaid, "orderWasPaid", "orderWasPaid"},
    {PusherEventType::orderWasDeposited, "orderWasDeposited", "orderWasDeposited"},
    {PusherEventType::debtWasPaid, "debtWasPaid", "debtWasPaid"},
    {PusherEventType::shippingPartnerOrderStatusChanged, "shippingPartnerOrderStatusChanged",
     "shippingPartnerOrderStatusChanged"},
    {PusherEventType::printBill, "printBill", "printBill"},
    {PusherEventType::printReceipt, "printReceipt", "printReceipt"},
    {PusherEventType::unknown, "", "unknown"},
}};

// The index is not checked, so the type must be one of the declared enumerators.
const Entry& entryOf(PusherEventType type) { return kEntries[static_cast<size_t>(type)]; }

}  // namespace

PusherEventType pusherEventTypeFromWireName(const QString& name) {
  for (const Entry& entry : kEntries) {
    // Only the wire column is compared: "NewOrder" gives newOrder, but the member spelling
    // "newOrder" gives unknown.
    if (entry.type != PusherEventType::unknown && name == QLatin1String(entry.wire)) return entry.type;
  }
  return PusherEventType::unknown;
}

QString pusherEventWireName(PusherEventType type) { return QString::fromLatin1(entryOf(type).wire); }

QString pusherEventTypeName(PusherEventType type) {
  return QStringLiteral("PusherEventType.") + QLatin1String(entryOf(type).member);
}
