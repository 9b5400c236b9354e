/*
 * Runs the sale drill-down page inside a signed-in station whose server is a fake. The fixture
 * scripts replies for the report paths and sets the token before the station starts; a test then
 * pushes the named route with an argument map, which decides the request, the heading and the
 * grid. Most tests go through open(), which returns once the page's cubit has succeeded or failed,
 * so views can be read straight afterwards. Replies, the request log and the save dialog's answers
 * belong to the fixture and last for one test, so a test that needs another reply sets it before
 * the request goes out.
 */
#include "features/report_detail/presentation/pages/sale_report_detail_page.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "features/report_detail/presentation/widgets/report_detail_export_button.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/fake_file_save_dialog.h"
#include "support/station_harness.h"

namespace {

using Query = QList<QPair<QString, QString>>;

const QString kBase = QStringLiteral("/report/v1/admin/");
const QString kReceipts = kBase + QStringLiteral("receipt/getReportReceiptDetail");
const QString kProduct = kBase + QStringLiteral("product/getReportProductRevenueDetail");
const QString kProductSet = kBase + QStringLiteral("product-set/getReportProductSetRevenueDetail");

// The dates and amounts are the same for each receipt; only the code and order id vary, which lets
// a test tell from the order id which row was clicked.
QJsonObject receipt(const char* code, qint64 orderId) {
  return {{"date", "2026-03-04"},
          {"start_time", "2026-03-04 18:31:00"},
          {"end_time", "2026-03-04 20:12:00"},
          {"total_revenue", 485000},
          {"receipt", QJsonObject{{"code", code}, {"order_id", orderId}}}};
}

// One body answers both the product and the combo path. It carries a statistic object beside the
// list, and the kinds answered with it are the ones expected to have a totals row.
QJsonObject revenue() {
  return {{"product_revenue_list",
           QJsonArray{QJsonObject{{"receipt_code", "HD1"}, {"order_id", 52808}, {"quantity", 2}}}},
          {"product_revenue_statistic", QJsonObject{{"quantity", 2}, {"total_price", 130000}}}};
}

// The signed-in station against the fake back office, with a scripted save dialog.
class SaleReportDetailPageTest : public ::testing::Test {
 protected:
  // The dialog, the replies and the token must be in place before start(), because the station is
  // expected to come up signed in and land on "/". The check is an EXPECT since GoogleTest's fatal
  // assertions cannot be used in a constructor.
  SaleReportDetailPageTest() {
    sl.registerInstance<FileSaveDialog>(&dialog_);
    station_.server.on("GET", kReceipts,
                       FakeReply::ok(QJsonArray{receipt("HD1", 52808), receipt("HD2", 52809)}));
    station_.server.on("GET", kProduct, FakeReply::ok(revenue()));
    station_.server.on("GET", kProductSet, FakeReply::ok(revenue()));
    SharedPrefs::setAccessToken(DemoData::staffToken);
    // Expiry is in seconds since the epoch, one hour ahead, so the token stays valid for the whole
    // test.
    SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
    station_.start();
    EXPECT_TRUE(station_.waitForPath("/"));
  }

  // The keys are the ones the route reads. A product id of 0 is not dropped: the receipt requests
  // still send it as product_id "0".
  static QVariantMap extra(const QString& reportType, const QString& start, const QString& end,
                           qint64 restaurantId = 12, qint64 productId = 0) {
    return {{"startDate", start},
            {"endDate", end},
            {"restaurantId", restaurantId},
            {"reportType", reportType},
            {"productId", productId}};
  }
  // Opens the drill-down as the sale grids do and waits for its outcome.
  SaleReportDetailPage* open(const QVariantMap& arguments) {
    station_.router->pushNamed(QStringLiteral("saleReportDetail"), {}, arguments);
    // The page is looked up directly after the push, before its data arrives. Null means the route
    // did not show this page, so callers assert on the result before using it.
    SaleReportDetailPage* page = station_.page<SaleReportDetailPage>();
    if (!page) return nullptr;
    // Failure ends the wait as well as success, so a broken load shows up in the caller's checks
    // instead of as a timeout. If the wait does time out, the failure is recorded and the page is
    // still returned.
    EXPECT_TRUE(waitUntil([&] {
      const BaseStatus status = page->cubit()->state().status;
      return status == BaseStatus::success || status == BaseStatus::failure;
    }));
    return page;
  }
  void clickCell(grid::DataGrid* grid, int row, int column) {
    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // view around it.
    const QRect rect = grid->body()->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->body()->viewport(), Qt::LeftButton, {}, rect.center());
  }

  // Declared before station_, so it is built first and destroyed last, and the pointer given to
  // the locator outlives the station.
  FakeFileSaveDialog dialog_;
  StationHarness station_;
  QTemporaryDir folder_;
};

}  // namespace

