/*
 * Drives the report table widgets with hand-made rows and checks the resulting grid, its totals
 * and the navigation a click asks for. The helpers flatten grid specs into string lists that
 * compare easily and build small sale and debt rows. Tests on dispatch and mismatched rows read
 * the grid straight after construction. Tests that click or measure must first size and show the
 * widget and wait for its window, because cell rectangles come from a real layout. Clicks end in a
 * recorder instead of a router, and the last test covers the navigator bound to a real router.
 */
#include "features/report/presentation/widgets/report_grid_table.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLayout>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_header_view.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "core/routes/app_router.h"
#include "support/async_test.h"
#include "support/log_scope.h"
#include "support/test_prefs.h"

using namespace report;

namespace {

// What the grid's links asked the navigator for.
struct NavigationRecorder {
  // One pushNamed call. Route and arguments are kept together so a test can check both for the
  // same click.
  struct Named {
    QString route;
    QVariantMap arguments;
  };
  QList<Named> named;
  QStringList locations;

  // Both callbacks capture this, so the recorder must stay in place and outlive the table holding
  // the navigator. Tests declare it before the table, which is therefore destroyed first.
  GridNavigator navigator() {
    return {.pushNamed =
                [this](const QString& route, const QVariantMap& arguments) {
                  named.append({route, arguments});
                },
            .push = [this](const QString& location) { locations.append(location); }};
  }
};

// Keeps the column order, so comparing two results also catches columns that swapped places.
QStringList keysOf(const QList<grid::GridColumn>& columns) {
  QStringList keys;
  for (const grid::GridColumn& column : columns) keys.append(column.key);
  return keys;
}

// Flattens each header cell to its label and the column keys it spans. A cell "Debt" over the keys
// a and b becomes "Debt|a,b". One inner list per header row keeps the row structure comparable.
QList<QStringList> stackedLabelsOf(const QList<grid::StackedHeaderRow>& rows) {
  QList<QStringList> labels;
  for (const grid::StackedHeaderRow& row : rows) {
    QStringList line;
    for (const grid::StackedHeaderCell& cell : row) line.append(cell.label + "|" + cell.columnKeys.join(","));
    labels.append(line);
  }
  return labels;
}

// Puts the same revenue into totalRevenue and realMoney, and fixes the receipt count at 3, so a
// caller varies only the day and one amount.
SaleReportEntity saleDay(const QString& date, double revenue) {
  SaleReportEntity day;
  day.date = date;
  day.totalRevenue = revenue;
  day.realMoney = revenue;
  day.totalReceiptCount = 3;
  return day;
}

// Starts from a zero debt and books the whole end amount as increase, so begin + increase -
// decrease = end holds: 0 + 10 - 0 = 10.
DebtReportEntity debtor(const QString& id, const QString& name, double end) {
  return {.customerId = id,
          .customerFullName = name,
          .debtBegin = 0,
          .debtIncrease = end,
          .debtDecrease = 0,
          .debtEnd = end};
}

// Shows the grid's widget and clicks the centre of a body cell.
void clickCell(grid::DataGrid* grid, int row, const QString& key) {
  // Stays -1 when no column has the key, which the assertion below turns into a failure before an
  // invalid index is used.
  int column = -1;
  for (int c = 0; c < grid->spec().columns.size(); ++c) {
    if (grid->spec().columns[c].key == key) column = c;
  }
  // A fatal assertion leaves only this helper, not the calling test. The caller goes on and then
  // fails on its own count of recorded navigations.
  ASSERT_GE(column, 0) << key.toStdString();
  // Scrolling must come before the rectangle is read: visualRect is relative to the viewport, and
  // a cell outside the visible part would give a point that the click cannot hit.
  grid->body()->scrollTo(grid->model()->index(row, column));
  const QRect cell = grid->body()->visualRect(grid->model()->index(row, column));
  // The click goes to the viewport, since an item view receives its mouse events there and the
  // rectangle uses the viewport's coordinates.
  QTest::mouseClick(grid->body()->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

// Compares the grid with the output of the column and header builders instead of literal keys. It
// therefore pins which builders a report type uses, not what they return. A new report type needs
// its own entry here.
TEST(ReportGridTableDispatch, EachKindShowsItsColumnsHeadersAndWidthMode) {
  using Builder = QList<grid::GridColumn> (*)();
  using Stacked = QList<grid::StackedHeaderRow> (*)();
  // Several types share builders on purpose: campaign with flashSale, and ptt with returnProduct
  // and cancelProduct. Only saleDate sizes its columns to their content; the other entries fill
  // the width.
  const struct {
    ReportType type;
    ReportData emptyRows;
    Builder columns;
    Stacked stacked;
    grid::ColumnWidthMode mode;
  } cases[] = {
      {ReportType::saleDate, QList<SaleReportEntity>{}, buildSaleDateColumns, buildSaleDateStackedHeaders,
       grid::ColumnWidthMode::fitToContent},
      {ReportType::saleProduct, QList<SaleReportEntity>{}, buildSaleProductColumns,
       buildSaleProductStackedHeaders, grid::ColumnWidthMode::fill},
      {ReportType::saleProductSet, QList<SaleReportEntity>{}, buildSaleProductSetColumns,
       buildSaleProductStackedHeaders, grid::ColumnWidthMode::fill},
      {ReportType::saleOrderDeposit, QList<SaleReportEntity>{}, buildOrderDepositColumns,
       buildOrderDepositStackedHeaders, grid::ColumnWidthMode::fill},
      {ReportType::customer, QList<DebtReportEntity>{}, buildDebtColumns, buildDebtStackedHeaders,
       grid::ColumnWidthMode::fill},
      {ReportType::campaign, QList<MarketingReportEntity>{}, buildMarketingColumns,
       buildMarketingStackedHeaders, grid::ColumnWidthMode::fill},
      {ReportType::flashSale, QList<MarketingReportEntity>{}, buildMarketingColumns,
       buildMarketingStackedHeaders, grid::ColumnWidthMode::fill},
      {ReportType::ptt, QList<ReturnProductReportEntity>{}, buildReturnProductColumns,
       buildReturnProductStackedHeaders, grid::ColumnWidthMode::fill},
      {ReportType::returnProduct, QList<ReturnProductReportEntity>{}, buildReturnProductColumns,
       buildReturnProductStackedHeaders, grid::ColumnWidthMode::fill},
      {ReportType::cancelProduct, QList<ReturnProductReportEntity>{}, buildReturnProductColumns,
       buildReturnProductStackedHeaders, grid::ColumnWidthMode::fill},
      {ReportType::sePay, QList<SePayReportEntity>{}, buildSePayColumns, buildSePayStackedHeaders,
       grid::ColumnWidthMode::fill},
      {ReportType::shipping, QList<ShippingReportEntity>{}, buildShippingColumns, buildShippingStackedHeaders,
       grid::ColumnWidthMode::fill},
  };
  // Opened once, outside the loop, so the check at the end covers the warnings of the whole run
  // through the cases.
  LogScope log;
  NavigationRecorder recorder;
  for (const auto& c : cases) {
    SCOPED_TRACE(reportTypeName(c.type).toStdString());
    ReportGridTable table({.reportType = c.type, .data = c.emptyRows}, recorder.navigator());
    const grid::GridSpec& spec = table.grid()->spec();
    EXPECT_EQ(keysOf(spec.columns), keysOf(c.columns()));
    EXPECT_EQ(stackedLabelsOf(spec.stackedHeaders), stackedLabelsOf(c.stacked()));
    EXPECT_EQ(spec.widthMode, c.mode);
    EXPECT_EQ(spec.rowHeight, 50);
    EXPECT_EQ(spec.headerRowHeight, 60);
    // An empty list: the headers and the summary row, no rows.
    EXPECT_EQ(table.grid()->model()->rowCount(), 0);
    EXPECT_EQ(table.grid()->header()->count(), spec.columns.size());
    // Must be fatal, because the next check dereferences the optional summary.
    ASSERT_TRUE(spec.summary.has_value());
    EXPECT_EQ(spec.summary->columnNames, keysOf(spec.columns));
    // The bar delivers content for its first cell although there are no rows to add up.
    EXPECT_TRUE(table.grid()->summaryBar()->content(0).has_value());
  }
  // An empty list of the matching entity type must not count as a mismatch.
  EXPECT_TRUE(log.entries().isEmpty());
}

TEST(ReportGridTableDispatch, TheOrderDepositGridHasNoStackedHeaderRow) {
  // The navigator can stay empty, since this test never clicks a link.
  ReportGridTable table({.reportType = ReportType::saleOrderDeposit, .data = QList<SaleReportEntity>{}}, {});
  EXPECT_TRUE(table.grid()->spec().stackedHeaders.isEmpty());
  // Equals the height of a single header row, so no space is kept for a missing stacked row.
  EXPECT_EQ(table.grid()->header()->height(), 60);
}

// Rows of the wrong entity type must neither appear nor break the grid: one warning names the
// expected and the received type, and headers and summary stay usable.
TEST(ReportGridTableGuard, RowsOfAnotherTypeLogOneWarningAndShowAnEmptyGrid) {
  // Each entry holds exactly one foreign row. The list must not be empty, because an empty one
  // gives no warning, as the next test shows.
  const struct {
    ReportType type;
    ReportData rows;
    const char* line;
  } cases[] = {
      {ReportType::saleDate, QList<DebtReportEntity>{debtor("KH1", "An", 10)},
       "ReportGridTable: Warning: Expected SaleReportEntity but got DebtReportEntity"},
      {ReportType::customer, QList<SaleReportEntity>{saleDay("2024-05-03", 100)},
       "ReportGridTable: Warning: Expected DebtReportEntity but got SaleReportEntity"},
      {ReportType::flashSale, QList<ShippingReportEntity>{ShippingReportEntity{}},
       "ReportGridTable: Warning: Expected MarketingReportEntity but got ShippingReportEntity"},
      {ReportType::cancelProduct, QList<SePayReportEntity>{SePayReportEntity{}},
       "ReportGridTable: Warning: Expected ReturnProductReportEntity but got SePayReportEntity"},
      {ReportType::sePay, QList<MarketingReportEntity>{MarketingReportEntity{}},
       "ReportGridTable: Warning: Expected SePayReportEntity but got MarketingReportEntity"},
      {ReportType::shipping, QList<ReturnProductReportEntity>{ReturnProductReportEntity{}},
       "ReportGridTable: Warning: Expected ShippingReportEntity but got ReturnProductReportEntity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh scope per case, so the count of one entry belongs to this table alone.
    LogScope log;
    ReportGridTable table({.reportType = c.type, .data = c.rows}, {});
    // Fatal, so that first() below is never called on an empty list.
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_EQ(log.entries().first().message, QString::fromUtf8(c.line));
    EXPECT_EQ(table.grid()->model()->rowCount(), 0);
    EXPECT_TRUE(table.grid()->spec().summary.has_value());
  }
}

// The counterpart of the test above: with no row to reject, the entity type of the list does not
// matter and nothing is logged.
TEST(ReportGridTableGuard, AnEmptyListOfAnotherTypeLogsNothing) {
  LogScope log;
  ReportGridTable table({.reportType = ReportType::saleDate, .data = QList<DebtReportEntity>{}}, {});
  EXPECT_TRUE(log.entries().isEmpty());
  EXPECT_EQ(table.grid()->model()->rowCount(), 0);
}

// The foreign row carries an amount of 5, yet the numeric total reads 0, so rejected rows do not
// leak into the summary. The first column has no total and shows a dash.
TEST(ReportGridTableGuard, TheSaleSummaryOfRejectedRowsShowsZeroTotals) {
  LogScope log;
  ReportGridTable table(
      {.reportType = ReportType::saleDate, .data = QList<DebtReportEntity>{debtor("1", "A", 5)}}, {});
  grid::GridSummaryBar* summary = table.grid()->summaryBar();
  EXPECT_EQ(summary->content(0)->text, QStringLiteral("-"));
  EXPECT_EQ(summary->content(1)->text, QStringLiteral("0"));
}

// Follows the restaurant id from the inputs to the arguments of the named route. Without an id the
// link still carries the key, with the value 0, while 7 passes through unchanged.
TEST(ReportGridTableInputs, AnAbsentRestaurantReachesTheSaleByDateLinkAsZero) {
  const struct {
    std::optional<qint64> restaurant;
    qint64 passed;
  } cases[] = {{std::nullopt, 0}, {qint64(7), 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passed);
    NavigationRecorder recorder;
    ReportGridTable table(
        {.reportType = ReportType::saleDate,
         .data = QList<SaleReportEntity>{saleDay("2024-05-02", 100), saleDay("2024-05-03", 200)},
         .restaurantId = c.restaurant},
        recorder.navigator());
    // Size and exposure come before the click because the cell rectangles depend on the laid-out
    // window.
    table.resize(1200, 600);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // The cell shows day/month/year, but the link below must carry the stored form: 2024-05-03 is
    // displayed as 03/05/2024 and passed as 2024-05-03.
    EXPECT_EQ(table.grid()->model()->data(table.grid()->model()->index(1, 0)).toString(),
              QStringLiteral("03/05/2024"));
    // Clicks the second row, so a link that took the first row's date would send 2024-05-02 and
    // fail.
    clickCell(table.grid(), 1, QStringLiteral("date"));
    ASSERT_EQ(recorder.named.size(), 1);
    EXPECT_EQ(recorder.named[0].route, QStringLiteral("saleReportDetail"));
    // The whole map is compared, so an extra or missing argument fails too. A single day is sent
    // as a period whose start and end are equal.
    EXPECT_EQ(recorder.named[0].arguments, (QVariantMap{{"startDate", "2024-05-03"},
                                                        {"endDate", "2024-05-03"},
                                                        {"restaurantId", c.passed},
                                                        {"reportType", "date"}}));
  }
}

TEST(ReportGridTableInputs, TheDebtGridGetsTheStatisticsPeriodAndRestaurant) {
  // The second entry leaves out dates and restaurant. The link must then still contain its four
  // query items, with empty dates and a restaurant of 0.
  const struct {
    ReportGridInputs inputs;
    const char* location;
  } cases[] = {
      {{.reportType = ReportType::customer,
        .data = QList<DebtReportEntity>{debtor("KH7", "Bình", 1000)},
        .statistics = DebtStatisticsEntity{1, 2, 3, 4500000},
        .restaurantId = 3,
        .startDate = "2025-03-01",
        .endDate = "2025-03-07"},
       "/reports/debt-detail?customer_id=KH7&start_date=2025-03-01&end_date=2025-03-07&restaurant_id=3"},
      {{.reportType = ReportType::customer,
        .data = QList<DebtReportEntity>{debtor("KH7", "Bình", 1000)},
        .statistics = DebtStatisticsEntity{1, 2, 3, 4500000}},
       "/reports/debt-detail?customer_id=KH7&start_date=&end_date=&restaurant_id=0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    NavigationRecorder recorder;
    // Goes through the outer ReportTable, so this also shows that it hands its inputs and
    // navigator on to the inner table.
    ReportTable table(c.inputs, recorder.navigator());
    table.resize(1100, 500);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    grid::DataGrid* grid = table.table()->grid();
    // The server's totals, not the line's.
    EXPECT_EQ(grid->summaryBar()->content(6)->text, QStringLiteral("4,500,000"));
    clickCell(grid, 0, QStringLiteral("customerFullName"));
    ASSERT_EQ(recorder.locations.size(), 1);
    // Both locations are parsed before comparing, so the order of the query items and their
    // escaping do not matter.
    const QUrl pushed(recorder.locations.first());
    const QUrl expected(QString::fromUtf8(c.location));
    EXPECT_EQ(pushed.path(), expected.path());
    for (const char* key : {"customer_id", "start_date", "end_date", "restaurant_id"}) {
      SCOPED_TRACE(key);
      // Needed besides the value check: queryItemValue returns an empty string for a missing key
      // as well, which would hide a dropped start_date in the second case.
      EXPECT_TRUE(QUrlQuery(pushed).hasQueryItem(key));
      EXPECT_EQ(QUrlQuery(pushed).queryItemValue(key).toStdString(),
                QUrlQuery(expected).queryItemValue(key).toStdString());
    }
  }
}

// Switches a live table from one sale row to three debt rows. The grid object must survive the
// switch, while its rows, columns and width mode are replaced.
TEST(ReportGridTableInputs, NewInputsRebuildTheGrid) {
  NavigationRecorder recorder;
  ReportTable table(
      {.reportType = ReportType::saleDate, .data = QList<SaleReportEntity>{saleDay("2024-05-03", 1)}},
      recorder.navigator());
  // Kept across setInputs on purpose. The check after it compares this pointer, so code that holds
  // on to the grid stays valid.
  grid::DataGrid* grid = table.table()->grid();
  EXPECT_EQ(grid->model()->rowCount(), 1);
  table.setInputs(
      {.reportType = ReportType::customer,
       .data = QList<DebtReportEntity>{debtor("1", "A", 1), debtor("2", "B", 2), debtor("3", "C", 3)}});
  EXPECT_EQ(table.table()->grid(), grid);
  EXPECT_EQ(grid->model()->rowCount(), 3);
  // The first column and the width mode both differ between the two report types, so they show
  // that the spec was rebuilt along with the rows.
  EXPECT_EQ(grid->spec().columns.first().key, QStringLiteral("stt"));
  EXPECT_EQ(grid->spec().widthMode, grid::ColumnWidthMode::fill);
}

TEST(ReportTableLayout, TheGridSitsInsideItsOuterMargin) {
  ReportTable table({.reportType = ReportType::customer, .data = QList<DebtReportEntity>{}}, {});
  table.resize(800, 500);
  table.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
  EXPECT_EQ(table.layout()->contentsMargins(), QMargins(12, 0, 12, 24));
  // Follows from the margins: 800 - 12 - 12 = 776 wide and 500 - 0 - 24 = 476 high, starting at x
  // 12 and y 0.
  EXPECT_EQ(table.table()->geometry(), QRect(12, 0, 776, 476));
}

TEST(GridNavigatorOf, PushesNamedRoutesWithTheArgumentsAsExtraAndLocations) {
  TestPrefs prefs;
  SharedPrefs::setAccessToken(QStringLiteral("token"));
  // The expiry lies one hour ahead, so the token does not run out during the test.
  SharedPrefs::setTokenExpiresAt(QDateTime::currentSecsSinceEpoch() + 3600);
  // Collects the state of each page in build order. The page builder refers to this list, so it is
  // declared before the router that uses the builder.
  QList<RouteState> built;
  const auto page = [&built](const PageContext& context) {
    built.append(context.state);
    return new QWidget;
  };
  std::vector<RouteDef> routes{
      {.path = "/", .name = "home", .build = page},
      {.path = "/reports/sale-detail", .name = "saleReportDetail", .build = page},
      {.path = "/reports/debt-detail", .name = "debtReportDetail", .build = page},
  };
  AppRouter router(true, AppScope{}, routes);
  // Builds the home page first. It takes index 0 of the list, which is why the first push is
  // expected at index 1 and the second at index 2.
  router.go(QStringLiteral("/"));
  const GridNavigator navigator = GridNavigator::of(&router);

  const QVariantMap arguments{{"startDate", "2024-05-03"}, {"restaurantId", 0}};
  navigator.pushNamed(QStringLiteral("saleReportDetail"), arguments);
  ASSERT_EQ(built.size(), 2);
  EXPECT_EQ(built[1].path, QStringLiteral("/reports/sale-detail"));
  // Named pushes carry their arguments in the route's extra, not in its path, and the map must
  // arrive unchanged.
  EXPECT_EQ(built[1].extra.toMap(), arguments);

  navigator.push(QStringLiteral("/reports/debt-detail?customer_id=KH7&restaurant_id=0"));
  ASSERT_EQ(built.size(), 3);
  // Location pushes carry their values in the query string instead, and the page reads them from
  // its state.
  EXPECT_EQ(built[2].queryValue("customer_id"), QStringLiteral("KH7"));
  // Shows that the calls stacked pages above the home page instead of replacing it.
  EXPECT_TRUE(router.canPop());
}
