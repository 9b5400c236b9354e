/*
 * Plays the back office's payment routes: collecting money for an order, turning what is left on
 * it into a debt, and collecting on that debt. A request is checked first and changes state only
 * when it passes. Collecting and owing both end in settle(), which stores the paid order in the
 * shared collected() map and tells DemoOrders its new status; debts themselves are kept by
 * DemoDebts. Debt payments lower the debt there and are then added to the stored order. The state
 * is static, so serve() clears it before registering the handlers and again when the server is
 * destroyed.
 */
#include "support/demo_collect_money.h"

#include <QJsonArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <algorithm>

#include "support/demo_clock.h"
#include "support/demo_debts.h"
#include "support/demo_orders.h"
#include "support/fake_back_office.h"

namespace {

const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");
const QString kNoOrder = QStringLiteral("Không tìm thấy đơn hàng");
constexpr int kPaid = 10;
constexpr int kReceiptPaid = 1;
constexpr int kReceiptOwed = 2;

// Orders settled during the run, by order id, in the form they had after their last payment.
QMap<qint64, QJsonObject>& collected() {
  static QMap<qint64, QJsonObject> orders;
  return orders;
}

QString now() { return DemoClock::isoStamp(DemoClock::now()); }

double number(const QJsonValue& value) {
  // Amounts may come as text with thousands separators: "1,250,000" gives 1250000. Null, missing
  // or unreadable values count as 0.
  if (value.isString()) return QString(value.toString()).remove(QLatin1Char(',')).toDouble();
  return value.toDouble();
}

qint64 idIn(const QJsonObject& body, const char* key) {
  // Going through QVariant accepts an id sent as a number or as text; a missing key gives 0.
  return body.value(QLatin1String(key)).toVariant().toLongLong();
}

QJsonObject methodJson(qint64 id) {
  static const char* names[] = {"", "Tiền mặt", "Chuyển khoản", "Ví điện tử", "Thẻ tín dụng"};
  // The id doubles as the index into names, whose entry 0 is only a filler. Ids outside 1 to 4
  // fall back to 1.
  const qint64 known = id >= 1 && id <= 4 ? id : 1;
  return {{"id", known},
          {"type", known},
          {"name", QString::fromUtf8(names[known])},
          {"description", QJsonValue()}};
}

// The order's amount still to collect: total and COD fee, less what deposits and payments brought.
double remaining(const QJsonObject& order) {
  // A total of "150,000" with a COD fee of 15000 and a deposit of 50000 leaves 115000.
  double due = number(order.value("total_price")) + number(order.value("cod_commission_fee"));
  for (const char* key : {"deposits", "payments"}) {
    for (const QJsonValue& payment : order.value(QLatin1String(key)).toArray()) {
      due -= number(payment.toObject().value("received_amount"));
    }
  }
  return due;
}

QJsonObject receiptOf(const QJsonObject& order, int status, qint64 receiptId) {
  // Without a customer object this is empty, and the name and phone below fall back to the fields
  // on the order itself.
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
  // The order is taken by value, so the caller's copy keeps its old status; the changed one is the
  // return value and the entry in collected().
  const qint64 id = order.value("id").toInteger();
  order["status_id"] = kPaid;
  order["status_name"] = QStringLiteral("Đã thanh toán");
  order["receipt"] = receiptOf(order, receiptStatus, DemoOrders::receiptIdOf(id));
  order["updated_at"] = now();
  collected().insert(id, order);
  DemoOrders::setStatus(id, kPaid);
  return order;
}

// The order's payments with those of the inputs added, numbered on from its own; the
// tip, the reduction and the change, repeated on every input, are kept on the first.
QJsonArray paymentsOf(const QJsonObject& order, const QJsonArray& inputs) {
  const qint64 id = order.value("id").toInteger();
  QJsonArray payments = order.value("payments").toArray();
  // first() needs a non-empty array. collectMoney and payDebt refuse an empty one before they get
  // here.
  const QJsonObject totals = inputs.first().toObject();
  // Order 52801 without payments numbers its first one 528011; with two already there the next is
  // 528013.
  qint64 next = id * 10 + payments.size() + 1;
  for (const QJsonValue& input : inputs) {
    const QJsonObject line = input.toObject();
    const QJsonObject method = methodJson(idIn(line, "payment_method_id"));
    const bool first = input == inputs.first();
    const auto once = [&](const char* key) {
      return first ? totals.value(QLatin1String(key)) : QJsonValue(0);
    };
    payments.append(QJsonObject{{"id", next},
                                {"receipt_id", DemoOrders::receiptIdOf(id)},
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
  return payments;
}

// What the inputs bring: the money received and the reduction, less the tip. The tip, the
// reduction and the change are the order's: every line repeats them, and they count once.
double brought(const QJsonArray& inputs) {
  const QJsonObject totals = inputs.first().toObject();
  // Two lines receiving 100000 and 60000, with a reduction of 10000 and a tip of 5000 on both,
  // bring 165000: the received amounts add up, the other two count once.
  double sum = number(totals.value("reduced_for_customer_amount")) - number(totals.value("tipped_amount"));
  for (const QJsonValue& input : inputs) sum += number(input.toObject().value("received_amount"));
  return sum;
}

// What the inputs settle: what they bring less the change.
double settled(const QJsonArray& inputs) {
  // If those two lines also carry 15000 in change, 150000 is settled.
  return brought(inputs) - number(inputs.first().toObject().value("returned_amount"));
}

FakeReply collectMoney(const RecordedRequest& request) {
  const QJsonObject body = request.json.toObject();
  const qint64 id = idIn(body, "order_id");
  QJsonObject order = DemoOrders::order(id);
  // An unknown order, one already paid, no payment lines and too little money are refused in this
  // order, and nothing has been stored by then.
  if (order.isEmpty()) return FakeReply::error(404, kNoOrder);
  if (order.value("status_id").toInt() == kPaid) {
    return FakeReply::error(422, QStringLiteral("Đơn hàng đã được thanh toán"));
  }
  const QJsonArray inputs = body.value("payments").toArray();
  if (inputs.isEmpty()) return FakeReply::error(422, QStringLiteral("Vui lòng chọn hình thức thanh toán"));
  // The reduction helps to cover the amount: with 115000 due, 100000 received and 15000 taken off
  // is enough. Change is not subtracted, so a customer may hand over more than is due.
  if (brought(inputs) < remaining(order))
    return FakeReply::error(422, QStringLiteral("Số tiền thanh toán chưa đủ"));

  // This has to follow the check above, because remaining() subtracts the payments on the order
  // and would count the new ones as already made.
  order["payments"] = paymentsOf(order, inputs);
  // The order is now paid the way its first payment was.
  order["payment_method"] = methodJson(idIn(inputs.first().toObject(), "payment_method_id")).value("id");
  return FakeReply::ok(settle(order, kReceiptPaid));
}

// The order's customer owes what is left to pay on it, on its receipt, from now on.
// An order without a customer is refused: a debt is always some customer's.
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
  // Deposits and earlier payments are already taken off, so the debt may be smaller than the
  // receipt's total_amount.
  const double owed = remaining(order);
  // The order itself becomes paid and only its receipt says that money is owed. From then on the
  // status check refuses both a second debt and a normal payment, and the rest comes in through
  // payDebt.
  const QJsonObject owedOrder = settle(order, kReceiptOwed);
  const QJsonObject receipt = owedOrder.value("receipt").toObject();
  // Name, phone and code are read from the receipt, where the fallbacks of receiptOf() have been
  // applied.
  DemoDebts::record({.receiptId = DemoOrders::receiptIdOf(id),
                     .orderId = id,
                     .restaurantId = order.value("restaurant_id").toInteger(),
                     .customerId = order.value("customer_id").toInteger(),
                     .customerName = receipt.value("customer_name").toString(),
                     .customerPhone = receipt.value("customer_phone").toString(),
                     .receiptCode = receipt.value("receipt_code").toString(),
                     .orderCode = order.value("code").toString(),
                     .amount = owed,
                     .at = DemoClock::now()});
  return FakeReply::withJson(200, QJsonObject{{"data", QJsonValue()}, {"message", "Đã ghi nhận công nợ"}});
}

// A debt recorded here keeps its payments on its order; once nothing is owed its receipt is paid.
void payOnOrder(qint64 receiptId, const QJsonArray& inputs) {
  // The map is keyed by order id, so the receipt has to be searched for. When no stored order
  // carries it, nothing changes.
  for (auto it = collected().begin(); it != collected().end(); ++it) {
    QJsonObject& order = it.value();
    // This is a copy, unlike the order reference above, so a changed receipt must be put back into
    // the order.
    QJsonObject receipt = order.value("receipt").toObject();
    if (receipt.value("id").toInteger() != receiptId) continue;
    order["payments"] = paymentsOf(order, inputs);
    // Reads the balance after this payment, which is why payDebt lowers the debt before it calls
    // here.
    if (DemoDebts::owedOn(receiptId).value_or(0) <= 0) {
      receipt["status"] = kReceiptPaid;
      receipt["updated_at"] = now();
      order["receipt"] = receipt;
    }
    order["updated_at"] = now();
    return;
  }
}

// Money on a debt receipt lowers what is owed on it, never below nothing. A receipt the demo
// does not know as a debt is taken as paid as sent.
FakeReply payDebt(const RecordedRequest& request) {
  const QJsonObject body = request.json.toObject();
  const qint64 receiptId = idIn(body, "receipt_id");
  const QJsonArray inputs = body.value("payments").toArray();
  if (receiptId == 0) return FakeReply::error(422, QStringLiteral("Không tìm thấy phiếu công nợ"));
  if (inputs.isEmpty()) return FakeReply::error(422, QStringLiteral("Vui lòng chọn hình thức thanh toán"));
  // Without a known debt the whole block is skipped: nothing is stored and the reply below is
  // still a success.
  if (const std::optional<double> owed = DemoDebts::owedOn(receiptId)) {
    if (*owed <= 0) return FakeReply::error(422, QStringLiteral("Phiếu công nợ đã được thu đủ"));
    // With 50000 owed, lines that settle 60000 lower the debt by 50000 only. Tip and change do not
    // count towards the debt, and if they use up the money received the amount is refused below.
    const double amount = std::min(*owed, settled(inputs));
    if (amount <= 0) return FakeReply::error(422, QStringLiteral("Số tiền thu nợ không hợp lệ"));
    DemoDebts::collect({.receiptId = receiptId, .amount = amount, .at = DemoClock::now()});
    payOnOrder(receiptId, inputs);
  }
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

// Gives a copy of the order as stored, or nothing when it has not been settled here since the last
// reset.
std::optional<QJsonObject> collectedOrder(qint64 orderId) {
  const auto found = collected().constFind(orderId);
  if (found == collected().constEnd()) return std::nullopt;
  return *found;
}

void reset() {
  collected().clear();
  // Stored orders and debts refer to the same receipts, so they are cleared together; a debt left
  // behind would still accept payments with no order to put them on.
  DemoDebts::reset();
}

void serve(FakeBackOffice& server) {
  reset();
  // The maps outlive the server, so its destruction clears them and the next test does not find
  // these orders already paid.
  QObject::connect(&server, &QObject::destroyed, [] { reset(); });
  server.onRequest("POST", kOrder + "collectMoney", collectMoney);
  server.onRequest("POST", kOrder + "debtMoney", recordDebt);
  server.onRequest("POST", kOrder + "collectMoneyForDebt", payDebt);
}

}  // namespace DemoCollectMoney
