/*
 * Builds the demo restaurants' orders as JSON and answers the order list, order detail and count
 * requests from them. Compact table rows are laid over one rich order fixture whose times are
 * first moved to fit the demo's start, so the fields that are not overwritten keep the fixture's
 * values. Orders are rebuilt on each read; what lasts between requests here is the live changes
 * (added orders and statuses) and the finder for past orders, both in function-local statics. The
 * order of steps matters: lines, fees and discounts go in first, settleTotals() then derives the
 * totals, and payments and receipts are written from those totals.
 */
#include "support/demo_orders.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/enums/order_status.h"
#include "support/demo_clock.h"
#include "support/demo_collect_money.h"
#include "support/demo_customers.h"
#include "support/demo_dialogs.h"
#include "support/demo_transfer.h"
#include "support/fake_back_office.h"
#include "support/order_detail_fixture.h"

namespace {

// One row of the menu. The name and unit are UTF-8 literals, so they must be read with
// QString::fromUtf8; fromLatin1 would garble the Vietnamese letters.
struct Dish {
  qint64 id;
  const char* name;
  double price;
  const char* unit;
};

// Orders refer to dishes by their position here, not by id: the sample line {12, 2} is two of dish
// 313. Inserting or reordering rows changes the content and the totals of the orders that point
// past them, so new dishes belong at the end.
const QList<Dish>& menu() {
  static const QList<Dish> dishes{
      {301, "Phở bò tái", 65000, "Tô"},          {302, "Phở bò viên", 60000, "Tô"},
      {303, "Phở đặc biệt", 85000, "Tô"},        {304, "Bún chả Hà Nội", 55000, "Phần"},
      {305, "Gỏi cuốn tôm thịt", 45000, "Phần"}, {306, "Chả giò", 50000, "Đĩa"},
      {307, "Cơm tấm sườn bì", 60000, "Đĩa"},    {308, "Bánh mì thịt", 30000, "Ổ"},
      {309, "Trà đá", 5000, "Ly"},               {310, "Trà đào cam sả", 40000, "Ly"},
      {311, "Cà phê sữa đá", 29000, "Ly"},       {312, "Nước cam", 35000, "Ly"},
      {313, "Quẩy", 5000, "Cái"},
  };
  return dishes;
}

// One ordered dish. Its price is not kept here: build() takes it from the menu, so a price changed
// there changes the order's total too.
struct Line {
  int dish;  // index into the menu
  double quantity;
  const char* note = "";
};

// A compact order that build() expands to full JSON. The const char* fields hold bare pointers, so
// they may only be given text that lives as long as the program, such as literals. Rows are filled
// by position, here and in addOrder(), so a new field goes at the end with a default.
struct Sample {
  // Other ids are derived from this one. Order 52801 gets customer 8801, payment record 6801,
  // lines from 528010 and tables from 103, so two orders with the same last digits share some of
  // these.
  qint64 id;
  qint64 restaurantId;
  // As grouped in samples(), 0 is take-away and 1 is delivery, which adds the shipping fee; 2 and
  // 3 are the types that hold tables and slots.
  int type;
  // The starting status, which setStatus() can override. It also decides which records build()
  // adds: 5 and 10 get a payment and a receipt, 9 a receipt alone, 13 its deposit, and 4 on a
  // delivery gets a shipment.
  int status;
  QStringList tables;  // names; a name starting with "VIP" is a room
  std::optional<int> slot;
  const char* customer;  // "" for a walk-in guest
  const char* phone;
  const char* address;
  int dayOffset;     // booking day relative to the day the demo started
  const char* time;  // the hour of the booking, see bookingOf()
  QList<Line> lines;
  const char* note = "";
  // The amount is recorded as paid just while the status is 13. Order 52809 has 150000 here but
  // status 12, so its deposits stay empty until its status is set to 13.
  double deposit = 0;
  std::optional<QDateTime> at = std::nullopt;  // a live order: booked and created then
};

// The fixed orders, in the order in which the list shows them. The rows are never modified;
// changed statuses are laid over copies. Id 52817 is left free because order() answers it with
// showcase(), before it looks here.
const QList<Sample>& samples() {
  static const QList<Sample> all{
      // Kimo Phở - Nguyễn Huệ: on-site service and table bookings.
      {52801, 12, 3, 2, {"A1", "A2"}, 4, "Nguyễn Thị Lan", "0912345678", "", 0, "11:45",
       {{0, 2}, {4, 1}, {8, 4}, {12, 2}}, "Một tô không hành"},
      {52802, 12, 3, 7, {"A5"}, 2, "", "", "", 0, "12:10", {{2, 1}, {1, 1}, {10, 2}}},
      {52803, 12, 3, 8, {"VIP 1"}, 10, "Công ty Minh Phát", "0283822456", "", 0, "11:30",
       {{2, 6}, {5, 3}, {4, 3}, {9, 10}}},
      {52804, 12, 3, 10, {"B7"}, 2, "Lê Thu Hà", "0934567123", "", 0, "10:15", {{3, 2}, {11, 2}}},
      {52805, 12, 3, 2, {"A3"}, 3, "Trần Quốc Bảo", "0987654321", "", -1, "21:40", {{0, 3}, {8, 3}}},
      {52806, 12, 3, 1, {"C2"}, 2, "", "", "", 0, "12:40", {{6, 2}, {9, 2}}},
      {52807, 12, 2, 11, {"VIP 2"}, 8, "Phạm Gia Huy", "0903111222", "", 1, "19:00", {{2, 8}, {5, 2}}},
      {52808, 12, 2, 13, {"B10"}, 6, "Đặng Mỹ Linh", "0938777666", "", 0, "18:30", {{0, 6}, {4, 2}}, "", 200000},
      {52809, 12, 2, 12, {"B11"}, 4, "Võ Hoàng Nam", "0977333444", "", 3, "19:30", {{1, 4}, {9, 4}}, "", 150000},
      // Delivery.
      {52810, 12, 1, 4, {}, std::nullopt, "Hoàng Anh Tuấn", "0908456789",
       "25 Lê Thánh Tôn, Phường Bến Nghé, Quận 1, TP. Hồ Chí Minh", 0, "11:50", {{2, 2}, {5, 1}}},
      {52811, 12, 1, 2, {}, std::nullopt, "Bùi Thị Mai", "0916222333", "102 Pasteur, Phường 6, Quận 3", 0,
       "12:25", {{0, 1}, {10, 1}}, "Giao cổng sau"},
      {52812, 12, 1, 3, {}, std::nullopt, "Ngô Đức Thịnh", "0945888999", "7 Nguyễn Thị Minh Khai, Quận 1", 0,
       "12:05", {{6, 3}}},
      {52813, 12, 1, 11, {}, std::nullopt, "Trịnh Minh Châu", "0967555111", "88 Điện Biên Phủ, Bình Thạnh", 1,
       "10:00", {{3, 5}, {11, 5}}},
      {52814, 12, 1, 1, {}, std::nullopt, "Lý Gia Bảo", "0923444555", "15 Hai Bà Trưng, Quận 1", 0, "12:45",
       {{1, 2}}},
      {52815, 12, 1, 4, {}, std::nullopt, "Phan Thanh Hương", "0989000111", "220 Võ Văn Tần, Quận 3", -1,
       "20:10", {{0, 1}, {7, 2}}},
      // Take-away.
      {52816, 12, 0, 2, {}, std::nullopt, "", "", "", 0, "12:30", {{7, 3}, {10, 3}}},
      {52818, 12, 0, 3, {}, std::nullopt, "Mai Quốc Việt", "0911666777", "", 0, "12:15", {{0, 2}, {8, 2}}},
      {52819, 12, 0, 1, {}, std::nullopt, "Trương Ngọc Ánh", "0936999888", "", 0, "12:48", {{4, 2}, {9, 1}}},
      {52820, 12, 0, 12, {}, std::nullopt, "", "", "", 1, "08:30", {{7, 10}, {10, 10}}, "", 100000},
      // Finished orders, outside the default statuses.
      {52821, 12, 3, 5, {"A4"}, 2, "Đỗ Minh Khoa", "0902123123", "", 0, "09:30", {{0, 2}}},
      {52822, 12, 0, 6, {}, std::nullopt, "", "", "", 0, "09:50", {{7, 1}}},
      // Kimo Phở - Thảo Điền.
      {52901, 27, 3, 2, {"T1"}, 4, "Nguyễn Hải Đăng", "0913000222", "", 0, "12:00", {{0, 4}, {9, 4}}},
      {52902, 27, 3, 9, {"T4", "T5"}, 7, "", "", "", 0, "11:20", {{2, 7}, {5, 2}}},
      {52903, 27, 1, 2, {}, std::nullopt, "Lâm Tuyết Nhi", "0938111000", "12 Quốc Hương, Thảo Điền, TP. Thủ Đức",
       0, "12:35", {{3, 2}, {11, 2}}},
  };
  // A first-day row with an hour after kLastSampleHour counts as a booking for later, so adding a
  // past order at 12:55 means raising that constant too.
  return all;
}

// Orders added and statuses changed while the demo runs.
struct LiveChanges {
  // The length of this list also numbers the next added order, so removing single entries would
  // make addOrder() give out an id twice.
  QList<Sample> orders;  // newest last
  // Keyed by order id, for added orders and samples alike. An id without an entry keeps the status
  // of its row.
  QMap<qint64, int> statuses;
};

// The single store behind addOrder() and setStatus(). It is handed out by reference, so writes
// through it are seen by the next read.
LiveChanges& live() {
  static LiveChanges changes;
  return changes;
}

// Empty until setPastOrders() is called. Calling an empty std::function throws, so order() tests
// it first.
std::function<std::optional<QJsonObject>(qint64)>& pastOrders() {
  static std::function<std::optional<QJsonObject>(qint64)> find;
  return find;
}

// Works on a copy, so the sample table keeps its starting status and resetLiveChanges() can bring
// it back.
Sample withLiveStatus(Sample sample) {
  sample.status = live().statuses.value(sample.id, sample.status);
  return sample;
}

// The two restaurants as every order names them: the restaurant and its configuration agree.
struct Restaurant {
  qint64 id;
  const char* name;
  const char* code;
  const char* address;
  const char* hotline;
  const char* bank;
  const char* account;
  bool sepay;              // the payment QR comes from SePay over the internet
  const char* transferQr;  // otherwise drawn here from this text (a VietQR payload)
};

// Any id other than 27 gets the first restaurant, so an unknown id still yields a complete record,
// but with id 12 in it.
const Restaurant& restaurantOf(qint64 id) {
  static const Restaurant nguyenHue{12, "Kimo Phở - Nguyễn Huệ", "KPNH",
                                    "68 Nguyễn Huệ, Phường Bến Nghé, Quận 1, TP. Hồ Chí Minh", "02838221234",
                                    "Vietcombank", "0071000123456", false,
                                    "00020101021138570010A00000072701270006970436011300710001234560208QRIBFTTA"
                                    "53037045802VN6304F00E"};
  static const Restaurant thaoDien{27, "Kimo Phở - Thảo Điền", "KPTD",
                                   "21 Quốc Hương, Phường Thảo Điền, TP. Thủ Đức", "02837445566", "MBBank",
                                   "0861000456789", true, ""};
  return id == 27 ? thaoDien : nguyenHue;
}

// Lays the restaurant's data over what the order already holds, keeping other keys of the fixture.
// QJsonObject::toObject() gives copies, so the inner configuration has to be stored back in the
// restaurant, and that in the order, for the changes to count.
void dressRestaurant(QJsonObject& order, qint64 restaurantId) {
  const Restaurant& r = restaurantOf(restaurantId);
  QJsonObject restaurant = order.value("restaurant").toObject();
  restaurant["id"] = r.id;
  restaurant["name"] = QString::fromUtf8(r.name);
  restaurant["code"] = QString::fromLatin1(r.code);
  restaurant["address"] = QString::fromUtf8(r.address);
  restaurant["hotline"] = QString::fromLatin1(r.hotline);
  QJsonObject configuration = restaurant.value("configuration").toObject();
  configuration["id"] = r.id;
  configuration["name"] = QString::fromUtf8(r.name);
  configuration["code"] = QString::fromLatin1(r.code);
  configuration["address"] = QString::fromUtf8(r.address);
  configuration["hotline"] = QString::fromLatin1(r.hotline);
  configuration["bank_name"] = QString::fromLatin1(r.bank);
  configuration["bank_account_number"] = QString::fromLatin1(r.account);
  configuration["enable_sepay_payment"] = r.sepay ? 1 : 0;
  configuration["transfer_qr_code"] = QString::fromLatin1(r.transferQr);
  restaurant["configuration"] = configuration;
  order["restaurant"] = restaurant;
  // Takes the id of the record that was found rather than the argument, so the order and its
  // nested restaurant cannot disagree.
  order["restaurant_id"] = r.id;
}

using DemoClock::isoStamp;
using DemoClock::stamp;

// The latest hour of the samples booked on the day the demo started.
const QTime kLastSampleHour(12, 48);

// Whether a sample is booked for later: another day, or the first day's evening.
bool bookedAhead(QTime hour, int dayOffset) {
  // The comparison is strict: a first-day booking at 12:48 belongs to the past group, while one at
  // 18:30 is for later.
  return dayOffset > 0 || (dayOffset == 0 && hour > kLastSampleHour);
}

// A sample's booking. Those of the demo's first day and of earlier days keep
// their hours' spacing and end two minutes before the demo started, whatever
// the hour it started. A booking for later is at its hour on its day, a day on
// when that hour has passed.
QDateTime bookingAt(QTime hour, int dayOffset) {
  const QDateTime start = DemoClock::start();
  if (bookedAhead(hour, dayOffset)) {
    const QDateTime at(start.date().addDays(dayOffset), hour);
    // With a start at 15:00, a first-day booking for 18:30 stays on that day; with a start at
    // 18:30 or after, it moves to the next day, so it still lies ahead.
    return at > start ? at : at.addDays(1);
  }
  // Dropping the seconds makes the derived bookings fall on whole minutes, as the table's hours
  // do.
  const QDateTime minute(start.date(), QTime(start.time().hour(), start.time().minute()));
  // For a start at 15:30, the 12:48 sample lands at 15:28 and the 11:45 one, 63 minutes earlier,
  // at 14:25. The 21:40 row of the day before gives a negative distance, which puts it at 00:20
  // that same day: still before the start.
  return minute.addSecs(-2 * 60 - hour.secsTo(kLastSampleHour)).addDays(dayOffset);
}

// Meant for table rows. An added order is given its moment in "at" instead, and the callers test
// that first, so its time text is not parsed.
QTime hourOf(const Sample& s) {
  return QTime::fromString(QString::fromLatin1(s.time), QStringLiteral("HH:mm"));
}

// A live order's own moment wins over the day and hour of its row.
QDateTime bookingOf(const Sample& s) { return s.at ? *s.at : bookingAt(hourOf(s), s.dayOffset); }

// Every time in a fixture's JSON moved by `secs`, each written the way it was:
// dates, local "yyyy-MM-dd HH:mm:ss" stamps, UTC ISO stamps and "update_at" in ms.
QJsonValue shifted(const QJsonValue& value, qint64 secs) {
  // Objects and arrays are walked recursively, so stamps nested in lines, payments or receipts
  // move by the same amount and keep their distances from one another.
  if (value.isObject()) {
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      // The key is tested before the value because a bare number does not show that it is a time.
      // Other numbers fall through the recursion unchanged.
      if (it.key() == QLatin1String("update_at") && it.value().isDouble()) {
        it.value() = it.value().toInteger() + secs * 1000;
      } else {
        it.value() = shifted(it.value(), secs);
      }
    }
    return object;
  }
  if (value.isArray()) {
    QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) array[i] = shifted(array.at(i), secs);
    return array;
  }
  // From here on the text's format decides. The patterns are anchored at both ends, so a note or
  // code that merely contains a date is left as it is.
  if (!value.isString()) return value;
  static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
  static const QRegularExpression local(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
  static const QRegularExpression utc(
      QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?Z$"));
  const QString text = value.toString();
  if (date.match(text).hasMatch()) {
    // A date has no hour, so it is counted from noon, which rounds the shift to the nearest day:
    // 10 hours leave the date alone, 13 hours move it to the next day. Counting from midnight
    // would move it back a day for a shift of minus one minute.
    const QDateTime noon(QDate::fromString(text, Qt::ISODate), QTime(12, 0));
    return noon.addSecs(secs).date().toString(Qt::ISODate);
  }
  if (local.match(text).hasMatch()) {
    return stamp(QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")).addSecs(secs));
  }
  if (utc.match(text).hasMatch()) {
    // The fixture is a restaurant's at UTC+7: its UTC stamps move with its local ones.
    const QDateTime wall = QDateTime::fromString(text, Qt::ISODateWithMs).toOffsetFromUtc(7 * 3600);
    // The wall time is read again in this machine's own time zone: 05:00Z becomes 12:00 local.
    // Without that, on a machine outside UTC+7 these stamps would drift away from the local stamps
    // of the same order.
    return isoStamp(QDateTime(wall.date(), wall.time()).addSecs(secs));
  }
  return value;
}

// The order fixture with its times moved so that it was booked at `booking`.
QJsonObject fixtureBookedAt(const QDateTime& booking) {
  // The shift is the distance between the fixture's own booking_time and the wanted one, so that
  // field has to be in the format parsed here. For a time that cannot be parsed secsTo() gives 0,
  // and the order would stay at the fixture's times.
  const QJsonObject fixture = orderDetailFixture();
  const QDateTime booked =
      QDateTime::fromString(fixture.value("booking_time").toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return shifted(fixture, booked.secsTo(booking)).toObject();
}

// The order's customer (none when id is 0): the record a real order carries.
void setCustomer(QJsonObject& order, qint64 id, const QString& name, const QString& phone) {
  // The fields are cleared explicitly because the order began as a copy of the fixture, whose
  // customer would otherwise stay on a walk-in's order.
  if (id == 0) {
    order["customer_id"] = QJsonValue::Null;
    order["customer_phone"] = QString();
    order["customer"] = QJsonValue::Null;
    return;
  }
  // Given and family names are split at the last space, since a Vietnamese given name comes last:
  // "A B C" gives first_name "C" and last_name "A B". A one-word name leaves last_name empty.
  order["customer_id"] = id;
  order["customer_phone"] = phone;
  order["customer"] = QJsonObject{{"id", id},
                                  {"full_name", name},
                                  {"phone", phone},
                                  {"first_name", name.section(QLatin1Char(' '), -1)},
                                  {"last_name", name.section(QLatin1Char(' '), 0, -2)},
                                  {"email", QJsonValue::Null},
                                  {"birthday", QJsonValue::Null},
                                  {"gender", "other"},
                                  {"verified", 1},
                                  {"created_at", isoStamp(DemoClock::start().addDays(-310))},
                                  {"updated_at", isoStamp(DemoClock::start().addDays(-35))},
                                  {"avatar", QJsonValue::Null}};
}

// The fixture's payment record, made the order's own.
void setOrderPayment(QJsonObject& order, const QJsonObject& fixture, qint64 orderId) {
  // Starts from the unmodified fixture record, then replaces the ids and empties the invoice and
  // photos, so that those of the fixture do not show up on another order.
  QJsonObject orderPayment = fixture.value("order_payment").toObject();
  orderPayment["id"] = 6000 + orderId % 1000;
  orderPayment["order_id"] = orderId;
  orderPayment["invoice"] = 0;
  orderPayment["invoice_info_photo"] = QJsonValue::Null;
  orderPayment["media"] = QJsonArray();
  order["order_payment"] = orderPayment;
}

// A payment with nothing reduced, tipped or returned. The deposit flag alone picks the rest: a
// deposit is a bank transfer with a "DC" code, another payment is cash with a "TT" code, so id
// 528087 as a deposit reads "DC528087". pastOrder() overwrites the method and the amounts
// afterwards.
QJsonObject payment(qint64 id, qint64 orderId, double amount, bool deposit, const QDateTime& when) {
  const bool cash = !deposit;
  return {{"id", id},
          {"receipt_id", 0},
          {"total_amount", amount},
          {"received_amount", amount},
          {"reduced_for_customer_amount", 0},
          {"tipped_amount", 0},
          {"returned_amount", 0},
          {"payment_method_id", cash ? 1 : 2},
          {"code", QStringLiteral("%1%2").arg(deposit ? "DC" : "TT").arg(id)},
          {"order_id", orderId},
          {"is_deposit", deposit ? 1 : 0},
          {"created_at", isoStamp(when)},
          {"payment_method_name", cash ? QStringLiteral("Tiền mặt") : QStringLiteral("Chuyển khoản")},
          {"payment_method",
           QJsonObject{{"id", cash ? 1 : 2},
                       {"type", cash ? 1 : 2},
                       {"name", cash ? QStringLiteral("Tiền mặt") : QStringLiteral("Chuyển khoản")},
                       {"description", QJsonValue::Null}}}};
}

// Expands a row into a full order. It reads the status from the row it is given, so callers that
// want changed statuses pass the row through withLiveStatus() first.
QJsonObject build(const Sample& s) {
  const QDateTime booking = bookingOf(s);
  const QJsonObject fixture = fixtureBookedAt(booking);
  const QDateTime start = DemoClock::start();
  // A live order is created as it is booked; a booking for later was made hours before the demo.
  const QDateTime created =
      s.at ? *s.at
           : (bookedAhead(hourOf(s), s.dayOffset) ? start.addSecs(-3 * 3600) : booking.addSecs(-6 * 60));
  // What happened on a sample after its booking happened before the demo started.
  const auto later = [&](qint64 secs) {
    // The cap matters when a status changes during the demo. For a start at 15:30 the 12:40 sample
    // is booked at 15:20; once set to paid, its payment an hour later would fall at 16:20, so it
    // is put at 15:29 instead.
    return s.at ? *s.at : std::min(booking.addSecs(secs), start.addSecs(-60));
  };
  // A sample's line is created 60 seconds after its order, requested at 90 and updated at 120,
  // well before the booking 6 minutes after creation. A live order has no past to spread these
  // over, so its stamps coincide.
  const qint64 step = s.at ? 0 : 30;  // between a line's creation, its request and its update

  QJsonObject order = fixture;
  // The code is the booking's date followed by the last four digits of the id, padded with zeros:
  // 52801 ends in 2801. The receipt code further down reuses these digits.
  const QString code = QStringLiteral("DH%1%2").arg(booking.date().toString(QStringLiteral("yyMMdd"))).arg(s.id % 10000, 4, 10, QLatin1Char('0'));
  order["id"] = s.id;
  order["code"] = code;
  order["created_at"] = isoStamp(created);
  order["booking_time"] = stamp(booking);
  order["status_id"] = s.status;
  order["type"] = s.type;
  order["slot"] = s.slot ? QJsonValue(*s.slot) : QJsonValue(QJsonValue::Null);
  order["note"] = QString::fromUtf8(s.note);
  order["address"] = QString::fromUtf8(s.address);
  order["customer_name"] = QString::fromUtf8(s.customer);
  // A status value that the enum does not know gets an empty name instead of dereferencing an
  // empty result.
  order["status_name"] = OrderStatus::fromValue(s.status) ? OrderStatus::fromValue(s.status)->label : QString();

  QJsonArray tables;
  for (int i = 0; i < s.tables.size(); ++i) {
    const QString& name = s.tables.at(i);
    // Each order has room for three table ids: 52801 takes 103 and 104 for its two tables, and
    // 52802 starts at 106. A fourth table would run into the next order's ids.
    tables.append(QJsonObject{{"id", 100 + static_cast<int>(s.id % 100) * 3 + i},
                              {"name", name},
                              {"type", name.startsWith(QLatin1String("VIP")) ? 2 : 1},
                              {"status", 2}});
  }
  order["tables"] = tables;

  // Lines from the menu, in the shape of the fixture's first line.
  const QJsonObject model = fixture.value("order_details").toArray().at(0).toObject();
  QJsonArray lines;
  for (int i = 0; i < s.lines.size(); ++i) {
    const Line& l = s.lines.at(i);
    const Dish& dish = menu().at(l.dish);
    // Fields not set below come from the fixture's first line, among them parent_id, flash_sale_id
    // and returned_quantity, which subtotal() reads. If that line became a combo's content or a
    // flash-sale line, the totals here would change.
    QJsonObject line = model;
    // Leaves ten ids per order: the lines of 52801 run from 528010, and an eleventh would be the
    // first line of 52802.
    line["id"] = s.id * 10 + i;
    line["order_id"] = s.id;
    line["product_id"] = dish.id;
    line["quantity"] = l.quantity;
    line["price"] = dish.price;
    line["price_discount"] = dish.price;
    line["coupon_discount"] = QJsonValue::Null;
    line["note"] = QString::fromUtf8(l.note);
    line["status"] = s.status == 1 ? 1 : 3;
    line["created_at"] = stamp(created.addSecs(2 * step));
    line["updated_at"] = stamp(created.addSecs(4 * step));
    line["process_requested_at"] = stamp(created.addSecs(3 * step));
    QJsonObject product = line["product"].toObject();
    product["id"] = dish.id;
    product["name"] = QString::fromUtf8(dish.name);
    product["price"] = dish.price;
    // Must stay 0 for a normal price: subtotal() takes a value other than 0 here as the unit price
    // in place of "price".
    product["price_discount"] = 0;  // the product's discount amount
    product["avatar"] = QJsonValue::Null;
    product["product_unit"] = QJsonObject{{"id", dish.id}, {"name", QString::fromUtf8(dish.unit)}, {"type", "unit"}};
    line["product"] = product;
    lines.append(line);
  }
  order["order_details"] = lines;
  // The fee goes into price_ship before settleTotals() runs, so it is part of total_price. The
  // shipment record below repeats the same 15000; change both together.
  const double shippingFee = s.type == 1 ? 15000 : 0;
  order["discount_coupon"] = 0;
  order["discount_membership"] = 0;
  order["price_ship"] = shippingFee;
  order["voucher_issue_id"] = QJsonValue::Null;
  order["voucher_issue"] = QJsonValue::Null;
  order["applied_promotions"] = QJsonArray();
  order["membership_id"] = QJsonValue::Null;
  order["membership"] = QJsonValue::Null;
  order["transferred_out"] = QJsonArray();
  order["transferred_in"] = QJsonArray();
  // Follows the type alone. The payment record of a paid order still says cash, method 1, even for
  // a delivery that has 2 here.
  order["payment_method"] = s.type == 1 ? 2 : 1;
  order["payment_photo"] = QJsonValue::Null;
  order["update_at"] = created.toMSecsSinceEpoch();
  order["updated_at"] = isoStamp(created.addSecs(4 * step));

  // Customer.
  setCustomer(order, *s.customer ? 8000 + s.id % 1000 : 0, QString::fromUtf8(s.customer),
              QString::fromLatin1(s.phone));

  dressRestaurant(order, s.restaurantId);

  setOrderPayment(order, fixture, s.id);

  // Deposits as the status implies; payments and the receipt once the totals are known.
  QJsonArray deposits;
  // The status is the live one, so moving a sample out of 13 also takes its deposit record away on
  // the next read.
  if (s.deposit > 0 && s.status == 13) deposits.append(payment(s.id * 10 + 7, s.id, s.deposit, true, created));
  order["deposits"] = deposits;
  order["payments"] = QJsonArray();
  order["receipt"] = QJsonValue::Null;
  // Written even when empty, since the order would otherwise show the fixture's shipment.
  QJsonArray shipments;
  if (s.type == 1 && s.status == 4) {
    // Takes the fixture's shipment as its model and gives it ids from the order: 52810 becomes
    // shipment 710 with the transaction "AHM-88810".
    QJsonObject shipment = fixture.value("shipping_orders").toArray().at(0).toObject();
    shipment["id"] = 700 + s.id % 100;
    shipment["order_id"] = s.id;
    shipment["date"] = stamp(later(15 * 60));
    shipment["parner_transaction_id"] = QStringLiteral("AHM-%1").arg(88000 + s.id % 1000);
    shipment["status"] = "IN-PROCESS";
    shipment["path_status"] = "delivering";
    shipment["cancel_reason"] = QJsonValue::Null;
    shipment["shipping_fee"] = 15000;
    shipments.append(shipment);
  }
  order["shipping_orders"] = shipments;
  DemoDialogs::dressOrder(order);
  DemoCustomers::dressOrder(order);
  DemoTransfer::dressOrder(order);
  // Comes after the dressing calls so that the lines and discounts they leave are counted, and
  // before the payment and receipt, which copy total_price.
  DemoOrders::settleTotals(order);

  // A paid order was paid in cash, to the dong; a billed one has its receipt and waits.
  const bool paid = s.status == 10 || s.status == 5;
  // The whole total, with no deposit taken off: a paid status is never 13, so such an order
  // carries no deposit record.
  const double due = order.value("total_price").toDouble();
  if (paid) order["payments"] = QJsonArray{payment(s.id * 10 + 8, s.id, due, false, later(3600))};
  if (paid || s.status == 9) {
    QJsonObject receipt = fixture.value("receipt").toObject();
    receipt["id"] = DemoOrders::receiptIdOf(s.id);
    receipt["order_id"] = s.id;
    // Swaps the two-letter prefix and keeps the digits, so receipt and order can be matched by
    // eye: DH...2801 and HD...2801.
    receipt["receipt_code"] = QStringLiteral("HD") + code.mid(2);
    receipt["total_amount"] = due;
    receipt["customer_name"] = QString::fromUtf8(s.customer);
    receipt["customer_phone"] = QString::fromLatin1(s.phone);
    receipt["created_at"] = isoStamp(later(3000));
    receipt["updated_at"] = isoStamp(later(3000));
    order["receipt"] = receipt;
  }
  return order;
}

// The fixture itself, as one rich on-site order of the first restaurant.
QJsonObject showcase() {
  // The hour 11:20 is 88 minutes before the last sample hour, so this order is booked 90 minutes
  // before the demo started.
  const QDateTime booking = bookingAt(QTime(11, 20), 0);
  QJsonObject order = fixtureBookedAt(booking);
  order["created_at"] = isoStamp(booking.addSecs(-300));
  order["code"] =
      QStringLiteral("DH%1").arg(booking.date().toString(QStringLiteral("yyMMdd"))) + QStringLiteral("2817");
  dressRestaurant(order, 12);

  // Prices as the bill and the detail both read them: a product's own price, no
  // discount amount in its "price_discount"; a combo's contents are in its price.
  QJsonArray lines = order.value("order_details").toArray();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QJsonObject line = lines.at(i).toObject();
    QJsonObject product = line.value("product").toObject();
    product["price_discount"] = 0;
    // A line counts as a combo's content unless parent_id is an explicit null; a missing key is
    // not null in Qt and would zero the price too.
    if (!line.value("parent_id").isNull()) product["price"] = 0;
    line["product"] = product;
    line["coupon_discount"] = QJsonValue::Null;
    lines[i] = line;
  }
  // The lines are stored back before the membership discount is worked out, because subtotal()
  // reads the product prices from the order.
  order["order_details"] = lines;
  // Gold members get 5% off what is left after the weekend coupon.
  const double coupon = 100000;
  // For lines worth 500000 the coupon leaves 400000, and 5% of that is 20000. Rounding keeps the
  // amount in whole dong.
  const double membership = std::round((DemoOrders::subtotal(order) - coupon) * 0.05);
  order["discount_coupon"] = coupon;
  order["discount_membership"] = membership;
  // The second promotion is taken to be the membership one and has to exist. Its amount is set to
  // the same figure as discount_membership, so the promotion list and the totals agree.
  QJsonArray promotions = order.value("applied_promotions").toArray();
  QJsonObject member = promotions.at(1).toObject();
  member["discount_amount"] = membership;
  promotions[1] = member;
  order["applied_promotions"] = promotions;
  // It waits for its payment: the deposit paid ahead, nothing else yet.
  order["payments"] = QJsonArray();
  DemoDialogs::dressOrder(order);
  DemoCustomers::dressOrder(order);
  DemoTransfer::dressOrder(order);
  DemoOrders::settleTotals(order);
  // The receipt is finished last because it copies total_price, which settleTotals() has just
  // written.
  QJsonObject receipt = order.value("receipt").toObject();
  receipt["total_amount"] = order.value("total_price");
  receipt["receipt_code"] = QStringLiteral("HD") + order.value("code").toString().mid(2);
  order["receipt"] = receipt;
  return order;
}

// A missing parameter and an empty one both give an empty list, which the callers take as no
// filter. Empty parts are dropped, so "1,,3" gives "1" and "3"; spaces are not trimmed.
QStringList idList(const std::optional<QString>& text) {
  if (!text) return {};
  return text->split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Cuts a full order down to what the list reply carries. Inserting an undefined value adds nothing
// to a QJsonObject, so a key the order lacks stays absent.
QJsonObject header(const QJsonObject& order) {
  static const char* keys[] = {"id",         "code",           "created_at",      "booking_time",
                               "status_id",  "type",           "total_price",     "price_original",
                               "price_ship", "discount_coupon", "discount_membership", "slot",
                               "note",       "address",        "customer_name",   "tables"};
  QJsonObject entry;
  for (const char* key : keys) entry.insert(QLatin1String(key), order.value(QLatin1String(key)));
  return entry;
}

}  // namespace

namespace DemoOrders {

QJsonArray orders(qint64 restaurantId) {
  QJsonArray list;
  // Walks backwards because new orders are appended, which puts the newest one at the top of the
  // list.
  for (qsizetype i = live().orders.size() - 1; i >= 0; --i) {
    const Sample& sample = live().orders.at(i);
    if (sample.restaurantId == restaurantId) list.append(build(withLiveStatus(sample)));
  }
  // Goes through order() rather than showcase(), so that a collected version or a changed status
  // shows up in the list as well.
  if (restaurantId == 12) list.append(order(52817));
  for (const Sample& sample : samples()) {
    if (sample.restaurantId == restaurantId) list.append(build(withLiveStatus(sample)));
  }
  return list;
}

QJsonObject order(qint64 orderId) {
  // Asked first, so once an order has been collected this version hides the sample, and a status
  // set later does not alter it here.
  if (std::optional<QJsonObject> paid = DemoCollectMoney::collectedOrder(orderId)) return *paid;
  if (orderId == 52817) {
    QJsonObject found = showcase();
    if (live().statuses.contains(orderId)) found["status_id"] = live().statuses.value(orderId);
    return found;
  }
  // Loops over pointers to avoid copying the lists. Added orders are searched before the samples.
  for (const QList<Sample>* list : std::initializer_list<const QList<Sample>*>{&live().orders, &samples()}) {
    for (const Sample& sample : *list) {
      if (sample.id == orderId) return build(withLiveStatus(sample));
    }
  }
  if (pastOrders()) {
    if (std::optional<QJsonObject> past = pastOrders()(orderId)) return *past;
  }
  // An empty object stands for an unknown id; serve() turns it into a 404.
  return {};
}

// Replaces the earlier finder; an empty function switches past orders off. The finder is kept and
// called later, so whatever it captures must outlive its use here.
void setPastOrders(std::function<std::optional<QJsonObject>(qint64 orderId)> find) {
  pastOrders() = std::move(find);
}

// Builds a finished order from figures given by the caller, on the same fixture as build(). The
// status is 10 even for a debt; what marks a debt is the missing payment and the receipt's status
// 2.
QJsonObject pastOrder(const PastOrder& p) {
  const QJsonObject fixture = fixtureBookedAt(p.start);
  QJsonObject order = fixture;
  order["id"] = p.id;
  order["code"] = p.code;
  order["created_at"] = isoStamp(p.start.addSecs(-120));
  order["booking_time"] = stamp(p.start);
  order["status_id"] = 10;
  order["status_name"] = QStringLiteral("Đã thanh toán");
  order["type"] = p.type;
  order["slot"] = p.slot;
  order["note"] = QString();
  order["address"] = QString();
  order["customer_name"] = p.customerName;
  QJsonArray tables;
  for (qsizetype i = 0; i < p.tables.size(); ++i) {
    const QString& name = p.tables.at(i);
    tables.append(QJsonObject{{"id", 600 + static_cast<int>(p.id % 100) * 3 + i},
                              {"name", name},
                              {"type", name.startsWith(QLatin1String("VIP")) ? 2 : 1},
                              {"status", 1}});
  }
  order["tables"] = tables;

  const QJsonObject model = fixture.value("order_details").toArray().at(0).toObject();
  QJsonArray lines;
  for (qsizetype i = 0; i < p.lines.size(); ++i) {
    const PastLine& l = p.lines.at(i);
    QJsonObject line = model;
    line["id"] = p.id * 10 + i;
    line["order_id"] = p.id;
    line["product_id"] = l.productId;
    line["quantity"] = l.quantity;
    line["price"] = l.price;
    line["price_discount"] = l.price;
    line["coupon_discount"] = QJsonValue::Null;
    line["note"] = QString();
    line["status"] = 3;
    line["created_at"] = stamp(p.start.addSecs(60));
    line["updated_at"] = stamp(p.start.addSecs(600));
    line["process_requested_at"] = stamp(p.start.addSecs(90));
    QJsonObject product = line["product"].toObject();
    product["id"] = l.productId;
    product["name"] = l.name;
    product["price"] = l.price;
    product["price_discount"] = 0;
    product["avatar"] = QJsonValue::Null;
    product["product_unit"] = QJsonObject{{"id", l.productId}, {"name", l.unit}, {"type", "unit"}};
    line["product"] = product;
    lines.append(line);
  }
  order["order_details"] = lines;
  order["price_ship"] = p.shippingFee;
  // The service fee travels in this field because settleTotals() adds it to the total. It is set
  // even when 0, to replace the fixture's value.
  order["total_vat_export_fee"] = p.serviceFee;
  order["discount_coupon"] = p.discount;
  order["discount_membership"] = 0;
  order["cod_commission_fee"] = 0;
  order["voucher_issue_id"] = QJsonValue::Null;
  order["voucher_issue"] = QJsonValue::Null;
  order["applied_promotions"] = QJsonArray();
  order["membership_id"] = QJsonValue::Null;
  order["membership"] = QJsonValue::Null;
  order["transferred_out"] = QJsonArray();
  order["transferred_in"] = QJsonArray();
  order["shipping_orders"] = QJsonArray();
  order["payment_photo"] = QJsonValue::Null;
  order["payment_method"] = p.paymentMethodId;
  order["update_at"] = p.end.toMSecsSinceEpoch();
  order["updated_at"] = isoStamp(p.end);
  setCustomer(order, p.customerId, p.customerName, p.customerPhone);
  dressRestaurant(order, p.restaurantId);
  setOrderPayment(order, fixture, p.id);
  // Needs the lines, both fees and the discount set above; the payment and receipt below are
  // worked out from its result.
  DemoOrders::settleTotals(order);

  const double total = order.value("total_price").toDouble();
  QJsonArray deposits;
  if (p.deposit > 0) deposits.append(payment(p.id * 10 + 7, p.id, p.deposit, true, p.start.addDays(-1)));
  order["deposits"] = deposits;
  QJsonArray payments;
  // A debt has a total but no payment; a deposit made earlier is still recorded.
  if (!p.debt) {
    QJsonObject paid = payment(p.id * 10 + 8, p.id, total - p.deposit, false, p.end);
    paid["receipt_id"] = p.receiptId;
    // With a total of 500000, a deposit of 100000, 10000 reduced and a tip of 20000, the amount
    // paid is 390000 and the amount received is 410000. The amount first passed to payment() does
    // not survive.
    paid["total_amount"] = total - p.deposit - p.reduced;
    paid["received_amount"] = total - p.deposit - p.reduced + p.tip;
    paid["reduced_for_customer_amount"] = p.reduced;
    paid["tipped_amount"] = p.tip;
    paid["payment_method_id"] = p.paymentMethodId;
    paid["payment_method_name"] = p.paymentMethodName;
    paid["payment_method"] = QJsonObject{{"id", p.paymentMethodId},
                                         {"type", p.paymentMethodId},
                                         {"name", p.paymentMethodName},
                                         {"description", QJsonValue::Null}};
    payments.append(paid);
  }
  order["payments"] = payments;
  QJsonObject receipt = fixture.value("receipt").toObject();
  receipt["id"] = p.receiptId;
  receipt["order_id"] = p.id;
  receipt["status"] = p.debt ? 2 : 1;
  receipt["receipt_code"] = p.receiptCode;
  receipt["total_amount"] = total;
  receipt["customer_name"] = p.customerName;
  receipt["customer_phone"] = p.customerPhone;
  receipt["photos"] = QJsonArray();
  receipt["created_at"] = isoStamp(p.end);
  receipt["updated_at"] = isoStamp(p.end);
  order["receipt"] = receipt;
  return order;
}

// Adds an order booked now and returns it in full. Guest, dishes, table and slot follow from how
// many orders were added before, not from chance, so a run can be repeated with the same content.
QJsonObject addOrder(qint64 restaurantId, int type, int status) {
  struct Guest {
    const char* name;
    const char* phone;
    const char* address;
  };
  static const Guest guests[] = {
      {"Huỳnh Bảo Ngọc", "0935246810", "45 Nguyễn Đình Chiểu, Quận 3"},
      {"", "", ""},
      {"Tạ Minh Quân", "0918765432", "9 Tôn Đức Thắng, Quận 1"},
      {"Châu Gia Hân", "0972468013", "301 Điện Biên Phủ, Bình Thạnh"},
  };
  static const QList<QList<Line>> orders = {
      {{0, 2}, {8, 2}}, {{3, 1}, {11, 1}, {5, 1}}, {{2, 1}, {10, 2}}, {{6, 2}, {9, 2}}};
  LiveChanges& changes = live();
  // Taken before the append, so the first order is number 0. With n = 5 the order is 52955 with
  // the second dish set; if it is on-site it sits at A7 with slot 4.
  const int n = static_cast<int>(changes.orders.size());
  const Guest& guest = guests[n % 4];
  Sample sample{52950 + n,
                restaurantId,
                type,
                status,
                type == 3 ? QStringList{QStringLiteral("A%1").arg(6 + n % 4)}
                          : (type == 2 ? QStringList{QStringLiteral("B%1").arg(12 + n % 4)} : QStringList{}),
                type == 3 || type == 2 ? std::optional<int>(2 + n % 3) : std::nullopt,
                type == 3 ? "" : guest.name,
                type == 3 ? "" : guest.phone,
                type == 1 ? guest.address : "",
                0,
                "",
                orders.at(n % orders.size()),
                "",
                0,
                DemoClock::now()};
  // Stored before it is returned, so the next list or detail request already finds it.
  changes.orders.append(sample);
  return build(sample);
}

// Accepts any id without checking that the order exists, and replaces an earlier change. Nothing
// is rebuilt here; the status takes effect when the order is next read.
void setStatus(qint64 orderId, int status) { live().statuses.insert(orderId, status); }

// Worth of the lines before fees and discounts. Amounts may be numbers or text with thousands
// separators: "65,000" counts as 65000, and null or unreadable text as 0.
double subtotal(const QJsonObject& order) {
  const auto amount = [](const QJsonValue& value) {
    return value.isString() ? value.toString().remove(QLatin1Char(',')).toDouble() : value.toDouble();
  };
  const QJsonArray lines = order.value("order_details").toArray();
  // Collected in a pass of its own because a combo's content may stand before the combo in the
  // array.
  QSet<qint64> tops;  // a line under one of these is a combo's content
  for (const QJsonValue& value : lines) {
    const QJsonObject line = value.toObject();
    if (line.value("parent_id").isNull()) tops.insert(line.value("id").toInteger());
  }
  double sum = 0;
  for (const QJsonValue& value : lines) {
    const QJsonObject line = value.toObject();
    // Left out of the sum, yet its id is still in tops, so the contents of a skipped combo are
    // skipped with it.
    if (line.value("status").toInt() == 6) continue;
    const QJsonValue parent = line.value("parent_id");
    // A combo's contents are in the combo's price.
    if (!parent.isNull() && tops.contains(parent.toInteger())) continue;
    const QJsonObject product = line.value("product").toObject();
    const double discounted = amount(product.value("price_discount"));
    const double regular = discounted != 0 ? discounted : amount(product.value("price"));
    const double quantity = amount(line.value("quantity"));
    const double returned = amount(line.value("returned_quantity"));
    // A plain line has to carry flash_sale_id as an explicit null: a missing key is not null in Qt
    // and would lead into the flash-sale branch.
    if (line.value("flash_sale_id").isNull()) {
      sum += (quantity - returned) * regular;
      continue;
    }
    // A flash-sale line: its flash part at the line's price, the rest (and the returns) at the product's.
    const double flashPrice = discounted != 0 ? discounted : amount(line.value("price"));
    const double flash = amount(line.value("flash_sale_quantity"));
    if (quantity <= flash) {
      sum += (quantity - returned) * flashPrice;
    } else {
      // Five ordered, three of them at a flash price of 40000, one returned and a regular price of
      // 50000 give 3 x 40000 + 1 x 50000 = 170000.
      sum += flash * flashPrice + (quantity - flash - returned) * regular;
    }
  }
  return sum;
}

// Derives the totals from what the order holds now, so it must run again after a change to lines,
// fees or discounts. Running it twice gives the same result. Deposits and payments are not
// subtracted: total_price is what the order costs, not what is still owed.
void settleTotals(QJsonObject& order) {
  const auto amount = [&order](const char* key) {
    const QJsonValue value = order.value(QLatin1String(key));
    return value.isString() ? value.toString().remove(QLatin1Char(',')).toDouble() : value.toDouble();
  };
  const double lines = subtotal(order);
  const double coupon = amount("discount_coupon");
  const double membership = amount("discount_membership");
  order["price_original"] = lines;
  // Written back as numbers, so a discount that came as the text "100,000" reads 100000
  // afterwards.
  order["discount_coupon"] = coupon;
  order["discount_membership"] = membership;
  // Lines of 94000 with 15000 shipping and a 20000 coupon come to 89000. Discounts larger than the
  // sum give 0 rather than a negative total.
  order["total_price"] = std::max(0.0, lines + amount("price_ship") + amount("total_vat_export_fee") - coupon - membership);
}

// Drops added orders and changed statuses together, so new ids start at 52950 again. The
// past-order finder and what other demo modules keep are not touched.
void resetLiveChanges() { live() = LiveChanges{}; }

// Registers the two read routes. The handlers capture nothing and work from the shared stores, so
// changes made after registration show in later answers.
void serve(FakeBackOffice& server) {
  server.onRequest("GET", "/fnb/v1/admin/order/getOrderList", [](const RecordedRequest& request) {
    // One path serves both detail and list: an id parameter asks for a single full order, and the
    // filters are then ignored.
    if (const std::optional<QString> id = request.queryValue(QStringLiteral("id"))) {
      const QJsonObject found = order(id->toLongLong());
      if (found.isEmpty()) return FakeReply::error(404, QStringLiteral("Không tìm thấy đơn hàng"));
      return FakeReply::ok(found);
    }
    // A missing or unreadable id becomes 0, which no sample has, so it matches none of them and
    // does not lead to an error.
    const qint64 restaurantId = request.queryValue(QStringLiteral("restaurantId")).value_or(QString()).toLongLong();
    const QStringList types = idList(request.queryValue(QStringLiteral("type")));
    const QStringList statuses = idList(request.queryValue(QStringLiteral("status")));
    QJsonArray entries;
    for (const QJsonValue& value : orders(restaurantId)) {
      const QJsonObject full = value.toObject();
      const QString type = QString::number(full.value("type").toInt());
      const QString status = QString::number(full.value("status_id").toInt());
      // Type and status must both match, each against its own list. For restaurant 12, type 1 with
      // status 4 keeps samples 52810 and 52815 as long as their statuses are unchanged.
      if (!types.isEmpty() && !types.contains(type)) continue;
      if (!statuses.isEmpty() && !statuses.contains(status)) continue;
      entries.append(header(full));
    }
    return FakeReply::ok(entries);
  });
  server.onRequest("GET", "/fnb/v1/admin/order/countOrderGroupByType", [](const RecordedRequest& request) {
    // This route spells the parameter restaurant_id, unlike the list's restaurantId.
    const qint64 restaurantId =
        request.queryValue(QStringLiteral("restaurant_id")).value_or(QString()).toLongLong();
    QMap<int, int> counts;
    for (const QJsonValue& value : orders(restaurantId)) {
      const QJsonObject full = value.toObject();
      const int status = full.value("status_id").toInt();
      // Mirrors the list's default view, where finished orders do not show. Of the five type 0
      // samples of restaurant 12, order 52822 has status 6, so they add 4 to the count.
      if (status == 5 || status == 6) continue;
      counts[full.value("type").toInt()] += 1;
    }
    QJsonArray data;
    // QMap iterates by key, so the types come out in ascending order. A type without counted
    // orders is absent from the answer rather than listed with 0.
    for (auto it = counts.begin(); it != counts.end(); ++it) {
      data.append(QJsonObject{{"type", it.key()}, {"total", it.value()}});
    }
    return FakeReply::ok(data);
  });
}

}  // namespace DemoOrders
