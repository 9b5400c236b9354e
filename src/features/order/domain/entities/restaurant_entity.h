#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/entities/avatar_entity.h"
#include "core/entities/made_by.h"
#include "features/order/domain/entities/featured_image_entity.h"
#include "features/order/domain/entities/restaurant_configuration_entity.h"

// A restaurant (branch) as an order or a receipt carries it.
struct RestaurantEntity {
  qint64 id = 0;
  QString name;     // printed after "CN: " on receipts
  QString code;     // part of the bank-transfer description of the payment QR
  QString address;  // printed on receipts
  double latitude = 0;
  double longitude = 0;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<QDateTime> deletedAt;
  qint64 provinceId = 0;
  qint64 districtId = 0;
  qint64 statusId = 0;
  std::optional<QString> description;
  QString hotline;
  QString config;
  qint64 baseShippingPartnerId = 0;  // delivery partner booked by default
  std::optional<AvatarEntity> avatar;
  QList<FeaturedImageEntity> featuredImages;
  RestaurantConfigurationEntity configuration;
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const RestaurantEntity&) const = default;
};
