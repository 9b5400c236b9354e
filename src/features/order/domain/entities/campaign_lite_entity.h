#pragma once

#include <QString>
#include <optional>

#include "core/entities/made_by.h"
#include "core/enums/service_type.h"

// The campaign of a voucher.
struct CampaignLiteEntity {
  qint64 id = 0;
  QString name;  // the order's promotion label falls back to it
  std::optional<QString> discountDescription;
  BaseAmountType baseAmountType = BaseAmountType::unknown;
  qint64 calculateType = 0;
  std::optional<double> fixedAmount;
  double percentage = 0;
  std::optional<double> maxAmountOfPercentage;
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const CampaignLiteEntity&) const = default;
};
