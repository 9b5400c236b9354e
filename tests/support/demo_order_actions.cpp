/*
 * Answers the order dialogs' requests on the fake back office: receipts, payment methods,
 * invoices, returned products, shipments and promotions. The handlers written here look an order
 * up in DemoOrders, edit a copy and send that copy back, so a change shows in the reply but is not
 * stored by them. Promotion answers are likewise worked out afresh from each request. serve() also
 * installs the routes of DemoCollectMoney, DemoCustomers and DemoTransfer.
 */
#include "support/demo_order_actions.h"

#include <QList>
#include <QString>

#include "support/demo_clock.h"
#include "support/demo_collect_money.h"
#include "support/demo_customers.h"
#include "support/demo_orders.h"
#include "support/demo_transfer.h"
#include "support/fake_back_office.h"

namespace {

// Prefix shared by the order routes below; the promotion routes live under the customer path and
// spell theirs out.
const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");
const QString kNoOrder = QStringLiteral("Không tìm thấy đơn hàng");

qint64 idIn(const QJsonObject& body, const char* key) {
  // Going through a variant lets an id arrive as a number or as a numeric string. A missing or
  // unreadable one becomes 0.
  return body.value(QLatin1String(key)).toVariant().toLongLong();
}

QJsonObject methodJson(qint64 id) {
  // Indexed by method id, so entry 0 is just a filler. The range check below must follow the
  // length of this array.
  static const char* names[] = {"", "Tiền mặt", "Chuyển khoản", "Ví điện tử", "Thẻ tín dụng"};
  // An id outside 1 to 4 is treated as 1, so 7 gives the first method instead of reading past the
  // array.
  const qint64 known = id >= 1 && id <= 4 ? id : 1;
  return {{"id", known},
          {"type", known},
          {"name", QString::fromUtf8(names[known])},
          {"description", QJsonValue()}};
}

// The receipt of a billed, paid or owed order, as of when the order's own receipt was written.
QJsonObject receiptFor(const QJsonObject& order) {
  const QJsonObject restaurant = order.value("restaurant").toObject();
  const QJsonObject own = order.value("receipt").toObject();
  // The order's own creation time is kept when there is one, so repeated requests show the same
  // time; otherwise it is the moment of the request. The update time falls back to the creation
  // time.
  const QJsonValue written = own.value("created_at").isString()
                                 ? own.value("created_at")
                                 : QJsonValue(DemoClock::isoStamp(DemoClock::now()));
  const QJsonValue changed = own.value("updated_at").isString() ? own.value("updated_at") : written;
  // Status 2 marks a debt: debt_at then holds the creation time and paid_at is null. Any other
  // status, including the default 1, fills paid_at with the update time and leaves debt_at null.
  const int status = own.value("status").toInt(1);
  return {{"id", DemoOrders::receiptIdOf(order.value("id").toInteger())},
          {"order_id", order.value("id")},
          {"printed_receipt_count", 1},
          {"customer_id", order.value("customer_id")},
          {"restaurant_id", order.value("restaurant_id")},
          {"total_amount", order.value("total_price")},
          {"status", status},
          {"paid_at", status == 2 ? QJsonValue() : changed},
          {"debt_at", status == 2 ? written : QJsonValue()},
          {"code", QStringLiteral("HD") + order.value("code").toString().mid(2)},
          {"created_by", 1024},
          {"updated_by", QJsonValue()},
          {"created_at", written},
          {"updated_at", changed},
          {"payments", order.value("payments")},
          {"cashier", QJsonObject{{"id", 1024},
                                  {"name", QStringLiteral("Nguyễn Minh Anh")},
                                  {"phone", "0901234567"},
                                  {"status", 1}}},
          {"restaurant", restaurant}};
}

// The order of a request, or an error answer.
std::optional<QJsonObject> orderOf(qint64 id) {
  // DemoOrders reports an unknown id with an empty object; turning it into nullopt makes callers
  // handle that case explicitly.
  const QJsonObject order = DemoOrders::order(id);
  if (order.isEmpty()) return std::nullopt;
  return order;
}

FakeReply withOrder(qint64 id, const std::function<void(QJsonObject&)>& change) {
  // `change` runs only when the order exists, and on this local copy. It is called before the
  // function returns, so callers may capture their locals by reference.
  std::optional<QJsonObject> order = orderOf(id);
  if (!order) return FakeReply::error(404, kNoOrder);
  change(*order);
  return FakeReply::ok(*order);
}

QJsonObject shipment(const QJsonObject& order, const QString& transactionId, const QString& status) {
  // The id is 700 plus the last two digits of the order id: order 52812 gets 712. Driver details
  // are filled in only for "ACCEPTED", and any status but "CANCELLED" has the path status
  // "assigning".
  return {{"id", 700 + order.value("id").toInteger() % 100},
          {"partner_id", 2},
          {"order_id", order.value("id")},
          {"date", DemoClock::stamp(DemoClock::now())},
          {"parner_transaction_id", transactionId},
          {"service_code", "SGN-BIKE"},
          {"is_cod", 1},
          {"status", status},
          {"path_status", status == "CANCELLED" ? "cancelled" : "assigning"},
          {"driver_name", status == "ACCEPTED" ? QStringLiteral("Trần Văn Tài") : QString()},
          {"driver_phone", status == "ACCEPTED" ? QStringLiteral("0909123456") : QString()},
          {"cancel_reason", QJsonValue()},
          {"shipping_fee", 18000},
          {"cod_commission_fee", 0}};
}

QJsonObject promotion(qint64 id, const char* code, const char* name, const char* description, double percent,
                      double amount, double estimated, bool autoApply, bool applied, bool eligible) {
  // A positive percent decides the kind; callers pass 0 for whichever of percent and amount does
  // not apply, and that key is then left out of the reward.
  QJsonObject reward{{"kind", percent > 0 ? "percent" : "amount"}, {"scope", "order"}};
  if (percent > 0) reward.insert("percent", percent);
  if (amount > 0) reward.insert("amount", amount);
  // The state is settled in order: applied gives "usable", then not eligible gives "unusable",
  // then a code gives "needs_code". The voucher therefore goes from "needs_code" to "usable" once
  // applied. An ineligible offer also carries the reason and the 500000 minimum.
  return {{"promotion_id", id},
          {"code", code ? QJsonValue(QString::fromLatin1(code)) : QJsonValue()},
          {"name", QString::fromUtf8(name)},
          {"description", QString::fromUtf8(description)},
          {"eligible", eligible},
          {"selectable", eligible},
          {"applied", applied},
          {"auto_would_apply", autoApply && eligible},
          {"auto_apply", autoApply},
          {"needs_code", code != nullptr && !applied},
          {"state", applied ? "usable" : (!eligible ? "unusable" : (code ? "needs_code" : "usable"))},
          {"reason", eligible ? QJsonValue() : QJsonValue("min_order_amount")},
          {"reason_message", eligible ? QJsonValue() : QJsonValue(QStringLiteral("Đơn tối thiểu 500.000 đ"))},
          {"stackable_with", QJsonArray{21, 22}},
          {"blocked_by", QJsonArray()},
          {"min_order_amount", eligible ? 0 : 500000},
          {"reward_summary", reward},
          {"period", QJsonObject{{"start_at", "2026-12-01T00:00:00Z"}, {"end_at", "2026-12-31T23:59:59Z"}}},
          {"estimated_discount", estimated}};
}

}  // namespace

