#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/customer_debt/domain/entities/debt_receipt_entity.h"

namespace customer_debt {

struct DebtReceiptModel : DebtReceiptEntity {
  // The restaurant comes from "order"."restaurant"; either missing reads as an
  // empty object. Fails when either is present but not an object, or the
  // restaurant cannot be read.
  static JsonResult<DebtReceiptModel> fromJson(const QJsonObject& json);
};

// "created_at" as ISO-8601 text or null; "restaurant" through the restaurant's writer.
QJsonObject toJson(const DebtReceiptEntity& record);

}  // namespace customer_debt
