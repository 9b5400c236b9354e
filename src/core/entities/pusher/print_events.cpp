/*
 * Reads and writes the two print requests, whose keys sit at the top level with no envelope in
 * either direction. Each fromJson hands its field table to readLogged, which reports a failure to
 * TalkerService and still returns it, so the caller has to handle the error too. The tables hold
 * the leniency: custom rules accept an order id given as text and fill in a missing print type or
 * timestamp.
 */
#include "core/entities/pusher/print_events.h"

#include <QDateTime>

#include "core/entities/pusher/pusher_json.h"
#include "core/logs/talker_service.h"
#include "features/order/data/models/order_detail_model.h"
#include "features/order/data/models/receipt_lite_model.h"

namespace {

// An integer as it is; any other value's text read as a decimal integer.
bool readOrderId(const QJsonValue& v, qint64& out, JsonReadError& error) {
  // Real integers are taken directly. Otherwise the text must parse whole in base 10: "42" gives
  // 42, while "4x" and "0x10" are refused.
  if (isJsonInteger(v)) {
    out = v.toInteger();
    return true;
  }
  // An absent value skips the conversion and falls through to the same error as an unreadable one.
  if (!json::detail::absent(v)) {
    bool ok = false;
    out = toStrings(v).toLongLong(&ok, 10);
    if (ok) return true;
  }
  error.reason = QStringLiteral("must be an integer");
  return false;
}

// The value's text, or `fallback` when absent.
auto textOr(QString fallback) {
  // The fallback is captured by value because the rule lives on in a static table long after this
  // function's parameter is gone; a reference would dangle.
  return json::custom([fallback](const QJsonValue& v, QString& out, JsonReadError&) {
    out = json::detail::absent(v) ? fallback : toStrings(v);
    return true;
  });
}

bool readTimestamp(const QJsonValue& v, QString& out, JsonReadError&) {
  // The clock is read at each parse, which is why this is not a textOr rule: the table is built
  // once and would freeze the time. The result is local time with milliseconds and no offset, so
  // reading the same payload twice can give different records.
  out = json::detail::absent(v) ? QDateTime::currentDateTime().toString(Qt::ISODateWithMs) : toStrings(v);
  return true;
}

const auto& billFields() {
  using E = PrintBillEvent;
  static const auto table =
      json::fields(json::field("order_id", &E::orderId, json::custom(readOrderId)),
                   json::field("order_code", &E::orderCode, json::text),
                   json::field("order", &E::order, json::requiredObject(&OrderDetailModel::fromJson)),
                   json::field("sepay_qr_url", &E::sepayQrUrl, json::textOrNull),
                   json::field("print_type", &E::printType, textOr(QStringLiteral("temporary_bill"))),
                   json::field("timestamp", &E::timestamp, json::custom(readTimestamp)),
                   json::field("qr_include_amount", &E::qrIncludeAmount, json::oneOrTrue));
  return table;
}

const auto& receiptFields() {
  using E = PrintReceiptEvent;
  // Unlike the order, which uses requiredObject, the receipt uses the plain object rule and may be
  // missing.
  static const auto table =
      json::fields(json::field("order_id", &E::orderId, json::custom(readOrderId)),
                   json::field("order_code", &E::orderCode, json::text),
                   json::field("order", &E::order, json::requiredObject(&OrderDetailModel::fromJson)),
                   json::field("receipt", &E::receipt, json::object(&ReceiptLiteModel::fromJson)),
                   json::field("print_type", &E::printType, textOr(QStringLiteral("receipt"))),
                   json::field("timestamp", &E::timestamp, json::custom(readTimestamp)));
  return table;
}

// Print events log a failed read before passing it on.
template <typename Record, typename Table>
JsonResult<Record> readLogged(const char* name, const QJsonObject& json, const Table& table) {
  JsonResult<Record> result = json::read<Record>(name, json, table);
  // The error is packed into an exception pointer only to suit the logger; nothing is thrown here.
  if (!result.ok()) TalkerService::handle(std::make_exception_ptr(JsonReadException(result.error())));
  return result;
}

}  // namespace

JsonResult<PrintBillEvent> PrintBillEvent::fromJson(const QJsonObject& json) {
  return readLogged<PrintBillEvent>("PrintBillEvent", json, billFields());
}

QJsonObject PrintBillEvent::toJson() const { return json::write(*this, billFields()); }

JsonResult<PrintReceiptEvent> PrintReceiptEvent::fromJson(const QJsonObject& json) {
  return readLogged<PrintReceiptEvent>("PrintReceiptEvent", json, receiptFields());
}

QJsonObject PrintReceiptEvent::toJson() const { return json::write(*this, receiptFields()); }
