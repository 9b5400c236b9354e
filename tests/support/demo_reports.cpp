/*
 * Builds a made-up sales history for the demo restaurants and answers the report, export and
 * customer-debt requests of the fake back office from it. makeDay draws a day's receipts from a
 * random generator seeded by restaurant and date, so a day comes out the same whenever it is asked
 * for, and receiptsOn caches it and cuts it off at the demo's start. The report functions fold
 * those receipts into JSON rows and totals; the exports turn the same rows into a Sheet and write
 * it as CSV or XLSX. Debts also draw on the collections and new debts that DemoDebts holds, so
 * those replies change while the demo runs. serve must run once per server: it registers the paths
 * and installs the global hooks through which orders and debts look up this history.
 */
#include "support/demo_reports.h"

#include <QDataStream>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "core/utils/formatters.h"
#include "support/demo_clock.h"
#include "support/demo_debts.h"
#include "support/demo_orders.h"
#include "support/fake_back_office.h"

namespace {

// The two path prefixes of the requests answered here: report loads, drill-downs and exports under
// the first, the customer-debt lists under the second.
const QString kReport = QStringLiteral("/report/v1/admin/");
const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");
// periodOf also uses this as the longest span a request may cover, so one request walks at most 93
// days.
constexpr int kDaysKept = 92;  // how far back the receipts go
// makeDay adds this, receiptOfOrder subtracts it, and owedAtStart adds it again to look up a bare
// receipt id. Order ids below 106000001 give a negative index there and are turned down.
constexpr qint64 kPastOrderBase = 100000000;  // a receipt's order id is this plus the receipt's id

// ---- the restaurants' menu, people and customers ------------------------------

struct Dish {
  // Shown as product_id in the reports; times 10 plus 1 it is the product's unit id, so 301 has
  // the unit 3011. makeDay also recognises the two flash-sale dishes by their ids.
  qint64 id;
  // The texts are UTF-8 literals and have to be read with QString::fromUtf8, as itemName and
  // itemUnit do.
  const char* name;
  double price;
  const char* unit;
  const char* category;
  int weight;  // how often it is ordered
};

// Lines and changes keep a dish's position in this list, not its id. kMains, kDrinks, kSides and
// the breakfast choice in makeDay name positions too, so a new dish belongs at the end; inserting
// or reordering would make them point at other dishes.
const QList<Dish>& menu() {
  static const QList<Dish> dishes{
      {301, "Phở bò tái", 65000, "Tô", "Món nước", 30},
      {302, "Phở bò viên", 60000, "Tô", "Món nước", 14},
      {303, "Phở đặc biệt", 85000, "Tô", "Món nước", 16},
      {304, "Bún chả Hà Nội", 55000, "Phần", "Bún - Cơm", 12},
      {305, "Gỏi cuốn tôm thịt", 45000, "Phần", "Khai vị", 8},
      {306, "Chả giò", 50000, "Đĩa", "Khai vị", 7},
      {307, "Cơm tấm sườn bì", 60000, "Đĩa", "Bún - Cơm", 10},
      {308, "Bánh mì thịt", 30000, "Ổ", "Món nhẹ", 6},
      {309, "Trà đá", 5000, "Ly", "Đồ uống", 20},
      {310, "Trà đào cam sả", 40000, "Ly", "Đồ uống", 12},
      {311, "Cà phê sữa đá", 29000, "Ly", "Đồ uống", 14},
      {312, "Nước cam", 35000, "Ly", "Đồ uống", 8},
      {313, "Quẩy", 5000, "Cái", "Món thêm", 10},
  };
  return dishes;
}
// Indexes into the menu.
const QList<int> kMains{0, 1, 2, 3, 6, 7};
// Positions, so 8 to 11 are the dishes 309 to 312.
const QList<int> kDrinks{8, 9, 10, 11};
// Positions again: the dishes 305, 306 and 313.
const QList<int> kSides{4, 5, 12};

// A set sold at one price. It shows up in the reports as a single line and is not broken down into
// dishes.
struct Combo {
  qint64 id;
  const char* name;
  double price;
};

// makeDay picks by position: 2 for four guests or more, 1 around noon, 0 otherwise, so the order
// of this list matters. The ids lie apart from those of the menu, which lets receiptDetails match
// a product id against dishes and combos alike.
const QList<Combo>& combos() {
  static const QList<Combo> all{{41, "Combo Phở + Trà đá", 68000},
                                {42, "Combo trưa văn phòng", 89000},
                                {43, "Combo gia đình 4 người", 329000}};
  return all;
}

struct Person {
  qint64 id;
  const char* name;
};
// The cashier of a receipt is also named as the one who took a returned item back; the waiter is
// named on cancelled items.
const QList<Person> kCashiers{{1024, "Nguyễn Minh Anh"}, {1031, "Lê Văn Tâm"}, {1036, "Trần Thu Trang"}};
const QList<Person> kWaiters{{1042, "Phạm Quốc Huy"}, {1047, "Võ Ngọc Hân"}, {1051, "Đỗ Thành Công"}};

// The id 0 stands for no customer, as customerById returns for an id it does not know.
struct Customer {
  qint64 id = 0;
  QString name;
  QString phone;
};

// The demo back office's sample customers.
const QList<Customer>& customers() {
  // makeDay picks by position and by the size of this list, so adding, removing or moving an entry
  // changes which customers the generated receipts get.
  static const QList<Customer> all{
      {8801, QStringLiteral("Nguyễn Thị Lan"), QStringLiteral("0912345678")},
      {8804, QStringLiteral("Lê Thu Hà"), QStringLiteral("0934567123")},
      {8805, QStringLiteral("Trần Quốc Bảo"), QStringLiteral("0987654321")},
      {8807, QStringLiteral("Phạm Gia Huy"), QStringLiteral("0903111222")},
      {8810, QStringLiteral("Hoàng Anh Tuấn"), QStringLiteral("0908456789")},
      {8811, QStringLiteral("Bùi Thị Mai"), QStringLiteral("0916222333")},
      {8830, QStringLiteral("Vũ Ngọc Trâm"), QStringLiteral("0971888222")},
      {8831, QStringLiteral("Đinh Công Sơn"), QStringLiteral("0919777444")},
  };
  return all;
}

// The customers who buy on credit.
const QList<qint64> kDebtors{8801, 8804, 8805, 8807, 8811};

// Gives an empty Customer, not an error, for an unknown id. The ids in kDebtors have to be in
// customers(), or debt receipts would carry a nameless customer.
Customer customerById(qint64 id) {
  for (const Customer& c : customers()) {
    if (c.id == id) return c;
  }
  return {};
}

// receiptsPerDay is the middle of a weekday's count; makeDay adds 30 percent at the weekend and
// varies the result by up to 7 either way.
struct Restaurant {
  qint64 id;
  const char* name;
  const char* code;
  const char* address;
  const char* hotline;
  int receiptsPerDay;
};
// A further restaurant needs more than an entry here: makeDay and receiptOfOrder tell 27 from
// every other id when they choose the id range, and makeDay does so for the code prefix and the
// tables as well.
const QList<Restaurant> kRestaurants{
    {12, "Kimo Phở - Nguyễn Huệ", "KPNH", "68 Nguyễn Huệ, Phường Bến Nghé, Quận 1, TP. Hồ Chí Minh",
     "02838221234", 70},
    {27, "Kimo Phở - Thảo Điền", "KPTD", "21 Quốc Hương, Phường Thảo Điền, TP. Thủ Đức", "02837445566", 42},
};

// The pointer refers into the constant list and stays valid; it is null for an unknown id,
// including the 0 that numberIn gives when a request names no restaurant.
const Restaurant* restaurantById(qint64 id) {
  for (const Restaurant& r : kRestaurants) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

// The first two are the reasons used for returns after payment, so keep those fitting for that
// case when editing the list.
const QStringList kReturnReasons{QStringLiteral("Khách đổi món"), QStringLiteral("Món ra chậm"),
                                 QStringLiteral("Ghi nhầm món"), QStringLiteral("Hết món")};
const QStringList kCancelReasons{QStringLiteral("Khách hủy món"), QStringLiteral("Hết nguyên liệu"),
                                 QStringLiteral("Bếp làm sai món")};
const QStringList kPartners{QStringLiteral("Ahamove"), QStringLiteral("Grab Express"),
                            QStringLiteral("Lalamove")};
const QStringList kStreets{
    QStringLiteral("25 Lê Thánh Tôn, Quận 1"),        QStringLiteral("102 Pasteur, Quận 3"),
    QStringLiteral("7 Nguyễn Thị Minh Khai, Quận 1"), QStringLiteral("88 Điện Biên Phủ, Bình Thạnh"),
    QStringLiteral("220 Võ Văn Tần, Quận 3"),         QStringLiteral("15 Hai Bà Trưng, Quận 1"),
    QStringLiteral("12 Quốc Hương, TP. Thủ Đức")};

// Serves for campaigns and flash sales alike. A receipt refers to its programme by the position in
// the list, and marketing counts by that position.
struct Campaign {
  const char* id;
  const char* name;
};
// makeDay fixes the rule of each position: 0 is the weekday lunch discount, 1 the 5 percent for
// known customers, 2 the 50000 off large bills.
const QList<Campaign> kCampaigns{
    {"CP101", "Giảm 10% khung giờ trưa"}, {"CP102", "Thành viên Vàng giảm 5%"}, {"CP103", "Voucher KIMO50K"}};
// Position 0 goes with dish 303 in the evening, position 1 with dish 310 in the afternoon; both
// rules are in makeDay.
const QList<Campaign> kFlashSales{{"FS201", "Flash sale Phở đặc biệt 19h"},
                                  {"FS202", "Giờ vàng trà đào 15h"}};

// ---- receipts ------------------------------------------------------------------

enum class Pay { cash, card, transfer, eWallet, debt };

// One item on a receipt. addLine merges repeats, so an item has at most one line per receipt, and
// counting lines of an item therefore counts receipts.
struct Line {
  // Which of the two lists this indexes depends on combo, so read it through itemName, itemId and
  // itemUnit.
  int item;  // menu or combo index
  bool combo = false;
  int quantity = 1;
  double price = 0;
  // A sum for the whole line, not per piece. It can be fractional once the campaign is shared out,
  // which is why the reports round it.
  double discount = 0;  // flash sale and the line's share of the campaign

  double amount() const { return price * quantity; }
  double net() const { return amount() - discount; }
};

// A line changed before or after payment, or cancelled in the kitchen.
struct Change {
  // A menu position, never a combo: makeDay makes changes only from lines that are not combos, and
  // changedProducts looks the dish up in the menu.
  int item;
  int quantity;
  double price;
  QString reason;
  QString by;
  // Only a time of day; the date is the receipt's day.
  QTime at;
};

// One paid or owed bill, complete once makeDay has filled it and not changed afterwards. The sums
// keep to total = productRevenue - discount + tax + fee. Tip, deposit and returned or cancelled
// items are recorded beside the total and do not alter it.
struct Receipt {
  qint64 restaurantId = 0;
  qint64 id = 0;
  qint64 orderId = 0;
  qint64 detailId = 0;
  QString code;
  QDate day;
  QTime start;
  QTime end;
  int type = 3;
  // From 1 to 3; saleDayRow uses it, like type from 0 to 3, to find the sum to add to.
  int platform = 1;
  int guests = 1;
  int slot = 0;
  QStringList tables;
  QList<Line> lines;
  // The lines at full price, before any discount.
  double productRevenue = 0;
  double discount = 0;
  double fee = 0;
  double tax = 0;
  double total = 0;
  double tip = 0;
  // The part of a cash total below 1000 that is not charged; 0 for the other ways of paying.
  double reduced = 0;
  double refunded = 0;
  Pay pay = Pay::cash;
  // Set on every debt receipt, which debtDocs relies on when it dereferences it.
  std::optional<Customer> customer;
  Person cashier{};
  Person waiter{};
  // A position in kCampaigns, or -1 for none; flashSale is the same for kFlashSales. A receipt can
  // have both.
  int campaign = -1;
  int flashSale = -1;
  double campaignDiscount = 0;
  double flashDiscount = 0;
  // The item was taken off before payment, so the total is already without it. The same goes for
  // cancelled, while laterReturn happened after payment and its item is still in the total.
  std::optional<Change> billingReturn;
  std::optional<Change> laterReturn;
  std::optional<Change> cancelled;
  QString partner;
  QString address;
  QString tracking;
  bool shippingCancelled = false;
  double deposit = 0;
  int collectAfterDays = 0;  // a debt is paid this many days later

  QDateTime startAt() const { return QDateTime(day, start); }
  QDateTime endAt() const { return QDateTime(day, end); }
  // The money that came in with the receipt. A debt takes off everything owed and leaves only the
  // tip, which makeDay gives to card and transfer receipts alone. A cash total of 97200 with 200
  // reduced gives 97000.
  double received() const { return total - reduced - (pay == Pay::debt ? total - reduced : 0) + tip; }
};

// A receipt's order: "DH" and the receipt's code after "HD".
QString orderCode(const Receipt& r) { return QStringLiteral("DH") + r.code.mid(2); }

QString stamp(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Converts to UTC first, because the trailing Z says so; stamp, in contrast, writes the time as it
// stands.
QString isoStamp(const QDateTime& when) {
  return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral(".000000Z");
}
QString dayText(QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

QString itemName(const Line& line) {
  return QString::fromUtf8(line.combo ? combos().at(line.item).name : menu().at(line.item).name);
}
qint64 itemId(const Line& line) { return line.combo ? combos().at(line.item).id : menu().at(line.item).id; }
QString itemUnit(const Line& line) {
  return line.combo ? QStringLiteral("Phần") : QString::fromUtf8(menu().at(line.item).unit);
}

QString payName(Pay pay) {
  switch (pay) {
    case Pay::cash: return QStringLiteral("Tiền mặt");
    case Pay::card: return QStringLiteral("Thẻ ngân hàng");
    case Pay::transfer: return QStringLiteral("Chuyển khoản");
    case Pay::eWallet: return QStringLiteral("Ví điện tử");
    case Pay::debt: return QStringLiteral("Ghi nợ");
  }
  return {};
}

// Picks an index with a chance in proportion to its weight, using one draw. With {20, 15, 5, 60} a
// draw of 34 leaves 14 after the first weight and -1 after the second, so the index is 1. The
// weights must add up to more than 0.
int weighted(QRandomGenerator& rng, const QList<int>& weights) {
  int sum = 0;
  for (int w : weights) sum += w;
  int pick = int(rng.bounded(sum));
  for (int i = 0; i < weights.size(); ++i) {
    if ((pick -= weights.at(i)) < 0) return i;
  }
  return 0;
}

// Weighs only the given menu positions against each other and returns the menu position, not the
// position within the given list.
int pickDish(QRandomGenerator& rng, const QList<int>& among) {
  QList<int> weights;
  for (int index : among) weights.append(menu().at(index).weight);
  return among.at(weighted(rng, weights));
}

// Adds to the line of the same item if there is one, else starts a line at the list price with no
// discount. Since the price comes from the list alone, every line of an item has the same price,
// which the product reports depend on.
void addLine(QList<Line>& lines, int item, bool combo, int quantity) {
  for (Line& line : lines) {
    if (line.item == item && line.combo == combo) {
      line.quantity += quantity;
      return;
    }
  }
  lines.append({item, combo, quantity, combo ? combos().at(item).price : menu().at(item).price, 0});
}

// Generates a whole day, whatever the time of the demo's start; receiptsOn does the cutting.
// Everything random comes from one generator in a fixed order, so an added, removed or moved draw
// changes all that follows it on every day. Put new draws at the end of the loop if the earlier
// fields of a receipt should at least stay stable for the first one.
QList<Receipt> makeDay(const Restaurant& restaurant, QDate day) {
  // The seed depends on restaurant and date alone, so ids, codes and amounts agree between a list,
  // its drill-down, its export and the order opened from it, even across runs.
  QRandomGenerator rng(quint32(restaurant.id * 7919 + day.toJulianDay()));
  // Qt counts Monday as 1, so 6 and 7 are Saturday and Sunday.
  const bool weekend = day.dayOfWeek() >= 6;
  // For 70 a day this gives 63 to 77 on weekdays and 84 to 98 at the weekend (70 * 13 / 10 = 91,
  // plus or minus 7). The count has to stay at 300 or below, the room each day has in the ids.
  const int count = restaurant.receiptsPerDay * (weekend ? 13 : 10) / 10 + int(rng.bounded(15)) - 7;
  static const QList<int> hourWeights{3, 4, 3, 3, 8, 10, 6, 3, 3, 3, 5, 9, 10, 6, 3};  // 7:00 to 21:00

  QList<QTime> starts;
  for (int i = 0; i < count; ++i) {
    starts.append(QTime(7 + weighted(rng, hourWeights), int(rng.bounded(60)), int(rng.bounded(60))));
  }
  // Sorted before numbering, so that ids and code numbers rise with the start time within the day.
  std::sort(starts.begin(), starts.end());

  // Counts from a fixed date that receiptOfOrder also uses to get from an id back to its day;
  // change both or neither.
  const qint64 dayIndex = QDate(2024, 1, 1).daysTo(day);
  // Two digits each for year, month and day. The second receipt of 2 January 2024 is HD240102-0002
  // in restaurant 12 and HD240102-T0002 in 27.
  const QString prefix = QStringLiteral("HD") + day.toString(QStringLiteral("yyMMdd")) +
                         (restaurant.id == 27 ? QStringLiteral("-T") : QStringLiteral("-"));
  QList<Receipt> receipts;
  for (int n = 0; n < starts.size(); ++n) {
    Receipt r;
    r.restaurantId = restaurant.id;
    r.day = day;
    r.start = starts.at(n);
    // Each day owns 300 ids. The second receipt of 2 January 2024 (dayIndex 1, n 1) in restaurant
    // 12 gets 6000000 + 300 + 2 = 6000302. Ids of restaurant 12 must stay below 7000000, where
    // receiptOfOrder takes them for 27's; that holds up to a dayIndex of 3333.
    r.id = (restaurant.id == 27 ? 7000000 : 6000000) + dayIndex * 300 + n + 1;
    r.detailId = r.id + 900000000;
    r.code = prefix + QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
    // The weights add up to 100 and so read as percentages. Types 2 and 3 sit at a table, type 1
    // is delivered, and type 2 also has a deposit.
    r.type = std::array<int, 4>{0, 1, 2, 3}[weighted(rng, {20, 15, 5, 60})];
    r.cashier = kCashiers.at(int(rng.bounded(kCashiers.size())));
    r.waiter = kWaiters.at(int(rng.bounded(kWaiters.size())));
    // One to six guests at a table, two being the most likely; one or two for the other types.
    r.guests =
        r.type == 3 || r.type == 2 ? 1 + weighted(rng, {20, 35, 15, 15, 8, 7}) : 1 + int(rng.bounded(2));
    r.slot = r.type == 3 || r.type == 2 ? r.guests : 0;
    if (r.type == 3 || r.type == 2) {
      const QStringList tables =
          restaurant.id == 27 ? QStringList{"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10"}
                              : QStringList{"A1", "A2",  "A3",  "A4", "A5", "A6",    "B7",   "B8",
                                            "B9", "B10", "B11", "C1", "C2", "VIP 1", "VIP 2"};
      r.tables.append(tables.at(int(rng.bounded(tables.size()))));
      // A party of six also gets the next table in the list, the last one being followed by the
      // first: "VIP 2" is joined by "A1".
      if (r.guests >= 6) r.tables.append(tables.at((tables.indexOf(r.tables.first()) + 1) % tables.size()));
    }
    // Deliveries come from platform 2 or 3, a quarter of type 0 from 2 and the rest from 1. The
    // draw for the quarter is made for type 0 only, because the condition stops early for the
    // others.
    r.platform = r.type == 1 ? 2 + int(rng.bounded(2)) : (r.type == 0 && rng.bounded(4) == 0 ? 2 : 1);
    // A table is kept for 25 to 74 minutes, other orders take 5 to 19.
    r.end = r.start.addSecs(r.type == 3 || r.type == 2 ? 60 * (25 + int(rng.bounded(50)))
                                                       : 60 * (5 + int(rng.bounded(15))));
    // QTime::addSecs wraps around at midnight, which would put the end before the start on the
    // same date. Such a receipt ends at 23:59 instead, as a receipt has a single day for both
    // times.
    if (r.end < r.start) r.end = QTime(23, 59, 0);

    // What was ordered.
    const int hour = r.start.hour();
    // One receipt in ten is for a combo only, so it has a single line: one family set for four
    // guests or more, otherwise one combo per guest.
    if (rng.bounded(10) == 0) {
      const int combo = r.guests >= 4 ? 2 : (hour >= 11 && hour < 14 ? 1 : 0);
      addLine(r.lines, combo, true, combo == 2 ? 1 : r.guests);
    } else {
      // Each guest orders one main dish and, seven times in ten, a drink. Before 10 o'clock a
      // third of the mains are replaced by a choice between dishes 308 and 311.
      for (int g = 0; g < r.guests; ++g) {
        addLine(r.lines, pickDish(rng, hour < 10 && rng.bounded(3) == 0 ? QList<int>{7, 10} : kMains), false,
                1);
        if (rng.bounded(10) < 7) addLine(r.lines, pickDish(rng, kDrinks), false, 1);
      }
      if (rng.bounded(10) < 3) addLine(r.lines, pickDish(rng, kSides), false, 1 + int(rng.bounded(2)));
    }
    // Taken before any discount is set; the campaigns below work out their percentage and their
    // threshold from it.
    for (const Line& line : r.lines) r.productRevenue += line.amount();

    // Flash sales and campaigns.
    const QTime at = r.start;
    // The two windows do not overlap, so a receipt has at most one flash sale and one index is
    // enough. The start time decides, not the time of payment, and a combo gets no flash price.
    for (Line& line : r.lines) {
      if (line.combo) continue;
      if (menu().at(line.item).id == 303 && at >= QTime(19, 0) && at < QTime(20, 0)) {
        r.flashSale = 0;
        line.discount += 20000.0 * line.quantity;
      } else if (menu().at(line.item).id == 310 && at >= QTime(14, 30) && at < QTime(16, 0)) {
        r.flashSale = 1;
        line.discount += 15000.0 * line.quantity;
      }
      // Has to be summed here, while the line's discount holds nothing but the flash sale; the
      // campaign's share is added to the same field further down.
      r.flashDiscount += line.discount;
    }
    const bool lunch = !weekend && at >= QTime(10, 30) && at < QTime(13, 30);
    if (rng.bounded(10) < 3) r.customer = customers().at(int(rng.bounded(customers().size())));
    // At most one campaign applies, tried in this order. The percentages are rounded to whole
    // thousands: 10 percent of 134000 is 13400 and becomes 13000.
    if (lunch && rng.bounded(10) < 3) {
      r.campaign = 0;
      r.campaignDiscount = std::round(r.productRevenue * 0.10 / 1000) * 1000;
    } else if (r.customer && rng.bounded(2) == 0) {
      r.campaign = 1;
      r.campaignDiscount = std::round(r.productRevenue * 0.05 / 1000) * 1000;
    } else if (r.productRevenue >= 300000 && rng.bounded(5) == 0) {
      r.campaign = 2;
      r.campaignDiscount = 50000;
    }
    if (r.campaignDiscount > 0) {
      // Shares the campaign among the lines by their full price so that product reports can show
      // it. With lines of 65000 and 35000 a discount of 10000 splits into 6500 and 3500.
      for (Line& line : r.lines) line.discount += r.campaignDiscount * line.amount() / r.productRevenue;
    }
    // Equals the sum of the lines' discounts, apart from floating-point rounding.
    r.discount = r.campaignDiscount + r.flashDiscount;

    // Delivery.
    if (r.type == 1) {
      r.partner = kPartners.at(int(rng.bounded(kPartners.size())));
      r.address = kStreets.at(int(rng.bounded(kStreets.size())));
      // From 15000 to 35000 in steps of 5000.
      r.fee = 15000 + 5000 * double(rng.bounded(5));
      // Partner, date and receipt number, such as AHA-240102-0002.
      r.tracking = QStringLiteral("%1-%2-%3")
                       .arg(r.partner.left(3).toUpper(), day.toString(QStringLiteral("yyMMdd")))
                       .arg(n + 1, 4, 10, QLatin1Char('0'));
      // Only a mark for the shipping report; the fee stays in the receipt's total.
      r.shippingCancelled = rng.bounded(25) == 0;
    }
    // Eight percent on the discounted goods, without the delivery fee. For 100000 less 10000 it is
    // 7200, and the total without a fee is 97200. productRevenue and productLines apply the same
    // rate as 1.08, so they must change together with this line.
    r.tax = std::round((r.productRevenue - r.discount) * 0.08);
    r.total = r.productRevenue - r.discount + r.tax + r.fee;

    // Payment.
    const int method = weighted(rng, {40, 15, 35, 7, 3});
    r.pay = std::array<Pay, 5>{Pay::cash, Pay::card, Pay::transfer, Pay::eWallet, Pay::debt}[method];
    if (r.pay == Pay::debt) {
      // Replaces a customer drawn earlier, because a debt needs somebody to owe it and only these
      // customers buy on credit. The campaign chosen before is kept.
      r.customer = customerById(kDebtors.at(int(rng.bounded(kDebtors.size()))));
      // Between 3 and 20 days, so recent debts can still be open when the demo starts while old
      // ones have been paid.
      r.collectAfterDays = 3 + int(rng.bounded(18));
    }
    // Small change is dropped for cash only: a total of 97200 leaves 200 unpaid and 97000 in the
    // till. It must come after the total is final.
    if (r.pay == Pay::cash) r.reduced = std::fmod(r.total, 1000);
    if ((r.pay == Pay::card || r.pay == Pay::transfer) && rng.bounded(12) == 0)
      r.tip = 10000 * double(1 + rng.bounded(5));
    r.orderId = kPastOrderBase + r.id;  // each receipt has its own order, which the back office serves
    // From 100000 to 400000. The total is not lowered by it; orderDeposits lists the receipts
    // where it is above 0.
    if (r.type == 2) r.deposit = 100000 * double(1 + rng.bounded(4));

    // Lines returned or cancelled.
    const Line& some = r.lines.at(int(rng.bounded(r.lines.size())));
    const Person& by = r.cashier;
    if (!some.combo && rng.bounded(25) == 0) {
      // Two minutes before payment.
      r.billingReturn = Change{some.item,
                               1,
                               some.price,
                               kReturnReasons.at(int(rng.bounded(kReturnReasons.size()))),
                               QString::fromUtf8(by.name),
                               r.end.addSecs(-120)};
    }
    if (!some.combo && rng.bounded(100) == 0) {
      // A quarter of an hour after payment; this is the one change that pays money back, so it
      // alone sets refunded.
      r.laterReturn = Change{some.item,
                             1,
                             some.price,
                             kReturnReasons.at(int(rng.bounded(2))),
                             QString::fromUtf8(by.name),
                             r.end.addSecs(900)};
      r.refunded = some.price;
    }
    if (!some.combo && rng.bounded(33) == 0) {
      // Five minutes after the start, which is no later than the earliest possible end.
      r.cancelled = Change{some.item,
                           1,
                           some.price,
                           kCancelReasons.at(int(rng.bounded(kCancelReasons.size()))),
                           QString::fromUtf8(r.waiter.name),
                           r.start.addSecs(300)};
    }
    receipts.append(r);
  }
  return receipts;
}

// The receipts of a restaurant on a day, those of the demo's first day up to its start.
QList<Receipt> receiptsOn(qint64 restaurantId, QDate day) {
  // Holds complete days that are never altered, so the many reports that walk the same period
  // generate each day once.
  static QHash<QPair<qint64, qint64>, QList<Receipt>> cache;
  const Restaurant* restaurant = restaurantById(restaurantId);
  const QDateTime start = DemoClock::start();
  const QDate first = start.date();
  // An unknown restaurant, a day after the demo's first or one more than 92 days before it simply
  // has no receipts, so callers may ask for any range.
  if (!restaurant || day > first || day < first.addDays(-kDaysKept)) return {};
  const auto key = qMakePair(restaurantId, day.toJulianDay());
  if (!cache.contains(key)) cache.insert(key, makeDay(*restaurant, day));
  // The cut is made on a copy; erasing in the cache would tie the stored day to one start time.
  QList<Receipt> receipts = cache.value(key);
  if (day == first) {
    // A receipt that ends exactly at the start is dropped too: the history holds only what was
    // finished earlier.
    receipts.erase(std::remove_if(receipts.begin(), receipts.end(),
                                  [&](const Receipt& r) { return r.endAt() >= start; }),
                   receipts.end());
  }
  return receipts;
}

// A period read from a request: start_date and end_date, or date; today when missing.
struct Period {
  QDate from;
  QDate to;
};

Period periodOf(const RecordedRequest& request) {
  // A missing date and a text that is no ISO date both come out as an invalid QDate, which the
  // rules below replace.
  const auto dateOf = [&](const char* key) {
    return QDate::fromString(request.queryValue(QLatin1String(key)).value_or(QString()), Qt::ISODate);
  };
  QDate from = dateOf("start_date");
  QDate to = dateOf("end_date");
  const QDate single = dateOf("date");
  // A valid date wins over both ends of the range.
  if (single.isValid()) from = to = single;
  // With just an end date the period is that one day; with no date at all it is today by the
  // demo's clock.
  if (!from.isValid()) from = to.isValid() ? to : DemoClock::now().date();
  if (!to.isValid() || to < from) to = from;
  // Cuts a long span from its end: 1 January to 31 December 2024 becomes 1 January to 2 April. The
  // result is always valid with from not after to, as the day loops expect.
  return {from, std::min(to, from.addDays(kDaysKept))};
}

// Gives 0 when the value is missing or not a number. For restaurant_id that means no receipts,
// though the debt functions read it as both restaurants; for product_id in receiptDetails it means
// no filter.
qint64 numberIn(const RecordedRequest& request, const char* key) {
  return request.queryValue(QLatin1String(key)).value_or(QString()).toLongLong();
}

// In order of day and, within a day, of start time; the running sum in sePay follows this order.
QList<Receipt> receiptsIn(qint64 restaurantId, const Period& period) {
  QList<Receipt> all;
  for (QDate day = period.from; day <= period.to; day = day.addDays(1)) all += receiptsOn(restaurantId, day);
  return all;
}

// When a debt receipt of the history was paid on its schedule, before the demo started; none
// while it was still owed then.
std::optional<QDateTime> paidOnSchedule(const Receipt& r) {
  // The minute comes from the id, so it needs no draw and stays the same: between 10:00 and 17:59.
  // For 6000302 the remainder is 302 minutes, so it is paid at 15:02, collectAfterDays days after
  // the receipt.
  const QDateTime scheduled(r.day.addDays(r.collectAfterDays), QTime(10, 0).addSecs(60 * int(r.id % 480)));
  // Later payments do not happen by themselves. The debt stays open, and from the start on only
  // collections in the station lower it.
  if (scheduled < DemoClock::start()) return scheduled;
  return std::nullopt;
}

// Every debt receipt of the kept days, in both restaurants when restaurantId is 0.
QList<Receipt> debtReceipts(qint64 restaurantId) {
  QList<Receipt> debts;
  const QDate first = DemoClock::start().date();
  for (const Restaurant& restaurant : kRestaurants) {
    if (restaurantId != 0 && restaurant.id != restaurantId) continue;
    for (QDate day = first.addDays(-kDaysKept); day <= first; day = day.addDays(1)) {
      // Through receiptsOn, so a debt of the first day counts only if its receipt ended before the
      // demo started.
      for (const Receipt& r : receiptsOn(restaurant.id, day)) {
        if (r.pay == Pay::debt) debts.append(r);
      }
    }
  }
  return debts;
}

// The order a receipt's code opens: found again from its id.
std::optional<Receipt> receiptOfOrder(qint64 orderId) {
  // Reverses the numbering of makeDay: order 106000302 gives receipt 6000302, index 301 and,
  // divided by 300, day 1, which is 2 January 2024.
  const qint64 receiptId = orderId - kPastOrderBase;
  const qint64 restaurantId = receiptId >= 7000000 ? 27 : 12;
  // The 1 taken off matches the n + 1 in the id; without it the 300th id of a day would be counted
  // to the next day.
  const qint64 index = receiptId - (restaurantId == 27 ? 7000000 : 6000000) - 1;
  // Turns down ids outside the scheme, sample orders among them, and keeps the day number within
  // reason before it is added to a date.
  if (index < 0 || index >= 300 * 100000) return std::nullopt;
  // The receipt is searched for rather than assumed: most of a day's 300 ids are unused, and the
  // day may be outside the kept range or the receipt not finished by the demo's start.
  for (const Receipt& r : receiptsOn(restaurantId, QDate(2024, 1, 1).addDays(index / 300))) {
    if (r.id == receiptId) return r;
  }
  return std::nullopt;
}

// Copies the receipt into the form DemoOrders builds full orders from. The lines go over at full
// price and the discount as one sum, with the tax as the service fee, so the order adds up like
// the receipt.
QJsonObject pastOrderOf(const Receipt& r) {
  DemoOrders::PastOrder past;
  past.id = r.orderId;
  past.restaurantId = r.restaurantId;
  past.code = orderCode(r);
  past.type = r.type;
  past.tables = r.tables;
  past.slot = r.slot;
  if (r.customer) {
    past.customerId = r.customer->id;
    past.customerName = r.customer->name;
    past.customerPhone = r.customer->phone;
  }
  past.start = r.startAt();
  past.end = r.endAt();
  for (const Line& line : r.lines) {
    past.lines.append({itemId(line), itemName(line), itemUnit(line), line.price, double(line.quantity)});
  }
  past.discount = r.discount;
  past.serviceFee = r.tax;
  past.shippingFee = r.fee;
  past.deposit = r.deposit;
  past.receiptId = r.id;
  past.receiptCode = r.code;
  past.debt = r.pay == Pay::debt;
  // A debt has no payment method of its own and gets the id of cash here; the debt flag and the
  // name tell it apart.
  switch (r.pay) {
    case Pay::transfer: past.paymentMethodId = 2; break;
    case Pay::eWallet: past.paymentMethodId = 3; break;
    case Pay::card: past.paymentMethodId = 4; break;
    case Pay::cash:
    case Pay::debt: past.paymentMethodId = 1; break;
  }
  past.paymentMethodName = payName(r.pay);
  past.reduced = r.reduced;
  past.tip = r.tip;
  return DemoOrders::pastOrder(past);
}

// ---- JSON of the replies ----------------------------------------------------------

QJsonObject restaurantJson(qint64 id) {
  const Restaurant* r = restaurantById(id);
  if (!r) return {{"id", id}};
  return {{"id", r->id},           {"name", QString::fromUtf8(r->name)},
          {"code", r->code},       {"address", QString::fromUtf8(r->address)},
          {"hotline", r->hotline}, {"status_id", 1}};
}

// Adds the receipts up into one row of the sales report; receiptDetailRow calls it with a single
// receipt to get the same figures for one bill. The five payment sums and reduced_amount together
// make up total_revenue.
QJsonObject saleDayRow(QDate day, const QList<Receipt>& receipts) {
  double sums[26] = {};
  // Names for the positions in sums. Keep the number of names within the size of the array.
  enum {
    total,
    product,
    fee,
    tax,
    discount,
    cash,
    card,
    transfer,
    eWallet,
    debt,
    reduced,
    returned,
    tipped,
    real,
    // s0 to s3 must stay next to each other in this order, as the type is added to s0; the same
    // holds for p1 to p3 and the platform.
    s0,
    s1,
    s2,
    s3,
    p1,
    p2,
    p3,
    staff
  };
  qint64 guests = 0;
  for (const Receipt& r : receipts) {
    sums[total] += r.total;
    sums[product] += r.productRevenue;
    sums[fee] += r.fee;
    sums[tax] += r.tax;
    sums[discount] += r.discount;
    // Without the tip, which has its own sum, so the payment columns compare with the revenue.
    const double paid = r.total - r.reduced;
    switch (r.pay) {
      case Pay::cash: sums[cash] += paid; break;
      case Pay::card: sums[card] += paid; break;
      case Pay::transfer: sums[transfer] += paid; break;
      case Pay::eWallet: sums[eWallet] += paid; break;
      case Pay::debt: sums[debt] += paid; break;
    }
    sums[reduced] += r.reduced;
    sums[returned] += r.refunded;
    sums[tipped] += r.tip;
    // Money in less money paid back, both counted on the receipt's day. Debts add nothing here,
    // even if they were collected later.
    sums[real] += r.received() - r.refunded;
    sums[s0 + r.type] += r.total;
    sums[p1 + r.platform - 1] += r.total;
    if (r.platform == 1) sums[staff] += r.total;
    guests += r.guests;
  }
  return {{"date", dayText(day)},
          {"total_revenue", sums[total]},
          {"product_revenue", sums[product]},
          {"fee_revenue", sums[fee]},
          {"tax_revenue", sums[tax]},
          {"discount_revenue", sums[discount]},
          {"cash_payment", sums[cash]},
          {"card_payment", sums[card]},
          {"transfer_payment", sums[transfer]},
          {"e_wallet_payment", sums[eWallet]},
          {"debt", sums[debt]},
          {"reduced_amount", sums[reduced]},
          {"returned_amount", sums[returned]},
          {"tipped_amount", sums[tipped]},
          {"real_money", sums[real]},
          {"total_receipt_count", receipts.size()},
          {"guest_total", guests},
          {"service_0_amount", sums[s0]},
          {"service_1_amount", sums[s1]},
          {"service_2_amount", sums[s2]},
          {"service_3_amount", sums[s3]},
          {"platform_1_amount", sums[p1]},
          {"platform_2_amount", sums[p2]},
          {"platform_3_amount", sums[p3]},
          {"created_by_staff_amount", sums[staff]}};
}

QJsonArray saleByDate(qint64 restaurantId, const Period& period) {
  QJsonArray rows;
  for (QDate day = period.from; day <= period.to; day = day.addDays(1)) {
    const QList<Receipt> receipts = receiptsOn(restaurantId, day);
    // Days without a receipt get no row, so the list may have gaps.
    if (!receipts.isEmpty()) rows.append(saleDayRow(day, receipts));
  }
  return rows;
}

// Sums for one product or combo over all receipts of the period.
struct ProductTotals {
  // Overwritten by each further line, so it ends up as the latest one. It is used for the item's
  // name, unit, category and price, which are the same on all of its lines.
  Line first;
  double quantity = 0;
  double amount = 0;
  double discount = 0;
  qint64 receipts = 0;
};

// Product (or combo) rows, best sellers first, with their totals.
QJsonObject productRevenue(qint64 restaurantId, const Period& period, bool combo, const QString& keyword) {
  QMap<qint64, ProductTotals> byId;
  for (const Receipt& r : receiptsIn(restaurantId, period)) {
    for (const Line& line : r.lines) {
      if (line.combo != combo) continue;
      ProductTotals& t = byId[itemId(line)];
      t.first = line;
      t.quantity += line.quantity;
      t.amount += line.amount();
      t.discount += line.discount;
      // Counts receipts, since an item has one line per receipt at most.
      t.receipts += 1;
    }
  }
  QList<ProductTotals> totals = byId.values();
  // Ranked by the amount before discounts.
  std::sort(totals.begin(), totals.end(), [](const auto& a, const auto& b) { return a.amount > b.amount; });
  // Keyword and name both go through normalizeString so that they are compared in the same form; a
  // blank keyword keeps every row.
  const QString folded = normalizeString(keyword.trimmed());
  QJsonArray rows;
  double quantity = 0, amount = 0, discount = 0, afterTax = 0;
  qint64 units = 0;
  for (const ProductTotals& t : totals) {
    // Skipped rows are left out of the statistic as well, so the totals match the rows shown.
    if (!folded.isEmpty() && !normalizeString(itemName(t.first)).contains(folded)) continue;
    // Ten of dish 303 with two sold in the flash sale: 850000 less 40000 is 810000, which gives
    // 874800 with tax and an average price of 81000.
    const double net = t.amount - t.discount;
    const double withTax = std::round(net * 1.08);
    rows.append(
        QJsonObject{{"product_id", QString::number(itemId(t.first))},
                    {"product_name", itemName(t.first)},
                    {"product_unit_name", itemUnit(t.first)},
                    {"product_unit_id", itemId(t.first) * 10 + 1},
                    {"product_category_name",
                     combo ? QStringLiteral("Combo") : QString::fromUtf8(menu().at(t.first.item).category)},
                    {"quantity", t.quantity},
                    {"selling_unit_count", t.receipts},
                    {"price", t.first.price},
                    {"average_unit_price", std::round(net / t.quantity)},
                    {"total_price", t.amount},
                    {"discount", std::round(t.discount)},
                    {"re_tax_revenue", withTax},
                    {"product_revenue", t.amount},
                    {"discount_revenue", std::round(t.discount)},
                    {"total_revenue", withTax}});
    quantity += t.quantity;
    amount += t.amount;
    // Adds the rounded figures, so that the totals equal the sum of the visible rows.
    discount += std::round(t.discount);
    afterTax += withTax;
    units += t.receipts;
  }
  return {{"product_revenue_list", rows},
          {"product_revenue_statistic", QJsonObject{{"quantity", quantity},
                                                    {"total_price", amount},
                                                    {"discount", discount},
                                                    {"re_tax_revenue", afterTax},
                                                    {"selling_unit_count", units}}}};
}

// Receipts without tables give an empty array.
QJsonArray tablesJson(const Receipt& r, bool withIds) {
  QJsonArray tables;
  for (const QString& name : r.tables) {
    QJsonObject table{{"name", name}};
    // Made from the name and so the same wherever the table appears in a run, between 100 and 999.
    // It is not unique: two names can share a number.
    if (withIds) table.insert("id", qint64(qHash(name) % 900 + 100));
    tables.append(table);
  }
  return tables;
}

QJsonObject orderDeposits(qint64 restaurantId, const Period& period) {
  QJsonArray rows;
  for (const Receipt& r : receiptsIn(restaurantId, period)) {
    if (r.deposit <= 0) continue;
    // Confirmed a day and one to six hours before the booked time, derived from the id. For
    // 6000302 the remainder is 2, so it is a day and three hours.
    const QDateTime confirmed = r.startAt().addDays(-1).addSecs(-3600 * (1 + r.id % 6));
    // Used twice, in the row itself and inside its receipt. The type is fixed at 2 because makeDay
    // gives deposits to that type only.
    const QJsonObject order{{"id", r.orderId},
                            {"code", orderCode(r)},
                            {"type", 2},
                            {"slot", r.slot},
                            {"tables", tablesJson(r, false)},
                            {"staff", QJsonObject{{"name", QString::fromUtf8(r.waiter.name)}}}};
    rows.append(QJsonObject{
        {"date", dayText(r.day)},
        {"order", order},
        {"total_amount", r.deposit},
        {"order_service_id", 2},
        {"payment_method_name", r.id % 3 == 0 ? QStringLiteral("Tiền mặt") : QStringLiteral("Chuyển khoản")},
        {"confirmed_by", QJsonObject{{"name", QString::fromUtf8(r.cashier.name)}}},
        {"confirmed_at", stamp(confirmed)},
        {"start_time", stamp(r.startAt())},
        {"end_time", stamp(r.startAt().addSecs(7200))},
        {"receipt",
         QJsonObject{{"code", r.code},
                     {"order_id", r.orderId},
                     {"order", order},
                     {"customer",
                      r.customer ? QJsonValue(QJsonObject{{"full_name", r.customer->name}}) : QJsonValue()},
                     {"cashier", QJsonObject{{"name", QString::fromUtf8(r.cashier.name)}}}}},
        {"receipt_code", r.code},
        {"order_id", r.orderId}});
  }
  return {{"order_deposit_list", rows}};
}

// A debt receipt as the debt lists and reports show it: one of the history
// (paid on its schedule when that came before the demo started) or one recorded
// in the station; what is collected in the station lowers it from then on.
struct DebtDoc {
  qint64 receiptId = 0;
  qint64 orderId = 0;  // the order its codes open
  qint64 restaurantId = 0;
  Customer customer;
  QString code;
  QString orderCode;
  double amount = 0;
  QDateTime written;
  QList<DemoDebts::Collection> payments;  // oldest first

  // Can be compared with 0 directly: receipt amounts are whole numbers, which a double holds
  // exactly, so a debt collected in full leaves exactly 0.
  double owed() const {
    double left = amount;
    for (const DemoDebts::Collection& p : payments) left -= p.amount;
    return left;
  }
};

// Every debt receipt of the kept days and of the station, in both restaurants when restaurantId is 0.
QList<DebtDoc> debtDocs(qint64 restaurantId) {
  QList<DebtDoc> docs;
  for (const Receipt& r : debtReceipts(restaurantId)) {
    DebtDoc doc{.receiptId = r.id,
                .orderId = r.orderId,
                .restaurantId = r.restaurantId,
                .customer = *r.customer,
                .code = r.code,
                .orderCode = orderCode(r),
                .amount = r.total - r.reduced,
                .written = r.endAt()};
    // Either the schedule paid the whole debt before the start, or it was open then and the
    // station's collections count; the two are never mixed.
    if (const std::optional<QDateTime> paid = paidOnSchedule(r)) {
      doc.payments.append({.receiptId = r.id, .amount = doc.amount, .at = *paid});
    } else {
      doc.payments = DemoDebts::collectionsOf(r.id);
    }
    docs.append(doc);
  }
  // Debts made while the demo runs come after the history, and their collections are looked up in
  // the same way.
  for (const DemoDebts::Debt& d : DemoDebts::recorded()) {
    if (restaurantId != 0 && d.restaurantId != restaurantId) continue;
    docs.append({.receiptId = d.receiptId,
                 .orderId = d.orderId,
                 .restaurantId = d.restaurantId,
                 .customer = {d.customerId, d.customerName, d.customerPhone},
                 .code = d.receiptCode,
                 .orderCode = d.orderCode,
                 .amount = d.amount,
                 .written = d.at,
                 .payments = DemoDebts::collectionsOf(d.receiptId)});
  }
  return docs;
}

// What was owed on a receipt of the history when the demo started; none when it is no debt.
std::optional<double> owedAtStart(qint64 receiptId) {
  // DemoDebts asks by receipt id, so the order id is made up first to reuse the search.
  const std::optional<Receipt> r = receiptOfOrder(kPastOrderBase + receiptId);
  if (!r || r->pay != Pay::debt) return std::nullopt;
  // A debt settled before the start gives 0, which is different from no value: the receipt is a
  // debt, but nothing is left to collect.
  return paidOnSchedule(*r) ? 0 : r->total - r->reduced;
}

// One step in a customer's ledger, either a debt written or a payment; the other amount is 0.
struct DebtMove {
  QDateTime at;
  // Points into the list given to debtReport, so that list has to outlive the moves and must not
  // change meanwhile.
  const DebtDoc* doc;
  double increase;
  double decrease;
};

// Debt per customer over the period: what was owed before, written, collected, owed after.
QJsonObject debtReport(const QList<DebtDoc>& debts, const Period& period, std::optional<qint64> onlyCustomer,
                       QList<DebtMove>* moves) {
  struct Sums {
    QString name;
    double begin = 0, increase = 0, decrease = 0;
  };
  QMap<qint64, Sums> byCustomer;
  const QDateTime from(period.from, QTime(0, 0));
  // The start of the day after, used as an open end, so the whole last day counts.
  const QDateTime to(period.to.addDays(1), QTime(0, 0));
  for (const DebtDoc& doc : debts) {
    if (onlyCustomer && *onlyCustomer != doc.customer.id) continue;
    Sums& sums = byCustomer[doc.customer.id];
    sums.name = doc.customer.name;
    // Everything before the period goes into the opening balance, debts added and payments taken
    // off; what lies after it is ignored. A debt of 97200 written on 3 May and paid on 12 May
    // shows, for 10 to 31 May, 97200 at the beginning, a decrease of 97200 and 0 at the end.
    if (doc.written < from) sums.begin += doc.amount;
    if (doc.written >= from && doc.written < to) {
      sums.increase += doc.amount;
      if (moves) moves->append({doc.written, &doc, doc.amount, 0});
    }
    for (const DemoDebts::Collection& paid : doc.payments) {
      if (paid.at < from) sums.begin -= paid.amount;
      if (paid.at >= from && paid.at < to) {
        sums.decrease += paid.amount;
        if (moves) moves->append({paid.at, &doc, 0, paid.amount});
      }
    }
  }
  QJsonArray rows;
  Sums all;
  for (auto it = byCustomer.begin(); it != byCustomer.end(); ++it) {
    const Sums& s = it.value();
    // Leaves out customers whose debt was settled before the period or arose after it. A customer
    // with equal increase and decrease stays in, as something did happen.
    if (s.begin == 0 && s.increase == 0 && s.decrease == 0) continue;
    rows.append(QJsonObject{{"customer_id", QString::number(it.key())},
                            {"customer_full_name", s.name},
                            {"debt_begin", s.begin},
                            {"debt_increase", s.increase},
                            {"debt_decrease", s.decrease},
                            {"debt_end", s.begin + s.increase - s.decrease}});
    all.begin += s.begin;
    all.increase += s.increase;
    all.decrease += s.decrease;
  }
  return {
      {"report_debt_list", rows},
      {"report_debt_statistic", QJsonObject{{"total_debt_begin", all.begin},
                                            {"total_debt_increase", all.increase},
                                            {"total_debt_decrease", all.decrease},
                                            {"total_debt_end", all.begin + all.increase - all.decrease}}}};
}

// Runs debtReport for one customer and collects its moves, then lists them with a running balance
// that starts from the opening debt and so ends at the report's closing debt.
QJsonObject debtLedger(qint64 customerId, qint64 restaurantId, const Period& period) {
  QList<DebtMove> moves;
  // Kept in a variable because the moves point into it.
  const QList<DebtDoc> debts = debtDocs(restaurantId);
  const QJsonObject report = debtReport(debts, period, customerId, &moves);
  // debtReport adds a debt before its payments, and the stable sort keeps that order when both
  // have the same time.
  std::stable_sort(moves.begin(), moves.end(),
                   [](const DebtMove& a, const DebtMove& b) { return a.at < b.at; });
  const QJsonObject totals = report.value("report_debt_statistic").toObject();
  double balance = totals.value("total_debt_begin").toDouble();
  QString name;
  for (const DebtDoc& doc : debts) {
    if (doc.customer.id == customerId) name = doc.customer.name;
  }
  // A known customer without any debt still gets a name; an unknown one gets an empty text.
  if (name.isEmpty()) name = customerById(customerId).name;
  QJsonArray lines;
  for (const DebtMove& move : moves) {
    const bool increase = move.increase > 0;
    balance += move.increase - move.decrease;
    lines.append(
        QJsonObject{{"date", stamp(move.at)},
                    {"code", increase ? move.doc->code : QStringLiteral("PT") + move.doc->code.mid(2)},
                    {"model_type", increase ? QStringLiteral("receipt") : QStringLiteral("debt_payment")},
                    {"model_id", move.doc->orderId},  // the document's code opens this order
                    {"description", increase ? QStringLiteral("Ghi nợ hóa đơn %1").arg(move.doc->code)
                                             : QStringLiteral("Thu nợ hóa đơn %1").arg(move.doc->code)},
                    {"debt_increase", move.increase},
                    {"debt_decrease", move.decrease},
                    {"debt_end", balance}});
  }
  return {{"report_debt_list", lines},
          {"report_debt_statistic", QJsonObject{{"total_debt_start", totals.value("total_debt_begin")},
                                                {"total_debt_increase", totals.value("total_debt_increase")},
                                                {"total_debt_decrease", totals.value("total_debt_decrease")},
                                                {"total_debt_end", totals.value("total_debt_end")}}},
          {"additional_data", QJsonObject{{"customer_id", customerId}, {"customer_name", name}}}};
}

// Sums up orders, discount and order amount per programme. Every programme gets a row, even one
// that was not used in the period. A receipt with both a campaign and a flash sale counts in both
// reports, each with its own part of the discount but the full total.
QJsonObject marketing(qint64 restaurantId, const Period& period, bool flash) {
  const QList<Campaign>& programs = flash ? kFlashSales : kCampaigns;
  QList<std::array<double, 3>> sums(programs.size(), {0, 0, 0});  // orders, discount, order amount
  for (const Receipt& r : receiptsIn(restaurantId, period)) {
    const int program = flash ? r.flashSale : r.campaign;
    if (program < 0) continue;
    sums[program][0] += 1;
    sums[program][1] += flash ? r.flashDiscount : r.campaignDiscount;
    sums[program][2] += r.total;
  }
  QJsonArray rows;
  std::array<double, 3> all{0, 0, 0};
  for (int i = 0; i < programs.size(); ++i) {
    for (int k = 0; k < 3; ++k) all[k] += sums[i][k];
    // The two reports carry the same three figures under different keys.
    if (flash) {
      rows.append(QJsonObject{{"flash_sale_id", programs[i].id},
                              {"flash_sale_name", QString::fromUtf8(programs[i].name)},
                              {"flash_sale_order_count", sums[i][0]},
                              {"discount_amount", sums[i][1]},
                              {"flash_sale_discount_order_amount", sums[i][2]}});
    } else {
      rows.append(QJsonObject{{"campaign_id", programs[i].id},
                              {"campaign_name", QString::fromUtf8(programs[i].name)},
                              {"applied_order_count", sums[i][0]},
                              {"discount_amount", sums[i][1]},
                              {"applied_order_amount", sums[i][2]}});
    }
  }
  const QJsonObject statistic = flash ? QJsonObject{{"flash_sale_order_count", all[0]},
                                                    {"discount_amount", all[1]},
                                                    {"flash_sale_discount_order_amount", all[2]}}
                                      : QJsonObject{{"applied_order_count", all[0]},
                                                    {"discount_amount", all[1]},
                                                    {"applied_order_amount", all[2]}};
  return {{"list", rows}, {"statistic", statistic}};
}

enum class ChangeKind { whileBilling, afterPayment, cancelled };

// One function for three reports that differ in the change they look at; the rows carry the keys
// for all of them, so some values appear twice under different names.
QJsonObject changedProducts(qint64 restaurantId, const Period& period, ChangeKind kind) {
  QJsonArray rows;
  double quantity = 0, price = 0, difference = 0;
  for (const Receipt& r : receiptsIn(restaurantId, period)) {
    // Binds to the receipt's own field without copying, which is fine while r is in scope.
    const std::optional<Change>& change =
        kind == ChangeKind::whileBilling ? r.billingReturn
                                         : (kind == ChangeKind::afterPayment ? r.laterReturn : r.cancelled);
    if (!change) continue;
    const Dish& dish = menu().at(change->item);
    const double amount = change->price * change->quantity;
    // The total still contains an item returned after payment but no longer one removed earlier.
    // For an item of 65000 on a total of 97200, a late return goes from 97200 to 32200, a
    // cancelled one from 162200 to 97200.
    const double before = kind == ChangeKind::afterPayment ? r.total : r.total + amount;
    const double after = before - amount;
    rows.append(QJsonObject{{"date", stamp(QDateTime(r.day, change->at))},
                            {"user_name", change->by},
                            {"code", r.code},
                            {"order_id", r.orderId},
                            {"total_amount_before_return", before},
                            {"total_amount_after_return", after},
                            {"total_amount_difference", amount},
                            {"reason_return", change->reason},
                            {"product_name", QString::fromUtf8(dish.name)},
                            {"product_unit_name", QString::fromUtf8(dish.unit)},
                            {"quantity", change->quantity},
                            {"price", change->price},
                            {"total_price", amount},
                            {"product_category_name", QString::fromUtf8(dish.category)},
                            {"start_time", stamp(r.startAt())},
                            {"end_time", stamp(r.endAt())},
                            {"receipt_code", r.code},
                            {"reason", change->reason}});
    quantity += change->quantity;
    price += amount;
    difference += amount;
  }
  return {{"product_list", rows},
          {"product_statistic", QJsonObject{{"quantity", quantity},
                                            {"total_price", price},
                                            {"total_amount_difference", difference},
                                            {"count", rows.size()}}}};
}

// Lists the receipts paid by transfer as bank transactions. The accumulated amount starts at 0
// with the period and includes tips, since those came with the same transfer.
QJsonObject sePay(qint64 restaurantId, const Period& period) {
  QJsonArray rows;
  double accumulated = 0;
  for (const Receipt& r : receiptsIn(restaurantId, period)) {
    if (r.pay != Pay::transfer) continue;
    const double amount = r.total - r.reduced + r.tip;
    accumulated += amount;
    rows.append(QJsonObject{
        {"transaction_date", stamp(r.endAt().addSecs(-40))},
        {"receipt_code", r.code},
        {"order_id", r.orderId},
        {"transaction_id", QStringLiteral("FT%1%2")
                               .arg(r.day.toString(QStringLiteral("yyMMdd")))
                               .arg(r.id % 1000000, 6, 10, QLatin1Char('0'))},
        {"transaction_gateway", r.id % 4 == 0 ? QStringLiteral("MBBank") : QStringLiteral("Vietcombank")},
        {"account_number", r.id % 4 == 0 ? QStringLiteral("0968123456789") : QStringLiteral("0071000123456")},
        {"transaction_type", "in"},
        {"amount", amount},
        {"accumulated", accumulated},
        {"transaction_content", QStringLiteral("%1 %2").arg(restaurantById(r.restaurantId)->code, r.code)}});
  }
  return {{"list", rows},
          {"statistic", QJsonObject{{"total_count", rows.size()}, {"total_amount", accumulated}}}};
}

// Cancelled deliveries are listed too, with their fee; the status tells them apart.
QJsonArray shipping(qint64 restaurantId, const Period& period) {
  QJsonArray rows;
  for (const Receipt& r : receiptsIn(restaurantId, period)) {
    if (r.type != 1) continue;
    rows.append(
        QJsonObject{{"transaction_date", stamp(r.startAt().addSecs(600))},
                    {"receipt_code", r.code},
                    {"order_id", r.orderId},
                    {"shipping_partner", r.partner},
                    {"transaction_type", QStringLiteral("Phí giao hàng")},
                    {"amount", r.fee},
                    {"status", r.shippingCancelled ? QStringLiteral("Đã hủy") : QStringLiteral("Hoàn thành")},
                    {"tracking_number", r.tracking},
                    {"shipping_address", r.address}});
  }
  return rows;
}

// Starts from the figures of a one-receipt day and adds what identifies the receipt. The count is
// dropped, as it would be 1 on every row.
QJsonObject receiptDetailRow(const Receipt& r) {
  QJsonObject row = saleDayRow(r.day, {r});
  row.remove("total_receipt_count");
  // The row's own id, which differs from receipt_id by a fixed offset.
  row.insert("id", r.detailId);
  row.insert("restaurant_id", r.restaurantId);
  row.insert("receipt_id", r.id);
  row.insert("start_time", stamp(r.startAt()));
  row.insert("end_time", stamp(r.endAt()));
  row.insert("created_at", isoStamp(r.endAt()));
  row.insert("updated_at", isoStamp(r.endAt()));
  QJsonObject order{{"id", r.orderId}, {"type", r.type}, {"slot", r.slot}, {"tables", tablesJson(r, true)}};
  // Orders without a table have no waiter to show, so staff is null there although the receipt
  // holds one.
  order.insert("staff",
               r.type == 3 || r.type == 2
                   ? QJsonValue(QJsonObject{{"id", r.waiter.id}, {"name", QString::fromUtf8(r.waiter.name)}})
                   : QJsonValue());
  row.insert(
      "receipt",
      QJsonObject{{"id", r.id},
                  {"code", r.code},
                  {"order_id", r.orderId},
                  {"cashier", QJsonObject{{"id", r.cashier.id}, {"name", QString::fromUtf8(r.cashier.name)}}},
                  {"customer", r.customer ? QJsonValue(QJsonObject{{"id", r.customer->id},
                                                                   {"full_name", r.customer->name}})
                                          : QJsonValue()},
                  {"order", order}});
  return row;
}

QJsonArray receiptDetails(qint64 restaurantId, const Period& period, qint64 productId) {
  QJsonArray rows;
  for (const Receipt& r : receiptsIn(restaurantId, period)) {
    // A product id of 0 keeps every receipt. Otherwise one with at least one line of that dish or
    // combo is kept, and its row still shows the figures of the whole receipt.
    if (productId != 0 && std::none_of(r.lines.begin(), r.lines.end(),
                                       [&](const Line& line) { return itemId(line) == productId; })) {
      continue;
    }
    rows.append(receiptDetailRow(r));
  }
  return rows;
}

// The single sales behind one row of productRevenue. An id that was not sold gives no rows and
// zero totals.
QJsonObject productLines(qint64 restaurantId, const Period& period, qint64 productId, bool combo) {
  QJsonArray rows;
  double quantity = 0, amount = 0, discount = 0, withTax = 0;
  double price = 0;
  for (const Receipt& r : receiptsIn(restaurantId, period)) {
    for (const Line& line : r.lines) {
      if (line.combo != combo || itemId(line) != productId) continue;
      // Rounded for each line, so the sum can differ slightly from the product's row, which is
      // rounded once over its total. A line of 65000 with 6500 off comes to 58500 and with tax to
      // 63180.
      const double lineTax = std::round(line.net() * 1.08);
      rows.append(QJsonObject{{"receipt_code", r.code},
                              {"order_id", r.orderId},
                              {"product_unit_id", productId * 10 + 1},
                              {"product_unit_name", itemUnit(line)},
                              {"date", dayText(r.day)},
                              {"start_time", stamp(r.startAt())},
                              {"end_time", stamp(r.endAt())},
                              {"quantity", line.quantity},
                              {"price", line.price},
                              {"total_price", line.amount()},
                              {"discount", std::round(line.discount)},
                              {"re_tax_revenue", lineTax},
                              {"selling_unit_count", 1}});
      quantity += line.quantity;
      amount += line.amount();
      discount += std::round(line.discount);
      withTax += lineTax;
      // The same on every line of the item, so the last one will do for the statistic.
      price = line.price;
    }
  }
  return {{"product_revenue_list", rows},
          {"product_revenue_statistic", QJsonObject{{"quantity", quantity},
                                                    {"price", price},
                                                    {"total_price", amount},
                                                    {"discount", discount},
                                                    {"re_tax_revenue", withTax},
                                                    {"selling_unit_count", rows.size()}}}};
}

// ---- the customer-debt lists --------------------------------------------------------

// The receipts still owed, newest first.
QList<DebtDoc> owedDocs(std::optional<qint64> customerId) {
  QList<DebtDoc> owed;
  // Asks for both restaurants, as a customer's debts are collected in one place.
  for (const DebtDoc& doc : debtDocs(0)) {
    if (customerId && doc.customer.id != *customerId) continue;
    // Fully collected debts drop out, so the lists shrink as the station collects.
    if (doc.owed() > 0) owed.append(doc);
  }
  std::stable_sort(owed.begin(), owed.end(),
                   [](const DebtDoc& a, const DebtDoc& b) { return a.written > b.written; });
  return owed;
}

QJsonArray debtCustomers(const QString& keyword) {
  struct Owing {
    Customer customer;
    double sum = 0;
    int count = 0;
  };
  // Ordered by customer id, which keeps the pages of the list steady between requests.
  QMap<qint64, Owing> owedBy;
  for (const DebtDoc& doc : owedDocs(std::nullopt)) {
    Owing& owing = owedBy[doc.customer.id];
    owing.customer = doc.customer;
    owing.sum += doc.owed();
    owing.count += 1;
  }
  const QString folded = normalizeString(keyword.trimmed());
  QJsonArray list;
  for (const Owing& owing : owedBy) {
    const Customer& customer = owing.customer;
    // The keyword may match the name or a part of the phone number.
    if (!folded.isEmpty() && !normalizeString(customer.name).contains(folded) &&
        !customer.phone.contains(folded))
      continue;
    list.append(QJsonObject{{"id", customer.id},
                            {"full_name", customer.name},
                            {"phone", customer.phone},
                            {"total_amount_sum", owing.sum},
                            {"total_receipts", owing.count},
                            {"collectable", true}});
  }
  return list;
}

QJsonArray debtReceiptList(qint64 customerId) {
  QJsonArray list;
  // The id becomes a set filter even when it is 0, so a request without customer_id is not
  // answered with everybody's debts.
  for (const DebtDoc& doc : owedDocs(customerId)) {
    list.append(QJsonObject{{"id", doc.receiptId},
                            {"order_id", doc.orderId},
                            {"code", doc.code},
                            {"total_amount", doc.owed()},
                            {"debt_at", stamp(doc.written)},
                            {"created_at", isoStamp(doc.written)},
                            {"collectable", true},
                            {"order", QJsonObject{{"id", doc.orderId},
                                                  {"code", doc.orderCode},
                                                  {"restaurant", restaurantJson(doc.restaurantId)}}}});
  }
  return list;
}

// ---- export files ----------------------------------------------------------------------

struct Column {
  const char* header;
  // Must match a key of the rows the column set is used with; a wrong one gives empty cells, not
  // an error.
  const char* key;  // "a.b" reads inside a nested object
  bool money = false;
};

// Follows the dotted path one level at a time. A level that is missing or null reads as an empty
// object, so receipt.customer.full_name gives an empty cell for a guest without a customer record.
// Numbers stay numbers, which lets the writers format them.
QVariant cellOf(const QJsonObject& row, const Column& column) {
  QJsonValue value = row;
  for (const QString& part : QString::fromLatin1(column.key).split(QLatin1Char('.'))) {
    value = value.toObject().value(part);
  }
  if (value.isDouble()) return value.toDouble();
  if (value.isString()) return value.toString();
  return QString();
}

DemoReports::Sheet sheetOf(const QJsonArray& rows, const QList<Column>& columns) {
  DemoReports::Sheet sheet;
  // A running number comes before the given columns, so a row has one cell more than there are
  // columns.
  sheet.headers.append(QStringLiteral("STT"));
  for (const Column& column : columns) sheet.headers.append(QString::fromUtf8(column.header));
  int n = 0;
  for (const QJsonValue& value : rows) {
    // Counts from 1 over all rows given, also when they were joined from two reports.
    QVariantList cells{++n};
    for (const Column& column : columns) cells.append(cellOf(value.toObject(), column));
    sheet.rows.append(cells);
  }
  return sheet;
}

const QList<Column> kSaleDateColumns{{"Ngày", "date"},
                                     {"Số hóa đơn", "total_receipt_count"},
                                     {"Số khách", "guest_total"},
                                     {"Tiền hàng", "product_revenue", true},
                                     {"Phí", "fee_revenue", true},
                                     {"Thuế", "tax_revenue", true},
                                     {"Giảm giá", "discount_revenue", true},
                                     {"Doanh thu", "total_revenue", true},
                                     {"Tiền mặt", "cash_payment", true},
                                     {"Thẻ", "card_payment", true},
                                     {"Chuyển khoản", "transfer_payment", true},
                                     {"Ví điện tử", "e_wallet_payment", true},
                                     {"Ghi nợ", "debt", true},
                                     {"Tiền tip", "tipped_amount", true},
                                     {"Thực thu", "real_money", true}};
const QList<Column> kProductColumns{{"Mã", "product_id"},
                                    {"Tên mặt hàng", "product_name"},
                                    {"Đơn vị", "product_unit_name"},
                                    {"Nhóm", "product_category_name"},
                                    {"Số lượng", "quantity"},
                                    {"Đơn giá", "price", true},
                                    {"Thành tiền", "total_price", true},
                                    {"Giảm giá", "discount", true},
                                    {"Doanh thu sau thuế", "re_tax_revenue", true}};
const QList<Column> kDepositColumns{{"Ngày", "date"},
                                    {"Mã đơn", "order.code"},
                                    {"Khách hàng", "receipt.customer.full_name"},
                                    {"Tiền cọc", "total_amount", true},
                                    {"Hình thức", "payment_method_name"},
                                    {"Người xác nhận", "confirmed_by.name"},
                                    {"Xác nhận lúc", "confirmed_at"},
                                    {"Giờ đặt", "start_time"}};
const QList<Column> kDebtColumns{{"Mã khách", "customer_id"},
                                 {"Khách hàng", "customer_full_name"},
                                 {"Nợ đầu kỳ", "debt_begin", true},
                                 {"Phát sinh tăng", "debt_increase", true},
                                 {"Phát sinh giảm", "debt_decrease", true},
                                 {"Nợ cuối kỳ", "debt_end", true}};
const QList<Column> kCampaignColumns{{"Mã", "campaign_id"},
                                     {"Chương trình", "campaign_name"},
                                     {"Số đơn áp dụng", "applied_order_count"},
                                     {"Tiền giảm", "discount_amount", true},
                                     {"Giá trị đơn", "applied_order_amount", true}};
const QList<Column> kFlashSaleColumns{{"Mã", "flash_sale_id"},
                                      {"Flash sale", "flash_sale_name"},
                                      {"Số đơn", "flash_sale_order_count"},
                                      {"Tiền giảm", "discount_amount", true},
                                      {"Giá trị đơn", "flash_sale_discount_order_amount", true}};
const QList<Column> kReturnColumns{
    {"Thời gian", "date"},        {"Hóa đơn", "receipt_code"}, {"Người thực hiện", "user_name"},
    {"Mặt hàng", "product_name"}, {"Số lượng", "quantity"},    {"Thành tiền", "total_price", true},
    {"Lý do", "reason"}};
const QList<Column> kReceiptColumns{{"Hóa đơn", "receipt.code"},
                                    {"Bắt đầu", "start_time"},
                                    {"Kết thúc", "end_time"},
                                    {"Thu ngân", "receipt.cashier.name"},
                                    {"Khách hàng", "receipt.customer.full_name"},
                                    {"Số khách", "guest_total"},
                                    {"Doanh thu", "total_revenue", true},
                                    {"Thực thu", "real_money", true}};
const QList<Column> kProductLineColumns{
    {"Hóa đơn", "receipt_code"},     {"Ngày", "date"},
    {"Đơn vị", "product_unit_name"}, {"Số lượng", "quantity"},
    {"Đơn giá", "price", true},      {"Thành tiền", "total_price", true},
    {"Giảm giá", "discount", true},  {"Sau thuế", "re_tax_revenue", true}};
const QList<Column> kLedgerColumns{{"Thời gian", "date"},           {"Chứng từ", "code"},
                                   {"Diễn giải", "description"},    {"Tăng", "debt_increase", true},
                                   {"Giảm", "debt_decrease", true}, {"Còn nợ", "debt_end", true}};

// The CRC-32 that zip archives require, computed bytewise with a table. The text 123456789 gives
// CBF43926, a handy check after a change.
quint32 crc32(const QByteArray& data) {
  // Built on the first call and kept for all later ones.
  static const auto table = [] {
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
      quint32 c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  quint32 crc = 0xFFFFFFFFu;
  for (char byte : data) crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// A zip archive whose entries are stored uncompressed.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>>& entries) {
  // Each entry's header and data go straight into out, while its directory record is collected
  // separately, because the directory has to follow the last entry.
  QByteArray out;
  QByteArray directory;
  QDataStream body(&out, QIODevice::WriteOnly);
  QDataStream central(&directory, QIODevice::WriteOnly);
  // Zip fields are little-endian, whereas QDataStream writes big-endian by default.
  body.setByteOrder(QDataStream::LittleEndian);
  central.setByteOrder(QDataStream::LittleEndian);
  // The real clock, not the demo's, so two exports of the same report can differ in these bytes.
  const QDateTime now = QDateTime::currentDateTime();
  // The packed time keeps seconds in steps of two: 14:35:20 becomes 14 * 2048 + 35 * 32 + 10 =
  // 29802. The date counts years from 1980.
  const quint16 dosTime =
      quint16((now.time().hour() << 11) | (now.time().minute() << 5) | (now.time().second() / 2));
  const quint16 dosDate =
      quint16(((now.date().year() - 1980) << 9) | (now.date().month() << 5) | now.date().day());
  for (const auto& [name, data] : entries) {
    // Taken before the header is written: the directory record must point at the entry's header,
    // not at its data.
    const quint32 offset = quint32(out.size());
    const quint32 crc = crc32(data);
    // The size is written twice, as compressed and as plain size, which are equal for stored data.
    // All header fields have a fixed width and order, so every cast matters: another integer type
    // would shift what follows.
    body << quint32(0x04034b50) << quint16(20) << quint16(0) << quint16(0) << dosTime << dosDate << crc
         << quint32(data.size()) << quint32(data.size()) << quint16(name.size()) << quint16(0);
    // writeRawData adds nothing of its own; streaming the QByteArray with << would put a length in
    // front.
    body.writeRawData(name.constData(), int(name.size()));
    body.writeRawData(data.constData(), int(data.size()));
    central << quint32(0x02014b50) << quint16(20) << quint16(20) << quint16(0) << quint16(0) << dosTime
            << dosDate << crc << quint32(data.size()) << quint32(data.size()) << quint16(name.size())
            << quint16(0) << quint16(0) << quint16(0) << quint16(0) << quint32(0) << offset;
    central.writeRawData(name.constData(), int(name.size()));
  }
  // Read before the directory is appended, since the closing record needs the place where it
  // begins.
  const quint32 directoryOffset = quint32(out.size());
  body.writeRawData(directory.constData(), int(directory.size()));
  body << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(entries.size())
       << quint16(entries.size()) << quint32(directory.size()) << directoryOffset << quint16(0);
  return out;
}

// Replaces <, >, & and the double quote with entities that XML knows as well, so it serves for
// text and for attributes in double quotes.
QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// Turns a zero-based index into a column's letters. There is no digit for zero in this scheme,
// hence the 1 taken off in each round: 0 is A, 25 is Z and 26 is AA.
QString columnName(int index) {
  QString name;
  for (++index; index > 0; index = (index - 1) / 26) name.prepend(QChar('A' + (index - 1) % 26));
  return name;
}

// Writes the texts directly into the cells, so the package needs no shared string table. Headers
// become row 1 and the data starts in row 2.
QByteArray sheetXml(const DemoReports::Sheet& sheet) {
  QString xml = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
  const auto cell = [](int row, int column, const QVariant& value) {
    const QString ref = columnName(column) + QString::number(row);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::LongLong) {
      // Whole numbers without an exponent; the default format would write large sums like
      // 1.23457e+06. Fractions are rounded away.
      return QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, QString::number(value.toDouble(), 'f', 0));
    }
    return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
        .arg(ref, xmlEscaped(value.toString()));
  };
  QList<QVariantList> rows;
  QVariantList headers;
  for (const QString& header : sheet.headers) headers.append(header);
  rows.append(headers);
  rows += sheet.rows;
  for (int r = 0; r < rows.size(); ++r) {
    xml += QStringLiteral("<row r=\"%1\">").arg(r + 1);
    for (int c = 0; c < rows[r].size(); ++c) xml += cell(r + 1, c, rows[r][c]);
    xml += QStringLiteral("</row>");
  }
  xml += QStringLiteral("</sheetData></worksheet>");
  return xml.toUtf8();
}

// A postfix of 1 asks for XLSX; every other value and a missing one give CSV.
QByteArray exportOf(const DemoReports::Sheet& sheet, const RecordedRequest& request, const QString& name) {
  return request.queryValue(QStringLiteral("postfix")) == QLatin1String("1")
             ? DemoReports::xlsxFile(sheet, name)
             : DemoReports::csvFile(sheet);
}

}  // namespace

namespace DemoReports {

QByteArray csvFile(const Sheet& sheet) {
  const auto field = [](const QVariant& value) {
    // Avoids the exponent that toString could give for large sums, and drops decimals.
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'f', 0);
    QString text = value.toString();
    // A field with a comma, quote or line break is put in quotes and its own quotes are doubled,
    // so a, "b" becomes "a, ""b""".
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n'))) {
      text = QLatin1Char('"') + text.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    }
    return text;
  };
  QStringList lines;
  QStringList header;
  for (const QString& h : sheet.headers) header.append(field(h));
  lines.append(header.join(QLatin1Char(',')));
  for (const QVariantList& row : sheet.rows) {
    QStringList cells;
    for (const QVariant& value : row) cells.append(field(value));
    lines.append(cells.join(QLatin1Char(',')));
  }
  // The first three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
  // the encoding; without it Vietnamese letters may come out garbled.
  return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// Puts together the smallest package that makes a workbook with one sheet. The parts find each
// other by name and relationship id, from the root relations to the workbook and on to the sheet,
// so a renamed part has to be changed in the content types, the relations and the entry list.
QByteArray xlsxFile(const Sheet& sheet, const QString& sheetName) {
  const QByteArray contentTypes =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
      "</Types>";
  const QByteArray rootRels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"xl/workbook.xml\"/></Relationships>";
  const QByteArray workbook =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
          "<sheets><sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
          .arg(xmlEscaped(sheetName.left(31)))
          .toUtf8();
  const QByteArray workbookRels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
      "Target=\"worksheets/sheet1.xml\"/></Relationships>";
  return storedZip({{"[Content_Types].xml", contentTypes},
                    {"_rels/.rels", rootRels},
                    {"xl/workbook.xml", workbook},
                    {"xl/_rels/workbook.xml.rels", workbookRels},
                    {"xl/worksheets/sheet1.xml", sheetXml(sheet)}});
}

// The generated receipts need no reset, as nothing changes them.
void resetCollectedDebts() { DemoDebts::reset(); }

void serve(FakeBackOffice& server) {
  // The orders the reports' codes open.
  DemoOrders::setPastOrders([](qint64 orderId) -> std::optional<QJsonObject> {
    const std::optional<Receipt> receipt = receiptOfOrder(orderId);
    if (!receipt) return std::nullopt;
    return pastOrderOf(*receipt);
  });
  // Tells DemoDebts what was open on a generated receipt before any collection in the station.
  DemoDebts::setHistory(owedAtStart);
  // The hooks are global rather than part of the server and go when it is destroyed. Destroy one
  // server before serving the next, or the end of the first removes the hooks of the second.
  QObject::connect(&server, &QObject::destroyed, [] {
    DemoOrders::setPastOrders({});
    DemoDebts::setHistory({});
  });
  using Answer = std::function<QJsonValue(qint64 restaurantId, const Period&, const RecordedRequest&)>;
  // Registers a report path and does what all of them share: reading restaurant and period and
  // wrapping the answer. The answer is captured by value, because the handler runs long after
  // serve has returned.
  const auto fetch = [&server](const QString& path, Answer answer) {
    server.onRequest("GET", kReport + path, [answer](const RecordedRequest& request) {
      return FakeReply::ok(answer(numberIn(request, "restaurant_id"), periodOf(request), request));
    });
  };
  const auto keyword = [](const RecordedRequest& request) {
    return request.queryValue(QStringLiteral("keyword")).value_or(QString());
  };

  // Loads.
  fetch("receipt/getReportReceiptList",
        [](qint64 id, const Period& p, const RecordedRequest&) { return saleByDate(id, p); });
  fetch("product/getReportProductRevenueList",
        [keyword](qint64 id, const Period& p, const RecordedRequest& r) {
          return productRevenue(id, p, false, keyword(r));
        });
  fetch("product-set/getReportProductSetRevenueList",
        [keyword](qint64 id, const Period& p, const RecordedRequest& r) {
          return productRevenue(id, p, true, keyword(r));
        });
  fetch("order-deposit/getReportOrderDepositList",
        [](qint64 id, const Period& p, const RecordedRequest&) { return orderDeposits(id, p); });
  fetch("debt/getReportDebtList", [](qint64 id, const Period& p, const RecordedRequest&) {
    // Nobody needs the single moves here, so the temporary list of debts may go away after the
    // call.
    return debtReport(debtDocs(id), p, std::nullopt, nullptr);
  });
  fetch("campaign/getReportCampaign",
        [](qint64 id, const Period& p, const RecordedRequest&) { return marketing(id, p, false); });
  fetch("flash-sale/getReportFlashSale",
        [](qint64 id, const Period& p, const RecordedRequest&) { return marketing(id, p, true); });
  fetch("return-product/getReportReturnProductWhileBilling",
        [](qint64 id, const Period& p, const RecordedRequest&) {
          return changedProducts(id, p, ChangeKind::whileBilling);
        });
  fetch("return-product/getReportReturnProductList", [](qint64 id, const Period& p, const RecordedRequest&) {
    return changedProducts(id, p, ChangeKind::afterPayment);
  });
  fetch("cancel-product/getReportCancelProductList", [](qint64 id, const Period& p, const RecordedRequest&) {
    return changedProducts(id, p, ChangeKind::cancelled);
  });
  fetch("sepay/getReportSePayTransaction",
        [](qint64 id, const Period& p, const RecordedRequest&) { return sePay(id, p); });
  fetch("shipping/getReportShippingPartnerTransaction",
        [](qint64 id, const Period& p, const RecordedRequest&) { return shipping(id, p); });

  // Drill-downs.
  fetch("receipt/getReportReceiptDetail", [](qint64 id, const Period& p, const RecordedRequest& r) {
    return receiptDetails(id, p, numberIn(r, "product_id"));
  });
  fetch("product/getReportProductRevenueDetail", [](qint64 id, const Period& p, const RecordedRequest& r) {
    return productLines(id, p, numberIn(r, "product_id"), false);
  });
  fetch("product-set/getReportProductSetRevenueDetail",
        [](qint64 id, const Period& p, const RecordedRequest& r) {
          return productLines(id, p, numberIn(r, "product_id"), true);
        });
  fetch("debt/getReportDebtDetail", [](qint64 id, const Period& p, const RecordedRequest& r) {
    return debtLedger(numberIn(r, "customer_id"), id, p);
  });

  // Exports: the report's as the whole body, the drill-down's under "data".
  using Sheeter = std::function<Sheet(qint64 restaurantId, const Period&, const RecordedRequest&)>;
  // Registers an export path. The sheeter builds the same rows as the matching load and the
  // request decides the file type. The file is sent as Base64 in both cases, and underData chooses
  // between the reply's data and the bare body.
  const auto exportAs = [&server](const QString& path, const QString& name, bool underData, Sheeter sheeter) {
    server.onRequest("GET", kReport + path, [=](const RecordedRequest& request) {
      const QByteArray file =
          exportOf(sheeter(numberIn(request, "restaurant_id"), periodOf(request), request), request, name);
      if (underData) return FakeReply::ok(QString::fromLatin1(file.toBase64()));
      return FakeReply::withRaw(200, file.toBase64());
    });
  };
  // Takes the rows out of a report's reply; a key that does not exist gives an empty array and so
  // a file with headers only.
  const auto list = [](const QJsonObject& reply, const char* key) { return reply.value(key).toArray(); };
  exportAs("receipt/exportReportReceipt", "Doanh thu theo ngày", false,
           [](qint64 id, const Period& p, const RecordedRequest&) {
             return sheetOf(saleByDate(id, p), kSaleDateColumns);
           });
  exportAs("product/exportReportProductRevenueList", "Doanh thu mặt hàng", false,
           [=](qint64 id, const Period& p, const RecordedRequest& r) {
             return sheetOf(list(productRevenue(id, p, false, keyword(r)), "product_revenue_list"),
                            kProductColumns);
           });
  exportAs("product-set/exportReportProductSetRevenue", "Doanh thu combo", false,
           [=](qint64 id, const Period& p, const RecordedRequest& r) {
             return sheetOf(list(productRevenue(id, p, true, keyword(r)), "product_revenue_list"),
                            kProductColumns);
           });
  exportAs("order-deposit/exportReportOrderDeposit", "Đặt cọc", false,
           [=](qint64 id, const Period& p, const RecordedRequest&) {
             return sheetOf(list(orderDeposits(id, p), "order_deposit_list"), kDepositColumns);
           });
  exportAs("debt/exportReportDebtList", "Công nợ", false,
           [=](qint64 id, const Period& p, const RecordedRequest&) {
             return sheetOf(list(debtReport(debtDocs(id), p, std::nullopt, nullptr), "report_debt_list"),
                            kDebtColumns);
           });
  exportAs("campaign/exportReportCampaign", "Chương trình ưu đãi", false,
           [=](qint64 id, const Period& p, const RecordedRequest&) {
             return sheetOf(list(marketing(id, p, false), "list"), kCampaignColumns);
           });
  exportAs("flash-sale/exportReportFlashSale", "Flash sale", false,
           [=](qint64 id, const Period& p, const RecordedRequest&) {
             return sheetOf(list(marketing(id, p, true), "list"), kFlashSaleColumns);
           });
  exportAs(
      "return-product/exportReportReturnProductList", "Trả hàng", false,
      [=](qint64 id, const Period& p, const RecordedRequest&) {
        // Returns after payment come first and cancelled items follow in the same sheet; the two
        // groups are not merged by date.
        QJsonArray rows = list(changedProducts(id, p, ChangeKind::afterPayment), "product_list");
        for (const QJsonValue& row : list(changedProducts(id, p, ChangeKind::cancelled), "product_list")) {
          rows.append(row);
        }
        return sheetOf(rows, kReturnColumns);
      });
  exportAs("receipt/exportReportReceiptDetail", "Hóa đơn", true,
           [](qint64 id, const Period& p, const RecordedRequest& r) {
             return sheetOf(receiptDetails(id, p, numberIn(r, "product_id")), kReceiptColumns);
           });
  exportAs("product/exportReportProductRevenueDetail", "Chi tiết mặt hàng", true,
           [=](qint64 id, const Period& p, const RecordedRequest& r) {
             return sheetOf(
                 list(productLines(id, p, numberIn(r, "product_id"), false), "product_revenue_list"),
                 kProductLineColumns);
           });
  exportAs("product-set/exportReportProductSetRevenueDetail", "Chi tiết combo", true,
           [=](qint64 id, const Period& p, const RecordedRequest& r) {
             return sheetOf(
                 list(productLines(id, p, numberIn(r, "product_id"), true), "product_revenue_list"),
                 kProductLineColumns);
           });
  exportAs("debt/exportReportDebtDetail", "Sổ công nợ", true,
           [=](qint64 id, const Period& p, const RecordedRequest& r) {
             return sheetOf(list(debtLedger(numberIn(r, "customer_id"), id, p), "report_debt_list"),
                            kLedgerColumns);
           });

  // Customer debts, over both restaurants.
  server.onRequest("GET", kOrder + "getReceiptDebt", [keyword](const RecordedRequest& request) {
    // At least 1, also when the value is 0, negative or not a number, so a page always makes
    // progress through the list.
    const qint64 limit = std::max<qint64>(1, request.queryValue("limit").value_or("50").toLongLong());
    // Pages count from 0: page 1 with a limit of 50 holds the entries 50 to 99.
    const qint64 page = std::max<qint64>(0, request.queryValue("page").value_or("0").toLongLong());
    const QJsonArray all = debtCustomers(keyword(request));
    QJsonArray slice;
    // The upper bound is cut to the size of the list, so a page past the end is answered with an
    // empty array.
    for (qint64 i = page * limit; i < std::min<qint64>(all.size(), (page + 1) * limit); ++i)
      slice.append(all.at(i));
    return FakeReply::ok(slice);
  });
  server.onRequest("GET", kOrder + "getReceiptDebtList", [](const RecordedRequest& request) {
    return FakeReply::ok(debtReceiptList(numberIn(request, "customer_id")));
  });
}

}  // namespace DemoReports
