#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/order/domain/entities/receipt_lite_entity.h"

struct ReceiptLiteModel : ReceiptLiteEntity {
  // Fails when "photos" is present but not a list of texts.
  static JsonResult<ReceiptLiteModel> fromJson(const QJsonObject& json);
};

QJsonObject toJson(const ReceiptLiteEntity& record);
