/*
 * Answers customer requests from a fixed sample list plus one process-wide Book of what was added
 * since the server started. The search reads both, creating appends to the Book, and setting a
 * customer stores a copy under the order's id and returns the order with it. dressOrder() puts
 * that stored customer on an order read later. serve() empties the Book at the start and again
 * when the server is destroyed, so one server's customers don't show up under the next.
 */
#include "support/demo_customers.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <algorithm>

#include "core/utils/formatters.h"
#include "support/demo_clock.h"
#include "support/demo_orders.h"
#include "support/fake_back_office.h"

namespace {

const QString kCustomers = QStringLiteral("/fnb/v1/admin/customer");

QString now() { return DemoClock::isoStamp(DemoClock::now()); }

QJsonObject customer(qint64 id, const QString& last, const QString& first, const QString& phone,
                     const QString& gender, const QString& createdAt) {
  return {{"id", id},
          {"full_name", last + QLatin1Char(' ') + first},
          {"phone", phone},
          {"first_name", first},
          {"last_name", last},
          {"email", QJsonValue()},
          {"birthday", QJsonValue()},
          {"gender", gender},
          {"verified", 1},
          {"created_at", createdAt},
          {"updated_at", createdAt},
          {"avatar", QJsonValue()}};
}

// The customers created and set since the server started.
struct Book {
  QJsonArray created;
  // Holds a copy of the whole customer, keyed by order id; setting another customer replaces it.
  QHash<qint64, QJsonObject> orders;  // the customer set on an order
};

Book& book() {
  static Book remembered;
  return remembered;
}

// Samples come first and created ones follow in the order added, so the end of the array is the
// newest, which the search relies on.
QJsonArray everyone() {
  QJsonArray all = DemoCustomers::samples();
  for (const QJsonValue& c : book().created) all.append(c);
  return all;
}

// An unknown id gives an empty object, which the caller tests with isEmpty().
QJsonObject find(qint64 id) {
  for (const QJsonValue& c : everyone()) {
    if (c.toObject().value("id").toInteger() == id) return c.toObject();
  }
  return {};
}

// The customer is written both nested and as flat fields, so the two forms agree whichever a
// reader uses.
void setCustomer(QJsonObject& order, const QJsonObject& customer) {
  order["customer_id"] = customer.value("id");
  order["customer"] = customer;
  order["customer_name"] = customer.value("full_name");
  order["customer_phone"] = customer.value("phone");
}

// Ten characters with a leading 0: "0912345678" passes, "+84912345678" and "912345678" do not.
bool isPhoneNumber(const QString& phone) {
  if (phone.size() != 10 || !phone.startsWith(QLatin1Char('0'))) return false;
  for (const QChar c : phone) {
    if (!c.isDigit()) return false;
  }
  return true;
}

}  // namespace

