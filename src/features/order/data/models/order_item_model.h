#pragma once

#include <QJsonObject>
#include <QList>

#include "core/utils/json_result.h"
#include "features/order/domain/entities/order_item_entity.h"

struct OrderItemModel : OrderItemEntity {
  OrderItemModel() { madeBy = MadeBy::model; }

  // Fails when "product" is missing, not an object or unreadable, when
  // "process_requested_at" or "reason_cancel" is neither text nor null, or when
  // "product_extra_selected" is neither an object nor null; logs why.
  static JsonResult<OrderItemModel> fromJson(const QJsonObject& json);

  // Splits a flash-sale line whose quantity exceeds its flash-sale quantity
  // into the flash part (when that quantity is above 0) and the regular part at
  // the product's price; any other line comes back alone, unchanged.
  QList<OrderItemModel> expand() const;
};

// "is_product_set" and "has_extra" are written as 1 or 0.
QJsonObject toJson(const OrderItemEntity& record);
