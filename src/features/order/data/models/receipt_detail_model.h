#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/order/domain/entities/receipt_detail_entity.h"

struct ReceiptDetailModel : ReceiptDetailEntity {
  ReceiptDetailModel() { madeBy = MadeBy::model; }
  // Fails when "cashier" or "restaurant" is present but not an object, or a
  // payment or the restaurant fails.
  static JsonResult<ReceiptDetailModel> fromJson(const QJsonObject& json);
};

QJsonObject toJson(const ReceiptDetailEntity& record);
