/*
 * Plays the back office's table map and order-line transfers for the demo. A transfer request is
 * checked against both orders, turned into a Move with new line ids, and kept in one process-wide
 * memory that the handlers and dressOrder share. The sample orders themselves are not rewritten
 * here: dressOrder replays the remembered moves onto an order handed to it, adjusting its lines,
 * totals and transfer history. serve clears the memory before it registers the handlers, and a
 * registered listener hears of each accepted move.
 */
#include "support/demo_transfer.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "support/demo_clock.h"
#include "support/demo_orders.h"
#include "support/fake_back_office.h"

namespace {

const QString kTable = QStringLiteral("/fnb/v1/admin/table/");

struct Area {
  qint64 id;
  qint64 restaurantId;
  const char* name;
};

// Several seats may carry the same orderId when one order spans tables, as A1 and A2 do with
// 52801. The areaId refers to an id in areas().
struct Seat {
  qint64 id;
  qint64 areaId;
  const char* name;
  std::optional<qint64> orderId;  // the sample order seated there
};

const QList<Area>& areas() {
  static const QList<Area> all{
      {11, 12, "Tầng trệt"}, {12, 12, "Tầng 2"},     {13, 12, "Phòng VIP"},
      {31, 27, "Sân vườn"},  {32, 27, "Sân thượng"},
  };
  return all;
}

const QList<Seat>& seats() {
  static const QList<Seat> all{
      {101, 11, "A1", 52801},         {102, 11, "A2", 52801},    {103, 11, "A3", 52805},
      {104, 11, "A4", 52821},         {105, 11, "A5", 52802},    {106, 11, "A6", std::nullopt},
      {107, 11, "C2", 52806},         {201, 12, "B7", 52804},    {202, 12, "B10", 52808},
      {203, 12, "B11", 52809},        {204, 12, "B12", 52817},   {205, 12, "B13", 52817},
      {206, 12, "B14", std::nullopt}, {301, 13, "VIP 1", 52803}, {302, 13, "VIP 2", 52807},
      {401, 31, "T1", 52901},         {402, 31, "T4", 52902},    {403, 31, "T5", 52902},
      {404, 31, "T6", std::nullopt},
  };
  return all;
}

// Going through QVariant lets an id arrive as a number or as numeric text. A missing or unreadable
// id becomes 0.
qint64 idIn(const QJsonObject& body, const char* key) {
  return body.value(QLatin1String(key)).toVariant().toLongLong();
}

// The order while it still holds its table: not completed, cancelled or paid.
std::optional<QJsonObject> seatedOrder(const Seat& seat) {
  if (!seat.orderId) return std::nullopt;
  const QJsonObject order = DemoOrders::order(*seat.orderId);
  const int status = order.value("status_id").toInt();
  // An order that can't be found counts as a free table, just like one in a closing status.
  if (order.isEmpty() || status == 5 || status == 6 || status == 10) return std::nullopt;
  return order;
}

// Sample amounts may be texts grouped with commas.
double amountOf(const QJsonValue& value) {
  if (value.isString()) return value.toString().remove(QLatin1Char(',')).toDouble();
  return value.toDouble();
}

// The table's status follows from its order: 2 with a seated order, 1 without. A default
// QJsonValue is null, so a free table such as A6 is sent with a null order_table.
QJsonObject tableJson(const Seat& seat) {
  const std::optional<QJsonObject> order = seatedOrder(seat);
  QJsonValue orderTable;
  if (order) {
    orderTable = QJsonObject{{"id", order->value("id")},
                             {"code", order->value("code")},
                             {"status_id", order->value("status_id")},
                             {"total_price", amountOf(order->value("total_price"))}};
  }
  return {{"id", seat.id}, {"name", seat.name}, {"status", order ? 2 : 1}, {"order_table", orderTable}};
}

// Lines move only out of orders still being served, and into them.
bool acceptsLines(const QJsonObject& order) {
  const int status = order.value("status_id").toInt();
  // Stricter than seatedOrder: an order in status 8 or 9 still shows on its table but can neither
  // give nor receive lines.
  return status != 5 && status != 6 && status != 8 && status != 9 && status != 10;
}

// Returns a copy, so changing it does not change the order. An unknown id gives nullopt.
std::optional<QJsonObject> lineOf(const QJsonObject& order, qint64 lineId) {
  for (const QJsonValue& value : order.value("order_details").toArray()) {
    if (value.toObject().value("id").toInteger() == lineId) return value.toObject();
  }
  return std::nullopt;
}

FakeReply refused(const QString& message) { return FakeReply::error(422, message); }

QString tableNames(const QJsonObject& order) {
  QStringList names;
  for (const QJsonValue& table : order.value("tables").toArray()) names.append(table["name"].toString());
  return names.join(QStringLiteral(", "));
}

// One line as it moved: the source line and the quantity that left it.
struct MovedLine {
  // Copied as it stood before the move, with its full quantity, so batchJson can tell a partial
  // move from a whole one.
  QJsonObject line;
  double quantity = 0;
  qint64 newId = 0;
  // Also serves as the marker for combo parts: it is empty on a line the request picked, and lists
  // and totals skip lines where it is set.
  std::optional<qint64> newParentId;  // a part of a combo moves with it
};

struct Move {
  qint64 batchId = 0;
  QJsonObject from;  // id, code and tables of each side
  QJsonObject to;
  QString reason;
  QString at;
  bool kitchenTicket = false;
  QList<MovedLine> lines;
};

struct Memory {
  QList<Move> moves;
  QHash<QString, FakeReply> answered;  // by request id
};

// Built on first use and returned by reference, so what one request writes is there for the next.
Memory& memory() {
  static Memory remembered;
  return remembered;
}

// Held apart from Memory so that reset() forgets the moves but keeps the listener.
DemoTransfer::TransferListener& listener() {
  static DemoTransfer::TransferListener told;
  return told;
}

// The event of a move, as the kitchen's transfer ticket reads it.
QJsonObject transferEvent(const Move& move, const QJsonObject& from, const QJsonObject& to) {
  const auto sideOf = [](const QJsonObject& order) {
    return QJsonObject{{"order_id", order.value("id")},
                       {"order_code", order.value("code")},
                       {"table_names", tableNames(order)}};
  };
  QJsonArray lines;
  for (const MovedLine& moved : move.lines) {
    // The combo's own line stands for its parts on the ticket.
    if (moved.newParentId) continue;
    const QJsonObject product = moved.line.value("product").toObject();
    lines.append(QJsonObject{{"product_name", product.value("name")},
                             {"unit_name", product.value("product_unit").toObject().value("name")},
                             {"quantity", moved.quantity},
                             {"status_at_transfer", moved.line.value("status")},
                             {"status_at_transfer_name", QJsonValue()}});
  }
  return {{"data", QJsonObject{{"from", sideOf(from)},
                               {"to", sideOf(to)},
                               {"lines", lines},
                               {"reason_display", move.reason},
                               {"transferred_by_name", QStringLiteral("Nguyễn Minh Anh")},
                               {"kitchen_ticket", move.kitchenTicket},
                               {"timestamp", DemoClock::now().toString(Qt::ISODate)}}}};
}

QJsonObject side(const QJsonObject& order) {
  return {{"id", order.value("id")}, {"code", order.value("code")}, {"tables", tableNames(order)}};
}

// The same batch is shown on both orders, as outgoing on the source and incoming on the target.
// Line ids are those of the source, and amounts use the moved quantity: 2 at "45,000" gives 90000.
QJsonObject batchJson(const Move& move) {
  QJsonArray lines;
  for (const MovedLine& moved : move.lines) {
    if (moved.newParentId) continue;
    const QJsonObject product = moved.line.value("product").toObject();
    const double price = amountOf(product.value("price"));
    const int status = moved.line.value("status").toInt();
    lines.append(QJsonObject{{"order_detail_id", moved.line.value("id")},
                             {"product_name", product.value("name")},
                             {"unit_name", product.value("product_unit").toObject().value("name")},
                             {"quantity", moved.quantity},
                             {"unit_price", price},
                             {"amount", price * moved.quantity},
                             {"status_at_transfer", status},
                             {"status_at_transfer_name", QJsonValue()},
                             {"is_partial", moved.quantity < moved.line.value("quantity").toDouble()}});
  }
  return {{"batch_id", move.batchId},
          {"to_order_id", move.to.value("id")},
          {"to_order_code", move.to.value("code")},
          {"to_table_names", move.to.value("tables")},
          {"from_order_id", move.from.value("id")},
          {"from_order_code", move.from.value("code")},
          {"from_table_names", move.from.value("tables")},
          {"reason_display", move.reason},
          {"transferred_at", move.at},
          {"transferred_by_name", QStringLiteral("Nguyễn Minh Anh")},
          {"kitchen_ticket", move.kitchenTicket},
          {"lines", lines}};
}

// Checks come first and the move is recorded last, so a refusal at any item leaves the memory
// untouched, even if earlier items passed. Repeated request ids are not looked up here; the POST
// handler does that before calling.
FakeReply transfer(const QJsonObject& body) {
  if (body.value("request_id").toString().trimmed().isEmpty())
    return refused(QStringLiteral("Thiếu mã yêu cầu"));
  const QJsonObject from = DemoOrders::order(idIn(body, "from_order_id"));
  const QJsonObject to = DemoOrders::order(idIn(body, "to_order_id"));
  if (from.isEmpty() || to.isEmpty()) return FakeReply::error(404, QStringLiteral("Không tìm thấy đơn hàng"));
  if (from.value("id") == to.value("id"))
    return refused(QStringLiteral("Không thể chuyển món sang chính đơn này"));
  if (!acceptsLines(from))
    return refused(QStringLiteral("Đơn ") + from.value("code").toString() + " đã đóng");
  if (!acceptsLines(to)) {
    return refused(QStringLiteral("Đơn ") + to.value("code").toString() +
                   " đang thanh toán, không nhận thêm món");
  }

  std::optional<QJsonObject> reason;
  for (const QJsonValue& value : DemoTransfer::reasons()) {
    if (value.toObject().value("code") == body.value("reason_code")) reason = value.toObject();
  }
  // A missing or unknown reason_code matches no entry and ends here.
  if (!reason) return refused(QStringLiteral("Lý do chuyển món không hợp lệ"));
  if (reason->value("is_free_text").toInt() == 1 &&
      body.value("reason_text").toString().trimmed().isEmpty()) {
    return refused(QStringLiteral("Vui lòng nhập lý do cụ thể"));
  }

  const QJsonArray items = body.value("items").toArray();
  if (items.isEmpty()) return refused(QStringLiteral("Chưa chọn món để chuyển"));
  QJsonArray moved;
  bool kitchen = false;
  Move move;
  // Numbers run on from the moves remembered so far: the first batch is 901, and counting starts
  // over after reset().
  move.batchId = 900 + memory().moves.size() + 1;
  move.from = side(from);
  move.to = side(to);
  move.reason = reason->value("is_free_text").toInt() == 1 ? body.value("reason_text").toString().trimmed()
                                                           : reason->value("name").toString();
  move.at = DemoClock::stamp(DemoClock::now());
  // New line ids derive from the target order and the number of moves so far. For order 52805 the
  // first move starts at 5280550; with one move already remembered it starts at 5280560.
  qint64 next = to.value("id").toInteger() * 100 + 50 + memory().moves.size() * 10;
  for (const QJsonValue& value : items) {
    const QJsonObject item = value.toObject();
    const std::optional<QJsonObject> line = lineOf(from, idIn(item, "order_detail_id"));
    const double quantity = item.value("quantity").toDouble();
    // A combo part can't be picked by itself; it travels with its combo. isNull() is false for a
    // missing key, so a movable line has to carry an explicit null parent_id.
    if (!line || line->value("status").toInt() == 6 || !line->value("parent_id").isNull()) {
      return refused(QStringLiteral("Món không thuộc đơn hoặc không chuyển được"));
    }
    // A missing quantity reads as 0 and is refused, while the line's whole quantity is allowed.
    if (quantity <= 0 || quantity > line->value("quantity").toDouble()) {
      return refused(QStringLiteral("Số lượng chuyển vượt quá số lượng món"));
    }
    const QJsonValue combo = line->value("is_product_set");
    // The flag may be a boolean or a number, and QJsonValue(true) does not equal QJsonValue(1), so
    // both are tested. A combo can't be split because its parts are moved below with their full
    // quantities.
    if ((combo == QJsonValue(true) || combo == QJsonValue(1)) &&
        quantity != line->value("quantity").toDouble()) {
      return refused(QStringLiteral("Combo phải chuyển nguyên phần"));
    }
    const int status = line->value("status").toInt();
    // One picked line in any of these statuses is enough to ask for a kitchen ticket for the whole
    // move.
    kitchen = kitchen || status == 2 || status == 3 || status == 4 || status == 7;
    // The combo takes its id before its parts so they can point to it: a combo given 5280550
    // passes that on as parent to parts 5280551 and 5280552.
    const qint64 newId = next++;
    move.lines.append({*line, quantity, newId, std::nullopt});
    for (const QJsonValue& part : from.value("order_details").toArray()) {
      if (part["parent_id"] == line->value("id")) {
        move.lines.append({part.toObject(), part["quantity"].toDouble(), next++, newId});
      }
    }
    moved.append(QJsonObject{{"order_detail_id", line->value("id")},
                             {"new_order_detail_id", newId},
                             {"product_name", line->value("product").toObject().value("name")},
                             {"quantity", quantity},
                             {"status_at_transfer", status}});
  }

  // A booking paid in advance keeps its promotions until staff recompute them.
  const bool toDeposited = !to.value("deposits").toArray().isEmpty();
  // The deposit affects just this flag and message; the transfer itself still succeeds.
  QJsonObject toSync{{"ok", !toDeposited}};
  if (toDeposited) toSync.insert("message", QStringLiteral("Đơn có tiền cọc, cần tính lại ưu đãi"));
  move.kitchenTicket = kitchen;
  // Recorded before the listener is called, so the move is already in memory when it runs. The
  // event is built from both orders as they were read before the move.
  memory().moves.append(move);
  if (listener()) listener()(from.value("restaurant_id").toInteger(), transferEvent(move, from, to));
  return FakeReply::ok(
      QJsonObject{{"transferred", moved},
                  {"from_order", QJsonObject{{"id", from.value("id")}, {"code", from.value("code")}}},
                  {"to_order", QJsonObject{{"id", to.value("id")}, {"code", to.value("code")}}},
                  {"kitchen_ticket", kitchen},
                  {"promo_sync", QJsonObject{{"from", QJsonObject{{"ok", true}}}, {"to", toSync}}}});
}

}  // namespace

