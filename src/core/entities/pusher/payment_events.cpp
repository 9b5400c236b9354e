/*
 * Reads the payment and shipping payloads, unwrapping "data" first and writing it back as an
 * envelope. The order and the receipt stay raw maps, so a successful fromJson says nothing about
 * the values inside them. Those are checked when a getter is called, and a wrong kind then
 * surfaces as a PayloadValueException rather than as a JsonResult error. The shipping record
 * differs: its fields are converted during the read through a table that also serves the writing.
 */
#include "core/entities/pusher/payment_events.h"

#include "core/entities/pusher/pusher_json.h"
#include "core/utils/json_readers.h"

namespace {

// Three outcomes: an absent or null key gives nothing, an integer gives its value, and anything
// isJsonInteger rejects throws. Callers of the getters built on this must be ready for the
// exception.
std::optional<qint64> strictInteger(const QJsonObject& map, const char* key) {
  const QJsonValue value = map.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return std::nullopt;
  // Must come before toInteger, which returns 0 for a value it cannot convert, and that 0 would
  // pass for a real id.
  if (!isJsonInteger(value)) {
    throw PayloadValueException(QStringLiteral("\"%1\" is not an integer").arg(QLatin1String(key)));
  }
  return value.toInteger();
}

std::optional<QString> strictText(const QJsonObject& map, const char* key) {
  const QJsonValue value = map.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return std::nullopt;
  // Without this check toString would turn a number or a map into a null string instead of
  // reporting it.
  if (!value.isString())
    throw PayloadValueException(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
  return value.toString();
}

}  // namespace

std::optional<qint64> OrderPaymentEvent::orderId() const { return strictInteger(order, "id"); }

std::optional<QString> OrderPaymentEvent::orderCode() const { return strictText(order, "code"); }

std::optional<qint64> OrderPaymentEvent::orderType() const { return strictInteger(order, "type"); }

QList<QJsonObject> OrderPaymentEvent::tables() const {
  const QJsonValue value = order.value(QLatin1String("tables"));
  QList<QJsonObject> out;
  // A missing or non-list "tables" is tolerated, but one bad element inside a list throws, so the
  // caller gets the full list or none of it.
  if (!value.isArray()) return out;
  for (const QJsonValue& element : value.toArray()) {
    if (!element.isObject())
      throw PayloadValueException(QStringLiteral("\"tables\" holds a value that is not a map"));
    out.append(element.toObject());
  }
  return out;
}

bool OrderPaymentEvent::hasReceipt() const {
  const QJsonValue receipt = order.value(QLatin1String("receipt"));
  // Only presence counts: an empty receipt object {} also gives true.
  return !receipt.isUndefined() && !receipt.isNull();
}

JsonResult<OrderPaymentEvent> OrderPaymentEvent::fromJson(const QJsonObject& json) {
  using E = OrderPaymentEvent;
  // Used for reading only. toJson spells the "order" key by hand, so a renamed key has to change
  // in both places.
  static const auto table = json::fields(json::field("order", &E::order, json::strictMap));
  auto body = pusher_json::unwrap("OrderPaymentEvent", json);
  if (!body) return body.error();
  return json::read<E>("OrderPaymentEvent", *body, table);
}

QJsonObject OrderPaymentEvent::toJson() const {
  // The map goes out as it was stored, so keys that no getter looks at survive a read and a write.
  return pusher_json::envelope({{QStringLiteral("order"), order}});
}

std::optional<QString> DebtPaidEvent::receiptCode() const { return strictText(receipt, "code"); }

JsonResult<DebtPaidEvent> DebtPaidEvent::fromJson(const QJsonObject& json) {
  using E = DebtPaidEvent;
  // As with the order, the "receipt" key is repeated by hand in toJson and must match.
  static const auto table = json::fields(json::field("receipt", &E::receipt, json::strictMap));
  auto body = pusher_json::unwrap("DebtPaidEvent", json);
  if (!body) return body.error();
  return json::read<E>("DebtPaidEvent", *body, table);
}

QJsonObject DebtPaidEvent::toJson() const {
  return pusher_json::envelope({{QStringLiteral("receipt"), receipt}});
}

namespace {

const auto& shippingFields() {
  using E = ShippingStatusChangedEvent;
  static const auto table = json::fields(json::field("order_id", &E::orderId, json::integer),
                                         json::field("status", &E::status, json::text),
                                         json::field("path_status", &E::pathStatus, json::text));
  return table;
}

}  // namespace

JsonResult<ShippingStatusChangedEvent> ShippingStatusChangedEvent::fromJson(const QJsonObject& json) {
  auto body = pusher_json::unwrap("ShippingStatusChangedEvent", json);
  if (!body) return body.error();
  return json::read<ShippingStatusChangedEvent>("ShippingStatusChangedEvent", *body, shippingFields());
}

QJsonObject ShippingStatusChangedEvent::toJson() const {
  // Written from the same table that fromJson reads, so a field added to shippingFields is handled
  // both ways.
  return pusher_json::envelope(json::write(*this, shippingFields()));
}
