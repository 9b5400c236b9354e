#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/order/domain/entities/payment_entity.h"
#include "features/order/domain/entities/payment_input_entity.h"

struct PaymentModel : PaymentEntity {
  PaymentModel() { madeBy = MadeBy::model; }
  // Fails when "payment_method" is present but not an object.
  static JsonResult<PaymentModel> fromJson(const QJsonObject& json);
};

QJsonObject toJson(const PaymentEntity& record);
// The body of one payment of a collect-money request.
QJsonObject toJson(const PaymentInputEntity& record);
