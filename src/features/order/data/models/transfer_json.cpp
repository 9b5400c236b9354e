// Readers of the transfer records.

#include "core/utils/json_fields.h"
#include "features/order/domain/entities/transfer_entity.h"

namespace {

// A key that is not in the object gives an undefined value and an explicit null gives a null one;
// both count as absent.
bool absent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

// The nested object under a key, when the value is one.
std::optional<QJsonObject> objectOf(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  return value.toObject();
}

// The "code" of an order object, in its text form; none when there is no object or no code.
bool orderCode(const QJsonValue& v, std::optional<QString>& out, JsonReadError&) {
  // Cleared first, so that each path that finds no code leaves none.
  out.reset();
  if (const auto order = objectOf(v)) {
    const QJsonValue code = order->value(QLatin1String("code"));
    if (!absent(code)) out = toStrings(code);
  }
  // Success is reported whatever the value was, so a missing order code cannot fail the transfer
  // result that uses this reader.
  return true;
}

// Whether one side's promotions were synced again: only an explicit "ok": false says no.
bool promoSide(const QJsonValue& sync, QLatin1String side) {
  const auto s = objectOf(sync);
  // A sync value that is missing, null or not an object counts as synced.
  if (!s) return true;
  const auto f = objectOf(s->value(side));
  if (!f) return true;
  const QJsonValue ok = f->value(QLatin1String("ok"));
  // A missing "ok", or one that is not a boolean, such as 0, also gives true. For {"from": {"ok":
  // false}} the "from" side gives false and the "to" side true.
  return !(ok.isBool() && !ok.toBool());
}

}  // namespace

// Both readers used here accept whatever they get, so the value is taken without a check.
TransferTableAreaEntity TransferTableAreaEntity::fromJson(const QJsonObject& json) {
  using E = TransferTableAreaEntity;
  static const auto table =
      json::fields(json::field("id", &E::id, json::integer), json::field("name", &E::name, json::text));
  return json::read<E>("TransferTableAreaEntity", json, table).value();
}

// "order_table" is listed twice because one nested order fills two fields, its id and its total,
// each through a reader of its own. Both readers report success on any input, which the unchecked
// value() at the end depends on.
TransferTableEntity TransferTableEntity::fromJson(const QJsonObject& json) {
  using E = TransferTableEntity;
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("name", &E::name, json::text),
      json::field("status", &E::status, json::integer),
      json::field("order_table", &E::currentOrderId,
                  json::custom([](const QJsonValue& v, std::optional<qint64>& out, JsonReadError&) {
                    // Stays none when there is no order object or it has no id, which keeps that
                    // case apart from an id of 0.
                    out.reset();
                    if (const auto order = objectOf(v)) {
                      const QJsonValue id = order->value(QLatin1String("id"));
                      if (!absent(id)) out = toInt(id);
                    }
                    return true;
                  })),
      json::field("order_table", &E::currentOrderTotal,
                  json::custom([](const QJsonValue& v, double& out, JsonReadError&) {
                    const auto order = objectOf(v);
                    // No order gives a total of 0, so a 0 here does not by itself show that the
                    // table has no order.
                    out = order ? toDouble(order->value(QLatin1String("total_price"))) : 0;
                    return true;
                  })));
  return json::read<E>("TransferTableEntity", json, table).value();
}

TransferReasonEntity TransferReasonEntity::fromJson(const QJsonObject& json) {
  using E = TransferReasonEntity;
  static const auto table =
      json::fields(json::field("id", &E::id, json::integer), json::field("code", &E::code, json::text),
                   json::field("name", &E::name, json::text),
                   json::field("is_free_text", &E::isFreeText,
                               json::custom([](const QJsonValue& v, bool& out, JsonReadError&) {
                                 // A boolean true passes the first test and the number 1 the
                                 // second, while a 2 gives false.
                                 out = (v.isBool() && v.toBool()) || toInt(v) == 1;
                                 return true;
                               })));
  return json::read<E>("TransferReasonEntity", json, table).value();
}

