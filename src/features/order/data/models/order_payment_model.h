#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/order/domain/entities/order_payment.h"

struct OrderPaymentModel : OrderPayment {
  // Fails when "invoice_info_photo" is present but not an object, or "media"
  // is present but not a list.
  static JsonResult<OrderPaymentModel> fromJson(const QJsonObject& json);
};

QJsonObject toJson(const OrderPayment& record);
