#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/order/domain/entities/voucher_issue_lite_entity.h"

struct VoucherIssueLiteModel : VoucherIssueLiteEntity {
  VoucherIssueLiteModel() { madeBy = MadeBy::model; }
  // Fails when "campaign" is missing or not an object.
  static JsonResult<VoucherIssueLiteModel> fromJson(const QJsonObject& json);
};

QJsonObject toJson(const VoucherIssueLiteEntity& record);
