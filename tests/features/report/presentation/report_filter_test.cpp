/*
 * Checks the filter bar of the report pages by working its boxes and calendar as a user would and
 * recording what it reports. The fixture owns the clock, the staff profile and one list per
 * callback, so a test sets the clock, builds the bar with filter(), acts, and then compares the
 * lists with the texts on screen. Two directions are kept apart throughout: user choices are
 * reported through callbacks, while showFilters pushes state into the bar and must report nothing
 * back. The last fixture repeats the setup with a profile that has no restaurants.
 */
#include "features/report/presentation/widgets/report_filter.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "features/report/presentation/report_test_station.h"

namespace {

// The order matters: it is the order of the dropdown entries, the first one is the fallback for an
// unknown kind, and a test picks the last one by its index 3.
const QList<ReportType> kSaleKinds{ReportType::saleDate, ReportType::saleProduct, ReportType::saleProductSet,
                                   ReportType::saleOrderDeposit};

class ReportFilterTest : public ::testing::Test {
 protected:
  // profile_ is read here and not when the fixture is constructed, which gives a derived fixture
  // the chance to change it first.
  void SetUp() override { ASSERT_TRUE(rig_.start(profile_)); }

  // A filter of the sale kinds whose clock reads `now_`.
  ReportFilter& filter(QList<ReportType> kinds = kSaleKinds) {
    // The clock is passed as a function that reads now_ at the moment it is called, so a test can
    // move time forward under a bar that already exists.
    filter_ = std::make_unique<ReportFilter>(kinds, rig_.scope(), [this] { return now_; });
    filter_->resize(1100, 180);
    filter_->show();
    filter_->setOnDateRangeChanged([this](const QDateTime& start, const QDateTime& end) {
      ranges_.append({start, end});
    });
    filter_->setOnReportTypeChanged([this](ReportType type) { kinds_.append(type); });
    filter_->setOnKeywordSubmitted([this](const QString& keyword) { keywords_.append(keyword); });
    filter_->setOnRestaurantChanged(
        [this](const RestaurantDto& restaurant) { restaurants_.append(restaurant); });
    return *filter_;
  }

  // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
  // hand. It goes out even when the index stays the same, just as when a user picks the current
  // entry again.
  static void pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }
  void pickRange(TimeRange range) {
    pick(filter_->timeRangeBox(), static_cast<int>(timeRanges().indexOf(range)));
  }

  // Taps a date box, picks the day in the calendar and confirms (or cancels).
  void pickDate(QPushButton* box, const QDate& day, bool confirm = true) {
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_NE(filter_->datePicker(), nullptr);
    filter_->datePickerCalendar()->setSelectedDate(day);
    // The dialog's buttons are found by object name, so renaming "ok" or "cancel" in the dialog
    // makes the check below fail.
    auto* button = filter_->datePicker()->findChild<KimoButton*>(confirm ? "ok" : "cancel");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // The dialog may go away only once the event loop runs, so this waits until the bar has let go
    // of it. Otherwise a following pickDate could meet the old one.
    ASSERT_TRUE(waitUntil([this] { return filter_->datePicker() == nullptr; }));
  }

  static QString shown(const QPushButton* box) { return box->text(); }

  QJsonObject profile_ = DemoData::staffProfile();
  ReportTestStation rig_;
  // Ranges are counted back from this moment, and its weekday matters: from a Wednesday the week's
  // start lies two days back, on 11 March.
  QDateTime now_ = localMoment(2024, 3, 13);  // a Wednesday
  std::unique_ptr<ReportFilter> filter_;
  QList<std::pair<QDateTime, QDateTime>> ranges_;
  QList<ReportType> kinds_;
  QStringList keywords_;
  QList<RestaurantDto> restaurants_;
};

}  // namespace

TEST_F(ReportFilterTest, StartsWithTodayOnBothDates) {
  ReportFilter& bar = filter();
  EXPECT_EQ(bar.timeRange(), TimeRange::today);
  EXPECT_EQ(bar.timeRangeBox()->currentText(), QStringLiteral("Hôm nay"));
  // Both ends are the exact clock moment, not midnight and the end of the day.
  EXPECT_EQ(bar.startDate(), now_);
  EXPECT_EQ(bar.endDate(), now_);
  EXPECT_EQ(shown(bar.startDateBox()), QStringLiteral("13/03/2024"));
  EXPECT_EQ(shown(bar.endDateBox()), QStringLiteral("13/03/2024"));
  QStringList ranges;
  for (int i = 0; i < bar.timeRangeBox()->count(); ++i) ranges << bar.timeRangeBox()->itemText(i);
  EXPECT_EQ(ranges, (QStringList{"Hôm nay", "Tuần này", "Tháng này", "Tùy chỉnh"}));
  // Building and showing the bar reports nothing. A page therefore cannot count on a first
  // callback to learn the initial dates.
  EXPECT_TRUE(ranges_.isEmpty());
}

