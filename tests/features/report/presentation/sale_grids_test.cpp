/*
 * Checks four report grids (sales by date, by product, by product set, and order deposits) without
 * drawing them. Most tests build SaleReportEntity rows by hand, pass them with a recording
 * navigator to one of the data source factories, and then ask the source for body and summary
 * cells by column key. Column, stacked header and summary builders are compared with literal
 * tables and with one another, because the keys are what ties a header, a cell and a total
 * together. Taps on link cells run the real handlers, and the recorded pushes show which route and
 * arguments they would open. The log has to outlive the sources that use its navigator.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>

#include "core/presentation/widgets/data_grid/grid_types.h"
#include "features/report/presentation/widgets/report_grids.h"

namespace {

using namespace report;
using grid::CellContent;
using grid::GridColumn;
using grid::GridDataSource;
using Source = std::shared_ptr<GridDataSource>;
using Rows = QList<SaleReportEntity>;

// Records the pushes of the grid's links.
struct NavigationLog {
  // Route name and arguments of each named push, in call order, so a test can check both the
  // number of pushes and what they carried.
  QList<std::pair<QString, QVariantMap>> pushes;
  // Pushes made by location string are kept apart, so a test can show that a link used the named
  // route and not this way.
  QStringList locations;

  // Both callbacks capture this log by pointer. A handler tapped after the log is gone would write
  // to freed memory, so tests declare the log before the source.
  GridNavigator navigator() {
    GridNavigator navigator;
    navigator.pushNamed = [this](const QString& name, const QVariantMap& arguments) {
      pushes.append({name, arguments});
    };
    navigator.push = [this](const QString& location) { locations.append(location); };
    return navigator;
  }
};

// Reduces columns to their keys in display order, which makes them comparable with a row's cells
// or a summary's names by plain list equality.
QStringList keysOf(const QList<GridColumn>& columns) {
  QStringList keys;
  for (const GridColumn& column : columns) keys.append(column.key);
  return keys;
}

// The same reduction for a row: a cell's columnName is expected to hold the key of the column it
// sits under.
QStringList keysOf(const grid::GridRow& row) {
  QStringList keys;
  for (const grid::GridCell& cell : row) keys.append(cell.columnName);
  return keys;
}

// The content of the cell under the key in the row at rowIndex, as the view asks for it.
CellContent cellAt(const GridDataSource& source, int rowIndex, const QString& key) {
  // A row is searched by key, not by position, so the cell tests don't depend on column order; the
  // order has tests of its own. The row index must be in range, since at() doesn't accept any
  // other.
  for (const grid::GridCell& cell : source.rows().at(rowIndex)) {
    if (cell.columnName == key) return source.buildCell(rowIndex, cell);
  }
  // ADD_FAILURE marks the test as failed but doesn't stop it, so a missing key still has to return
  // something: a default content, which then also fails the caller's comparisons.
  ADD_FAILURE() << "no cell " << key.toStdString() << " in row " << rowIndex;
  return {};
}

QString textAt(const GridDataSource& source, int rowIndex, const QString& key) {
  return cellAt(source, rowIndex, key).text;
}

// Walks the names in the summary row's own order, so the expected lists below read from left to
// right like the grid.
QStringList summaryTexts(const GridDataSource& source, const grid::SummaryRow& summary) {
  QStringList texts;
  for (const QString& name : summary.columnNames) texts.append(source.buildSummaryCell(name).text);
  return texts;
}

// All three signs must be there: a tap handler, the underline and the link colour. Text that only
// looks like a link, or that reacts without looking like one, doesn't count.
bool isLink(const CellContent& content) {
  return content.onTap && content.underline && content.color == grid::linkBlue;
}

// Qt::AlignCenter already centres both ways, but AlignLeft and AlignRight say nothing about the
// vertical, so these two add AlignVCenter.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Leaving out the restaurant passes 0, which is how these tests express that none was chosen.
Source saleDate(const Rows& rows, NavigationLog& log, qint64 restaurantId = 0) {
  return makeSaleDateDataSource(rows, log.navigator(), restaurantId);
}

// Sets only the fields the product tests vary. The others keep the entity's defaults, and the
// totals test counts on an unset discountRevenue adding nothing.
SaleReportEntity productRow(const QString& id, const QString& name, double quantity, double price) {
  SaleReportEntity row;
  row.productId = id;
  row.productName = name;
  row.quantity = quantity;
  row.averageUnitPrice = price;
  return row;
}

// The two product grids, which differ only in a few places.
struct ProductGrid {
  const char* name;
  // Both factories share this signature: rows, navigator, restaurant id, then the start and end
  // texts of the period. That lets one test body run against either grid.
  std::function<Source(const Rows&, GridNavigator, qint64, const QString&, const QString&)> make;
  // The value expected in the link's reportType argument. It isn't always the trace name: the
  // second grid is traced as productSet but sends product_set.
  const char* reportType;
};

// Tests that loop over this table state the behaviour both grids share; where they differ, a test
// calls the two factories by name.
const ProductGrid kProductGrids[] = {
    {"product", makeSaleProductDataSource, "product"},
    {"productSet", makeSaleProductSetDataSource, "product_set"},
};

}  // namespace

// Headers ---------------------------------------------------------------------

TEST(SaleGridHeadersTest, ColumnsOfEachGrid) {
  // Holds only what varies between columns. The unset width and the header weight of 800 are the
  // same for every column, so the loop checks them directly.
  struct Expected {
    QString key;
    QString label;
    std::optional<int> minimum;
    std::optional<int> maximum;
    int headerPixelSize;
  };
  // An unset limit is different from a limit of 0, hence the optional.
  const std::optional<int> none;
  // The order of the entries is the expected column order. The product grid has 11 columns and the
  // product set grid 10, as only the former has sellingUnitCount. Their limits differ too: stt is
  // capped at 60 in the set grid but not in the product grid.
  const struct {
    const char* grid;
    QList<GridColumn> columns;
    QList<Expected> expected;
  } cases[] = {
      {"saleDate",
       buildSaleDateColumns(),
       {{"date", "Ngày", none, none, 0},
        {"totalRevenue", "Tổng\n(5)=(1)+(2)+(3)-(4)", 150, none, 12},
        {"productRevenue", "Tiền hàng\n(1)", 150, none, 12},
        {"feeRevenue", "Tiền phí\n(2)", 150, none, 12},
        {"taxRevenue", "Thuế\n(3)", 150, none, 12},
        {"discountRevenue", "Khuyến mãi\n(4)", 150, none, 12},
        {"cashPayment", "Tiền mặt", 150, none, 12},
        {"cardPayment", "Cà thẻ", 150, none, 12},
        {"transferPayment", "Chuyển khoản", 150, none, 12},
        {"debt", "Khách nợ", 150, none, 12},
        {"reducedAmount", "Giảm tiền lẻ", 130, none, 0},
        {"returnedAmount", "Thối tiền", 130, none, 0},
        {"realMoney", "Tổng tiền", 150, none, 0},
        {"tippedAmount", "Tiền tip", 130, none, 0},
        {"totalReceiptCount", "Số hóa đơn", 130, none, 0},
        {"guestTotal", "Số khách", 130, none, 0}}},
      {"saleProduct",
       buildSaleProductColumns(),
       {{"stt", "STT", none, none, 0},
        {"productId", "Mã món", none, none, 0},
        {"productName", "Tên món", 300, none, 0},
        {"productUnitName", "ĐVT", none, none, 0},
        {"quantity", "SL bán", 150, none, 0},
        {"sellingUnitCount", "SL theo con", none, none, 0},
        {"averageUnitPrice", "Đơn giá TB", none, none, 0},
        {"totalRevenue", "Tổng doanh thu", 150, none, 0},
        {"productRevenue", "Tiền hàng", 150, none, 0},
        {"discountRevenue", "Khuyến mãi", 150, none, 0},
        {"productCategoryName", "Danh mục", none, none, 0}}},
      {"saleProductSet",
       buildSaleProductSetColumns(),
       {{"stt", "STT", none, 60, 0},
        {"productId", "Mã món", none, none, 0},
        {"productName", "Tên món", 300, none, 0},
        {"productUnitName", "ĐVT", none, none, 0},
        {"quantity", "SL bán", none, none, 0},
        {"averageUnitPrice", "Đơn giá TB", none, none, 0},
        {"totalRevenue", "Tổng doanh thu", none, none, 0},
        {"productRevenue", "Tiền hàng", none, none, 0},
        {"discountRevenue", "Khuyến mãi", none, none, 0},
        {"productCategoryName", "Danh mục", none, none, 0}}},
      {"saleOrderDeposit",
       buildOrderDepositColumns(),
       {{"stt", "STT", none, 60, 0},
        {"order", "Đơn hàng", none, none, 0},
        {"totalAmount", "Tổng tiền", none, none, 0},
        {"orderServiceId", "ID dịch vụ", none, none, 0},
        {"paymentMethodName", "Phương thức TT", none, none, 0},
        {"confirmedBy", "Xác nhận bởi", none, none, 0},
        {"confirmedAt", "Thời gian XN", none, none, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid);
    // The loop below indexes both lists with one counter, so unequal sizes must end the test here
    // instead of reading past the shorter list.
    ASSERT_EQ(c.columns.size(), c.expected.size());
    for (qsizetype i = 0; i < c.columns.size(); ++i) {
      const GridColumn& column = c.columns[i];
      const Expected& expected = c.expected[i];
      SCOPED_TRACE(expected.key.toStdString());
      EXPECT_EQ(column.key, expected.key);
      EXPECT_EQ(column.label, expected.label);
      EXPECT_EQ(column.width, std::nullopt);
      EXPECT_EQ(column.minimumWidth, expected.minimum);
      EXPECT_EQ(column.maximumWidth, expected.maximum);
      EXPECT_EQ(column.headerWeight, 800);
      EXPECT_EQ(column.headerPixelSize, expected.headerPixelSize);
    }
  }
}

TEST(SaleGridHeadersTest, StackedHeaderRows) {
  // The two spans cover neighbouring runs of the date columns: five revenue columns, then four
  // payment columns. The date and everything from reducedAmount on stay without a stacked header.
  const QList<grid::StackedHeaderRow> byDate = buildSaleDateStackedHeaders();
  ASSERT_EQ(byDate.size(), 1);
  ASSERT_EQ(byDate[0].size(), 2);
  EXPECT_EQ(byDate[0][0].label, "Doanh thu");
  EXPECT_EQ(byDate[0][0].columnKeys,
            QStringList({"totalRevenue", "productRevenue", "feeRevenue", "taxRevenue", "discountRevenue"}));
  EXPECT_EQ(byDate[0][1].label, "Hình thức thanh toán");
  EXPECT_EQ(byDate[0][1].columnKeys, QStringList({"cashPayment", "cardPayment", "transferPayment", "debt"}));
  for (const grid::StackedHeaderCell& cell : byDate[0]) {
    EXPECT_EQ(cell.weight, 800);
    EXPECT_GT(cell.pixelSize, 12);  // the large label style, above the 12 of the headers below it
  }

  // One builder serves both product grids, so it may name only keys that exist in each;
  // sellingUnitCount, for example, would not fit the set grid.
  const QList<grid::StackedHeaderRow> byProduct = buildSaleProductStackedHeaders();
  ASSERT_EQ(byProduct.size(), 1);
  ASSERT_EQ(byProduct[0].size(), 1);
  EXPECT_EQ(byProduct[0][0].label, "Doanh thu");
  EXPECT_EQ(byProduct[0][0].columnKeys, QStringList({"totalRevenue", "productRevenue", "discountRevenue"}));
  EXPECT_EQ(byProduct[0][0].weight, 800);
  EXPECT_EQ(byProduct[0][0].pixelSize, 12);
  // Every spanned key is a column of both product grids.
  for (const QString& key : byProduct[0][0].columnKeys) {
    EXPECT_TRUE(keysOf(buildSaleProductColumns()).contains(key)) << key.toStdString();
    EXPECT_TRUE(keysOf(buildSaleProductSetColumns()).contains(key)) << key.toStdString();
  }

  EXPECT_TRUE(buildOrderDepositStackedHeaders().isEmpty());
}

// Summary cells are requested by name, so the summary row has to follow the columns exactly. A
// column added, removed or moved in one builder but not in the other makes the lists differ here.
TEST(SaleGridHeadersTest, SummaryRowHasOneCellPerColumnInColumnOrder) {
  const struct {
    const char* grid;
    QList<GridColumn> columns;
    grid::SummaryRow summary;
  } cases[] = {
      {"saleDate", buildSaleDateColumns(), buildSaleDateSummaryRows()},
      {"saleProduct", buildSaleProductColumns(), buildSaleProductSummaryRows()},
      {"saleProductSet", buildSaleProductSetColumns(), buildSaleProductSetSummaryRows()},
      {"saleOrderDeposit", buildOrderDepositColumns(), buildOrderDepositSummaryRows()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid);
    EXPECT_EQ(c.summary.columnNames, keysOf(c.columns));
  }
}

// Rows and totals shared by the four grids ----------------------------------------

TEST(SaleGridRowsTest, RowsHoldOneCellPerColumnInColumnOrder) {
  NavigationLog log;
  SaleReportEntity row = productRow("301", "Phở bò", 2, 65000);
  // The row has both product fields and a date, so the same rows can feed all four factories.
  row.date = "2024-05-03";
  // Two identical rows must stay two rows: the grids don't merge duplicates.
  const Rows rows{row, row};
  const struct {
    const char* grid;
    Source source;
    QList<GridColumn> columns;
  } cases[] = {
      {"saleDate", saleDate(rows, log), buildSaleDateColumns()},
      {"saleProduct", makeSaleProductDataSource(rows, log.navigator(), 1, "", ""), buildSaleProductColumns()},
      {"saleProductSet", makeSaleProductSetDataSource(rows, log.navigator(), 1, "", ""),
       buildSaleProductSetColumns()},
      {"saleOrderDeposit", makeOrderDepositDataSource(rows, log.navigator()), buildOrderDepositColumns()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid);
    // Checked first because the loop over the rows would pass without comparing anything if there
    // were none.
    ASSERT_EQ(c.source->rows().size(), 2);
    for (const grid::GridRow& gridRow : c.source->rows()) EXPECT_EQ(keysOf(gridRow), keysOf(c.columns));
    // The rows are made once and handed out again.
    EXPECT_EQ(&c.source->rows(), &c.source->rows());
  }
}

// With no rows, sums are 0 and the average price is 0 too, not the result of dividing by a count
// of zero. Columns that aren't totalled show a dash.
TEST(SaleGridRowsTest, AnEmptyReportShowsZeroTotalsAndDashes) {
  NavigationLog log;
  const Rows none;
  // One dash for the date, then 15 zeros for the money and count columns.
  const QStringList dateTotals = {"-", "0", "0", "0", "0", "0", "0", "0",
                                  "0", "0", "0", "0", "0", "0", "0", "0"};
  const struct {
    const char* grid;
    Source source;
    grid::SummaryRow summary;
    QStringList expected;
  } cases[] = {
      {"saleDate", saleDate(none, log), buildSaleDateSummaryRows(), dateTotals},
      {"saleProduct",
       makeSaleProductDataSource(none, log.navigator(), 0, "", ""),
       buildSaleProductSummaryRows(),
       {"-", "-", "-", "-", "0", "0", "0", "0", "0", "0", "-"}},
      {"saleProductSet",
       makeSaleProductSetDataSource(none, log.navigator(), 0, "", ""),
       buildSaleProductSetSummaryRows(),
       {"-", "-", "-", "-", "0", "0", "0", "0", "0", "-"}},
      {"saleOrderDeposit",
       makeOrderDepositDataSource(none, log.navigator()),
       buildOrderDepositSummaryRows(),
       {"-", "-", "0", "-", "-", "-", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid);
    EXPECT_TRUE(c.source->rows().isEmpty());
    EXPECT_EQ(summaryTexts(*c.source, c.summary), c.expected);
    for (const QString& name : c.summary.columnNames) {
      const CellContent cell = c.source->buildSummaryCell(name);
      // Totals are heavier than the body cells, which the tests below expect at 500.
      EXPECT_EQ(cell.weight, 700) << name.toStdString();
      EXPECT_EQ(cell.padding, QMargins(8, 8, 8, 8)) << name.toStdString();
    }
  }
  // Building summary cells must not trigger navigation by itself.
  EXPECT_TRUE(log.pushes.isEmpty());
}

// Sales by date -------------------------------------------------------------------

TEST(SaleDateGridTest, CellsOfADay) {
  NavigationLog log;
  SaleReportEntity day;
  day.date = "2024-05-03";
  day.totalRevenue = 12450000;
  // The fraction checks that money is shown in whole units: 11800000.4 appears as 11,800,000.
  day.productRevenue = 11800000.4;
  day.feeRevenue = 350000;
  day.taxRevenue = 996000;
  day.discountRevenue = 696000;
  day.cashPayment = 5200000;
  day.cardPayment = 1850000;
  day.transferPayment = 4900000;
  // A zero amount is printed as 0, not left blank.
  day.debt = 0;
  day.reducedAmount = 12000;
  day.returnedAmount = 500;
  day.realMoney = 12488000;
  day.tippedAmount = 50000;
  day.totalReceiptCount = 86;
  day.guestTotal = 143;
  const Source source = saleDate({day}, log, 7);

  const struct {
    const char* key;
    const char* text;
    Qt::Alignment alignment;
  } cases[] = {
      {"date", "03/05/2024", Qt::AlignCenter},
      {"totalRevenue", "12,450,000", kRight},
      {"productRevenue", "11,800,000", kRight},
      {"feeRevenue", "350,000", kRight},
      {"taxRevenue", "996,000", kRight},
      {"discountRevenue", "696,000", kRight},
      {"cashPayment", "5,200,000", kRight},
      {"cardPayment", "1,850,000", kRight},
      {"transferPayment", "4,900,000", kRight},
      {"debt", "0", kRight},
      {"reducedAmount", "12,000", kRight},
      {"returnedAmount", "500", kRight},
      {"realMoney", "12,488,000", kRight},
      {"tippedAmount", "50,000", kRight},
      {"totalReceiptCount", "86", Qt::AlignCenter},
      {"guestTotal", "143", Qt::AlignCenter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const CellContent cell = cellAt(*source, 0, c.key);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.alignment, c.alignment);
    EXPECT_EQ(cell.weight, 500);
    // Comparing the two booleans tests both directions: the date must be a link and no other cell
    // may be one.
    EXPECT_EQ(isLink(cell), QString(c.key) == "date");
  }
}

// The cell reformats the date for display, but the link sends the received text unchanged as both
// startDate and endDate. "2024-05-03 23:10:00" shows as 03/05/2024 and still travels with its time
// part.
TEST(SaleDateGridTest, TheDateOpensThatDaysDrillDownWithTheServersText) {
  const struct {
    const char* received;
    const char* shown;
  } cases[] = {
      {"2024-05-03", "03/05/2024"},
      {"2024-05-03 23:10:00", "03/05/2024"},
      {"2024-12-31T00:00:00", "31/12/2024"},
      {"03/05/2024", ""},  // not a date the readers know: an empty link that still opens the day
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.received);
    NavigationLog log;
    SaleReportEntity day;
    day.date = c.received;
    const Source source = saleDate({day}, log, 7);
    const CellContent cell = cellAt(*source, 0, "date");
    EXPECT_EQ(cell.text, c.shown);
    // Must be an ASSERT, because the next step calls the handler and there would be nothing to
    // call if the cell weren't a link.
    ASSERT_TRUE(isLink(cell));
    cell.onTap();
    ASSERT_EQ(log.pushes.size(), 1);
    EXPECT_EQ(log.pushes[0].first, "saleReportDetail");
    // The whole map is compared, so an extra argument fails as well as a wrong or missing one.
    const QVariantMap expected{{"startDate", QString(c.received)},
                               {"endDate", QString(c.received)},
                               {"restaurantId", qint64(7)},
                               {"reportType", QString("date")}};
    EXPECT_EQ(log.pushes[0].second, expected);
    EXPECT_FALSE(log.pushes[0].second.contains("productId"));
    EXPECT_TRUE(log.locations.isEmpty());
  }
}

// The helper's default of 0 must arrive in the arguments as a 64-bit 0.
TEST(SaleDateGridTest, AnAbsentRestaurantReachesTheLinkAsZero) {
  NavigationLog log;
  SaleReportEntity day;
  day.date = "2024-05-03";
  const Source source = saleDate({day}, log);
  cellAt(*source, 0, "date").onTap();
  ASSERT_EQ(log.pushes.size(), 1);
  EXPECT_EQ(log.pushes[0].second.value("restaurantId"), QVariant(qint64(0)));
}

// Each column is summed on its own from the rows; no total is derived from another column.
TEST(SaleDateGridTest, TotalsAddUpEveryMoneyAndCountColumn) {
  NavigationLog log;
  SaleReportEntity first;
  first.date = "2024-05-01";
  first.totalRevenue = 1000000;
  first.productRevenue = 900000;
  first.feeRevenue = 50000;
  first.taxRevenue = 80000;
  first.discountRevenue = 30000;
  first.cashPayment = 400000;
  first.cardPayment = 300000;
  first.transferPayment = 200000;
  first.debt = 100000;
  first.reducedAmount = 1000;
  first.returnedAmount = 2000;
  first.realMoney = 997000;
  first.tippedAmount = 10000;
  first.totalReceiptCount = 12;
  first.guestTotal = 30;
  // Starting from a copy means that fields not changed below simply double: productRevenue gives 2
  // x 900,000 = 1,800,000.
  SaleReportEntity second = first;
  second.date = "2024-05-02";
  // The sum is 3500000.4, shown as 3,500,000. The cash total works the same way: 400000 + 0.3
  // shows as 400,000.
  second.totalRevenue = 2500000.4;
  second.cashPayment = 0.3;
  second.debt = 0;
  // Counts add up like money: 12 + 5 = 17 receipts and 30 + 8 = 38 guests.
  second.totalReceiptCount = 5;
  second.guestTotal = 8;
  const Source source = saleDate({first, second}, log);
  EXPECT_EQ(summaryTexts(*source, buildSaleDateSummaryRows()),
            QStringList({"-", "3,500,000", "1,800,000", "100,000", "160,000", "60,000", "400,000", "600,000",
                         "400,000", "100,000", "2,000", "4,000", "1,994,000", "20,000", "17", "38"}));
  EXPECT_EQ(source->buildSummaryCell("totalRevenue").alignment, kRight);
  EXPECT_EQ(source->buildSummaryCell("guestTotal").alignment, Qt::AlignCenter);
  EXPECT_EQ(source->buildSummaryCell("date").alignment, Qt::AlignCenter);
  // A name that is not a totalled column falls back to the dash instead of failing.
  EXPECT_EQ(source->buildSummaryCell("somethingElse").text, "-");
}

// Sales by product and product set ------------------------------------------------

TEST(SaleProductGridTest, CellsOfAProductRow) {
  for (const ProductGrid& grid : kProductGrids) {
    SCOPED_TRACE(grid.name);
    NavigationLog log;
    // The price ends in exactly one half, as do two amounts below, to pin the rounding: 64200.5
    // shows as 64,201 and 7398.5 as 7,399. Rounding halves to the even neighbour would give 64,200
    // and 7,398.
    SaleReportEntity row = productRow("301", "Phở bò tái", 3, 64200.5);
    row.productUnitName = "Tô";
    row.sellingUnitCount = 2.25;
    row.totalRevenue = 192601.5;
    row.productRevenue = 200000;
    row.discountRevenue = 7398.5;
    row.productCategoryName = "Món nước";
    const Source source = grid.make({row}, log.navigator(), 3, "2024-05-01", "2024-05-31");

    const struct {
      const char* key;
      const char* text;
      Qt::Alignment alignment;
      bool link;
    } cases[] = {
        {"stt", "1", Qt::AlignCenter, false},        {"productId", "301", Qt::AlignCenter, false},
        {"productName", "Phở bò tái", kLeft, true},  {"productUnitName", "Tô", Qt::AlignCenter, false},
        {"quantity", "3.0", Qt::AlignCenter, false}, {"averageUnitPrice", "64,201", kRight, false},
        {"totalRevenue", "192,602", kRight, false},  {"productRevenue", "200,000", kRight, false},
        {"discountRevenue", "7,399", kRight, false}, {"productCategoryName", "Món nước", kLeft, false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.key);
      const CellContent cell = cellAt(*source, 0, c.key);
      EXPECT_EQ(cell.text, c.text);
      EXPECT_EQ(cell.alignment, c.alignment);
      EXPECT_EQ(isLink(cell), c.link);
    }
    // The set grid has no sellingUnitCount column, so asking for it there would record a failure.
    // Wrapping one side in QString compares the characters, not the two pointers.
    if (grid.reportType == QString("product")) {
      EXPECT_EQ(textAt(*source, 0, "sellingUnitCount"), "2.25");
    }
  }
}

// Quantities are numbers with a fraction, unlike the whole money amounts: 3 becomes 3.0, 0.1 stays
// 0.1 without trailing digits, and 1234.75 gets no thousands separator.
TEST(SaleProductGridTest, QuantitiesShowTheShortestDecimalWithAFraction) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{3, "3.0"}, {2.5, "2.5"}, {2.25, "2.25"}, {0.1, "0.1"}, {0, "0.0"}, {1234.75, "1234.75"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    NavigationLog log;
    SaleReportEntity row = productRow("1", "Trà", c.value, 0);
    row.sellingUnitCount = c.value;
    const Source product = makeSaleProductDataSource({row}, log.navigator(), 0, "", "");
    EXPECT_EQ(textAt(*product, 0, "quantity"), c.text);
    EXPECT_EQ(textAt(*product, 0, "sellingUnitCount"), c.text);
    const Source productSet = makeSaleProductSetDataSource({row}, log.navigator(), 0, "", "");
    EXPECT_EQ(textAt(*productSet, 0, "quantity"), c.text);
  }
}

// Neither the ids 9, 2, 5 nor the names C, A, B are sorted, so any reordering by the grid would
// show. The number comes from the row's position, not from its data.
TEST(SaleProductGridTest, RowNumbersCountFromOneInTheServersOrder) {
  for (const ProductGrid& grid : kProductGrids) {
    SCOPED_TRACE(grid.name);
    NavigationLog log;
    const Source source =
        grid.make({productRow("9", "C", 1, 0), productRow("2", "A", 1, 0), productRow("5", "B", 1, 0)},
                  log.navigator(), 0, "", "");
    ASSERT_EQ(source->rows().size(), 3);
    const QStringList numbers = {textAt(*source, 0, "stt"), textAt(*source, 1, "stt"),
                                 textAt(*source, 2, "stt")};
    const QStringList names = {textAt(*source, 0, "productName"), textAt(*source, 1, "productName"),
                               textAt(*source, 2, "productName")};
    EXPECT_EQ(numbers, QStringList({"1", "2", "3"}));
    EXPECT_EQ(names, QStringList({"C", "A", "B"}));
  }
}

TEST(SaleProductGridTest, TheNameOpensTheDrillDownOfThatProduct) {
  for (const ProductGrid& grid : kProductGrids) {
    // Restaurant 0 is sent like any other id; the link doesn't drop the argument.
    for (const qint64 restaurantId : {qint64(4), qint64(0)}) {
      SCOPED_TRACE(std::string(grid.name) + " restaurant " + std::to_string(restaurantId));
      NavigationLog log;
      const Source source = grid.make({productRow("301", "Phở", 1, 0), productRow("412", "Bún", 1, 0)},
                                      log.navigator(), restaurantId, "2024-05-01", "2024-05-07");
      // Tapping the second row shows that each handler belongs to its own row: a handler bound to
      // the first one would send 301 instead of 412.
      cellAt(*source, 1, "productName").onTap();
      ASSERT_EQ(log.pushes.size(), 1);
      EXPECT_EQ(log.pushes[0].first, "saleReportDetail");
      const QVariantMap expected{{"startDate", QString("2024-05-01")},
                                 {"endDate", QString("2024-05-07")},
                                 {"restaurantId", restaurantId},
                                 {"reportType", QString(grid.reportType)},
                                 {"productId", QString("412")}};
      EXPECT_EQ(log.pushes[0].second, expected);
    }
  }
}

// The period is passed as default-constructed strings, and the link must hand them on as empty
// texts.
TEST(SaleProductGridTest, AbsentPeriodTextsReachTheLinkEmpty) {
  NavigationLog log;
  const Source source = makeSaleProductDataSource({productRow("7", "Cơm", 1, 0)}, log.navigator(), 0, {}, {});
  cellAt(*source, 0, "productName").onTap();
  ASSERT_EQ(log.pushes.size(), 1);
  EXPECT_EQ(log.pushes[0].second.value("startDate"), QVariant(QString()));
  EXPECT_EQ(log.pushes[0].second.value("endDate"), QVariant(QString()));
}

// Only prices above zero enter both the sum and the count. For 0, 10000 and 20000 that is 30000 /
// 2 = 15,000; counting the zero would give 10,000.
TEST(SaleProductGridTest, AverageUnitPriceTotalIsTheMeanOfThePricesAboveZero) {
  const struct {
    const char* name;
    QList<double> prices;
    const char* average;
  } cases[] = {
      {"zero takes no part", {0, 10000, 20000}, "15,000"},
      {"negative takes no part", {-5000, 12000, 0, 18000}, "15,000"},
      {"not weighted by quantity", {10000, 30000}, "20,000"},
      {"no price above zero", {0, -1}, "0"},
  };
  for (const ProductGrid& grid : kProductGrids) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(grid.name) + ": " + c.name);
      NavigationLog log;
      Rows rows;
      for (qsizetype i = 0; i < c.prices.size(); ++i) {
        // The first row gets quantity 100 to expose weighting. For prices 10000 and 30000 the
        // plain mean is 20,000, while a mean weighted by 100 and 1 would be about 10,198.
        rows.append(productRow(QString::number(i), "x", i == 0 ? 100 : 1, c.prices[i]));
      }
      const Source source = grid.make(rows, log.navigator(), 0, "", "");
      const CellContent cell = source->buildSummaryCell("averageUnitPrice");
      EXPECT_EQ(cell.text, c.average);
      EXPECT_EQ(cell.alignment, kRight);
    }
  }
}

TEST(SaleProductGridTest, TotalsOfEachProductGrid) {
  NavigationLog log;
  // 0.1 and 0.2 are chosen because their double sum is 0.30000000000000004. The product grid
  // rounds it to 0.3, while the set grid shows it in full.
  SaleReportEntity first = productRow("1", "Phở", 0.1, 0);
  first.sellingUnitCount = 0.1;
  first.totalRevenue = 150000;
  first.productRevenue = 160000;
  first.discountRevenue = 10000;
  SaleReportEntity second = productRow("2", "Bún", 0.2, 0);
  second.sellingUnitCount = 0.2;
  // The half carries into both revenue totals: 150000 + 250000.5 = 400000.5 shows as 400,001, and
  // 160000 + 250000.5 as 410,001.
  second.totalRevenue = 250000.5;
  second.productRevenue = 250000.5;
  const Rows rows{first, second};

  const Source product = makeSaleProductDataSource(rows, log.navigator(), 0, "", "");
  EXPECT_EQ(summaryTexts(*product, buildSaleProductSummaryRows()),
            QStringList({"-", "-", "-", "-", "0.3", "0.3", "0", "400,001", "410,001", "10,000", "-"}));

  // The product-set totals are not rounded: the plain floating-point sum.
  const Source productSet = makeSaleProductSetDataSource(rows, log.navigator(), 0, "", "");
  EXPECT_EQ(
      summaryTexts(*productSet, buildSaleProductSetSummaryRows()),
      QStringList({"-", "-", "-", "-", "0.30000000000000004", "0", "400,001", "410,001", "10,000", "-"}));
  EXPECT_EQ(productSet->buildSummaryCell("quantity").alignment, Qt::AlignCenter);
}

// The product grid rounds quantity totals to two decimals: 1.25 + 0.0625 = 1.3125 becomes 1.31.
// The tie 1.125 + 0.5 = 1.625 is exact in binary, so 1.63 really tests the rounding rule and not a
// representation error.
TEST(SaleProductGridTest, QuantityTotalsKeepAFractionAndRoundOnlyByProduct) {
  const struct {
    const char* name;
    QList<double> quantities;
    const char* product;
    const char* productSet;
  } cases[] = {
      {"whole", {1, 2}, "3.0", "3.0"},
      {"quarters", {1.25, 1}, "2.25", "2.25"},
      {"beyond two decimals", {1.25, 0.0625}, "1.31", "1.3125"},
      {"a tie rounds up", {1.125, 0.5}, "1.63", "1.625"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NavigationLog log;
    Rows rows;
    // All rows share one id and are still added separately.
    for (const double quantity : c.quantities) rows.append(productRow("1", "x", quantity, 0));
    EXPECT_EQ(makeSaleProductDataSource(rows, log.navigator(), 0, "", "")->buildSummaryCell("quantity").text,
              c.product);
    EXPECT_EQ(
        makeSaleProductSetDataSource(rows, log.navigator(), 0, "", "")->buildSummaryCell("quantity").text,
        c.productSet);
  }
}

TEST(SaleProductGridTest, OnlyTheProductGridRoundsTheAverageToThreeDecimals) {
  // 1000.4996 rounds to 1000.5 first, which then shows as 1,001.
  NavigationLog log;
  const Rows rows{productRow("1", "x", 1, 1000.4996)};
  EXPECT_EQ(
      makeSaleProductDataSource(rows, log.navigator(), 0, "", "")->buildSummaryCell("averageUnitPrice").text,
      "1,001");
  // Without the step to three decimals, 1000.4996 is rounded straight to a whole number and stays
  // below the half, so the two grids differ by one here.
  EXPECT_EQ(makeSaleProductSetDataSource(rows, log.navigator(), 0, "", "")
                ->buildSummaryCell("averageUnitPrice")
                .text,
            "1,000");
}

// Order deposits ------------------------------------------------------------------

TEST(OrderDepositGridTest, CellsAndTotalOfDeposits) {
  NavigationLog log;
  SaleReportEntity paid;
  OrderDepositEntity order;
  // The id and the code differ on purpose: the order cell shows 5521, not DH5521.
  order.id = 5521;
  order.code = "DH5521";
  paid.order = order;
  paid.totalAmount = 1500000;
  paid.orderServiceId = 3;
  paid.paymentMethodName = "Chuyển khoản";
  paid.confirmedBy = ConfirmedByEntity{"Nguyễn Lan"};
  // Unlike the date of the sales grid, this time is shown exactly as received.
  paid.confirmedAt = "2024-05-03T10:15:00.000000Z";
  // Only the amount is set. The absent order and confirmer must give empty texts, while the
  // numeric orderServiceId still prints as 0.
  SaleReportEntity bare;
  bare.totalAmount = 250000.6;
  const Source source = makeOrderDepositDataSource({paid, bare}, log.navigator());

  const struct {
    int row;
    const char* key;
    const char* text;
  } cases[] = {
      {0, "stt", "1"},
      {0, "order", "5521"},
      {0, "totalAmount", "1,500,000"},
      {0, "orderServiceId", "3"},
      {0, "paymentMethodName", "Chuyển khoản"},
      {0, "confirmedBy", "Nguyễn Lan"},
      {0, "confirmedAt", "2024-05-03T10:15:00.000000Z"},
      {1, "stt", "2"},
      {1, "order", ""},
      {1, "totalAmount", "250,001"},
      {1, "orderServiceId", "0"},
      {1, "paymentMethodName", ""},
      {1, "confirmedBy", ""},
      {1, "confirmedAt", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + c.key);
    const CellContent cell = cellAt(*source, c.row, c.key);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.alignment, QString(c.key) == "totalAmount" ? kRight : Qt::AlignCenter);
    EXPECT_EQ(cell.weight, 500);
    // The deposit grid receives a navigator like the others, yet none of its cells reacts to a
    // tap.
    EXPECT_FALSE(cell.onTap);
  }
  // The sum 1500000 + 250000.6 = 1750000.6 is rounded once, at display, to 1,750,001.
  EXPECT_EQ(summaryTexts(*source, buildOrderDepositSummaryRows()),
            QStringList({"-", "-", "1,750,001", "-", "-", "-", "-"}));
  EXPECT_EQ(source->buildSummaryCell("totalAmount").alignment, kRight);
}