namespace DemoOrderActions {

QJsonObject enginePromotions(qint64 orderId, const QList<qint64>& applied) {
  // Ids other than 21, 22 and 23 in `applied` have no effect; offer 24 is listed as ineligible
  // whatever is passed. The order id is only echoed in the answer.
  const bool lunch = applied.contains(21);
  const bool member = applied.contains(22);
  const bool voucher = applied.contains(23);
  QJsonArray list{
      promotion(21, nullptr, "Giảm 10% khung giờ trưa", "Áp dụng 10:30 - 13:30 các ngày trong tuần", 10, 0,
                45000, true, lunch, true),
      promotion(22, nullptr, "Thành viên Vàng giảm 5%", "Dành cho hội viên hạng Vàng", 5, 0, 22500, false,
                member, true),
      promotion(23, "KIMO50K", "Voucher KIMO50K", "Giảm 50.000 đ cho hóa đơn từ 300.000 đ", 0, 50000, 50000,
                false, voucher, true),
      promotion(24, nullptr, "Tặng trà đào cho đơn từ 500.000 đ", "Tặng 1 ly trà đào cam sả", 0, 40000, 40000,
                false, false, false),
  };
  // These amounts repeat the estimates given to promotion() above, so both places must change
  // together. Offers 21 and 22 give 67500; 21 and 23 give 95000.
  double total = (lunch ? 45000 : 0) + (member ? 22500 : 0) + (voucher ? 50000 : 0);
  return {{"order_id", orderId},    {"stage", "write"},
          {"reason", QJsonValue()}, {"reason_message", QJsonValue()},
          {"promotions", list},     {"discount_total", total}};
}

void serve(FakeBackOffice& server) {
  // Money.
  DemoCollectMoney::serve(server);
  server.onRequest("GET", kOrder + "getReceiptDetail", [](const RecordedRequest& request) {
    // A missing order_id reads as 0 and is looked up like any other id.
    const std::optional<QJsonObject> order =
        orderOf(request.queryValue("order_id").value_or("0").toLongLong());
    if (!order) return FakeReply::error(404, kNoOrder);
    const int status = order->value("status_id").toInt();
    // Only orders in status 5, 9 or 10 have a receipt to show. For the rest the answer is still a
    // 200, with null data and a message, so the client has to tell "no receipt" from the data and
    // not from the status code.
    if (status != 9 && status != 10 && status != 5) {
      return FakeReply::withJson(
          200, QJsonObject{{"data", QJsonValue()}, {"message", "Đơn hàng chưa có hóa đơn"}});
    }
    return FakeReply::ok(receiptFor(*order));
  });
  server.on("GET", kOrder + "getPaymentMethods",
            FakeReply::ok(QJsonArray{methodJson(1), methodJson(2), methodJson(3), methodJson(4)}));
  server.onRequest("POST", kOrder + "updatePaymentMethod", [](const RecordedRequest& request) {
    const QJsonObject body = request.json.toObject();
    return withOrder(idIn(body, "order_id"), [&](QJsonObject& order) {
      // Passing the id through methodJson() limits it to a known method, so an unknown id is
      // answered as 1.
      order["payment_method"] = methodJson(idIn(body, "payment_method_id")).value("id");
    });
  });

  // Invoice.
  server.onRequest("POST", kOrder + "updateReturnedProduct", [](const RecordedRequest& request) {
    // The invoice request arrives as form parts and not as JSON. Both the order id and the invoice
    // flag are required; the photo is optional.
    const ReceivedPart* id = request.part("order_id");
    const ReceivedPart* invoice = request.part("invoice");
    if (!id || !invoice) return FakeReply::error(422, QStringLiteral("Thiếu thông tin hóa đơn"));
    std::optional<QJsonObject> order = orderOf(id->text().toLongLong());
    if (!order) return FakeReply::error(404, kNoOrder);
    // Starts from the existing payment object so that its other fields survive the update.
    QJsonObject payment = order->value("order_payment").toObject();
    payment["invoice"] = invoice->text().toInt();
    // Only the uploaded file's name is used, to form the URL; its content is not kept here.
    // Without a photo part, an earlier invoice_info_photo stays as it was.
    if (const ReceivedPart* photo = request.part("invoice_info_photo")) {
      payment["invoice_info_photo"] =
          QJsonObject{{"url", QStringLiteral("https://cdn.kimo.vn/invoice/") + photo->fileName}};
    }
    (*order)["order_payment"] = payment;
    // The order is nested under "order" here, whereas withOrder() returns it directly.
    return FakeReply::ok(QJsonObject{{"order", *order}});
  });

  // Returned products.
  for (const char* path : {"confirmReturnedProducts", "rejectReturnedProducts"}) {
    // Confirming and rejecting share one handler: it checks that the order exists and answers
    // true, leaving the order unchanged.
    server.onRequest("POST", kOrder + QLatin1String(path), [](const RecordedRequest& request) {
      if (!orderOf(idIn(request.json.toObject(), "order_id"))) return FakeReply::error(404, kNoOrder);
      return FakeReply::ok(true);
    });
  }

  // Deliveries.
  server.onRequest("POST", kOrder + "bookShip", [](const RecordedRequest& request) {
    const QJsonObject body = request.json.toObject();
    const qint64 id = idIn(body, "order_id");
    return withOrder(id, [&](QJsonObject& order) {
      // The new shipment is added after those the order already has.
      QJsonArray shipments = order.value("shipping_orders").toArray();
      // The transaction id is 90000 plus the order id's last three digits, so order 52812 gets
      // AHM-90812. cancelShip recomputes this number to find the order, so the two formulas must
      // stay the same.
      shipments.append(shipment(order, QStringLiteral("AHM-%1").arg(90000 + id % 1000), "ASSIGNING"));
      order["shipping_orders"] = shipments;
    });
  });
  server.onRequest("POST", kOrder + "cancelShip", [](const RecordedRequest& request) {
    const QJsonObject body = request.json.toObject();
    const QString transaction = body.value("shipping_partner_transaction_id").toString();
    // Transaction ids of the samples end with the order id's last three digits.
    for (const QJsonValue& value : DemoOrders::orders(12)) {
      // The request names no order, so the orders of restaurant 12 are searched for one that fits
      // the transaction id.
      QJsonObject order = value.toObject();
      const qint64 id = order.value("id").toInteger();
      // Two bases are accepted: 88000 for the samples' own shipments and 90000 for those from
      // bookShip. AHM-88812 and AHM-90812 both lead to order 52812.
      if (transaction != QStringLiteral("AHM-%1").arg(88000 + id % 1000) &&
          transaction != QStringLiteral("AHM-%1").arg(90000 + id % 1000)) {
        continue;
      }
      QJsonObject cancelled = shipment(order, transaction, "CANCELLED");
      // The staff comment is preferred as the reason; the cancel code stands in when the comment
      // is not a string.
      cancelled["cancel_reason"] =
          body.value("comment").isString() ? body.value("comment") : body.value("cancel_code");
      // The reply's list holds just the cancelled shipment, replacing any others on this copy.
      order["shipping_orders"] = QJsonArray{cancelled};
      return FakeReply::ok(order);
    }
    return FakeReply::error(404, QStringLiteral("Không tìm thấy chuyến giao hàng"));
  });

  DemoCustomers::serve(server);
  DemoTransfer::serve(server);

  // The promotion engine: the lunch offer applies on its own; staff add the others.
  server.onRequest("GET", "/fnb/v1/admin/customer/enginePromotions", [](const RecordedRequest& request) {
    const qint64 id = request.queryValue("order_id").value_or("0").toLongLong();
    if (!orderOf(id)) return FakeReply::error(404, kNoOrder);
    // Each read starts from the lunch offer alone, whatever was applied or removed before.
    return FakeReply::ok(enginePromotions(id, {21}));
  });
  // One handler serves both routes. The flag is captured by value because the loop variable is
  // gone by the time a request arrives.
  for (const bool apply : {true, false}) {
    const QString path = apply ? QStringLiteral("/fnb/v1/admin/customer/applyEnginePromotion")
                               : QStringLiteral("/fnb/v1/admin/customer/removeEnginePromotion");
    server.onRequest("POST", path, [apply](const RecordedRequest& request) {
      const QJsonObject body = request.json.toObject();
      const qint64 id = idIn(body, "order_id");
      if (!orderOf(id)) return FakeReply::error(404, kNoOrder);
      qint64 target = idIn(body, "promotion_id");
      // A code takes precedence over promotion_id. Case is ignored, so "kimo50k" selects offer 23;
      // any other code is refused with 422.
      if (body.contains("code")) {
        if (body.value("code").toString().compare("KIMO50K", Qt::CaseInsensitive) != 0) {
          return FakeReply::error(422, QStringLiteral("Mã ưu đãi không tồn tại hoặc đã hết hạn"));
        }
        target = 23;
      }
      if (target == 24) return FakeReply::error(422, QStringLiteral("Đơn tối thiểu 500.000 đ"));
      // The set is rebuilt for every request from the lunch offer. Applying 22 gives 21 and 22,
      // removing 21 leaves none and a total of 0, and applying 21 again does not list it twice.
      QList<qint64> applied{21};
      if (apply && !applied.contains(target)) applied.append(target);
      if (!apply) applied.removeAll(target);
      return FakeReply::ok(enginePromotions(id, applied));
    });
  }
}

}  // namespace DemoOrderActions