// Weeks begin on Monday: the start is the clock's date less its weekday number plus one. Sunday 17
// March is day 7, so six days back gives 11 March, and Thursday 2 May is day 4, so three days back
// gives 29 April. A week's start keeps the time of day, whereas a month starts at 00:00. The end
// is the clock's moment in each case.
TEST_F(ReportFilterTest, RangesGiveTheirDatesAndReportThem) {
  const struct {
    const char* name;
    QDateTime now;
    TimeRange range;
    QDateTime start;
  } cases[] = {
      {"week on a Wednesday", localMoment(2024, 3, 13), TimeRange::week, localMoment(2024, 3, 11)},
      {"week on a Monday", localMoment(2024, 3, 11), TimeRange::week, localMoment(2024, 3, 11)},
      {"week on a Sunday", localMoment(2024, 3, 17), TimeRange::week, localMoment(2024, 3, 11)},
      {"week across a month", localMoment(2024, 5, 2), TimeRange::week, localMoment(2024, 4, 29)},
      {"week across a year", localMoment(2025, 1, 1), TimeRange::week, localMoment(2024, 12, 30)},
      {"month", localMoment(2024, 3, 13), TimeRange::month, localMoment(2024, 3, 1, 0, 0)},
      {"month on its first day", localMoment(2024, 3, 1), TimeRange::month, localMoment(2024, 3, 1, 0, 0)},
      {"today", localMoment(2024, 3, 13), TimeRange::today, localMoment(2024, 3, 13)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock has to be set before the bar is built, because the bar takes its first dates from
    // it.
    now_ = c.now;
    ranges_.clear();
    ReportFilter& bar = filter();
    // In the last case today is already selected, and picking it must still report once.
    pickRange(c.range);
    ASSERT_EQ(ranges_.size(), 1);
    EXPECT_EQ(ranges_.first().first, c.start);
    EXPECT_EQ(ranges_.first().second, c.now);
    EXPECT_EQ(bar.timeRange(), c.range);
    EXPECT_EQ(shown(bar.startDateBox()), c.start.toString("dd/MM/yyyy"));
    EXPECT_EQ(shown(bar.endDateBox()), c.now.toString("dd/MM/yyyy"));
    EXPECT_LE(ranges_.first().second, c.now);  // never past the clock
  }
}

TEST_F(ReportFilterTest, RangesAreComputedWhenPickedNotWhenMade) {
  ReportFilter& bar = filter();
  now_ = localMoment(2024, 4, 2, 9, 0);  // the clock moved on while the page stayed open
  pickRange(TimeRange::month);
  ASSERT_EQ(ranges_.size(), 1);
  // Had the range been worked out when the bar was made, the start would be 1 March instead of 1
  // April.
  EXPECT_EQ(ranges_.first(), std::make_pair(localMoment(2024, 4, 1, 0, 0), now_));
  EXPECT_EQ(shown(bar.startDateBox()), QStringLiteral("01/04/2024"));
}

TEST_F(ReportFilterTest, CustomFromTheDropdownReportsTheDatesShown) {
  ReportFilter& bar = filter();
  pickRange(TimeRange::week);
  // Choosing custom opens no picker and changes no date. It reports the current range again, so
  // the second entry equals the first.
  pickRange(TimeRange::custom);
  ASSERT_EQ(ranges_.size(), 2);
  EXPECT_EQ(ranges_.at(1), ranges_.at(0));
  EXPECT_EQ(bar.timeRange(), TimeRange::custom);
  EXPECT_EQ(shown(bar.startDateBox()), QStringLiteral("11/03/2024"));
}

TEST_F(ReportFilterTest, PickedDatesMakeTheRangeCustom) {
  ReportFilter& bar = filter();
  pickDate(bar.endDateBox(), QDate(2024, 3, 5));
  ASSERT_EQ(ranges_.size(), 1);
  // A picked day counts from 00:00, while the end left untouched keeps its full clock time. Here
  // that already puts the start, 13 March, after the end, 5 March, and the bar swaps nothing.
  EXPECT_EQ(ranges_.at(0), std::make_pair(now_, localMoment(2024, 3, 5, 0, 0)));
  EXPECT_EQ(bar.timeRange(), TimeRange::custom);
  EXPECT_EQ(bar.timeRangeBox()->currentText(), QStringLiteral("Tùy chỉnh"));

  // A start after the end is handed on as picked.
  pickDate(bar.startDateBox(), QDate(2024, 3, 10));
  ASSERT_EQ(ranges_.size(), 2);
  EXPECT_EQ(ranges_.at(1), std::make_pair(localMoment(2024, 3, 10, 0, 0), localMoment(2024, 3, 5, 0, 0)));
  EXPECT_EQ(shown(bar.startDateBox()), QStringLiteral("10/03/2024"));
  EXPECT_EQ(shown(bar.endDateBox()), QStringLiteral("05/03/2024"));
}

TEST_F(ReportFilterTest, ThePickerOffersNoDayBefore2020NorAfterToday) {
  ReportFilter& bar = filter();
  QTest::mouseClick(bar.startDateBox(), Qt::LeftButton);
  ASSERT_NE(bar.datePickerCalendar(), nullptr);
  QCalendarWidget* calendar = bar.datePickerCalendar();
  EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
  // The upper limit comes from the bar's own clock and not from the machine's date, which is why a
  // fixed day can be expected.
  EXPECT_EQ(calendar->maximumDate(), QDate(2024, 3, 13));
  EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 13));
  // The calendar moves a day outside its limits to the nearest one allowed: 20 March becomes 13
  // March, and 31 December 2019 becomes 1 January 2020. Confirming then reports the day it moved
  // to.
  calendar->setSelectedDate(QDate(2024, 3, 20));
  EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 13));
  calendar->setSelectedDate(QDate(2019, 12, 31));
  EXPECT_EQ(calendar->selectedDate(), QDate(2020, 1, 1));
  QTest::mouseClick(bar.datePicker()->findChild<KimoButton*>("ok"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return bar.datePicker() == nullptr; }));
  ASSERT_EQ(ranges_.size(), 1);
  EXPECT_EQ(ranges_.at(0).first, localMoment(2020, 1, 1, 0, 0));
}