// "promo_sync" is listed twice, once for each side of the transfer, and both order codes share one
// reader. The custom readers turn missing or odd values into defaults and do not fail.
TransferResultEntity TransferResultEntity::fromJson(const QJsonObject& json) {
  using E = TransferResultEntity;
  static const auto table =
      json::fields(json::field("transferred", &E::transferredCount,
                               json::custom([](const QJsonValue& v, qint64& out, JsonReadError&) {
                                 // Only the length of the list is kept. A list of three entries
                                 // gives 3, but a plain number 3 gives 0 because it is not a list.
                                 out = v.isArray() ? v.toArray().size() : 0;
                                 return true;
                               })),
                   json::field("from_order", &E::fromOrderCode, json::custom(orderCode)),
                   json::field("to_order", &E::toOrderCode, json::custom(orderCode)),
                   json::field("kitchen_ticket", &E::kitchenTicket, json::trueOnly),
                   json::field("promo_sync", &E::fromPromoOk,
                               json::custom([](const QJsonValue& v, bool& out, JsonReadError&) {
                                 out = promoSide(v, QLatin1String("from"));
                                 return true;
                               })),
                   json::field("promo_sync", &E::toPromoOk,
                               json::custom([](const QJsonValue& v, bool& out, JsonReadError&) {
                                 out = promoSide(v, QLatin1String("to"));
                                 return true;
                               })));
  return json::read<E>("TransferResultEntity", json, table).value();
}

// Reads one entry of a batch's "lines". "is_partial" goes through trueOnly, not through the
// true-or-1 test that "is_free_text" has.
OrderTransferLineEntity OrderTransferLineEntity::fromJson(const QJsonObject& json) {
  using E = OrderTransferLineEntity;
  static const auto table =
      json::fields(json::field("order_detail_id", &E::orderDetailId, json::integerOrNull),
                   json::field("product_name", &E::productName, json::text),
                   json::field("unit_name", &E::unitName, json::text),
                   json::field("quantity", &E::quantity, json::decimal),
                   json::field("unit_price", &E::unitPrice, json::decimal),
                   json::field("amount", &E::amount, json::decimal),
                   json::field("status_at_transfer", &E::statusAtTransfer, json::integer),
                   json::field("status_at_transfer_name", &E::statusAtTransferName, json::text),
                   json::field("is_partial", &E::isPartial, json::trueOnly));
  return json::read<E>("OrderTransferLineEntity", json, table).value();
}

// The order ids, codes and table names of both sides may be null. counterpartTableNames depends on
// this, since it tells the sides apart by which of these fields are set.
OrderTransferBatchEntity OrderTransferBatchEntity::fromJson(const QJsonObject& json) {
  using E = OrderTransferBatchEntity;
  static const auto table =
      json::fields(json::field("batch_id", &E::batchId, json::integer),
                   json::field("to_order_id", &E::toOrderId, json::integerOrNull),
                   json::field("to_order_code", &E::toOrderCode, json::textOrNull),
                   json::field("to_table_names", &E::toTableNames, json::textOrNull),
                   json::field("from_order_id", &E::fromOrderId, json::integerOrNull),
                   json::field("from_order_code", &E::fromOrderCode, json::textOrNull),
                   json::field("from_table_names", &E::fromTableNames, json::textOrNull),
                   json::field("reason_display", &E::reasonDisplay, json::text),
                   json::field("transferred_at", &E::transferredAt, json::textOrNull),
                   json::field("transferred_by_name", &E::transferredByName, json::textOrNull),
                   json::field("kitchen_ticket", &E::kitchenTicket, json::trueOnly),
                   json::field("lines", &E::lines, json::objects(OrderTransferLineEntity::fromJson)));
  return json::read<E>("OrderTransferBatchEntity", json, table).value();
}

// Tries the table names, then the order code, then a dash, so the text it returns is never empty.
QString OrderTransferBatchEntity::counterpartTableNames() const {
  // The "to" side wins whenever it is set, even if its text is blank; in that case the "from"
  // names are not tried and the order code comes next.
  const auto& tables = toTableNames ? toTableNames : fromTableNames;
  // Trimming serves only the blank test; the names are returned with their spaces as they are.
  if (tables && !tables->trimmed().isEmpty()) return *tables;
  // The side is chosen afresh for the code, so it need not be the side whose table names were
  // looked at.
  const auto& code = toOrderCode ? toOrderCode : fromOrderCode;
  // With no table names and the code "A12", the result is "đơn A12".
  if (code && !code->trimmed().isEmpty()) return QStringLiteral("đơn ") + *code;
  return QStringLiteral("—");
}
