/*
 * Checks six report pages against a fake server, from the requests they send to the view they
 * show. Except in the last test, pages are opened through the fixture, which empties the request
 * log first, so load counts start at zero for each page. A test then acts on the filter boxes as a
 * user would, waits until the log holds a given number of loads and inspects the latest one. The
 * report state belongs to the station and outlives a page, so one page can see what an earlier one
 * left. The last test goes through the router instead and checks which page each card opens.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "features/home/presentation/pages/reports_page.h"
#include "features/report/presentation/pages/debt_report_page.h"
#include "features/report/presentation/pages/marketing_report_page.h"
#include "features/report/presentation/pages/report_list_page.h"
#include "features/report/presentation/pages/return_product_report_page.h"
#include "features/report/presentation/pages/sale_report_page.h"
#include "features/report/presentation/pages/sepay_report_page.h"
#include "features/report/presentation/pages/shipping_report_page.h"
#include "features/report/presentation/report_test_station.h"
#include "features/report/presentation/widgets/report_export_button.h"
#include "support/demo_reports.h"

namespace {

// Common prefix of the report paths. loads() also uses it to tell report requests from the
// station's other traffic.
const QString kReport = QStringLiteral("/report/v1/admin/");

using PageMaker = std::function<ReportPage*(const AppScope&, ReportFilter::Clock)>;

// Gives page classes one common signature, so tests can keep them in a table and pass them to
// open(). The new page has no parent, so the caller must take ownership.
template <typename Page>
PageMaker maker() {
  return [](const AppScope& scope, ReportFilter::Clock clock) {
    return new Page(scope, nullptr, std::move(clock));
  };
}

// Holds the station, the clock value and at most one open page. A test that needs a fixed day sets
// now_ before it calls open().
class ReportPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The demo replies are registered before the station starts. A test can still register its own
    // reply for a path afterwards, as long as it does so before opening the page.
    DemoReports::serve(rig_.station.server);
    ASSERT_TRUE(rig_.start(profile_));
  }
  // The page works on the station's scope, so it is destroyed while rig_ is still alive.
  void TearDown() override { page_.reset(); }

  // Replaces the current page. The old page goes first, then the log is emptied, then the new page
  // is made, so the log holds only requests sent after the old page was gone. The clock reads now_
  // whenever it is called, not just once here. The returned reference is valid until the next
  // open() or the end of the test.
  ReportPage& open(const PageMaker& make) {
    page_.reset();
    rig_.station.server.clearRequests();
    page_.reset(make(rig_.scope(), [this] { return now_; }));
    page_->resize(1280, 800);
    page_->show();
    return *page_;
  }

  // Requests to the report loads (exports and drill-downs aside).
  QList<RecordedRequest> loads() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : rig_.station.server.requests()) {
      if (request.path.startsWith(kReport) && !request.path.contains("export")) found.append(request);
    }
    return found;
  }
  // Waits for at least count loads since open(), not for count further ones. The status is checked
  // as well because a request is logged before its reply has been handled. Extra loads don't make
  // it fail, so a test that needs an exact number must compare loads().size() itself.
  bool waitForLoads(qsizetype count) {
    return waitUntil(
        [&] { return loads().size() >= count && rig_.report->state().status != BaseStatus::loading; });
  }
  // With no loads the index is -1, for which QList::value returns a default-constructed request
  // instead of reading out of range.
  RecordedRequest lastLoad() const { return loads().value(loads().size() - 1); }

  // Acts like a user's choice: setCurrentIndex alone doesn't emit activated, so the signal follows
  // by hand.
  static void pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }
  // Keys of the grid's columns in display order, or an empty list while no grid is shown.
  QStringList columnKeys() const {
    QStringList keys;
    if (!page_->gridTable()) return keys;
    for (const grid::GridColumn& column : page_->gridTable()->grid()->spec().columns) keys << column.key;
    return keys;
  }
  // Returns -1 when there is no grid, which keeps that case apart from a grid with 0 rows.
  int gridRows() const { return page_->gridTable() ? page_->gridTable()->grid()->model()->rowCount() : -1; }

  // SetUp passes this to the station, so a derived fixture has to change it before calling the
  // base SetUp.
  QJsonObject profile_ = DemoData::staffProfile();
  ReportTestStation rig_;
  QDateTime now_ = QDateTime::currentDateTime();
  std::unique_ptr<ReportPage> page_;
};

}  // namespace

TEST_F(ReportPagesTest, EachPageLoadsTodayForTheFirstRestaurantAfterItsFirstFrame) {
  now_ = localMoment(2024, 3, 13);
  // kind is the report type a page starts with, and kinds is the number of entries in its type
  // box.
  const struct {
    const char* name;
    PageMaker make;
    QString title;
    QString path;
    ReportType kind;
    int kinds;
  } pages[] = {
      {"sales", maker<SaleReportPage>(), "Báo cáo bán hàng", "receipt/getReportReceiptList",
       ReportType::saleDate, 4},
      {"debts", maker<DebtReportPage>(), "Báo cáo công nợ", "debt/getReportDebtList", ReportType::customer,
       1},
      {"marketing", maker<MarketingReportPage>(), "Báo cáo marketing", "campaign/getReportCampaign",
       ReportType::campaign, 2},
      {"returns", maker<ReturnProductReportPage>(), "Báo cáo trả hàng",
       "return-product/getReportReturnProductWhileBilling", ReportType::ptt, 3},
      {"SePay", maker<SePayReportPage>(), "Báo cáo SePay", "sepay/getReportSePayTransaction",
       ReportType::sePay, 1},
      {"shipping", maker<ShippingReportPage>(), "Báo cáo vận chuyển",
       "shipping/getReportShippingPartnerTransaction", ReportType::shipping, 1},
  };
  // The pages run one after another on the same station, so from the second round on the state
  // still holds the previous page's result.
  for (const auto& c : pages) {
    SCOPED_TRACE(c.name);
    ReportPage& page = open(c.make);
    // The page's kind is set at once; the load waits for the event loop.
    EXPECT_EQ(rig_.report->state().selectedReportType, c.kind);
    EXPECT_TRUE(loads().isEmpty());
    EXPECT_EQ(page.title(), c.title);
    EXPECT_EQ(page.filter()->reportTypeBox()->count(), c.kinds);
    EXPECT_EQ(page.filter()->reportTypeBox()->currentText(), reportTypeTitle(c.kind));
    EXPECT_NE(page.exportButton(), nullptr);
    EXPECT_EQ(page.filter()->height(), ReportPage::kFilterHeight);

    ASSERT_TRUE(waitForLoads(1));
    // waitForLoads(1) would also accept two loads, so the exact count is checked here.
    ASSERT_EQ(loads().size(), 1);
    const RecordedRequest request = lastLoad();
    EXPECT_EQ(request.path, kReport + c.path);
    EXPECT_EQ(request.queryValue("start_date"), QStringLiteral("2024-03-13"));
    EXPECT_EQ(request.queryValue("end_date"), QStringLiteral("2024-03-13"));
    EXPECT_EQ(request.queryValue("restaurant_id"), QStringLiteral("12"));
    // queryValue gives an optional, so this asserts that the parameter is absent and not merely
    // empty.
    EXPECT_FALSE(request.queryValue("keyword").has_value());
    ASSERT_EQ(page.view(), ReportPage::View::grid);
    EXPECT_EQ(page.gridTable()->inputs().reportType, c.kind);
  }
}

TEST_F(ReportPagesTest, TheGridShowsTheRowsOfTheLoad) {
  const QJsonObject row{{"total_revenue", 120000}, {"total_receipt_count", 3}};
  // Takes the place of the demo reply for this path. The same row is sent twice, and the counts of
  // 2 below show that equal rows aren't merged.
  rig_.station.server.on("GET", kReport + "receipt/getReportReceiptList",
                         FakeReply::ok(QJsonArray{row, row}));
  ReportPage& page = open(maker<SaleReportPage>());
  ASSERT_TRUE(waitForLoads(1));
  ASSERT_EQ(page.view(), ReportPage::View::grid);
  EXPECT_EQ(rig_.report->state().saleReports.size(), 2);
  EXPECT_EQ(gridRows(), 2);
  const report::ReportGridInputs& inputs = page.gridTable()->inputs();
  EXPECT_EQ(inputs.restaurantId, 12);
  // The clock returns now_ and the page starts with today, so both ends of the range are the same
  // day.
  EXPECT_EQ(inputs.startDate, now_.toString("yyyy-MM-dd"));
  EXPECT_EQ(inputs.endDate, now_.toString("yyyy-MM-dd"));
}

// The numbers passed to waitForLoads run on through the test: 1 for opening, 2 for the product
// kind, 3 for the keyword, 4 for the range and 5 for the product set kind.
TEST_F(ReportPagesTest, KindSwitchOnTheSalesPageChangesTheGridAndClearsTheKeyword) {
  ReportPage& page = open(maker<SaleReportPage>());
  ASSERT_TRUE(waitForLoads(1));
  // Taken as a copy before the switch, because columnKeys() reads whichever grid is shown at the
  // time.
  const QStringList byDate = columnKeys();

  pick(page.filter()->reportTypeBox(), 1);  // by product
  ASSERT_TRUE(waitForLoads(2));
  EXPECT_EQ(lastLoad().path, kReport + "product/getReportProductRevenueList");
  ASSERT_EQ(page.view(), ReportPage::View::grid);
  EXPECT_EQ(page.gridTable()->inputs().reportType, ReportType::saleProduct);
  EXPECT_NE(columnKeys(), byDate);

  // The keyword entry belongs to this kind; Enter loads with the text.
  ASSERT_NE(page.filter()->keywordField(), nullptr);
  page.filter()->keywordField()->insert(QStringLiteral("Phở"));  // as typed
  QTest::keyClick(page.filter()->keywordField(), Qt::Key_Return);
  ASSERT_TRUE(waitForLoads(3));
  EXPECT_EQ(lastLoad().queryValue("keyword"), QStringLiteral("Phở"));

  // A range change keeps the keyword, a kind change drops it.
  pick(page.filter()->timeRangeBox(), 2);
  ASSERT_TRUE(waitForLoads(4));
  EXPECT_EQ(lastLoad().queryValue("keyword"), QStringLiteral("Phở"));
  pick(page.filter()->reportTypeBox(), 2);  // by product set
  ASSERT_TRUE(waitForLoads(5));
  EXPECT_EQ(lastLoad().path, kReport + "product-set/getReportProductSetRevenueList");
  EXPECT_FALSE(lastLoad().queryValue("keyword").has_value());
  // The entry exists only for some kinds and is null for this one, so ask the filter for it again
  // after a kind change instead of keeping the pointer.
  EXPECT_EQ(page.filter()->keywordField(), nullptr);
  EXPECT_EQ(page.gridTable()->inputs().reportType, ReportType::saleProductSet);
}

TEST_F(ReportPagesTest, FilterChangesLoadWithTheirValues) {
  now_ = localMoment(2024, 3, 13);  // a Wednesday
  ReportPage& page = open(maker<ReturnProductReportPage>());
  ASSERT_TRUE(waitForLoads(1));

  pick(page.filter()->timeRangeBox(), 1);  // this week
  ASSERT_TRUE(waitForLoads(2));
  // The week starts on Monday and ends today: from Wednesday the 13th it goes back two days to the
  // 11th, and the end stays on the 13th instead of moving to Sunday the 17th.
  EXPECT_EQ(lastLoad().queryValue("start_date"), QStringLiteral("2024-03-11"));
  EXPECT_EQ(lastLoad().queryValue("end_date"), QStringLiteral("2024-03-13"));

  pick(page.filter()->restaurantBox(), 1);
  ASSERT_TRUE(waitForLoads(3));
  EXPECT_EQ(lastLoad().queryValue("restaurant_id"), QStringLiteral("27"));
  // The week picked before is still in force, so changing the restaurant leaves the range alone.
  EXPECT_EQ(lastLoad().queryValue("start_date"), QStringLiteral("2024-03-11"));
  EXPECT_EQ(page.filter()->restaurantBox()->currentText(), QStringLiteral("Kimo Phở - Thảo Điền"));

  pick(page.filter()->reportTypeBox(), 2);  // cancelled dishes
  ASSERT_TRUE(waitForLoads(4));
  EXPECT_EQ(lastLoad().path, kReport + "cancel-product/getReportCancelProductList");
  // A kind change keeps the restaurant as well, although it loads from another path.
  EXPECT_EQ(lastLoad().queryValue("restaurant_id"), QStringLiteral("27"));
  EXPECT_EQ(page.gridTable()->inputs().reportType, ReportType::cancelProduct);
}

TEST_F(ReportPagesTest, AFailedLoadShowsItsMessageAndTheFilterLoadsAgain) {
  // Replies are handed out in order: the first load gets the error and the second an empty object.
  rig_.station.server.onSequence(
      "GET", kReport + "sepay/getReportSePayTransaction",
      {FakeReply::error(500, QStringLiteral("Máy chủ đang bảo trì")), FakeReply::ok(QJsonObject{})});
  ReportPage& page = open(maker<SePayReportPage>());
  ASSERT_TRUE(waitForLoads(1));
  ASSERT_EQ(page.view(), ReportPage::View::failure);
  ASSERT_NE(page.failureText(), nullptr);
  EXPECT_EQ(page.failureText()->text(), QStringLiteral("Máy chủ đang bảo trì"));
  // The failure view has no grid at all, so gridTable() must be checked for null before use.
  EXPECT_EQ(page.gridTable(), nullptr);

  // There is no separate retry step here: a changed filter value is enough to send the load again.
  pick(page.filter()->timeRangeBox(), 2);  // this month
  ASSERT_TRUE(waitForLoads(2));
  ASSERT_EQ(page.view(), ReportPage::View::grid);
  EXPECT_EQ(gridRows(), 0);  // an empty result is a grid without rows
}

TEST_F(ReportPagesTest, LoadingShowsTheLoadingPageAndNothingBeforeAnyLoad) {
  // The reply is delayed so that the loading view lasts long enough for the polling below to catch
  // it.
  rig_.station.server.onRequest("GET", kReport + "debt/getReportDebtList", [](const RecordedRequest&) {
    return FakeReply::ok(QJsonObject{{"report_debt_list", QJsonArray{}}}).after(300);
  });
  ReportPage& page = open(maker<DebtReportPage>());
  // open() returns before the event loop has run, and no earlier page has left a result in this
  // fresh station.
  EXPECT_EQ(page.view(), ReportPage::View::nothing);
  ASSERT_TRUE(waitUntil([&] { return page.view() == ReportPage::View::loading; }));
  ASSERT_TRUE(waitUntil([&] { return page.view() == ReportPage::View::grid; }));
  EXPECT_EQ(page.gridTable()->inputs().reportType, ReportType::customer);
}

// Follows the keyword through the shared report state: it is kept when a sales page is replaced by
// another sales page and dropped once the marketing page loads.
TEST_F(ReportPagesTest, TheSalesKeywordOutlivesThePageButNotAnotherPage) {
  ReportPage* sales = &open(maker<SaleReportPage>());
  ASSERT_TRUE(waitForLoads(1));
  pick(sales->filter()->reportTypeBox(), 1);
  ASSERT_TRUE(waitForLoads(2));
  sales->filter()->keywordField()->insert(QStringLiteral("trà"));  // as typed
  QTest::keyClick(sales->filter()->keywordField(), Qt::Key_Return);
  ASSERT_TRUE(waitForLoads(3));

  // Opened again, the sales page starts by date but keeps the keyword.
  sales = &open(maker<SaleReportPage>());
  ASSERT_TRUE(waitForLoads(1));
  EXPECT_EQ(lastLoad().path, kReport + "receipt/getReportReceiptList");
  EXPECT_EQ(lastLoad().queryValue("keyword"), QStringLiteral("trà"));
  // The by-date kind has no keyword entry, yet the kept keyword is still sent with its load.
  EXPECT_EQ(sales->filter()->keywordField(), nullptr);

  // Any other page's first load clears it.
  open(maker<MarketingReportPage>());
  ASSERT_TRUE(waitForLoads(1));
  // Read from the state and not from the request, since it is the state that would carry the
  // keyword to the next page.
  EXPECT_TRUE(rig_.report->state().keyword.isEmpty());
  open(maker<SaleReportPage>());
  ASSERT_TRUE(waitForLoads(1));
  // A new sales page no longer sends the keyword, so the marketing load in between has really
  // removed it.
  EXPECT_FALSE(lastLoad().queryValue("keyword").has_value());
}

TEST_F(ReportPagesTest, AnotherPageShowsTheSharedStateUntilItsOwnLoad) {
  open(maker<SaleReportPage>());
  ASSERT_TRUE(waitForLoads(1));
  // The view is checked straight after open(), before this page has sent a request, so the grid
  // seen here comes from the status the sales load left behind.
  ReportPage& marketing = open(maker<MarketingReportPage>());
  // Success of the last load, with this page's kind and (empty) rows.
  ASSERT_EQ(marketing.view(), ReportPage::View::grid);
  EXPECT_EQ(marketing.gridTable()->inputs().reportType, ReportType::campaign);
  // The success status is already there from the sales page, but the emptied log makes this wait
  // for marketing's own request.
  ASSERT_TRUE(waitForLoads(1));
  EXPECT_EQ(lastLoad().path, kReport + "campaign/getReportCampaign");
  pick(marketing.filter()->reportTypeBox(), 1);
  ASSERT_TRUE(waitForLoads(2));
  EXPECT_EQ(lastLoad().path, kReport + "flash-sale/getReportFlashSale");
  EXPECT_EQ(marketing.gridTable()->inputs().reportType, ReportType::flashSale);
}

// Runs the same fixture with a staff profile that has no restaurants.
class ReportPagesWithoutRestaurantsTest : public ReportPagesTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which starts the station with this profile.
    profile_["restaurantList"] = QJsonArray{};
    ReportPagesTest::SetUp();
  }
};

TEST_F(ReportPagesWithoutRestaurantsTest, TheFirstLoadUsesRestaurantZero) {
  ReportPage& page = open(maker<ShippingReportPage>());
  ASSERT_TRUE(waitForLoads(1));
  EXPECT_EQ(lastLoad().queryValue("restaurant_id"), QStringLiteral("0"));
  // An index of -1 means that nothing is selected in the box, so the 0 in the request stands for
  // no restaurant.
  EXPECT_EQ(page.filter()->restaurantBox()->currentIndex(), -1);
}

TEST_F(ReportPagesTest, EachCardOfTheListOpensItsReportPage) {
  AppRouter& router = *rig_.station.router;
  // Waits until the router has reached its start page, so that no pending navigation interferes
  // with the clicks below.
  ASSERT_TRUE(rig_.station.waitForPath("/"));
  ReportListPage list(&router);
  const QList<QWidget*> cards = list.cardViews();
  // A fatal check, because the loop below indexes both the cards and the table up to 5.
  ASSERT_EQ(cards.size(), 6);
  // The entries follow the order of the cards in the list, and they are compared by position.
  const struct {
    const char* title;
    const char* path;
    const char* page;
  } expected[] = {
      {"Báo cáo doanh thu theo ngày", "/reports/sale", "SaleReportPage"},
      {"Báo cáo công nợ khách hàng", "/reports/debt", "DebtReportPage"},
      {"Báo cáo chương trình ưu đãi", "/reports/marketing", "MarketingReportPage"},
      {"Báo cáo trả hàng sau thanh toán", "/reports/return-products", "ReturnProductReportPage"},
      {"Báo cáo giao dịch SePay", "/reports/sepay", "SePayReportPage"},
      {"Báo cáo giao dịch đối tác vận chuyển", "/reports/shipping", "ShippingReportPage"},
  };
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(expected[i].path);
    auto* title = cards.at(i)->findChild<KimoText*>("reportCardTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QString::fromUtf8(expected[i].title));
    QTest::mouseClick(cards.at(i), Qt::LeftButton);
    // Checked without waiting, so the click has to change the route before mouseClick returns.
    EXPECT_EQ(router.location(), QString::fromLatin1(expected[i].path));
    // Compares the exact class name, so a page of a derived class wouldn't pass as it would with
    // qobject_cast.
    EXPECT_STREQ(router.currentPage()->metaObject()->className(), expected[i].page);
  }
  // The placeholder declared first still answers "/reports".
  router.go("/reports");
  // The path without a report name must not be taken over by the routes below it. qobject_cast
  // gives null if the current page is of another class.
  EXPECT_NE(qobject_cast<ReportsPage*>(router.currentPage()), nullptr);
}
