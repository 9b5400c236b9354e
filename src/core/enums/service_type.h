#pragma once

#include <QList>
#include <QRgb>
#include <QString>

// A service type: take-away, delivery, table booking or on-site service.
struct ServiceType {
  int id;
  QString key;
  QString label;
  QString icon;  // Material Icons glyph name
  QRgb color;

  bool operator==(const ServiceType& other) const { return id == other.id; }
};

namespace ServiceTypes {
inline constexpr int takeAwayId = 0;
inline constexpr int deliveryId = 1;
inline constexpr int tableBookingId = 2;
inline constexpr int onsiteServiceId = 3;

const ServiceType& takeAway();
const ServiceType& delivery();
const ServiceType& tableBooking();
const ServiceType& onsiteService();
// Take-away, delivery, on-site service, table booking (not by id).
const QList<ServiceType>& values();
// The type with that id; on-site service for any other id.
const ServiceType& fromId(int id);
}  // namespace ServiceTypes

// Service types that serve guests at tables (tables, slot and guest count shown).
namespace SiteSettings {
const QList<int>& tableServiceTypes();
bool servesAtTables(int serviceType);
}  // namespace SiteSettings

// How a promotion discounts.
enum class BaseAmountType {
  unknown,
  discountByProductTotalAmount,
  discountByOrderTotalAmount,
  discountByShippingFee,
  other,
};

BaseAmountType baseAmountTypeFromInt(qint64 n);