// Receipts of a single day send one "date" parameter, while a period sends start_date and
// end_date. The combo case shows that revenue kinds send both ends even when they are equal,
// although the date line still shortens to one day.
TEST_F(SaleReportDetailPageTest, EachKindLoadsItsRowsAndShowsItsHeadingAndGrid) {
  struct Case {
    const char* name;
    QVariantMap arguments;
    QString path;
    // Compared as a list, so the order of the parameters counts as well as their values.
    Query query;
    QString heading;
    QString dateLine;
    int columns;
    bool totals;
  };
  const QList<Case> cases{
      {"receipts of one day",
       extra("date", "2026-03-04", "2026-03-04"),
       kReceipts,
       {{"date", "2026-03-04"}, {"restaurant_id", "12"}, {"product_id", "0"}},
       "Bảng kê hóa đơn",
       "Ngày: 04/03/2026",
       23,
       false},
      {"receipts of a period",
       extra("date", "2026-03-01", "2026-03-31"),
       kReceipts,
       {{"start_date", "2026-03-01"},
        {"end_date", "2026-03-31"},
        {"restaurant_id", "12"},
        {"product_id", "0"}},
       "Bảng kê hóa đơn",
       "Từ 01/03/2026 đến 31/03/2026",
       23,
       false},
      {"an unlisted kind loads receipts",
       extra("voucher", "2026-03-04", "2026-03-04"),
       kReceipts,
       {{"date", "2026-03-04"}, {"restaurant_id", "12"}, {"product_id", "0"}},
       "Bảng kê hóa đơn",
       "Ngày: 04/03/2026",
       23,
       false},
      {"one product",
       extra("product", "2026-03-01", "2026-03-31", 27, 301),
       kProduct,
       {{"start_date", "2026-03-01"},
        {"end_date", "2026-03-31"},
        {"restaurant_id", "27"},
        {"product_id", "301"}},
       "Bảng kê chi tiết doanh thu mặt hàng theo hóa đơn",
       "Từ 01/03/2026 đến 31/03/2026",
       10,
       true},
      {"one combo over one day",
       extra("product_set", "2026-03-04", "2026-03-04", 12, 45),
       kProductSet,
       {{"start_date", "2026-03-04"},
        {"end_date", "2026-03-04"},
        {"restaurant_id", "12"},
        {"product_id", "45"}},
       "Bảng kê chi tiết doanh thu combo theo hóa đơn",
       "Ngày: 04/03/2026",
       9,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from home with an empty request log, so the check for exactly one request
    // counts this case's load alone.
    station_.router->go("/");
    station_.server.clearRequests();
    SaleReportDetailPage* page = open(c.arguments);
    ASSERT_NE(page, nullptr);
    const auto requests = station_.server.requests("GET", c.path);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query, c.query);
    EXPECT_EQ(page->headingView()->text(), c.heading);
    EXPECT_EQ(page->dateLineView()->text(), c.dateLine);
    // After a successful load the content is the grid itself, not a wrapper around it.
    EXPECT_EQ(page->contentView(), page->grid());
    EXPECT_EQ(page->grid()->spec().columns.size(), c.columns);
    EXPECT_EQ(page->grid()->spec().summary.has_value(), c.totals);
    // The export keeps the kind as it was passed in: for "voucher" the rows come from the receipt
    // path, yet the export request still says "voucher".
    EXPECT_EQ(page->exportButton()->request().reportType, c.arguments.value("reportType").toString());
    EXPECT_EQ(page->exportButton()->request().productId, c.arguments.value("productId").toLongLong());
    // No case passes a customer, so the id has to stay unset and not become 0.
    EXPECT_FALSE(page->exportButton()->request().customerId.has_value());
  }
}

TEST_F(SaleReportDetailPageTest, TheRestaurantLineFollowsTheProfile) {
  SaleReportDetailPage* page = open(extra("date", "2026-03-04", "2026-03-04", 27));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->restaurantView()->text(), "Kimo Phở - Thảo Điền");

  Profile profile;
  profile.restaurantList = {{12, "Kimo Phở - Nguyễn Huệ"}, {27, "Kimo Phở - Thảo Điền"}};
  // A listed id gives its own name and an unlisted one, such as 99, falls back to the first
  // restaurant. An empty list and an absent profile both give an empty string.
  const struct {
    std::optional<Profile> profile;
    qint64 id;
    const char* name;
  } cases[] = {{profile, 27, "Kimo Phở - Thảo Điền"},
               {profile, 99, "Kimo Phở - Nguyễn Huệ"},
               {Profile{}, 12, ""},
               {std::nullopt, 12, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(SaleReportDetailPage::restaurantNameFor(c.profile, c.id), QString::fromUtf8(c.name)) << c.id;
  }
}

