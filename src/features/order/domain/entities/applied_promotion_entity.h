#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// One promotion applied to an order. Reads itself (no separate reading class).
struct AppliedPromotionEntity {
  std::optional<qint64> promotionId;
  QString name;
  std::optional<QString> code;
  double discountAmount = 0;
  bool isPrimary = false;

  bool operator==(const AppliedPromotionEntity&) const = default;

  // Never fails; defined with the other order readers.
  static AppliedPromotionEntity fromJson(const QJsonObject& json);
};