TEST_F(ReportFilterTest, CancellingThePickerChangesNothing) {
  ReportFilter& bar = filter();
  pickRange(TimeRange::week);
  pickDate(bar.startDateBox(), QDate(2024, 2, 1), /*confirm=*/false);
  // The one entry comes from picking the week. Opening and cancelling the calendar adds none, and
  // the range does not turn into custom.
  EXPECT_EQ(ranges_.size(), 1);
  EXPECT_EQ(bar.timeRange(), TimeRange::week);
  EXPECT_EQ(shown(bar.startDateBox()), QStringLiteral("11/03/2024"));
}

TEST_F(ReportFilterTest, KindDropdownOffersThePageKindsAndFollowsTheState) {
  ReportFilter& bar = filter();
  QStringList labels;
  for (int i = 0; i < bar.reportTypeBox()->count(); ++i) labels << bar.reportTypeBox()->itemText(i);
  EXPECT_EQ(labels, (QStringList{"Báo cáo doanh thu theo ngày", "Báo cáo doanh thu theo mặt hàng",
                                 "Báo cáo doanh thu combo", "Báo cáo đặt cọc đơn hàng"}));
  bar.showFilters(ReportType::saleProductSet, 0);
  EXPECT_EQ(bar.reportTypeBox()->currentText(), QStringLiteral("Báo cáo doanh thu combo"));
  // A kind left by another page shows as the first kind.
  bar.showFilters(ReportType::sePay, 0);
  EXPECT_EQ(bar.reportTypeBox()->currentIndex(), 0);
  // The two showFilters calls above moved the dropdown without a report. If they did report, a
  // state change would come back as a user choice and could start another load.
  EXPECT_TRUE(kinds_.isEmpty());
  pick(bar.reportTypeBox(), 3);
  EXPECT_EQ(kinds_, QList<ReportType>{ReportType::saleOrderDeposit});
}

