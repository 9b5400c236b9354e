/*
 * Reads and writes the notice of one cancelled order line, made of an order part and a product
 * part. Each of the three records has a field table that its fromJson and toJson both use, which
 * keeps the keys of the two directions the same. Reading an event first unwraps the payload, then
 * fills both parts through their own fromJson; writing runs the other way and ends by adding the
 * wrapper.
 */
#include "core/entities/pusher/order_detail_cancel_event.h"

#include "core/entities/pusher/pusher_json.h"

namespace {

const auto& orderFields() {
  using E = OrderDetailCancelOrderInfo;
  // A static local, so the returned reference stays valid and later calls reuse the table.
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("code", &E::code, json::text),
      json::field("type", &E::type, json::integer), json::field("slot", &E::slot, json::integerOr(1)),
      json::field("table", &E::table, pusher_json::maps));
  return table;
}

const auto& productFields() {
  using E = OrderDetailCancelProductInfo;
  // The cancel time is read as plain text and not parsed, so an odd date format is no reason for
  // the read to fail here.
  static const auto table = json::fields(json::field("date_time_cancel", &E::dateTimeCancel, json::text),
                                         json::field("product_id", &E::productId, json::integer),
                                         json::field("product_name", &E::productName, json::text),
                                         json::field("product_unit_id", &E::productUnitId, json::integer),
                                         json::field("product_unit_name", &E::productUnitName, json::text),
                                         json::field("quantity", &E::quantity, json::decimal),
                                         json::field("reason_cancel", &E::reasonCancel, json::text));
  return table;
}

const auto& eventFields() {
  using E = OrderDetailCancelEvent;
  // Unlike a material receipt, which carries a list of products, this event holds a single product
  // object, so both rows use the same kind of reader.
  static const auto table = json::fields(
      json::field("order", &E::order, pusher_json::objectOrEmpty(&OrderDetailCancelOrderInfo::fromJson)),
      json::field("product", &E::product,
                  pusher_json::objectOrEmpty(&OrderDetailCancelProductInfo::fromJson)));
  return table;
}

}  // namespace

JsonResult<OrderDetailCancelOrderInfo> OrderDetailCancelOrderInfo::fromJson(const QJsonObject& json) {
  return json::read<OrderDetailCancelOrderInfo>("OrderDetailCancelOrderInfo", json, orderFields());
}

QJsonObject OrderDetailCancelOrderInfo::toJson() const { return json::write(*this, orderFields()); }

JsonResult<OrderDetailCancelProductInfo> OrderDetailCancelProductInfo::fromJson(const QJsonObject& json) {
  return json::read<OrderDetailCancelProductInfo>("OrderDetailCancelProductInfo", json, productFields());
}

QJsonObject OrderDetailCancelProductInfo::toJson() const { return json::write(*this, productFields()); }

JsonResult<OrderDetailCancelEvent> OrderDetailCancelEvent::fromJson(const QJsonObject& json) {
  auto body = pusher_json::unwrap("OrderDetailCancelEvent", json);
  // The unwrapping error is handed on as the event's own result; the body may be dereferenced only
  // past this check.
  if (!body) return body.error();
  return json::read<OrderDetailCancelEvent>("OrderDetailCancelEvent", *body, eventFields());
}

// The fields are written first and then wrapped, so the output has the shape that fromJson
// unwraps.
QJsonObject OrderDetailCancelEvent::toJson() const {
  return pusher_json::envelope(json::write(*this, eventFields()));
}
