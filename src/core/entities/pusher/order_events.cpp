/*
 * Converts the order payloads to records and back. One field table per record drives both
 * json::read and json::write, so a key changed there changes in both directions. The two event
 * records pass the payload through pusher_json::unwrap before reading their table, while the
 * nested order goes straight to PusherOrderEvent::fromJson. Writing an event puts the "data"
 * envelope on, even if the payload was read without one.
 */
#include "core/entities/pusher/order_events.h"

#include "core/entities/pusher/pusher_json.h"

namespace {

const auto& orderFields() {
  using E = PusherOrderEvent;
  // Built on the first call and kept until the program ends, so returning a reference is valid.
  static const auto table =
      json::fields(json::field("id", &E::id, json::integer), json::field("type", &E::type, json::integer),
                   json::field("status_id", &E::statusId, json::integer));
  return table;
}

const auto& newOrderFields() {
  using E = NewOrderEvent;
  // A missing or null "order" does not fail the event, but a value such as "order": 5 does.
  static const auto table =
      json::fields(json::field("order", &E::order, pusher_json::objectOrEmpty(&PusherOrderEvent::fromJson)),
                   json::field("is_created_by_staff", &E::isCreatedByStaff, json::flag));
  return table;
}

const auto& statusChangedFields() {
  using E = OrderStatusChangedEvent;
  static const auto table =
      json::fields(json::field("order", &E::order, pusher_json::objectOrEmpty(&PusherOrderEvent::fromJson)),
                   json::field("old_status_id", &E::oldStatusId, json::integer),
                   json::field("is_created_by_staff", &E::isCreatedByStaff, json::flag));
  return table;
}

}  // namespace

JsonResult<PusherOrderEvent> PusherOrderEvent::fromJson(const QJsonObject& json) {
  return json::read<PusherOrderEvent>("PusherOrderEvent", json, orderFields());
}

QJsonObject PusherOrderEvent::toJson() const { return json::write(*this, orderFields()); }

JsonResult<NewOrderEvent> NewOrderEvent::fromJson(const QJsonObject& json) {
  auto body = pusher_json::unwrap("NewOrderEvent", json);
  // {"data": 5} stops here with the unwrap error, while {"data": null, "order": {…}} goes on and
  // is read from the top level.
  if (!body) return body.error();
  return json::read<NewOrderEvent>("NewOrderEvent", *body, newOrderFields());
}

QJsonObject NewOrderEvent::toJson() const {
  return pusher_json::envelope(json::write(*this, newOrderFields()));
}

JsonResult<OrderStatusChangedEvent> OrderStatusChangedEvent::fromJson(const QJsonObject& json) {
  auto body = pusher_json::unwrap("OrderStatusChangedEvent", json);
  if (!body) return body.error();
  return json::read<OrderStatusChangedEvent>("OrderStatusChangedEvent", *body, statusChangedFields());
}

QJsonObject OrderStatusChangedEvent::toJson() const {
  return pusher_json::envelope(json::write(*this, statusChangedFields()));
}
