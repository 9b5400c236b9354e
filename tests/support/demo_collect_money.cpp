#include "support/demo_collect_money.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMap>
#include <QString>

#include "support/demo_clock.h"
#include "support/demo_orders.h"
#include "support/fake_back_office.h"

namespace {

const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");
const QString kNoOrder = QStringLiteral("Không tìm thấy đơn hàng");
constexpr int kPaid = 10;
constexpr int kReceiptPaid = 1;
constexpr int kReceiptOwed = 2;

QMap<qint64, QJsonObject>& collected() {
  static QMap<qint64, QJsonObject> orders;
  return orders;
}

QString now() { return DemoClock::isoStamp(DemoClock::now()); }

double number(const QJsonValue& value) {
  if (value.isString()) return QString(value.toString()).remove(QLatin1Char(',')).toDouble();
  return value.toDouble();
}

qint64 idIn(const QJsonObject& body, const char* key) {
  return body.value(QLatin1String(key)).toVariant().toLongLong();
}

QJsonObject methodJson(qint64 id) {
  static const char* names[] = {"", "Tiền mặt", "Chuyển khoản", "Ví điện tử", "Thẻ tín dụng"};
  const qint64 known = id >= 1 && id <= 4 ? id : 1;
  return {{"id", known},
          {"type", known},
          {"name", QString::fromUtf8(names[known])},
          {"description", QJsonValue()}};
}

// The order's amount still to collect: total and COD fee, less what deposits and payments brought.
double remaining(const QJsonObject& order) {
  double due = number(order.value("total_price")) + number(order.value("cod_commission_fee"));
  for (const char* key : {"deposits", "payments"}) {
    for (const QJsonValue& payment : order.value(QLatin1String(key)).toArray()) {
      due -= number(payment.toObject().value("received_amount"));
    }
  }
  return due;
}

QJsonObject receiptOf(const QJsonObject& order, int status, qint64 receiptId) {
  const QJsonObject customer = order.value("customer").toObject();
  return {{"id", receiptId},
          {"order_id", order.value("id")},
          {"status", status},
          {"printed_receipt_count", 0},
          {"receipt_code", QStringLiteral("HD") + order.value("code").toString().mid(2)},
          {"receipt_type", "order"},
          {"total_amount", order.value("total_price")},
          {"customer_name", customer.value("full_name").toString(order.value("customer_name").toString())},
          {"customer_phone", customer.value("phone").toString(order.value("customer_phone").toString())},
          {"receipt_number", QJsonValue()},
          {"split_count", QJsonValue()},
          {"photos", QJsonArray()},
          {"created_at", now()},
          {"updated_at", now()}};
}

// The order moved on: paid, with its receipt; the list and the counts follow.
QJsonObject settle(QJsonObject order, int receiptStatus) {
  const qint64 id = order.value("id").toInteger();
  order["status_id"] = kPaid;
  order["status_name"] = QStringLiteral("Đã thanh toán");
  order["receipt"] = receiptOf(order, receiptStatus, 3000 + id % 1000);
  order["updated_at"] = now();
  collected().insert(id, order);
  DemoOrders::setStatus(id, kPaid);
  return order;
}

FakeReply collectMoney(const RecordedRequest& request) {
  const QJsonObject body = request.json.toObject();
  const qint64 id = idIn(body, "order_id");
  QJsonObject order = DemoOrders::order(id);
  if (order.isEmpty()) return FakeReply::error(404, kNoOrder);
  if (order.value("status_id").toInt() == kPaid) {
    return FakeReply::error(422, QStringLiteral("Đơn hàng đã được thanh toán"));
  }
  const QJsonArray inputs = body.value("payments").toArray();
  if (inputs.isEmpty()) return FakeReply::error(422, QStringLiteral("Vui lòng chọn hình thức thanh toán"));
  // The tip, the reduction and the change are the order's: every line repeats them, and they count once,
  // kept on the first payment so that sums over the payments come out right.
  const QJsonObject totals = inputs.first().toObject();
  double brought =
      number(totals.value("reduced_for_customer_amount")) - number(totals.value("tipped_amount"));
  for (const QJsonValue& input : inputs) brought += number(input.toObject().value("received_amount"));
  if (brought < remaining(order)) return FakeReply::error(422, QStringLiteral("Số tiền thanh toán chưa đủ"));

  QJsonArray payments = order.value("payments").toArray();
  qint64 next = id * 10 + payments.size() + 1;
  for (const QJsonValue& input : inputs) {
    const QJsonObject line = input.toObject();
    const QJsonObject method = methodJson(idIn(line, "payment_method_id"));
    const bool first = input == inputs.first();
    const auto once = [&](const char* key) {
      return first ? totals.value(QLatin1String(key)) : QJsonValue(0);
    };
    payments.append(QJsonObject{{"id", next},
                                {"receipt_id", 3000 + id % 1000},
                                {"total_amount", line.value("total_amount")},
                                {"received_amount", line.value("received_amount")},
                                {"reduced_for_customer_amount", once("reduced_for_customer_amount")},
                                {"tipped_amount", once("tipped_amount")},
                                {"returned_amount", once("returned_amount")},
                                {"payment_method_id", method.value("id")},
                                {"code", QStringLiteral("TT%1").arg(next)},
                                {"order_id", id},
                                {"is_deposit", 0},
                                {"created_at", now()},
                                {"payment_method_name", method.value("name")},
                                {"payment_method", method}});
    ++next;
  }
  order["payments"] = payments;
  // The order is now paid the way its first payment was.
  order["payment_method"] = methodJson(idIn(inputs.first().toObject(), "payment_method_id")).value("id");
  return FakeReply::ok(settle(order, kReceiptPaid));
}

FakeReply recordDebt(const RecordedRequest& request) {
  const qint64 id = idIn(request.json.toObject(), "order_id");
  const QJsonObject order = DemoOrders::order(id);
  if (order.isEmpty()) return FakeReply::error(404, kNoOrder);
  if (order.value("status_id").toInt() == kPaid) {
    return FakeReply::error(422, QStringLiteral("Đơn hàng đã được thanh toán"));
  }
  if (order.value("customer_id").isNull() || order.value("customer_id").toInteger() == 0) {
    return FakeReply::error(422, QStringLiteral("Đơn hàng chưa có khách hàng"));
  }
  settle(order, kReceiptOwed);
  return FakeReply::withJson(200, QJsonObject{{"data", QJsonValue()}, {"message", "Đã ghi nhận công nợ"}});
}

FakeReply payDebt(const RecordedRequest& request) {
  const QJsonObject body = request.json.toObject();
  const qint64 receiptId = idIn(body, "receipt_id");
  const QJsonArray inputs = body.value("payments").toArray();
  if (receiptId == 0) return FakeReply::error(422, QStringLiteral("Không tìm thấy phiếu công nợ"));
  if (inputs.isEmpty()) return FakeReply::error(422, QStringLiteral("Vui lòng chọn hình thức thanh toán"));
  const QJsonObject first = inputs.first().toObject();
  return FakeReply::ok(QJsonObject{{"id", receiptId},
                                   {"code", QStringLiteral("CN%1").arg(receiptId, 6, 10, QLatin1Char('0'))},
                                   {"status", kReceiptOwed},
                                   {"total_amount", first.value("total_amount")},
                                   {"printed_receipt_count", 1},
                                   {"created_at", now()},
                                   {"paid_at", now()}});
}

}  // namespace

namespace DemoCollectMoney {

std::optional<QJsonObject> collectedOrder(qint64 orderId) {
  const auto found = collected().constFind(orderId);
  if (found == collected().constEnd()) return std::nullopt;
  return *found;
}

void reset() { collected().clear(); }

void serve(FakeBackOffice& server) {
  server.onRequest("POST", kOrder + "collectMoney", collectMoney);
  server.onRequest("POST", kOrder + "debtMoney", recordDebt);
  server.onRequest("POST", kOrder + "collectMoneyForDebt", payDebt);
}

}  // namespace DemoCollectMoney
