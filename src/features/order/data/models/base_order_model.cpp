/*
 * Reads an order list entry and writes any order header, both through the shared baseOrderFields()
 * table.
 */
#include "features/order/data/models/base_order_model.h"

#include "features/order/data/models/base_order_fields.h"

BaseOrderModel BaseOrderModel::fromJson(const QJsonObject& json) {
  return json::read<BaseOrderModel>("BaseOrderModel", json, baseOrderFields()).value();
}

QJsonObject toJson(const BaseOrderEntity& record) { return json::write(record, baseOrderFields()); }
