/*
 * Opens the customer debt ledger page inside a running station and checks what it asks for, what
 * it shows and where its cells lead. The fixture signs in, starts the station on a canned ledger
 * and reaches the page through the router, so the query of the location is the page's whole input.
 * That input goes on to the server request and the export button, and the reply fills the heading,
 * the grid and its summary row. A last test builds the grid's data source directly, without a
 * station.
 */
#include "features/report_detail/presentation/pages/debt_report_detail_page.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "core/storage/shared_prefs.h"
#include "di/service_locator.h"
#include "features/report_detail/presentation/widgets/debt_detail_grid.h"
#include "features/report_detail/presentation/widgets/report_detail_export_button.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/fake_file_save_dialog.h"
#include "support/station_harness.h"

namespace {

using Query = QList<QPair<QString, QString>>;
using report_detail::DebtDetailDataSource;
using report_detail::DebtReportDetailEntity;

const QString kLedger = QStringLiteral("/report/v1/admin/debt/getReportDebtDetail");

// An undefined date, code or model id leaves its key out of the JSON altogether, which is
// different from sending null. The remaining fields are the same in shape for every line.
QJsonObject line(const QJsonValue& date, const QJsonValue& code, const QJsonValue& modelId, double increase,
                 double decrease, double end) {
  QJsonObject json{{"description", "Ghi nợ hóa đơn"},
                   {"debt_increase", increase},
                   {"debt_decrease", decrease},
                   {"debt_end", end},
                   {"model_type", "receipt"}};
  if (!date.isUndefined()) json["date"] = date;
  if (!code.isUndefined()) json["code"] = code;
  if (!modelId.isUndefined()) json["model_id"] = modelId;
  return json;
}

// Each line has a purpose. The first two share a code but not a model id, the second has a date
// that cannot be parsed, the third lacks date, code and model id, and the last has a code without
// a model id.
QJsonObject ledger() {
  return {{"report_debt_list",
           QJsonArray{line("2025-03-07", "HD88", 52808, 485000, 0, 485000),
                      line("ngày lạ", "HD88", 52999, 0, 85000, 400000),
                      line(QJsonValue::Undefined, QJsonValue::Undefined, QJsonValue::Undefined, 0, 0, 400000),
                      line("2025-03-07", "PT12", QJsonValue::Undefined, 0, 100000, 300000)}},
          // Not the sum of the lines: the server's totals are shown as they come.
          {"report_debt_statistic", QJsonObject{{"total_debt_start", 0},
                                                {"total_debt_increase", 1000000},
                                                {"total_debt_decrease", 185000.4},
                                                {"total_debt_end", 814999.6}}},
          {"additional_data", QJsonObject{{"customer_id", 77}, {"customer_name", "Nguyễn Thị Lan"}}}};
}

class DebtReportDetailPageTest : public ::testing::Test {
 protected:
  // The dialog, the server's answer and the session are all in place before the station starts.
  // The token is given an hour to live so that it does not expire during a test, and the home page
  // must be reached before a test pushes its own.
  DebtReportDetailPageTest() {
    sl.registerInstance<FileSaveDialog>(&dialog_);
    station_.server.on("GET", kLedger, FakeReply::ok(ledger()));
    SharedPrefs::setAccessToken(DemoData::staffToken);
    SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
    station_.start();
    EXPECT_TRUE(station_.waitForPath("/"));
  }

  // Opens the drill-down as the debt report grid does and waits for its outcome.
  DebtReportDetailPage* open(const QString& query) {
    station_.router->push(QStringLiteral("/reports/debt-detail?") + query);
    DebtReportDetailPage* page = station_.page<DebtReportDetailPage>();
    // Without a page there is no cubit to wait for. The null goes back to the tests, which assert
    // on it before they use the page.
    if (!page) return nullptr;
    // A load that fails also ends the wait, so the same helper serves the error test.
    EXPECT_TRUE(waitUntil([&] {
      const BaseStatus status = page->cubit()->state().status;
      return status == BaseStatus::success || status == BaseStatus::failure;
    }));
    return page;
  }
  // Reads the content the model hands out for a cell, so texts and tap handlers can be checked
  // without looking at pixels.
  static grid::CellContent cell(grid::DataGrid* grid, int row, int column) {
    return grid->model()->content(grid->model()->index(row, column));
  }
  // The cell's rectangle is in viewport coordinates, so the click has to be sent to the viewport
  // and not to the view around it.
  void clickCell(grid::DataGrid* grid, int row, int column) {
    const QRect rect = grid->body()->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->body()->viewport(), Qt::LeftButton, {}, rect.center());
  }

