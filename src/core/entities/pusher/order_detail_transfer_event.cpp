/*
 * Reads the notice that order lines moved between two orders. The event's table hands "from" and
 * "to" to the same side reader and each entry of "lines" to the line reader, so both sides follow
 * the same rules. The records are only read, so each field table lives inside its fromJson instead
 * of in a shared function.
 */
#include "core/entities/pusher/order_detail_transfer_event.h"

#include "core/entities/pusher/pusher_json.h"

JsonResult<TransferOrderSide> TransferOrderSide::fromJson(const QJsonObject& json) {
  using E = TransferOrderSide;
  // Both the code and the table names are read, because label() falls back to the code when the
  // names are empty.
  static const auto table = json::fields(json::field("order_id", &E::orderId, json::integer),
                                         json::field("order_code", &E::orderCode, json::text),
                                         json::field("table_names", &E::tableNames, json::text));
  return json::read<E>("TransferOrderSide", json, table);
}

JsonResult<TransferLine> TransferLine::fromJson(const QJsonObject& json) {
  using E = TransferLine;
  // The quantity is read as a decimal, so half a unit stays 0.5, while the status is a whole
  // number.
  static const auto table =
      json::fields(json::field("product_name", &E::productName, json::text),
                   json::field("unit_name", &E::unitName, json::text),
                   json::field("quantity", &E::quantity, json::decimal),
                   json::field("status_at_transfer", &E::statusAtTransfer, json::integer),
                   json::field("status_at_transfer_name", &E::statusAtTransferName, json::text));
  return json::read<E>("TransferLine", json, table);
}

JsonResult<OrderDetailTransferEvent> OrderDetailTransferEvent::fromJson(const QJsonObject& json) {
  using E = OrderDetailTransferEvent;
  static const auto table =
      json::fields(json::field("from", &E::from, pusher_json::objectOrEmpty(&TransferOrderSide::fromJson)),
                   json::field("to", &E::to, pusher_json::objectOrEmpty(&TransferOrderSide::fromJson)),
                   json::field("lines", &E::lines, pusher_json::strictObjects(&TransferLine::fromJson)),
                   json::field("reason_display", &E::reasonDisplay, json::text),
                   json::field("transferred_by_name", &E::transferredByName, json::text),
                   json::field("kitchen_ticket", &E::kitchenTicket, json::trueOnly),
                   json::field("timestamp", &E::timestamp, json::text));
  // The extra true sets this event apart from the other two: "data" is used only when it is an
  // object.
  auto body = pusher_json::unwrap("OrderDetailTransferEvent", json, true);
  return json::read<E>("OrderDetailTransferEvent", *body, table);
}
