#pragma once

#include <QList>
#include <QString>

// A role of the signed-in staff member; only its title is kept.
struct RoleDto {
  QString title;

  bool operator==(const RoleDto&) const = default;
};

// A restaurant the staff member works for.
struct RestaurantDto {
  qint64 id = 0;
  QString name;

  bool operator==(const RestaurantDto&) const = default;
};

// The signed-in staff member.
struct Profile {
  QString name;
  QList<RoleDto> roleList;
  QList<RestaurantDto> restaurantList;
  QList<QString> permission;

  bool hasPermission(const QString& key) const { return permission.contains(key); }

  bool operator==(const Profile&) const = default;
};

// Permission keys the station tests.
namespace Permissions {
inline const QString customerDebtView = QStringLiteral("staff.customer.debt.view");
inline const QString customerDebtCollect = QStringLiteral("staff.customer.debt.collect_debt");
}  // namespace Permissions