  // Declared before the station, so it is destroyed after it. The service locator holds its
  // address while the station runs.
  FakeFileSaveDialog dialog_;
  StationHarness station_;
};

}  // namespace

TEST_F(DebtReportDetailPageTest, LoadsTheCustomersLedgerAndShowsItsHeadingDatesAndTotals) {
  DebtReportDetailPage* page =
      open("customer_id=77&start_date=2025-03-01&end_date=2025-03-07&restaurant_id=12");
  ASSERT_NE(page, nullptr);
  const RecordedRequest request = *station_.server.lastRequest("GET", kLedger);
  EXPECT_EQ(request.query, (Query{{"start_date", "2025-03-01"},
                                  {"end_date", "2025-03-07"},
                                  {"restaurant_id", "12"},
                                  {"customer_id", "77"}}));
  EXPECT_EQ(page->headingView()->text(), QStringLiteral("Bảng kê chi tiết công nợ khách hàng"));
  EXPECT_EQ(page->customerView()->text(), QStringLiteral("Nguyễn Thị Lan"));
  EXPECT_EQ(page->dateLineView()->text(), QStringLiteral("Từ 01/03/2025 đến 07/03/2025"));
  // The export button must carry the same customer and restaurant as the page, with no product id,
  // or the exported file would not match the ledger on screen.
  const ReportDetailExportRequest& exportRequest = page->exportButton()->request();
  EXPECT_EQ(exportRequest.reportType, "debt");
  EXPECT_EQ(exportRequest.customerId, "77");
  EXPECT_EQ(exportRequest.productId, std::nullopt);
  EXPECT_EQ(exportRequest.restaurantId, 12);

  grid::DataGrid* grid = page->grid();
  // After a successful load the grid itself is the page's content. The failure test below finds
  // the message there instead.
  ASSERT_EQ(page->contentView(), grid);
  QStringList headers;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    headers.append(grid->model()->headerData(c, Qt::Horizontal).toString());
  EXPECT_EQ(headers, (QStringList{"Ngày", "Số chứng từ", "Diễn giải", "Số nợ tăng", "Số nợ giảm", "Còn nợ"}));
  ASSERT_EQ(grid->model()->rowCount(), 4);
  const struct {
    int row;
    QStringList texts;
  } rows[] = {
      {0, {"07/03/2025", "HD88", "Ghi nợ hóa đơn", "485,000", "0", "485,000"}},
      {1, {"ngày lạ", "HD88", "Ghi nợ hóa đơn", "0", "85,000", "400,000"}},
      {2, {"", "", "Ghi nợ hóa đơn", "0", "0", "400,000"}},
  };
  for (const auto& r : rows) {
    QStringList texts;
    for (int c = 0; c < 6; ++c) texts.append(cell(grid, r.row, c).text);
    EXPECT_EQ(texts, r.texts) << r.row;
  }
  EXPECT_TRUE(cell(grid, 0, 1).underline);
  EXPECT_TRUE(bool(cell(grid, 0, 1).onTap));
  EXPECT_FALSE(bool(cell(grid, 2, 1).onTap));  // no code, nothing to tap
  EXPECT_TRUE(cell(grid, 0, 3).alignment & Qt::AlignRight);

  // The server's totals, not the sum of the lines.
  ASSERT_TRUE(grid->summaryBar()->isVisible());
  QStringList totals;
  // Columns without a summary cell have no content, and value_or turns them into empty texts that
  // can be compared.
  for (int c = 0; c < 6; ++c)
    totals.append(grid->summaryBar()->content(c).value_or(grid::CellContent{}).text);
  // Amounts are rounded to whole numbers: 185000.4 shows as 185,000 and 814999.6 as 815,000. The
  // increases of the lines add up to just 485,000, so the 1,000,000 can only be the server's own
  // figure.
  EXPECT_EQ(totals, (QStringList{"", "", "Tổng cộng", "1,000,000", "185,000", "815,000"}));
  EXPECT_EQ(grid->summaryBar()->content(3)->weight, 700);
}