namespace DemoCustomers {

QJsonArray samples() {
  // Counted from the demo's start rather than the current time: 200 days earlier, at 9:00.
  const QString since = DemoClock::isoStamp(QDateTime(DemoClock::start().date().addDays(-200), QTime(9, 0)));
  return {customer(8801, "Nguyễn Thị", "Lan", "0912345678", "female", since),
          customer(8804, "Lê Thu", "Hà", "0934567123", "female", since),
          customer(8805, "Trần Quốc", "Bảo", "0987654321", "male", since),
          customer(8807, "Phạm Gia", "Huy", "0903111222", "male", since),
          customer(8810, "Hoàng Anh", "Tuấn", "0908456789", "male", since),
          customer(8811, "Bùi Thị", "Mai", "0916222333", "female", since),
          customer(8812, "Ngô Đức", "Thịnh", "0945888999", "male", since),
          customer(8815, "Phan Thanh", "Hương", "0989000111", "female", since),
          customer(8818, "Mai Quốc", "Việt", "0911666777", "male", since),
          customer(8819, "Trương Ngọc", "Ánh", "0936999888", "female", since),
          customer(8821, "Đỗ Minh", "Khoa", "0902123123", "male", since),
          customer(8830, "Vũ Ngọc", "Trâm", "0971888222", "female", since),
          customer(8831, "Đinh Công", "Sơn", "0919777444", "male", since),
          customer(8833, "Lâm Tuyết", "Nhi", "0938111000", "female", since),
          customer(8836, "Nguyễn Hải", "Đăng", "0913000222", "male", since),
          customer(8840, "Đặng Mỹ", "Linh", "0938777666", "female", since),
          customer(8842, "Võ Hoàng", "Nam", "0977333444", "male", since),
          customer(8845, "Trịnh Minh", "Châu", "0967555111", "female", since)};
}

// Leaves the order alone when no customer was set on it here.
void dressOrder(QJsonObject& order) {
  const auto it = book().orders.constFind(order.value("id").toInteger());
  if (it != book().orders.constEnd()) setCustomer(order, *it);
}

void reset() { book() = Book{}; }

void serve(FakeBackOffice& server) {
  reset();
  QObject::connect(&server, &QObject::destroyed, [] { reset(); });

  // Name (without accents, any case) or phone, newest first, at most `limit`.
  server.onRequest("GET", kCustomers, [](const RecordedRequest& request) {
    const QString keyword = normalizeString(request.queryValue("keyword").value_or(QString()).trimmed());
    // A limit that is no number reads as 0 and becomes 1, 500 becomes 100, and a missing one gives
    // 15.
    const int limit = std::clamp(request.queryValue("limit").value_or("15").toInt(), 1, 100);
    const QJsonArray all = everyone();
    QJsonArray found;
    for (qsizetype i = all.size() - 1; i >= 0 && found.size() < limit; --i) {
      const QJsonObject c = all.at(i).toObject();
      if (keyword.isEmpty() || normalizeString(c.value("full_name").toString()).contains(keyword) ||
          c.value("phone").toString().contains(keyword)) {
        found.append(c);
      }
    }
    return FakeReply::ok(QJsonObject{{"data", found}, {"total", found.size()}});
  });

  server.onRequest("POST", kCustomers, [](const RecordedRequest& request) {
    const QJsonObject body = request.json.toObject();
    const QString phone = body.value("phone").toString();
    const QString first = body.value("first_name").toString().trimmed();
    const QString last = body.value("last_name").toString().trimmed();
    if (first.isEmpty() || last.isEmpty())
      return FakeReply::error(422, QStringLiteral("Vui lòng nhập họ và tên"));
    if (!isPhoneNumber(phone)) return FakeReply::error(422, QStringLiteral("Số điện thoại không hợp lệ"));
    // A missing gender reads as 0 and ends up as "other".
    const qint64 gender = body.value("gender").toInteger();
    // Ids follow the number created: the first is 8901, the second 8902. They stay clear of the
    // samples, which end at 8845, and stay unique because nothing leaves the list short of a
    // reset.
    QJsonObject created = customer(8900 + book().created.size() + 1, last, first, phone,
                                   gender == 1 ? "male" : (gender == 2 ? "female" : "other"), now());
    created["verified"] = 0;
    book().created.append(created);
    return FakeReply::ok(created);
  });

  server.onRequest("POST", "/fnb/v1/admin/order/updateCustomerInfo", [](const RecordedRequest& request) {
    const QJsonObject body = request.json.toObject();
    // Going through QVariant accepts the id as a number or as a numeric string.
    const QJsonObject found = find(body.value("customer_id").toVariant().toLongLong());
    if (found.isEmpty()) return FakeReply::error(404, QStringLiteral("Không tìm thấy khách hàng"));
    const qint64 orderId = body.value("order_id").toVariant().toLongLong();
    QJsonObject order = DemoOrders::order(orderId);
    if (order.isEmpty()) return FakeReply::error(404, QStringLiteral("Không tìm thấy đơn hàng"));
    const int status = order.value("status_id").toInt();
    // Orders in these states count as closed. The check comes before the insert, so a refused
    // request leaves nothing in the Book.
    if (status == 5 || status == 6 || status == 10) {
      return FakeReply::error(422, QStringLiteral("Đơn đã đóng, không đổi được khách hàng"));
    }
    book().orders.insert(orderId, found);
    // This order was read before the insert, so the new customer has to be put on it here.
    setCustomer(order, found);
    return FakeReply::ok(order);
  });
}

}  // namespace DemoCustomers