TEST_F(ReportFilterTest, RestaurantDropdownShowsTheStateRestaurantOrTheFirst) {
  ReportFilter& bar = filter();
  QComboBox* box = bar.restaurantBox();
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->currentText(), QStringLiteral("Kimo Phở - Nguyễn Huệ"));
  // The second argument is the restaurant's id, not its position: 27 is the second entry. An id
  // missing from the list, such as 99, falls back to the first entry.
  bar.showFilters(ReportType::saleDate, 27);
  EXPECT_EQ(box->currentText(), QStringLiteral("Kimo Phở - Thảo Điền"));
  bar.showFilters(ReportType::saleDate, 99);
  EXPECT_EQ(box->currentText(), QStringLiteral("Kimo Phở - Nguyễn Huệ"));
  pick(box, 1);
  ASSERT_EQ(restaurants_.size(), 1);
  // The callback hands over the whole restaurant, id and name, so the page need not look it up.
  EXPECT_EQ(restaurants_.first(), (RestaurantDto{27, QStringLiteral("Kimo Phở - Thảo Điền")}));
}

TEST_F(ReportFilterTest, KeywordEntryOnlyForSalesByProduct) {
  ReportFilter& bar = filter();
  // The field does not exist for other kinds, so callers must check for null after each change of
  // kind.
  EXPECT_EQ(bar.keywordField(), nullptr);
  bar.showFilters(ReportType::saleProduct, 0);
  ASSERT_NE(bar.keywordField(), nullptr);
  EXPECT_EQ(bar.keywordField()->placeholderText(), QStringLiteral("Nhập và bấm enter để tìm kiếm"));
  bar.keywordField()->insert(QStringLiteral(" phở bò "));  // as typed
  EXPECT_TRUE(keywords_.isEmpty());  // typing alone does nothing
  QTest::keyClick(bar.keywordField(), Qt::Key_Return);
  // The keyword is passed on with its leading and trailing spaces. Any trimming is left to the
  // receiver.
  EXPECT_EQ(keywords_, QStringList{" phở bò "});

  // The state changing again without leaving the kind keeps the text.
  bar.showFilters(ReportType::saleProduct, 27);
  EXPECT_EQ(bar.keywordField()->text(), QStringLiteral(" phở bò "));

  // Leaving the kind destroys the field and its text, so coming back starts with an empty one.
  bar.showFilters(ReportType::saleDate, 0);
  EXPECT_EQ(bar.keywordField(), nullptr);
  bar.showFilters(ReportType::saleProduct, 0);
  ASSERT_NE(bar.keywordField(), nullptr);
  EXPECT_TRUE(bar.keywordField()->text().isEmpty());
  QTest::keyClick(bar.keywordField(), Qt::Key_Return);
  // Return in an empty field is reported too, which gives the user a way to drop a keyword sent
  // earlier.
  EXPECT_EQ(keywords_, (QStringList{" phở bò ", ""}));
}

TEST_F(ReportFilterTest, TheKeywordHintFollowsALanguageSwitchBothWays) {
  ReportFilter& bar = filter();
  bar.showFilters(ReportType::saleProduct, 0);
  ASSERT_NE(bar.keywordField(), nullptr);
  LocaleProvider* locale = rig_.station.locale.get();
  // English comes first because the bar starts in Vietnamese; the other way round, the first step
  // would pass without any switch. The field is fetched again on each poll, so the test holds
  // whether the bar updates it or replaces it.
  for (const auto& [code, hint] : {std::pair{"en", "Enter and press enter to search"},
                                   std::pair{"vi", "Nhập và bấm enter để tìm kiếm"}}) {
    SCOPED_TRACE(code);
    locale->setLocale(QString::fromLatin1(code));
    ASSERT_TRUE(waitUntil([&] { return bar.keywordField()->placeholderText() == QString::fromUtf8(hint); }));
  }
}

class ReportFilterWithoutRestaurantsTest : public ReportFilterTest {
 protected:
  void SetUp() override {
    // This has to happen before the base SetUp, which starts the station with the profile. Changed
    // afterwards, the list would come too late.
    profile_["restaurantList"] = QJsonArray{};
    ReportFilterTest::SetUp();
  }
};

TEST_F(ReportFilterWithoutRestaurantsTest, RestaurantDropdownIsEmptyWithNothingSelected) {
  ReportFilter& bar = filter({ReportType::customer});
  EXPECT_EQ(bar.restaurantBox()->count(), 0);
  // An index of -1 is how a combo box says that nothing is selected, so code reading the current
  // restaurant must expect to find none.
  EXPECT_EQ(bar.restaurantBox()->currentIndex(), -1);
  EXPECT_EQ(bar.reportTypeBox()->count(), 1);
}