namespace DemoTransfer {

// Both the served list and the check in transfer use these entries, so a code added here is
// offered and accepted together. With is_free_text at 1, the request must bring its own
// reason_text.
QJsonArray reasons() {
  const auto reason = [](int id, const char* code, const char* name, int freeText) {
    return QJsonObject{{"id", id}, {"code", code}, {"name", name}, {"is_free_text", freeText}};
  };
  return {reason(1, "CHANGE_TABLE", "Khách đổi bàn", 0), reason(2, "MERGE_TABLE", "Gộp bàn", 0),
          reason(3, "WRONG_TABLE", "Nhập nhầm bàn", 0), reason(4, "OTHER", "Lý do khác", 1)};
}

// Expects an order without the remembered moves applied; a second call on the same object would
// subtract, add and list them again.
void dressOrder(QJsonObject& order) {
  const QJsonValue id = order.value("id");
  QJsonArray lines = order.value("order_details").toArray();
  QJsonArray out = order.value("transferred_out").toArray();
  QJsonArray in = order.value("transferred_in").toArray();
  double total = amountOf(order.value("total_price"));
  double subtotal = amountOf(order.value("price_original"));
  bool touched = false;
  // Moves are replayed in the order they happened. A line that went from one order to a second and
  // then on to a third is found in the second by the new id the earlier move gave it.
  for (const Move& move : memory().moves) {
    const bool leaves = move.from.value("id") == id;
    const bool joins = move.to.value("id") == id;
    if (!leaves && !joins) continue;
    touched = true;
    for (const MovedLine& moved : move.lines) {
      const double price = amountOf(moved.line.value("product").toObject().value("price"));
      if (leaves) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
          QJsonObject line = lines.at(i).toObject();
          if (line.value("id") != moved.line.value("id")) continue;
          // Moving 1 of 3 leaves the line with 2; moving all 3 leaves 0 and removes the line.
          const double left = line.value("quantity").toDouble() - moved.quantity;
          if (left > 0) {
            line["quantity"] = left;
            lines[i] = line;
          } else {
            lines.removeAt(i);
          }
          break;
        }
        // Parts leave with their combo but don't touch the totals, as the combo's price stands for
        // them.
        if (!moved.newParentId) {
          total -= price * moved.quantity;
          subtotal -= price * moved.quantity;
        }
      } else {
        // The source line's other fields, such as product and status, carry over; identity, order
        // and quantity are replaced.
        QJsonObject line = moved.line;
        line["id"] = moved.newId;
        line["order_id"] = id;
        line["quantity"] = moved.quantity;
        // Without this the part would still point to the combo's old line id in the source order.
        if (moved.newParentId) line["parent_id"] = *moved.newParentId;
        lines.append(line);
        if (!moved.newParentId) {
          total += price * moved.quantity;
          subtotal += price * moved.quantity;
        }
      }
    }
    (leaves ? out : in).append(batchJson(move));
  }
  // An order that no move concerns is left exactly as it came, without empty transfer lists added.
  if (!touched) return;
  order["order_details"] = lines;
  order["transferred_out"] = out;
  order["transferred_in"] = in;
  // Totals don't go below zero, and they are written back as numbers even if the sample held
  // grouped text.
  order["total_price"] = std::max(0.0, total);
  order["price_original"] = std::max(0.0, subtotal);
}

