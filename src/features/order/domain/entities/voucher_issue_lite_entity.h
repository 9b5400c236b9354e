/*
 * Plain value record tying an issued voucher to its campaign, which is held by value and takes
 * part in the comparison.
 */
#pragma once

#include <optional>

#include "core/entities/made_by.h"
#include "features/order/domain/entities/campaign_lite_entity.h"

// The voucher issued to an order.
struct VoucherIssueLiteEntity {
  qint64 id = 0;
  qint64 campaignId = 0;
  std::optional<qint64> status;
  std::optional<qint64> type;
  CampaignLiteEntity campaign;
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const VoucherIssueLiteEntity&) const = default;
};