TEST_F(DebtReportDetailPageTest, ACodeOpensTheOrderOfItsFirstLineAndBackReturns) {
  // The target comes from the first line with the same code, not from the line clicked. Row 1 has
  // model id 52999 itself but shares HD88 with row 0, so it opens 52808. Row 3 is the sole PT12
  // line and has no model id, which gives 0.
  const struct {
    int row;
    QString location;
  } cases[] = {
      {1, "/orders/detail?id=52808"},  // the same code as the first line: its order
      {3, "/orders/detail?id=0"},      // a line without its model id
  };
  for (const auto& c : cases) {
    DebtReportDetailPage* page = open("customer_id=77&start_date=2025-03-07&end_date=2025-03-07");
    ASSERT_NE(page, nullptr);
    // With equal start and end the page shows a single day instead of a range.
    EXPECT_EQ(page->dateLineView()->text(), QStringLiteral("Ngày: 07/03/2025"));
    clickCell(page->grid(), c.row, 1);
    ASSERT_TRUE(station_.waitForPath("/orders/detail")) << c.row;
    EXPECT_EQ(station_.router->location(), c.location);
    station_.router->pop();
    ASSERT_TRUE(station_.waitForPath("/reports/debt-detail"));
    // Going back must return to the very same page object, so the drill-down stays alive beneath
    // the order page and is not built again.
    EXPECT_EQ(station_.page<DebtReportDetailPage>(), page);
    // Leaves the drill-down as well, so the next case does not open its page on top of this one.
    station_.router->pop();
  }
}

TEST_F(DebtReportDetailPageTest, MissingValuesAreSentAsTheyAreAndAFailureShowsItsMessage) {
  // Takes the place of the ledger answer that the fixture set up.
  station_.server.on("GET", kLedger, FakeReply::error(500, QStringLiteral("Không tìm thấy khách hàng")));
  DebtReportDetailPage* page = open("customer_id=9&restaurant_id=abc");
  ASSERT_NE(page, nullptr);
  // The missing dates go out as empty values and the unreadable restaurant id as 0. The page sends
  // the request anyway and leaves the verdict to the server.
  EXPECT_EQ(station_.server.lastRequest("GET", kLedger)->query,
            (Query{{"start_date", ""}, {"end_date", ""}, {"restaurant_id", "0"}, {"customer_id", "9"}}));
  EXPECT_TRUE(page->dateLineView()->text().isEmpty());
  EXPECT_TRUE(page->customerView()->text().isEmpty());
  // On failure the content area holds the widget around the message instead of the grid.
  EXPECT_EQ(page->contentView(), page->messageView()->parentWidget());
  EXPECT_EQ(page->messageView()->text(), QStringLiteral("Không tìm thấy khách hàng"));
  // Exporting and going back stay possible after a failed load.
  EXPECT_TRUE(page->exportButton()->isVisible());
  EXPECT_TRUE(page->backButton()->isVisible());
}

TEST(DebtDetailDataSourceTest, AnEmptyLedgerKeepsItsTotalsAndNoTotalsMeansNoSummaryRow) {
  const report_detail::DebtReportDetailStatisticEntity totals{0, 250000, 0, 250000};
  const auto withTotals =
      std::make_shared<DebtDetailDataSource>(QList<DebtReportDetailEntity>{}, nullptr, totals);
  const grid::GridSpec spec = DebtDetailDataSource::spec(withTotals);
  ASSERT_TRUE(spec.summary);
  // Date and code have no place in the summary. The description column is included because it
  // carries the label of the totals row.
  EXPECT_EQ(spec.summary->columnNames,
            (QStringList{"description", "debtIncrease", "debtDecrease", "debtEnd"}));
  EXPECT_TRUE(spec.source->rows().isEmpty());
  // The total is shown even though there are no rows, so it comes from the statistic passed in and
  // not from adding up lines.
  EXPECT_EQ(spec.source->buildSummaryCell("debtEnd").text, "250,000");
  // The third column, the description, has no fixed width, unlike a column that sets one.
  EXPECT_EQ(spec.columns.at(2).width, std::nullopt);
  EXPECT_EQ(spec.rowHeight, 50);
  EXPECT_EQ(spec.headerRowHeight, 60);

  const auto without =
      std::make_shared<DebtDetailDataSource>(QList<DebtReportDetailEntity>{}, nullptr, std::nullopt);
  // Without a statistic the specification has no summary at all, rather than a row of zeros.
  EXPECT_FALSE(DebtDetailDataSource::spec(without).summary);
}
