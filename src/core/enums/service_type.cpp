/*
 * Holds one constant record per service type and answers look-ups by id, plus two small rules
 * about service types and promotions. The accessors, fromId() and values() all draw on the same
 * four constants, and equality compares ids alone.
 */
#include "core/enums/service_type.h"

namespace {
const ServiceType kTakeAway{0, QStringLiteral("takeAway"), QStringLiteral("Mang đi"),
                            QStringLiteral("takeout_dining"), 0xFFFF9800};
const ServiceType kDelivery{1, QStringLiteral("delivery"), QStringLiteral("Giao hàng"),
                            QStringLiteral("delivery_dining"), 0xFF4CAF50};
const ServiceType kTableBooking{2, QStringLiteral("tableBooking"), QStringLiteral("Đặt bàn"),
                                QStringLiteral("event_seat"), 0xFF9C27B0};
const ServiceType kOnsite{3, QStringLiteral("onsiteService"), QStringLiteral("Phục vụ tại chỗ"),
                          QStringLiteral("restaurant"), 0xFF2196F3};
}  // namespace

const ServiceType& ServiceTypes::takeAway() { return kTakeAway; }
const ServiceType& ServiceTypes::delivery() { return kDelivery; }
const ServiceType& ServiceTypes::tableBooking() { return kTableBooking; }
const ServiceType& ServiceTypes::onsiteService() { return kOnsite; }

const QList<ServiceType>& ServiceTypes::values() {
  // Built on the first call from copies of the constants, so the list order is independent of the
  // ids.
  static const QList<ServiceType> all{kTakeAway, kDelivery, kOnsite, kTableBooking};
  return all;
}

const ServiceType& ServiceTypes::fromId(int id) {
  switch (id) {
    case 0: return kTakeAway;
    case 1: return kDelivery;
    case 2: return kTableBooking;
    default: return kOnsite;
  }
}

const QList<int>& SiteSettings::tableServiceTypes() {
  static const QList<int> types{2, 3};
  return types;
}

// An unknown id such as 7 gives false here, although fromId(7) falls back to on-site service.
bool SiteSettings::servesAtTables(int serviceType) { return tableServiceTypes().contains(serviceType); }

BaseAmountType baseAmountTypeFromInt(qint64 n) {
  // The enumerators run from 0 to 4, so the range check must grow with them: 4 gives other, 5
  // gives unknown.
  if (n < 0 || n > 4) return BaseAmountType::unknown;
  return static_cast<BaseAmountType>(n);
}
