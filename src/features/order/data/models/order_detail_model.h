#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/order/domain/entities/order_detail_entity.h"

struct OrderDetailModel : OrderDetailEntity {
  OrderDetailModel() { madeBy = MadeBy::model; }

  // Reads one order. The restaurant comes from its "configuration" object when
  // it has one (with the restaurant's own base shipping partner id); flash-sale
  // lines are split; the customer name and phone come from "customer"; "slot"
  // is 0 when absent. Fails, handing the error to the log, when a nested value
  // that must be an object is not, or a nested record or a line fails; never
  // gives a partial order.
  static JsonResult<OrderDetailModel> fromJson(const QJsonObject& json);
};

// The header's keys, then the order's own; "type" holds orderType. The
// transfer batches are not written.
QJsonObject toJson(const OrderDetailEntity& record);
