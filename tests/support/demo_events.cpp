/*
 * Builds and publishes the real-time events a demo restaurant channel carries, on request over
 * HTTP. serve() takes the event name from the POST path, gets the body from payload() or from the
 * request itself, and hands it to the pusher through publish(). payload() chooses an order with
 * target(), and for new-order, status and payment events it also changes DemoOrders, so building a
 * payload is not a read-only step. The scripted sequence spreads three such events over timers,
 * and transfers made elsewhere reach the same channel through a listener that serve() installs.
 */
#include "support/demo_events.h"

#include <QDateTime>
#include <QJsonArray>
#include <QPointer>
#include <QTimer>
#include <chrono>

#include "core/constants/pusher_constants.h"
#include "support/demo_clock.h"
#include "support/demo_orders.h"
#include "support/demo_transfer.h"
#include "support/fake_back_office.h"
#include "support/fake_pusher_server.h"

namespace {

// The trailing slash matters: the POST route appends a wildcard to it and takes the event name as
// whatever follows it, while the GET route drops it with chopped(1).
const QString kPrefix = QStringLiteral("/demo/events/");

// The first order of the restaurant of that service type (and status, when given); any order otherwise.
QJsonObject pick(qint64 restaurantId, int type, int status = 0) {
  // Only status 0 means "any"; the type is compared as it is given.
  const QJsonArray all = DemoOrders::orders(restaurantId);
  for (const QJsonValue& value : all) {
    const QJsonObject order = value.toObject();
    if (order.value("type").toInt() != type) continue;
    if (status == 0 || order.value("status_id").toInt() == status) return order;
  }
  // With no match the restaurant's first order is used whatever its type or status, and a
  // restaurant without orders gives an empty object.
  return all.isEmpty() ? QJsonObject() : all.first().toObject();
}

QJsonObject target(qint64 restaurantId, std::optional<qint64> orderId, int type, int status = 0) {
  // A given id wins over type and status, neither of which is checked against the order found. An
  // id that DemoOrders does not know is not an error: the choice falls through to pick().
  if (orderId) {
    const QJsonObject order = DemoOrders::order(*orderId);
    if (!order.isEmpty()) return order;
  }
  return pick(restaurantId, type, status);
}

QJsonObject reference(const QJsonObject& order) {
  return {{"id", order.value("id")}, {"type", order.value("type")}, {"status_id", order.value("status_id")}};
}

// Most payloads put their fields under "data"; the print events at the end of payload() are
// returned without this envelope.
QJsonObject wrapped(const QJsonObject& data) { return {{"data", data}}; }

// Kitchen lines for drinks go to the bar.
bool isDrink(const QJsonObject& line) {
  const QString unit =
      line.value("product").toObject().value("product_unit").toObject().value("name").toString();
  return unit == QStringLiteral("Ly");
}

QJsonObject materialReceipt(const QJsonObject& order) {
  // One product entry is made for each order line, so an order without lines yields an empty
  // array. A line whose unit is "Ly" goes to department "2", any other to "1".
  QJsonArray products;
  for (const QJsonValue& value : order.value("order_details").toArray()) {
    const QJsonObject line = value.toObject();
    const QJsonObject product = line.value("product").toObject();
    const QJsonObject unit = product.value("product_unit").toObject();
    products.append(QJsonObject{{"product_id", product.value("id")},
                                {"product_name", product.value("name")},
                                {"responsible_department", isDrink(line) ? "2" : "1"},
                                {"kitchen_area", 1},
                                {"need_material_receipt", false},
                                {"product_unit_id", unit.value("id")},
                                {"product_unit_name", unit.value("name")},
                                {"quantity", line.value("quantity")},
                                {"note", line.value("note")},
                                {"order_detail_id", line.value("id")},
                                {"parent_id", QJsonValue::Null},
                                {"is_product_set", false},
                                {"parent_name", QJsonValue::Null}});
  }
  return wrapped({{"order", QJsonObject{{"id", order.value("id")},
                                        {"code", order.value("code")},
                                        {"type", order.value("type")},
                                        {"status_id", order.value("status_id")},
                                        {"slot", order.value("slot")},
                                        {"table", order.value("tables")},
                                        {"user_id", 1024},
                                        {"user_name", QStringLiteral("Nguyễn Minh Anh")},
                                        {"restaurant_configuration",
                                         QJsonObject{{"enable_printing_kitchen_product_receipt", 1},
                                                     {"enable_separative_kitchen_product_receipt", 0}}}}},
                  {"products", products}});
}

QString tableNames(const QJsonObject& order) {
  // Joins the names into one string, for example "A1, A2"; an order without tables gives an empty
  // string.
  QStringList names;
  for (const QJsonValue& table : order.value("tables").toArray())
    names.append(table.toObject().value("name").toString());
  return names.join(QStringLiteral(", "));
}

// The receipt a paid order carries.
QJsonObject withReceipt(QJsonObject order) {
  // An order that already has a receipt object keeps it untouched; the one below is built only
  // when it is missing.
  if (order.value("receipt").isObject()) return order;
  const QString code = order.value("code").toString();
  // The receipt code swaps the first two characters of the order code for "HD", so "AB123" becomes
  // "HD123". The parameter is taken by value, so the caller's order does not change.
  order["receipt"] = QJsonObject{{"id", DemoOrders::receiptIdOf(order.value("id").toInteger())},
                                 {"order_id", order.value("id")},
                                 {"receipt_code", QStringLiteral("HD") + code.mid(2)},
                                 {"total_amount", order.value("total_price")},
                                 {"status", 1}};
  return order;
}

void publish(FakePusherServer& pusher, qint64 restaurantId, const QString& name, const QJsonObject& data,
             int* delivered = nullptr) {
  // The channel name is derived from the restaurant id alone. The pusher's result is written only
  // when the caller passes a place for it.
  const int n = pusher.publish(PusherConstants::getChannelName(restaurantId), name, data);
  if (delivered) *delivered = n;
}

}  // namespace