TEST_F(SaleReportDetailPageTest, AReceiptCodeOpensItsOrderAndBackReturnsToTheSameRows) {
  SaleReportDetailPage* page = open(extra("date", "2026-03-04", "2026-03-04"));
  ASSERT_NE(page, nullptr);
  grid::DataGrid* grid = page->grid();
  ASSERT_EQ(grid->model()->rowCount(), 2);
  // Row 1 is HD2 with order 52809, and column 2 holds the receipt code. Using the second row
  // proves that the link takes the id of the clicked row.
  clickCell(grid, 1, 2);
  ASSERT_TRUE(station_.waitForPath("/orders/detail"));
  EXPECT_EQ(station_.router->location(), "/orders/detail?id=52809");

  station_.router->pop();
  ASSERT_TRUE(station_.waitForPath("/reports/sale-detail"));
  // The same pointer and a request count still at one show that the page was kept beneath the
  // order page, neither rebuilt nor loaded again.
  EXPECT_EQ(station_.page<SaleReportDetailPage>(), page);
  EXPECT_EQ(page->grid()->model()->rowCount(), 2);
  EXPECT_EQ(station_.server.count("GET", kReceipts), 1);
}

TEST_F(SaleReportDetailPageTest, AFailedLoadShowsItsMessageAndAnExportOutcomeReplacesIt) {
  // This replaces the fixture's good reply. The delay keeps the page in its loading state long
  // enough to be seen, which is also why open() is not used here: it would wait until that state
  // is over.
  station_.server.on("GET", kReceipts, FakeReply::error(500, "Máy chủ đang bảo trì").after(200));
  station_.router->pushNamed(QStringLiteral("saleReportDetail"), {},
                             extra("date", "2026-03-04", "2026-03-04"));
  SaleReportDetailPage* page = station_.page<SaleReportDetailPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_NE(qobject_cast<LoadingPage*>(page->contentView()), nullptr);
  ASSERT_TRUE(waitUntil([&] { return page->cubit()->state().status == BaseStatus::failure; }));
  EXPECT_EQ(page->contentView(), page->messageView()->parentWidget());
  EXPECT_EQ(page->messageView()->text(), "Máy chủ đang bảo trì");
  EXPECT_EQ(page->headingView()->text(), "Bảng kê hóa đơn");

  // A cancelled save leaves the message; a saved file replaces it.
  const QByteArray file("csv");
  // The server sends the file as base64 text, so the saved file must hold the decoded bytes.
  station_.server.on("GET", kBase + "receipt/exportReportReceiptDetail",
                     FakeReply::ok(QString::fromLatin1(file.toBase64())));
  // The answers are used up in order: the first export is cancelled and the second gets a path.
  dialog_.answerCancel();
  dialog_.answerPath(folder_.filePath("receipts.csv"));
  QTest::mouseClick(page->exportButton()->csvButton(), Qt::LeftButton);
  // isExporting alone could not tell a finished export from one that has not begun, so the wait
  // also requires that the dialog was asked.
  ASSERT_TRUE(
      waitUntil([&] { return dialog_.questions.size() == 1 && !page->cubit()->state().isExporting; }));
  EXPECT_EQ(page->messageView()->text(), "Máy chủ đang bảo trì");
  QTest::mouseClick(page->exportButton()->csvButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return page->cubit()->state().exportSuccess; }));
  EXPECT_EQ(page->messageView()->text(), "Export thành công!");
  // The export repeats the filters of the page's own load, placed after its postfix parameter.
  EXPECT_EQ(station_.server.lastRequest("GET", kBase + "receipt/exportReportReceiptDetail")->query,
            (Query{{"postfix", "2"}, {"date", "2026-03-04"}, {"restaurant_id", "12"}, {"product_id", "0"}}));
  QFile saved(folder_.filePath("receipts.csv"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), file);
  EXPECT_TRUE(station_.toastTitles().contains("Export thành công!"));
}

TEST_F(SaleReportDetailPageTest, TheBackButtonReturnsAndWithoutArgumentsOnlyTheRouterTextShows) {
  // Starting at /reports gives the back button a destination that differs from home.
  station_.router->go("/reports");
  SaleReportDetailPage* page = open(extra("date", "2026-03-04", "2026-03-04"));
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->backButton(), Qt::LeftButton);
  ASSERT_TRUE(station_.waitForPath("/reports"));

  // Without arguments the path still changes, but the router puts a plain text in place of the
  // page. The final null lookup also confirms that the page closed by the back button is gone.
  station_.router->pushNamed(QStringLiteral("saleReportDetail"));
  ASSERT_TRUE(station_.waitForPath("/reports/sale-detail"));
  auto* text = qobject_cast<KimoText*>(station_.router->currentPage());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Missing parameters");
  EXPECT_EQ(station_.page<SaleReportDetailPage>(), nullptr);
}
