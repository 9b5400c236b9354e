#pragma once

#include <QJsonObject>

#include "features/order/domain/entities/campaign_lite_entity.h"

struct CampaignLiteModel : CampaignLiteEntity {
  CampaignLiteModel() { madeBy = MadeBy::model; }
  // Never fails; an unknown "base_amount_type" code reads as unknown.
  static CampaignLiteModel fromJson(const QJsonObject& json);
};

// "base_amount_type" is written as the member's integer code.
QJsonObject toJson(const CampaignLiteEntity& record);