void reset() { memory() = Memory{}; }

// Replaces the previous listener; an empty one turns notifications off.
void setTransferListener(TransferListener told) { listener() = std::move(told); }

void serve(FakeBackOffice& server) {
  reset();
  // Clears the moves with the server too, so they don't linger in the static memory after it is
  // gone.
  QObject::connect(&server, &QObject::destroyed, [] { reset(); });
  server.onRequest("GET", kTable + "getTableAreaList", [](const RecordedRequest& request) {
    // A request without restaurant_id falls back to 0, which matches no area and gives an empty
    // list.
    const qint64 restaurant = request.queryValue("restaurant_id").value_or("0").toLongLong();
    QJsonArray list;
    for (const Area& area : areas()) {
      if (area.restaurantId == restaurant) list.append(QJsonObject{{"id", area.id}, {"name", area.name}});
    }
    return FakeReply::ok(list);
  });
  server.onRequest("GET", kTable + "getTableList", [](const RecordedRequest& request) {
    const qint64 area = request.queryValue("table_area_id").value_or("0").toLongLong();
    QJsonArray tables;
    for (const Seat& seat : seats()) {
      if (seat.areaId == area) tables.append(tableJson(seat));
    }
    return FakeReply::ok(QJsonObject{{"tableList", tables}, {"total", tables.size()}});
  });
  server.on("GET", "/fnb/v1/admin/order/getTransferReasons", FakeReply::ok(QJsonObject{{"data", reasons()}}));

  // The same request id gets the first answer again: a retry never moves lines twice.
  server.onRequest("POST", "/fnb/v1/admin/order/transferOrderDetail", [](const RecordedRequest& request) {
    const QJsonObject body = request.json.toObject();
    const QString requestId = body.value("request_id").toString();
    const auto it = memory().answered.constFind(requestId);
    if (it != memory().answered.constEnd()) return *it;
    const FakeReply reply = transfer(body);
    // Refusals are not remembered, so a corrected request may be sent again under the same id. A
    // blank id is refused by transfer and so is not stored either.
    if (reply.status == 200) memory().answered.insert(requestId, reply);
    return reply;
  });
}

}  // namespace DemoTransfer
