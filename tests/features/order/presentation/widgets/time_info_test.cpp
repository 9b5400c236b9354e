/*
 * Checks the heading and the time line shown for an order's booking. The static helpers titleFor
 * and timeText are given a fixed today, and the widget is then driven through setOrder with a
 * fixed now, so results do not depend on the day of the run. The last test feeds the same raw
 * booking string to OrderCardContent and to TimeInfo and requires both to read it alike, under a
 * local zone that would expose a conversion.
 */
#include "features/order/presentation/widgets/time_info.h"

#include <gtest/gtest.h>

#include <ctime>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/order_card.h"

namespace {

const QDate kToday(2025, 4, 10);

BaseOrderEntity order(qint64 type, qint64 status) {
  BaseOrderEntity o;
  o.type = type;
  o.statusId = status;
  return o;
}

// Runs the test in a local zone seven hours ahead of universal time.
class LocalZoneAhead {
 public:
  // Both members read TZ before the constructor body overwrites it. A set but empty TZ and an
  // unset one give the same bytes, so had_ keeps them apart.
  LocalZoneAhead() : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
    // POSIX TZ strings count westwards, so ICT-7 means UTC+7; tzset makes the C library take up
    // the changed variable.
    qputenv("TZ", "ICT-7");
    tzset();
  }
  ~LocalZoneAhead() {
    if (had_) {
      qputenv("TZ", saved_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }

 private:
  QByteArray saved_;
  bool had_;
};

struct TitleCase {
  const char* name;
  qint64 type;
  qint64 status;
  QDate booked;
  QString title;
};

}  // namespace

TEST(TimeInfoTest, TitleWarnsAboutBookedAheadAndOldOpenOrders) {
  // Type and status can outweigh the date: a type 2 booking three days old is still titled as
  // booked ahead, while type 3 orders in status 7 keep the plain title whether dated tomorrow or
  // yesterday.
  const QList<TitleCase> cases = {
      {"take-away tomorrow", 0, 2, kToday.addDays(1), "Đã đặt trước"},
      {"take-away yesterday, still open", 0, 2, kToday.addDays(-1), "Đơn cũ chưa kết thúc"},
      {"delivery last week, still open", 1, 3, kToday.addDays(-7), "Đơn cũ chưa kết thúc"},
      {"take-away yesterday, complete", 0, 5, kToday.addDays(-1), "Thời gian"},
      {"take-away yesterday, cancelled", 0, 6, kToday.addDays(-1), "Thời gian"},
      {"take-away today", 0, 2, kToday, "Thời gian"},
      {"table booking confirmed, booked on an earlier day", 2, 2, kToday.addDays(-3), "Đã đặt trước"},
      {"on-site tomorrow but served", 3, 7, kToday.addDays(1), "Thời gian"},
      {"on-site yesterday and open", 3, 7, kToday.addDays(-1), "Thời gian"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TimeInfo::titleFor(order(c.type, c.status), c.booked, kToday).text, c.title);
  }
  EXPECT_EQ(TimeInfo::titleFor(order(0, 2), kToday.addDays(1), kToday).color, DetailPanel::Palette::orange);
  EXPECT_EQ(TimeInfo::titleFor(order(0, 2), kToday.addDays(-1), kToday).color, DetailPanel::Palette::red);
  EXPECT_NEAR(TimeInfo::titleFor(order(0, 2), kToday, kToday).color.alphaF(), 0.85, 0.01);
}

TEST(TimeInfoTest, TimeReadsTheHourAndTheDayAgainstToday) {
  const QTime nineOhFive(9, 5);
  EXPECT_EQ(TimeInfo::timeText(QDateTime(kToday, nineOhFive), kToday), "09:05");
  EXPECT_EQ(TimeInfo::timeText(QDateTime(kToday.addDays(1), nineOhFive), kToday), "09:05, Ngày mai");
  EXPECT_EQ(TimeInfo::timeText(QDateTime(kToday.addDays(-1), nineOhFive), kToday), "09:05, Hôm qua");
  // Beyond one day either way the full date is given, with the year even when it is the current
  // one: 3 April is seven days before kToday.
  EXPECT_EQ(TimeInfo::timeText(QDateTime(QDate(2025, 4, 3), nineOhFive), kToday), "09:05, 3 thg 4 2025");
  EXPECT_EQ(TimeInfo::timeText(QDateTime(QDate(2024, 12, 25), QTime(18, 30)), kToday),
            "18:30, 25 thg 12 2024");
}

TEST(TimeInfoTest, ShowsTheBookingTimeOfTheOrder) {
  BaseOrderEntity o = order(1, 3);
  o.bookingTime = QStringLiteral("2025-04-03 09:05:00");
  TimeInfo view;
  view.setOrder(o, QDateTime(kToday, QTime(12, 0)));
  EXPECT_EQ(view.titleView()->text(), "Đơn cũ chưa kết thúc");
  EXPECT_EQ(view.timeView()->text(), "09:05, 3 thg 4 2025");
}

TEST(TimeInfoTest, ReadsTheBookingTimeAsTheCardDoes) {
  LocalZoneAhead zone;
  // Stops the test if the zone did not take effect: 03:00 UTC must be 10:00 local, otherwise the
  // cases could not tell the two readings apart.
  ASSERT_EQ(QDateTime(QDate(2026, 12, 22), QTime(3, 0), Qt::UTC).toLocalTime().time(), QTime(10, 0));
  const QDate today(2026, 12, 22);
  const QDateTime noon(today, QTime(12, 0));
  // The date follows universal time too: 02:00+07:00 on the 23rd is 19:00 on the 22nd, hence today
  // with no day suffix, while 08:00+07:00 is 01:00 on the 23rd, hence tomorrow.
  const struct {
    const char* booking;
    const char* time;
    bool bookedAhead;
  } cases[] = {
      // A time with a zone reads as universal time, not converted to local time.
      {"2026-12-22T10:00:00+07:00", "03:00", false},
      {"2026-12-22T10:00:00Z", "10:00", false},
      {"2026-12-22 10:00:00", "10:00", false},
      {"2026-12-23T02:00:00+07:00", "19:00", false},
      {"2026-12-23T08:00:00+07:00", "01:00, Ngày mai", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.booking);
    BaseOrderEntity o = order(0, 2);
    o.bookingTime = QString::fromUtf8(c.booking);
    const OrderCardContent card = OrderCardContent::from(o, today);
    TimeInfo panel;
    panel.setOrder(o, noon);
    EXPECT_EQ(card.timeText, QString::fromUtf8(c.time));
    EXPECT_EQ(panel.timeView()->text(), card.timeText);
    EXPECT_EQ(card.dateTag == OrderCardContent::DateTag::bookedAhead, c.bookedAhead);
    EXPECT_EQ(panel.titleView()->text() == QStringLiteral("Đã đặt trước"), c.bookedAhead);
  }
}