namespace DemoEvents {

QStringList names() { return PusherConstants::allEvents(); }

std::optional<QJsonObject> payload(const QString& name, qint64 restaurantId, std::optional<qint64> orderId) {
  if (name == "NewOrder" || name == "NewReservation" || name == "newOnsiteOrder") {
    // NewOrder creates type 1, NewReservation type 2 and newOnsiteOrder type 3. A reservation
    // starts in status 11, the others in status 1. Each call adds another order, and a given
    // orderId is ignored here.
    const int type = name == "NewOrder" ? 1 : (name == "NewReservation" ? 2 : 3);
    const QJsonObject order = DemoOrders::addOrder(restaurantId, type, type == 2 ? 11 : 1);
    return wrapped({{"order", reference(order)}, {"is_created_by_staff", false}});
  }
  if (name == "orderStatusChanged") {
    QJsonObject order = target(restaurantId, orderId, 3, 2);
    // The old status has to be read before the local copy is overwritten below. An order in status
    // 2 is announced with old_status_id 2 and status_id 8.
    const int old = order.value("status_id").toInt();
    DemoOrders::setStatus(order.value("id").toInteger(), 8);
    // setStatus() changes the demo order by id, while `order` is a copy fetched earlier, so the
    // new status is set here too for the payload to agree.
    order["status_id"] = 8;
    return wrapped({{"order", reference(order)}, {"old_status_id", old}, {"is_created_by_staff", false}});
  }
  if (name == "OrderCanceled") {
    QJsonObject order = target(restaurantId, orderId, 0, 1);
    DemoOrders::setStatus(order.value("id").toInteger(), 6);
    order["status_id"] = 6;
    return wrapped({{"order", reference(order)}, {"is_created_by_staff", true}});
  }
  if (name == "materialReceipt") return materialReceipt(target(restaurantId, orderId, 3, 2));
  if (name == "orderDetailCancel") {
    const QJsonObject order = target(restaurantId, orderId, 3, 2);
    // Only the first line of the order is announced, with a quantity of 1 whatever the line holds.
    // The line stays on the demo order.
    const QJsonObject line = order.value("order_details").toArray().at(0).toObject();
    const QJsonObject product = line.value("product").toObject();
    return wrapped(
        {{"order", QJsonObject{{"id", order.value("id")},
                               {"code", order.value("code")},
                               {"type", order.value("type")},
                               {"slot", order.value("slot")},
                               {"table", order.value("tables")}}},
         {"product",
          QJsonObject{{"date_time_cancel", DemoClock::stamp(DemoClock::now())},
                      {"product_id", product.value("id")},
                      {"product_name", product.value("name")},
                      {"product_unit_id", product.value("product_unit").toObject().value("id")},
                      {"product_unit_name", product.value("product_unit").toObject().value("name")},
                      {"quantity", 1},
                      {"reason_cancel", QStringLiteral("Khách đổi món")}}}});
  }
  if (name == "orderDetailTransfer") {
    const QJsonObject to = target(restaurantId, orderId, 3, 2);
    QJsonObject from = pick(restaurantId, 3, 7);
    // The destination may itself be the status 7 order, for example when its id was given, so the
    // source is then picked again with status 1.
    if (from.value("id") == to.value("id")) from = pick(restaurantId, 3, 1);
    const QJsonObject line = from.value("order_details").toArray().at(0).toObject();
    const QJsonObject product = line.value("product").toObject();
    // Both ends of the transfer are described with the same three fields.
    const auto side = [](const QJsonObject& order) {
      return QJsonObject{{"order_id", order.value("id")},
                         {"order_code", order.value("code")},
                         {"table_names", tableNames(order)}};
    };
    return wrapped({{"from", side(from)},
                    {"to", side(to)},
                    {"lines", QJsonArray{QJsonObject{
                                  {"product_name", product.value("name")},
                                  {"unit_name", product.value("product_unit").toObject().value("name")},
                                  {"quantity", line.value("quantity")},
                                  {"status_at_transfer", 3},
                                  {"status_at_transfer_name", QStringLiteral("Đã chế biến")}}}},
                    {"reason_display", QStringLiteral("Khách chuyển bàn")},
                    {"transferred_by_name", QStringLiteral("Nguyễn Minh Anh")},
                    {"kitchen_ticket", true},
                    {"timestamp", DemoClock::now().toString(Qt::ISODate)}});
  }
  if (name == "orderWasPaid") {
    // Without an id this looks for an on-site order in status 8, the status orderStatusChanged
    // leaves behind, and moves it to 10.
    QJsonObject order = target(restaurantId, orderId, 3, 8);
    DemoOrders::setStatus(order.value("id").toInteger(), 10);
    order["status_id"] = 10;
    return wrapped({{"order", withReceipt(order)}});
  }
  if (name == "orderWasDeposited") {
    // Status 11 is where NewReservation starts its orders, so a reservation added by that event
    // can be picked here; it moves to 13. The whole order is sent, not just its reference.
    QJsonObject order = target(restaurantId, orderId, 2, 11);
    DemoOrders::setStatus(order.value("id").toInteger(), 13);
    order["status_id"] = 13;
    return wrapped({{"order", order}});
  }
  if (name == "debtWasPaid") {
    const QJsonObject order = withReceipt(target(restaurantId, orderId, 1, 4));
    return wrapped({{"receipt", QJsonObject{{"code", order.value("receipt").toObject().value("receipt_code")},
                                            {"customer_name", order.value("customer_name")}}}});
  }
  if (name == "shippingPartnerOrderStatusChanged") {
    // Reports a fixed courier status for the order and leaves the demo order as it is.
    const QJsonObject order = target(restaurantId, orderId, 1, 4);
    return wrapped({{"order_id", order.value("id")}, {"status", "ACCEPTED"}, {"path_status", "picking"}});
  }
  if (name == "printBill" || name == "printReceipt") {
    const QJsonObject order = target(restaurantId, orderId, 3, 8);
    // Both print events share these fields; the bill adds its print type and QR flag, the receipt
    // event adds the receipt, taken from the order or built by withReceipt().
    QJsonObject print{{"order_id", order.value("id")}, {"order_code", order.value("code")}, {"order", order}};
    if (name == "printBill") {
      print["print_type"] = "temporary_bill";
      print["qr_include_amount"] = true;
    } else {
      print["receipt"] = withReceipt(order).value("receipt");
    }
    print["timestamp"] = DemoClock::now().toString(Qt::ISODate);
    return print;
  }
  // An unknown name gives no payload, which serve() turns into a 404.
  return std::nullopt;
}

void serve(FakeBackOffice& server, FakePusherServer& pusher) {
  // The handlers can outlive the pusher; this pointer becomes null when the pusher is destroyed,
  // so they check it before publishing.
  QPointer<FakePusherServer> channels(&pusher);
  // A transfer made through the station is announced as the back office does.
  DemoTransfer::setTransferListener([channels](qint64 restaurantId, const QJsonObject& event) {
    if (channels) publish(*channels, restaurantId, "orderDetailTransfer", event);
  });
  QObject::connect(&pusher, &QObject::destroyed, [] { DemoTransfer::setTransferListener({}); });
  server.onRequest("GET", kPrefix.chopped(1), [](const RecordedRequest&) {
    // names() returns its list by value, so appending "script" affects this answer only.
    return FakeReply::withRaw(200,
                              (names() << QStringLiteral("script")).join(QLatin1Char('\n')).toUtf8() + '\n');
  });
  server.onRequest("POST", kPrefix + QLatin1Char('*'), [channels](const RecordedRequest& request) {
    if (!channels) return FakeReply::error(503, QStringLiteral("No Pusher server"));
    const QString name = request.path.mid(kPrefix.size());
    bool ok = false;
    // A missing, non-numeric or below 1 restaurant falls back to 12, so "abc" and "0" both end up
    // there.
    qint64 restaurantId = request.queryValue("restaurant").value_or("12").toLongLong(&ok);
    if (!ok || restaurantId < 1) restaurantId = 12;

    if (name == "script") {
      // An interval of 0 is accepted and lets the timers fire as soon as the event loop runs; a
      // negative or non-numeric one becomes 60.
      const int interval = request.queryValue("interval").value_or("60").toInt(&ok);
      const std::chrono::seconds step(ok && interval >= 0 ? interval : 60);
      // The order is added directly rather than through payload("NewOrder"), which would create
      // type 1 in status 1; the script needs an on-site order already in status 2.
      const QJsonObject order = DemoOrders::addOrder(restaurantId, 3, 2);
      const qint64 orderId = order.value("id").toInteger();
      publish(*channels, restaurantId, "NewOrder",
              wrapped({{"order", reference(order)}, {"is_created_by_staff", false}}));
      // The pusher is the timer's context object, so its destruction cancels the pending events.
      // payload() runs when the timer fires, so the demo order changes status at that moment and
      // not when the script is requested.
      QTimer::singleShot(step, channels, [channels, restaurantId, orderId] {
        publish(*channels, restaurantId, "orderStatusChanged",
                *payload("orderStatusChanged", restaurantId, orderId));
      });
      // Both timers start now, hence the doubled step: with 60 seconds the billing request goes
      // out after 60 and the payment after 120.
      QTimer::singleShot(step * 2, channels, [channels, restaurantId, orderId] {
        publish(*channels, restaurantId, "orderWasPaid", *payload("orderWasPaid", restaurantId, orderId));
      });
      // The answer is sent at once, before the two later events.
      return FakeReply::ok(
          QJsonObject{{"order_id", orderId},
                      {"events", QJsonArray{"NewOrder", "orderStatusChanged", "orderWasPaid"}},
                      {"interval_seconds", static_cast<qint64>(step.count())}});
    }

    std::optional<qint64> orderId;
    if (const auto text = request.queryValue("order")) orderId = text->toLongLong();
    std::optional<QJsonObject> data;
    // A JSON object body is published as it stands: the name is not checked and no demo order
    // changes, since payload() is skipped.
    if (request.json.isObject()) {
      data = request.json.toObject();
    } else {
      data = payload(name, restaurantId, orderId);
    }
    if (!data) {
      return FakeReply::error(404, QStringLiteral("Unknown event \"%1\"; known: %2, script")
                                       .arg(name, names().join(QStringLiteral(", "))));
    }
    int delivered = 0;
    publish(*channels, restaurantId, name, *data, &delivered);
    return FakeReply::ok(QJsonObject{{"event", name},
                                     {"channel", PusherConstants::getChannelName(restaurantId)},
                                     {"delivered", delivered}});
  });
}

}  // namespace DemoEvents
