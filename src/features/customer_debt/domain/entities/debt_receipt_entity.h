#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "features/order/domain/entities/restaurant_entity.h"

namespace customer_debt {

// One unpaid debt receipt of a customer.
struct DebtReceiptEntity {
  qint64 id = 0;       // sent when the debt is collected
  qint64 orderId = 0;  // the order the debt came from
  QString code;
  double totalAmount = 0;
  QString debtAt;  // the server's text, turned into a date only for display
  std::optional<QDateTime> createdAt;
  bool collectable = false;
  RestaurantEntity restaurant;  // from the order's "restaurant"
  bool operator==(const DebtReceiptEntity&) const = default;
};

}  // namespace customer_debt
