/*
 * Checks the column builders and data sources behind the report grids, mostly without a widget. A
 * test builds a source from hand-made rows and an optional server statistic, asks it for cells and
 * summary cells by column key, and compares text, colour, weight, alignment and tap handler. The
 * sections follow the report kinds: debts, marketing, returned products, SePay and shipping. Debt
 * links end in a log of pushed locations, except in one test that shows a real grid and clicks
 * through a real router.
 */
#include "features/report/presentation/widgets/report_grids.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "features/report/presentation/report_test_station.h"
#include "features/report/presentation/widgets/report_grid_table.h"

namespace {

using namespace report;
using grid::CellContent;
using grid::GridColumn;
using grid::GridDataSource;
using Source = std::shared_ptr<GridDataSource>;

// Both side alignments include vertical centring. The flags are compared as a whole, so a cell
// with only AlignLeft would not match.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// Colours are written as 0xAARRGGBB. QColor built from such a value ignores the alpha byte and is
// opaque, so they compare equal to other opaque colours with the same channels.
const QColor kGreen{0xFF4CAF50u};
const QColor kRed{0xFFF44336u};
const QColor kOrange{0xFFFF9800u};
const QColor kGrey{0xFF9E9E9Eu};
const QColor kLightGrey{0xFFF5F5F5u};

// Records the locations the grid's links push.
struct NavigationLog {
  QStringList locations;

  // The callbacks capture this, so the log must outlive the source or cell that may still call
  // them. Tests declare it first for that reason.
  GridNavigator navigator() {
    GridNavigator navigator;
    // The prefix keeps named pushes apart from plain locations in the shared list. A debt link
    // that used a route name would then fail the path checks.
    navigator.pushNamed = [this](const QString& name, const QVariantMap&) {
      locations.append("named:" + name);
    };
    navigator.push = [this](const QString& location) { locations.append(location); };
    return navigator;
  }
};

// Looks the cell up by column name and lets the source render it, the way a grid would ask for it.
// The row index must exist, because at() does not accept one out of range.
CellContent cellAt(const GridDataSource& source, int rowIndex, const QString& key) {
  for (const grid::GridCell& cell : source.rows().at(rowIndex)) {
    if (cell.columnName == key) return source.buildCell(rowIndex, cell);
  }
  // Not a fatal failure, because fatal assertions cannot be used in a function that returns a
  // value. The caller receives empty content and its remaining checks still run.
  ADD_FAILURE() << "no cell " << key.toStdString() << " in row " << rowIndex;
  return {};
}

QString textAt(const GridDataSource& source, int rowIndex, const QString& key) {
  return cellAt(source, rowIndex, key).text;
}

// Reads one column from top to bottom, which makes numbering and formatting across rows visible in
// a single comparison.
QStringList columnTexts(const GridDataSource& source, const QString& key) {
  QStringList texts;
  for (int i = 0; i < source.rows().size(); ++i) texts.append(textAt(source, i, key));
  return texts;
}

// Renders the summary in the order of its column names, so an expected list reads like the summary
// row on screen.
QStringList summaryTexts(const GridDataSource& source, const grid::SummaryRow& summary) {
  QStringList texts;
  for (const QString& name : summary.columnNames) texts.append(source.buildSummaryCell(name).text);
  return texts;
}

// Lists the column names in the order the row holds its cells, so a test can pin that order as
// well as the set.
QStringList rowKeys(const GridDataSource& source, int rowIndex) {
  QStringList keys;
  for (const grid::GridCell& cell : source.rows().at(rowIndex)) keys.append(cell.columnName);
  return keys;
}

// ---- columns, stacked headers and summary columns -------------------------------

struct ExpectedColumn {
  QString key;
  QString label;
  // Without a value the column must leave this setting unset, which differs from a width of 0.
  std::optional<int> width;
  std::optional<int> maximumWidth;
};

// The builders are stored as callables, so one loop can check report kinds that have nothing in
// common but their return types.
struct GridShapeCase {
  const char* name;
  std::function<QList<GridColumn>()> columns;
  std::function<QList<grid::StackedHeaderRow>()> stackedHeaders;
  std::function<grid::SummaryRow()> summary;
  QList<ExpectedColumn> expected;
  QString stackedLabel;
  QStringList stackedKeys;
};

TEST(ReportGridShapeTest, ColumnsStackedHeaderAndSummaryColumnsOfEachKind) {
  // Most kinds use fixed widths and leave the long text column open. Marketing sets no fixed width
  // at all and only caps its id column at 100 and its order count at 120.
  const QList<GridShapeCase> cases{
      {"debt",
       buildDebtColumns,
       buildDebtStackedHeaders,
       buildDebtSummaryRows,
       {{"stt", "STT", 80, {}},
        {"customerId", "Mã KH", 140, {}},
        {"customerFullName", "Tên khách hàng", {}, {}},
        {"debtBegin", "Công nợ đầu kỳ", 150, {}},
        {"debtIncrease", "Phát sinh tăng", 150, {}},
        {"debtDecrease", "Phát sinh giảm", 150, {}},
        {"debtEnd", "Công nợ cuối kỳ", 150, {}}},
       "Công nợ",
       {"debtBegin", "debtIncrease", "debtDecrease", "debtEnd"}},
      {"marketing",
       buildMarketingColumns,
       buildMarketingStackedHeaders,
       buildMarketingSummaryRows,
       {{"id", "Mã", {}, 100},
        {"name", "Tên chương trình", {}, {}},
        {"appliedOrderCount", "Lượt áp dụng", {}, 120},
        {"discountAmount", "Tổng giá trị giảm giá", {}, {}},
        {"appliedOrderAmount", "Tổng giá trị đơn áp dụng", {}, {}}},
       "Giá trị",
       {"discountAmount", "appliedOrderAmount"}},
      {"returned products",
       buildReturnProductColumns,
       buildReturnProductStackedHeaders,
       buildReturnProductSummaryRows,
       {{"stt", "STT", 80, {}},
        {"productName", "Tên sản phẩm", {}, {}},
        {"productCategoryName", "Danh mục", 200, {}},
        {"quantity", "Số lượng", 120, {}},
        {"totalPrice", "Thành tiền", 150, {}},
        {"productUnitName", "ĐVT", 100, {}}},
       "Số liệu",
       {"quantity", "totalPrice"}},
      {"sepay",
       buildSePayColumns,
       buildSePayStackedHeaders,
       buildSePaySummaryRows,
       {{"transactionDate", "Ngày", 120, {}},
        {"transactionTime", "Thời gian", 120, {}},
        {"receiptCode", "Hóa đơn", {}, {}},
        {"transactionId", "Mã GD SePay", 120, {}},
        {"transactionGateway", "Gateway", 150, {}},
        {"accountNumber", "Tài khoản", 150, {}},
        {"transactionType", "Loại GD", 120, {}},
        {"amount", "Số tiền GD", 120, {}},
        {"accumulated", "Số dư sau GD", 120, {}},
        {"transactionContent", "Nội dung", 200, {}}},
       "Số tiền",
       {"amount", "accumulated"}},
      {"shipping",
       buildShippingColumns,
       buildShippingStackedHeaders,
       buildShippingSummaryRows,
       {{"transactionDate", "Ngày giao dịch", 150, {}},
        {"receiptCode", "Mã hóa đơn", 150, {}},
        {"orderId", "Mã đơn", 120, {}},
        {"shippingPartner", "Đối tác vận chuyển", 200, {}},
        {"transactionType", "Loại giao dịch", 150, {}},
        {"amount", "Số tiền", 120, {}},
        {"status", "Trạng thái", 120, {}},
        {"trackingNumber", "Mã vận đơn", 150, {}},
        {"shippingAddress", "Địa chỉ giao hàng", 250, {}}},
       "Số tiền",
       {"amount"}},
  };
  for (const GridShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QList<GridColumn> columns = c.columns();
    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(columns.size(), c.expected.size());
    QStringList keys;
    for (qsizetype i = 0; i < columns.size(); ++i) {
      SCOPED_TRACE(c.expected[i].key.toStdString());
      EXPECT_EQ(columns[i].key, c.expected[i].key);
      EXPECT_EQ(columns[i].label, c.expected[i].label);
      EXPECT_EQ(columns[i].width, c.expected[i].width);
      EXPECT_EQ(columns[i].maximumWidth, c.expected[i].maximumWidth);
      // None of these grids may set a lower bound for a column. It is checked here once instead of
      // being repeated in the table.
      EXPECT_EQ(columns[i].minimumWidth, std::nullopt);
      EXPECT_EQ(columns[i].headerWeight, 800);
      // Gathered from the real columns, so the summary check at the end compares two builders with
      // each other and not with the table.
      keys.append(columns[i].key);
    }

    const QList<grid::StackedHeaderRow> stacked = c.stackedHeaders();
    // These kinds have one stacked row with one labelled cell. The fatal size checks also protect
    // the index access that follows.
    ASSERT_EQ(stacked.size(), 1);
    ASSERT_EQ(stacked[0].size(), 1);
    EXPECT_EQ(stacked[0][0].label, c.stackedLabel);
    EXPECT_EQ(stacked[0][0].columnKeys, c.stackedKeys);
    EXPECT_EQ(stacked[0][0].weight, 800);

    // One summary cell per column, in column order.
    EXPECT_EQ(c.summary().columnNames, keys);
  }
}

// ---- customer debts -------------------------------------------------------------

DebtReportEntity debtor(const QString& id, const QString& name, double begin, double increase,
                        double decrease, double end) {
  // The end amount is taken as given and not worked out from the others, so a test may pass lines
  // whose amounts do not add up.
  return {id, name, begin, increase, decrease, end};
}

// The second line has a fraction that must be rounded away: 780500.4 becomes 780,500. The first
// and third share a name but not an id, which the link tests rely on.
const QList<DebtReportEntity> kDebtors{
    debtor("KH001", "Nguyễn Văn An", 1250000, 300000, 550000, 1000000),
    debtor("KH002", "Trần Thị Bình", 0, 780500.4, 0, 780500.4),
    debtor("KH003", "Nguyễn Văn An", 99, 1, 0, 100),
};

QUrlQuery queryOf(const QString& location) { return QUrlQuery(QUrl(location)); }

TEST(DebtGridTest, LinesAreNumberedAndShowTheirCustomerAndAmounts) {
  NavigationLog log;
  // No statistic is given and the dates are empty, since this test only looks at the cells.
  const Source source = makeDebtDataSource(kDebtors, log.navigator(), std::nullopt, 7, "", "");
  ASSERT_EQ(source->rows().size(), 3);
  EXPECT_EQ(rowKeys(*source, 0), QStringList({"stt", "customerId", "customerFullName", "debtBegin",
                                              "debtIncrease", "debtDecrease", "debtEnd"}));
  // The number is the row position counted from one. It is not part of the entity.
  EXPECT_EQ(columnTexts(*source, "stt"), QStringList({"1", "2", "3"}));
  EXPECT_EQ(columnTexts(*source, "customerId"), QStringList({"KH001", "KH002", "KH003"}));
  EXPECT_EQ(columnTexts(*source, "debtBegin"), QStringList({"1,250,000", "0", "99"}));
  // Amounts are shown without decimals and with a comma per thousand.
  EXPECT_EQ(columnTexts(*source, "debtIncrease"), QStringList({"300,000", "780,500", "1"}));
  EXPECT_EQ(columnTexts(*source, "debtEnd"), QStringList({"1,000,000", "780,500", "100"}));

  const CellContent name = cellAt(*source, 1, "customerFullName");
  EXPECT_EQ(name.text, "Trần Thị Bình");
  EXPECT_EQ(name.color, grid::linkBlue);
  EXPECT_TRUE(name.underline);
  EXPECT_TRUE(name.elide);
  EXPECT_EQ(name.alignment, kLeft);
  // Checks only that a handler is set. It is not called here, so the log must still be empty at
  // the end.
  EXPECT_TRUE(name.onTap);

  const CellContent money = cellAt(*source, 0, "debtDecrease");
  EXPECT_EQ(money.alignment, kRight);
  EXPECT_EQ(cellAt(*source, 0, "stt").alignment, Qt::AlignCenter);
  EXPECT_EQ(cellAt(*source, 0, "customerId").alignment, Qt::AlignCenter);
  for (const char* key : {"stt", "customerId", "customerFullName", "debtBegin", "debtEnd"}) {
    EXPECT_EQ(cellAt(*source, 0, key).weight, 400) << key;
  }
  // Building a cell must not navigate by itself; only its tap handler may.
  EXPECT_TRUE(log.locations.isEmpty());
}

// A given statistic replaces the sums of the lines completely. Without one the source adds up the
// lines, and an empty grid shows zeros.
TEST(DebtGridTest, TotalsComeFromTheStatisticWhenGivenElseFromTheLines) {
  // Its figures differ from the sums of the lines in each amount column, so the expected text
  // shows which of the two was used.
  const DebtStatisticsEntity server{5000000, 2500000, 1200000, 6300000};
  struct Case {
    const char* name;
    QList<DebtReportEntity> rows;
    std::optional<DebtStatisticsEntity> statistics;
    QStringList expected;
  };
  // The sums are rounded after adding: the increase is 300000 + 780500.4 + 1 = 1080501.4, shown as
  // 1,080,501, and the end is 1000000 + 780500.4 + 100 = 1780600.4, shown as 1,780,600. Columns
  // without a total show a dash.
  const QList<Case> cases{
      {"nothing", {}, std::nullopt, {"-", "-", "-", "0", "0", "0", "0"}},
      {"lines only",
       kDebtors,
       std::nullopt,
       {"-", "-", "-", "1,250,099", "1,080,501", "550,000", "1,780,600"}},
      {"statistic over lines",
       kDebtors,
       server,
       {"-", "-", "-", "5,000,000", "2,500,000", "1,200,000", "6,300,000"}},
      {"statistic without lines",
       {},
       server,
       {"-", "-", "-", "5,000,000", "2,500,000", "1,200,000", "6,300,000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavigationLog log;
    const Source source = makeDebtDataSource(c.rows, log.navigator(), c.statistics, 0, "", "");
    EXPECT_EQ(summaryTexts(*source, buildDebtSummaryRows()), c.expected);
    EXPECT_EQ(source->buildSummaryCell("debtEnd").alignment, kRight);
    EXPECT_EQ(source->buildSummaryCell("debtEnd").weight, 700);
    EXPECT_EQ(source->buildSummaryCell("stt").alignment, Qt::AlignCenter);
  }
}

// Guards against a handler that finds its customer by name or keeps the last row it saw. The rows
// are tapped out of order, and the pushed ids must follow the taps.
TEST(DebtGridTest, EachNameOpensTheDrillDownOfItsOwnLinesCustomer) {
  NavigationLog log;
  const Source source =
      makeDebtDataSource(kDebtors, log.navigator(), std::nullopt, 12, "2024-03-01", "2024-03-31");
  // Lines 1 and 3 carry the same name but are different customers.
  for (int row : {2, 0, 1}) cellAt(*source, row, "customerFullName").onTap();

  // The indices 2, 0 and 1 must give KH003, KH001 and KH002 in that order.
  ASSERT_EQ(log.locations.size(), 3);
  QStringList ids;
  for (const QString& location : log.locations) {
    const QUrl url(location);
    EXPECT_EQ(url.path(), "/reports/debt-detail");
    const QUrlQuery query(url);
    ids.append(query.queryItemValue("customer_id", QUrl::FullyDecoded));
    EXPECT_EQ(query.queryItemValue("start_date", QUrl::FullyDecoded), "2024-03-01");
    EXPECT_EQ(query.queryItemValue("end_date", QUrl::FullyDecoded), "2024-03-31");
    EXPECT_EQ(query.queryItemValue("restaurant_id", QUrl::FullyDecoded), "12");
  }
  EXPECT_EQ(ids, QStringList({"KH003", "KH001", "KH002"}));
}

// Customer ids and dates are free text to the link, so reserved characters must be escaped when
// the query is built and must decode to the same value again.
TEST(DebtGridTest, TheDrillDownQueryCarriesEveryValueIntact) {
  struct Case {
    QString customerId;
    QString startDate;
    QString endDate;
    qint64 restaurantId;
  };
  // The ids cover the characters that have a meaning in a query: plus, ampersand, equals, hash,
  // slash, question mark, a space and letters outside ASCII. Empty dates, a zero and a negative
  // restaurant id must pass through as well.
  const QList<Case> cases{
      {"KH+01", "2024-03-01", "2024-03-31", 3},
      {"a&b=c#d", "", "", 0},
      {"khách 01/ü?", "2024-01-01 00:00", "2024-12-31+07:00", -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.customerId.toStdString());
    NavigationLog log;
    const Source source = makeDebtDataSource({debtor(c.customerId, "Khách", 0, 0, 0, 0)}, log.navigator(),
                                             std::nullopt, c.restaurantId, c.startDate, c.endDate);
    cellAt(*source, 0, "customerFullName").onTap();
    ASSERT_EQ(log.locations.size(), 1);
    const QString& location = log.locations[0];
    // Takes the text after the first question mark, still encoded, because the next checks are
    // about the escaping itself.
    const QString rawQuery = location.section('?', 1);
    // A raw plus may be read as a space by form-style decoders, so "KH+01" could arrive as "KH
    // 01".
    EXPECT_FALSE(rawQuery.contains('+')) << location.toStdString();
    // A raw hash would start the URL's fragment, and the rest of the query would be lost.
    EXPECT_FALSE(rawQuery.contains('#')) << location.toStdString();
    EXPECT_FALSE(rawQuery.contains(' ')) << location.toStdString();

    const QUrlQuery query = queryOf(location);
    // An unescaped ampersand would split the id "a&b=c#d" and add a fifth item.
    EXPECT_EQ(query.queryItems().size(), 4);
    EXPECT_EQ(query.queryItemValue("customer_id", QUrl::FullyDecoded), c.customerId);
    // The presence is checked apart from the value, since a missing item also reads as an empty
    // string.
    ASSERT_TRUE(query.hasQueryItem("start_date"));
    EXPECT_EQ(query.queryItemValue("start_date", QUrl::FullyDecoded), c.startDate);
    ASSERT_TRUE(query.hasQueryItem("end_date"));
    EXPECT_EQ(query.queryItemValue("end_date", QUrl::FullyDecoded), c.endDate);
    EXPECT_EQ(query.queryItemValue("restaurant_id", QUrl::FullyDecoded), QString::number(c.restaurantId));
  }
}

// Without an id there is no customer to open, so the name falls back to plain text: no handler, no
// underline and no link colour, but the same left alignment.
TEST(DebtGridTest, ALineWithoutCustomerIdIsNoLink) {
  NavigationLog log;
  const QList<DebtReportEntity> rows{debtor("", "Khách lẻ", 0, 10000, 0, 10000),
                                     debtor("KH009", "Khách lẻ", 0, 0, 0, 0)};
  const Source source = makeDebtDataSource(rows, log.navigator(), std::nullopt, 1, "", "");

  const CellContent name = cellAt(*source, 0, "customerFullName");
  EXPECT_EQ(name.text, "Khách lẻ");
  EXPECT_FALSE(name.onTap);
  EXPECT_FALSE(name.underline);
  EXPECT_NE(name.color, grid::linkBlue);
  EXPECT_EQ(name.alignment, kLeft);
  EXPECT_TRUE(log.locations.isEmpty());
  // The same name on a line with an id still opens that id.
  const CellContent second = cellAt(*source, 1, "customerFullName");
  ASSERT_TRUE(second.onTap);
  second.onTap();
  ASSERT_EQ(log.locations.size(), 1);
  EXPECT_EQ(queryOf(log.locations[0]).queryItemValue("customer_id"), "KH009");
}

// The debt report grid on a signed-in station: a click on a name opens the
// drill-down route of that line's customer; a click on a name without id stays.
TEST(DebtGridTest, AClickOnANameInTheGridOpensItsDrillDownRoute) {
  // Declared before the table, so the router that the table's navigator points to is destroyed
  // after the table.
  ReportTestStation rig;
  ASSERT_TRUE(rig.start());
  // The home page must be reached first. It is the starting point for the check that the first
  // click stays, and for the step back at the end.
  ASSERT_TRUE(rig.station.waitForPath(AppRouter::homePath));

  ReportGridInputs inputs;
  inputs.reportType = ReportType::customer;
  // Both lines carry the same name and differ only in the id. The plus sign also takes the
  // escaping through the real router.
  inputs.data = QList<DebtReportEntity>{debtor("", "Nguyễn Văn An", 0, 0, 0, 0),
                                        debtor("KH+77", "Nguyễn Văn An", 0, 0, 0, 0)};
  inputs.restaurantId = 4;
  inputs.startDate = "2024-05-01";
  inputs.endDate = "2024-05-31";
  ReportGridTable table(inputs, GridNavigator::of(rig.station.router.get()));
  table.resize(1200, 500);
  table.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));

  grid::GridTableView* body = table.grid()->body();
  // Column 2 is the customer name, after the running number and the customer id. The rectangle is
  // read at click time, once the window is laid out.
  const auto click = [body](int row) {
    const QModelIndex index = body->model()->index(row, 2);
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(index).center());
  };
  // This line has no id, so the path must still be the home page right after the click.
  click(0);
  EXPECT_EQ(rig.station.router->currentPath(), AppRouter::homePath);

  click(1);
  ASSERT_TRUE(rig.station.waitForPath("/reports/debt-detail"));
  const RouteState* state = rig.station.router->currentState();
  // Fatal, because the checks below read through the pointer.
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->queryValue("customer_id"), "KH+77");
  EXPECT_EQ(state->queryValue("start_date"), "2024-05-01");
  EXPECT_EQ(state->queryValue("end_date"), "2024-05-31");
  EXPECT_EQ(state->queryInt("restaurant_id"), 4);
  // Only the second click pushed: one step back is the home page again.
  rig.station.router->pop();
  ASSERT_TRUE(rig.station.waitForPath(AppRouter::homePath));
  // After one step back nothing is left to pop. If the first click had pushed a page too, this
  // would still be possible.
  EXPECT_FALSE(rig.station.router->canPop());
}

// ---- campaigns and flash sales --------------------------------------------------

MarketingReportEntity campaign(const QString& id, const QString& name, qint64 count, double discount,
                               double amount) {
  // Leaves the flash sale fields at their defaults, so a filled campaign id is what marks the line
  // as a campaign.
  MarketingReportEntity record;
  record.campaignId = id;
  record.campaignName = name;
  record.appliedOrderCount = count;
  record.discountAmount = discount;
  record.appliedOrderAmount = amount;
  return record;
}

// Count and order amount are optional here, so a flash sale without orders can be built. The
// discount goes into the field that campaigns use as well.
MarketingReportEntity flashSale(const QString& id, const QString& name, std::optional<qint64> count,
                                double discount, std::optional<double> amount) {
  MarketingReportEntity record;
  record.discountAmount = discount;
  record.flashSaleId = id;
  record.flashSaleName = name;
  record.flashSaleOrderCount = count;
  record.flashSaleDiscountOrderAmount = amount;
  return record;
}

// One entity type carries two kinds of line. The source chooses per line which set of fields to
// read, while the discount comes from the field both kinds share.
TEST(MarketingGridTest, ALineShowsTheFieldsOfItsOwnShape) {
  struct Case {
    const char* name;
    MarketingReportEntity record;
    QStringList expected;  // id, name, count, discount, order amount
  };
  // With an empty campaign id the line is not read as a campaign. Its name, count of 9 and order
  // amount are ignored, and only the shared discount of 45,000 shows.
  MarketingReportEntity noIdCampaign = campaign("", "Khai trương", 9, 45000, 900000);
  // Has neither a name nor counts. The text cells must then be empty and the numeric ones 0.
  MarketingReportEntity bareFlashSale;
  bareFlashSale.flashSaleId = QString();
  bareFlashSale.discountAmount = 1500;
  // The first discount ends on a half and is rounded up: 1250000.5 is shown as 1,250,001.
  const QList<Case> cases{
      {"campaign",
       campaign("CP01", "Giảm 10% cuối tuần", 42, 1250000.5, 12500000),
       {"CP01", "Giảm 10% cuối tuần", "42", "1,250,001", "12,500,000"}},
      {"flash sale",
       flashSale("FS7", "Giờ vàng", 15, 300000, 2100000),
       {"FS7", "Giờ vàng", "15", "300,000", "2,100,000"}},
      {"flash sale without counts", bareFlashSale, {"", "", "0", "1,500", "0"}},
      {"campaign without id", noIdCampaign, {"", "", "0", "45,000", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Source source = makeMarketingDataSource({c.record}, std::nullopt);
    ASSERT_EQ(source->rows().size(), 1);
    EXPECT_EQ(rowKeys(*source, 0),
              QStringList({"id", "name", "appliedOrderCount", "discountAmount", "appliedOrderAmount"}));
    QStringList texts;
    for (const QString& key : rowKeys(*source, 0)) texts.append(textAt(*source, 0, key));
    EXPECT_EQ(texts, c.expected);
  }

  // A separate source for the look of the cells. The name is cut with an ellipsis when it is too
  // long and, unlike the debt grid's name, is no link.
  const Source source = makeMarketingDataSource({campaign("CP01", "Tên rất dài", 1, 2, 3)}, std::nullopt);
  const CellContent name = cellAt(*source, 0, "name");
  EXPECT_EQ(name.alignment, kLeft);
  EXPECT_TRUE(name.elide);
  EXPECT_EQ(name.weight, 500);
  EXPECT_FALSE(name.onTap);
  EXPECT_EQ(cellAt(*source, 0, "id").alignment, Qt::AlignCenter);
  EXPECT_EQ(cellAt(*source, 0, "appliedOrderCount").alignment, Qt::AlignCenter);
  EXPECT_EQ(cellAt(*source, 0, "discountAmount").alignment, kRight);
  EXPECT_EQ(cellAt(*source, 0, "appliedOrderAmount").alignment, kRight);
  EXPECT_EQ(cellAt(*source, 0, "appliedOrderAmount").weight, 500);
}

// Without a statistic the first line decides for the whole list which count and order amount
// fields are added. The discount is added over all lines, whatever their kind.
TEST(MarketingGridTest, TotalsFromTheStatisticOrAddedUpByTheFirstLinesShape) {
  const QList<MarketingReportEntity> campaigns{campaign("CP01", "A", 10, 100000, 1000000),
                                               campaign("CP02", "B", 5, 50000, 400000)};
  // The second flash sale has no count and no order amount. It must add 0 to those sums and still
  // contribute its discount of 20,000.
  const QList<MarketingReportEntity> flashSales{flashSale("FS1", "X", 3, 30000, 300000),
                                                flashSale("FS2", "Y", std::nullopt, 20000, std::nullopt)};
  struct Case {
    const char* name;
    QList<MarketingReportEntity> rows;
    std::optional<MarketingStatisticsEntity> statistics;
    QStringList expected;
  };
  // In the mixed lists the discount is 30000 + 100000 = 130,000 either way. Count and order amount
  // come only from lines of the first line's kind: 3 and 300,000 when a flash sale leads, 10 and
  // 1,000,000 when a campaign leads.
  const QList<Case> cases{
      {"nothing", {}, std::nullopt, {"-", "-", "0", "0", "0"}},
      {"campaigns", campaigns, std::nullopt, {"-", "-", "15", "150,000", "1,400,000"}},
      {"flash sales", flashSales, std::nullopt, {"-", "-", "3", "50,000", "300,000"}},
      {"first line a flash sale",
       {flashSales[0], campaigns[0]},
       std::nullopt,
       {"-", "-", "3", "130,000", "300,000"}},
      {"first line a campaign",
       {campaigns[0], flashSales[0]},
       std::nullopt,
       {"-", "-", "10", "130,000", "1,000,000"}},
      {"statistic",
       campaigns,
       MarketingStatisticsEntity{99, 7000, 80000},
       {"-", "-", "99", "7,000", "80,000"}},
      {"statistic without lines", {}, MarketingStatisticsEntity{1, 2, 3}, {"-", "-", "1", "2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Source source = makeMarketingDataSource(c.rows, c.statistics);
    EXPECT_EQ(summaryTexts(*source, buildMarketingSummaryRows()), c.expected);
    EXPECT_EQ(source->buildSummaryCell("appliedOrderCount").alignment, Qt::AlignCenter);
    EXPECT_EQ(source->buildSummaryCell("discountAmount").alignment, kRight);
    EXPECT_EQ(source->buildSummaryCell("name").weight, 700);
  }
}

// ---- returned and cancelled products ----------------------------------------------

ReturnProductReportEntity returned(const QString& name, double quantity, double totalPrice,
                                   const QString& code = "HD001") {
  // The receipt code has a default and is not a column of the grid. Passing another one gives a
  // line that looks the same but is not equal.
  ReturnProductReportEntity record;
  record.code = code;
  record.productName = name;
  record.productCategoryName = "Món nước";
  record.productUnitName = "Tô";
  record.quantity = quantity;
  record.totalPrice = totalPrice;
  return record;
}

// A whole quantity is shown without decimals, any other with exactly two. The second half checks
// the look of the remaining cells.
TEST(ReturnProductGridTest, QuantitiesAndCellsOfALine) {
  struct Case {
    double quantity;
    QString expected;
  };
  // The choice depends on the value before rounding: 2.999 is not whole, so it reads 3.00 and not
  // 3. A quantity of 1200 gets no thousands comma, unlike the amounts.
  const QList<Case> cases{{3, "3"}, {2.25, "2.25"}, {1.5, "1.50"}, {0, "0"}, {2.999, "3.00"}, {1200, "1200"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    const Source source = makeReturnProductDataSource({returned("Phở bò", c.quantity, 65000)}, std::nullopt);
    const CellContent quantity = cellAt(*source, 0, "quantity");
    EXPECT_EQ(quantity.text, c.expected);
    EXPECT_EQ(quantity.alignment, kRight);
  }

  const Source source = makeReturnProductDataSource({returned("Phở bò tái nạm", 2, 130000)}, std::nullopt);
  EXPECT_EQ(rowKeys(*source, 0), QStringList({"stt", "productName", "productCategoryName", "quantity",
                                              "totalPrice", "productUnitName"}));
  const CellContent name = cellAt(*source, 0, "productName");
  EXPECT_EQ(name.text, "Phở bò tái nạm");
  EXPECT_EQ(name.color, grid::linkBlue);
  EXPECT_TRUE(name.underline);
  EXPECT_EQ(name.alignment, kLeft);
  // The name has the colour and underline of a link but no handler, so a tap on it does nothing.
  EXPECT_FALSE(name.onTap);
  EXPECT_EQ(cellAt(*source, 0, "productCategoryName").alignment, kLeft);
  EXPECT_EQ(cellAt(*source, 0, "totalPrice").text, "130,000");
  EXPECT_EQ(cellAt(*source, 0, "totalPrice").alignment, kRight);
  EXPECT_EQ(cellAt(*source, 0, "productUnitName").text, "Tô");
  EXPECT_EQ(cellAt(*source, 0, "productUnitName").alignment, Qt::AlignCenter);
  // Goes through the row's own keys, so a column added later is held to the same elision and
  // weight.
  for (const QString& key : rowKeys(*source, 0)) {
    const CellContent cell = cellAt(*source, 0, key);
    EXPECT_TRUE(cell.elide) << key.toStdString();
    EXPECT_EQ(cell.weight, 500) << key.toStdString();
  }
}

// The number is the position of the first line equal to this one, not the line's own position.
// With the lines a, a, b, a, b and a last different one, the second a gets 1 again, b gets 3 both
// times, and the last gets 6. Repeated lines leave gaps in the numbering.
TEST(ReturnProductGridTest, IdenticalLinesShareTheNumberOfTheFirst) {
  const ReturnProductReportEntity a = returned("Trà đá", 1, 5000);
  // Differs only in the receipt code, which the grid does not show. Equality therefore has to look
  // at the whole entity and not at the visible cells.
  const ReturnProductReportEntity b = returned("Trà đá", 1, 5000, "HD002");  // one field differs
  const Source source = makeReturnProductDataSource({a, a, b, a, b, returned("Nem", 1, 1)}, std::nullopt);
  EXPECT_EQ(columnTexts(*source, "stt"), QStringList({"1", "1", "3", "1", "3", "6"}));
}

TEST(ReturnProductGridTest, TotalsOfQuantityAndValue) {
  struct Case {
    const char* name;
    QList<ReturnProductReportEntity> rows;
    std::optional<ReturnProductStatisticsEntity> statistics;
    QStringList expected;
  };
  // Totals of quantity show one decimal, so 1 + 2 reads 3.0, but a zero reads plain 0. The value
  // is rounded as usual: 20000 + 35000.5 = 55000.5 becomes 55,001. A statistic's first two fields
  // win; if they are unset, the fourth serves as quantity and the third as value. An empty
  // statistic gives zeros and does not fall back to the lines.
  const QList<Case> cases{
      {"nothing", {}, std::nullopt, {"-", "-", "-", "0", "0", "-"}},
      {"whole sum",
       {returned("A", 1, 20000), returned("B", 2, 35000.5)},
       std::nullopt,
       {"-", "-", "-", "3.0", "55,001", "-"}},
      {"fractional sum",
       {returned("A", 0.5, 0), returned("B", 2, 0)},
       std::nullopt,
       {"-", "-", "-", "2.5", "0", "-"}},
      {"statistic",
       {returned("A", 1, 1)},
       ReturnProductStatisticsEntity{12, 480000, 5, 2},
       {"-", "-", "-", "12.0", "480,000", "-"}},
      {"statistic with count and difference",
       {},
       ReturnProductStatisticsEntity{std::nullopt, std::nullopt, 7500, 3},
       {"-", "-", "-", "3.0", "7,500", "-"}},
      {"empty statistic",
       {returned("A", 4, 4)},
       ReturnProductStatisticsEntity{},
       {"-", "-", "-", "0", "0", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Source source = makeReturnProductDataSource(c.rows, c.statistics);
    EXPECT_EQ(summaryTexts(*source, buildReturnProductSummaryRows()), c.expected);
    // The quantity total is centred although the quantities in the rows are aligned right.
    EXPECT_EQ(source->buildSummaryCell("quantity").alignment, Qt::AlignCenter);
    EXPECT_EQ(source->buildSummaryCell("totalPrice").alignment, kRight);
    EXPECT_EQ(source->buildSummaryCell("quantity").weight, 700);
  }
}

// ---- SePay transactions -----------------------------------------------------------

SePayReportEntity transfer(const QString& date, const QString& type, double amount, double accumulated) {
  // Only date, type, amount and balance vary between the tests. The order id is set too, but the
  // grid has no column for it.
  SePayReportEntity record;
  record.transactionDate = date;
  record.receiptCode = "HD-2024-0001";
  record.orderId = 881;
  record.transactionId = "SP123456";
  record.transactionGateway = "Vietcombank";
  record.accountNumber = "0071000123456";
  record.transactionType = type;
  record.amount = amount;
  record.accumulated = accumulated;
  record.transactionContent = "Thanh toan HD-2024-0001";
  return record;
}

// One stored timestamp feeds two columns. Text that cannot be split into date and time stays
// unchanged in the date column and leaves the time column empty.
TEST(SePayGridTest, DateAndTimeColumns) {
  struct Case {
    QString date;
    QString expectedDate;
    QString expectedTime;
  };
  // The form with T and Z gives the same clock time as the plain one, so no time zone shift is
  // applied. A date already in day/month/year order is kept as it is.
  const QList<Case> cases{
      {"2024-03-05 14:07:09", "05/03/2024", "14:07:09"},
      {"2024-03-05T14:07:09Z", "05/03/2024", "14:07:09"},
      {"05/03/2024", "05/03/2024", ""},
      {"hôm qua", "hôm qua", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.toStdString());
    const Source source = makeSePayDataSource({transfer(c.date, "in", 1, 1)}, std::nullopt);
    const CellContent date = cellAt(*source, 0, "transactionDate");
    EXPECT_EQ(date.text, c.expectedDate);
    EXPECT_EQ(date.weight, 400);
    // An invalid colour means that the cell sets no background of its own.
    EXPECT_FALSE(date.background.isValid());
    EXPECT_EQ(textAt(*source, 0, "transactionTime"), c.expectedTime);
  }

  // A date of "-" is treated as a special line: its date cell turns bold and light grey, while an
  // ordinary date has weight 400 and no background.
  const Source dash = makeSePayDataSource({transfer("-", "in", 1, 1)}, std::nullopt);
  const CellContent date = cellAt(*dash, 0, "transactionDate");
  EXPECT_EQ(date.text, "-");
  EXPECT_EQ(date.weight, 700);
  EXPECT_EQ(date.background, kLightGrey);
  EXPECT_EQ(textAt(*dash, 0, "transactionTime"), "");
}

// The type decides the label and also the colour of the amount. The balance keeps the default
// colour, seen here as an invalid one.
TEST(SePayGridTest, TypeAndAmountColours) {
  struct Case {
    QString type;
    QString label;
    QColor colour;
  };
  // Only the exact text "in" counts as incoming money. Case and spaces matter, so "IN", " in" and
  // an empty type are labelled and coloured as outgoing.
  const QList<Case> cases{
      {"in", "Tiền vào", kGreen}, {"out", "Tiền ra", kRed}, {"", "Tiền ra", kRed},
      {"IN", "Tiền ra", kRed},    {" in", "Tiền ra", kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.toStdString());
    const Source source =
        makeSePayDataSource({transfer("2024-03-05 10:00:00", c.type, 250000, 1000000)}, std::nullopt);
    const CellContent type = cellAt(*source, 0, "transactionType");
    EXPECT_EQ(type.text, c.label);
    EXPECT_EQ(type.color, c.colour);
    EXPECT_EQ(type.alignment, Qt::AlignCenter);
    const CellContent amount = cellAt(*source, 0, "amount");
    EXPECT_EQ(amount.text, "250,000");
    EXPECT_EQ(amount.color, c.colour);
    EXPECT_EQ(amount.alignment, kRight);
    const CellContent balance = cellAt(*source, 0, "accumulated");
    EXPECT_EQ(balance.text, "1,000,000");
    EXPECT_FALSE(balance.color.isValid());
  }

  const Source source = makeSePayDataSource({transfer("2024-03-05 10:00:00", "in", 1, 1)}, std::nullopt);
  EXPECT_EQ(
      rowKeys(*source, 0),
      QStringList({"transactionDate", "transactionTime", "receiptCode", "transactionId", "transactionGateway",
                   "accountNumber", "transactionType", "amount", "accumulated", "transactionContent"}));
  // The receipt code is underlined like a link but has no handler.
  const CellContent receipt = cellAt(*source, 0, "receiptCode");
  EXPECT_EQ(receipt.text, "HD-2024-0001");
  EXPECT_TRUE(receipt.underline);
  EXPECT_TRUE(receipt.elide);
  EXPECT_FALSE(receipt.onTap);
  for (const char* key : {"transactionId", "transactionGateway", "accountNumber", "transactionContent"}) {
    const CellContent cell = cellAt(*source, 0, key);
    EXPECT_TRUE(cell.elide) << key;
    EXPECT_FALSE(cell.underline) << key;
    EXPECT_EQ(cell.alignment, Qt::AlignCenter) << key;
  }
  // This line has an ordinary date, so even the date cell has the normal weight here.
  for (const QString& key : rowKeys(*source, 0)) {
    EXPECT_EQ(cellAt(*source, 0, key).weight, 400) << key.toStdString();
    EXPECT_FALSE(cellAt(*source, 0, key).onTap) << key.toStdString();
  }
}

// The two totals have different sources: a statistic can replace the amount, while the balance
// column is always added up from the lines.
TEST(SePayGridTest, TotalsOfAmountsAndBalances) {
  // An outgoing amount is added and not subtracted: 500000 + 200000 + 100000.6 = 800000.6, shown
  // as 800,001. The balances add up to 1500000 + 1300000 + 1400000 = 4,200,000.
  const QList<SePayReportEntity> rows{transfer("2024-03-05 08:00:00", "in", 500000, 1500000),
                                      transfer("2024-03-05 09:00:00", "out", 200000, 1300000),
                                      transfer("2024-03-05 10:00:00", "in", 100000.6, 1400000)};
  struct Case {
    const char* name;
    QList<SePayReportEntity> rows;
    std::optional<SePayStatisticsEntity> statistics;
    QStringList expected;
  };
  const QList<Case> cases{
      {"nothing", {}, std::nullopt, {"-", "-", "-", "-", "-", "-", "-", "0", "0", "-"}},
      {"lines", rows, std::nullopt, {"-", "-", "-", "-", "-", "-", "-", "800,001", "4,200,000", "-"}},
      // The server counts amounts only: balances stay the lines' sum.
      {"statistic",
       rows,
       SePayStatisticsEntity{3, 9900000},
       {"-", "-", "-", "-", "-", "-", "-", "9,900,000", "4,200,000", "-"}},
      {"statistic without lines",
       {},
       SePayStatisticsEntity{0, 1000},
       {"-", "-", "-", "-", "-", "-", "-", "1,000", "0", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Source source = makeSePayDataSource(c.rows, c.statistics);
    EXPECT_EQ(summaryTexts(*source, buildSePaySummaryRows()), c.expected);
    EXPECT_EQ(source->buildSummaryCell("amount").alignment, kRight);
    EXPECT_EQ(source->buildSummaryCell("transactionDate").alignment, Qt::AlignCenter);
  }
}

// ---- shipping-partner transactions --------------------------------------------------

ShippingReportEntity shipment(const QString& date, const QString& status, double amount,
                              qint64 orderId = 5521) {
  // Fills the text columns with fixed values. Most tests pass only date, status and amount and
  // take the default order id.
  ShippingReportEntity record;
  record.transactionDate = date;
  record.receiptCode = "HD-0099";
  record.orderId = orderId;
  record.shippingPartner = "Giao Hàng Nhanh";
  record.transactionType = "Phí giao hàng";
  record.amount = amount;
  record.status = status;
  record.trackingNumber = "GHN123VN";
  record.shippingAddress = "12 Lý Thường Kiệt, Hoàn Kiếm, Hà Nội";
  return record;
}

// The status is free text, so its colour comes from words found in it, regardless of case. The
// text itself is shown unchanged.
TEST(ShippingGridTest, StatusColours) {
  struct Case {
    QString status;
    QColor colour;
  };
  // The order of the checks matters when several words match: "success_but_failed" is green, so
  // success is tested before failure. A text that matches none of the words, such as "cancelled"
  // or an empty one, is grey.
  const QList<Case> cases{
      {"COMPLETED", kGreen},
      {"Delivery success", kGreen},
      {"Processing", kOrange},
      {"pending_pickup", kOrange},
      {"FAILED", kRed},
      {"network error", kRed},
      {"cancelled", kGrey},
      {"", kGrey},
      {"success_but_failed", kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status.toStdString());
    const Source source = makeShippingDataSource({shipment("2024-03-05 14:07:00", c.status, 1)});
    const CellContent status = cellAt(*source, 0, "status");
    EXPECT_EQ(status.text, c.status);
    EXPECT_EQ(status.color, c.colour);
    EXPECT_EQ(status.alignment, Qt::AlignCenter);
  }
}

TEST(ShippingGridTest, CellsOfALine) {
  struct Case {
    QString date;
    QString expected;
  };
  // Date and time share one cell here. Seconds are cut off and not rounded, so 14:07:59 still
  // reads 14:07, and text that is no date is shown as it is.
  const QList<Case> cases{
      {"2024-03-05 14:07:00", "05/03/2024 14:07"},
      {"2024-03-05T14:07:59Z", "05/03/2024 14:07"},
      {"không rõ", "không rõ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.toStdString());
    const Source source = makeShippingDataSource({shipment(c.date, "ok", 1)});
    const CellContent date = cellAt(*source, 0, "transactionDate");
    EXPECT_EQ(date.text, c.expected);
    EXPECT_EQ(date.weight, 400);
    EXPECT_FALSE(date.background.isValid());
  }

  // The first line has the special date "-", and the second has an ordinary text as date and an
  // order id of 0. The checks below use whichever line shows the case they need.
  const Source source = makeShippingDataSource({shipment("-", "ok", 35000), shipment("x", "ok", 0, 0)});
  EXPECT_EQ(rowKeys(*source, 0),
            QStringList({"transactionDate", "receiptCode", "orderId", "shippingPartner", "transactionType",
                         "amount", "status", "trackingNumber", "shippingAddress"}));
  const CellContent dash = cellAt(*source, 0, "transactionDate");
  EXPECT_EQ(dash.weight, 700);
  EXPECT_EQ(dash.background, kLightGrey);
  // An order id of 0 is printed as 0 and not left blank. Ids get no thousands comma, so 5521 stays
  // 5521.
  EXPECT_EQ(columnTexts(*source, "orderId"), QStringList({"5521", "0"}));
  EXPECT_EQ(textAt(*source, 0, "amount"), "35,000");
  EXPECT_EQ(cellAt(*source, 0, "amount").alignment, kRight);
  // These cells look like links, but the loop at the end shows on the second line that they have
  // no handler.
  for (const char* key : {"receiptCode", "orderId", "trackingNumber"}) {
    const CellContent cell = cellAt(*source, 0, key);
    EXPECT_TRUE(cell.underline) << key;
    EXPECT_TRUE(cell.elide) << key;
    EXPECT_EQ(cell.alignment, Qt::AlignCenter) << key;
  }
  for (const char* key : {"shippingPartner", "transactionType", "shippingAddress"}) {
    const CellContent cell = cellAt(*source, 0, key);
    EXPECT_FALSE(cell.underline) << key;
    EXPECT_TRUE(cell.elide) << key;
    EXPECT_EQ(cell.alignment, kLeft) << key;
  }
  // Uses the second line, because the special date of the first is bold and would fail the weight
  // check.
  for (const QString& key : rowKeys(*source, 1)) {
    EXPECT_EQ(cellAt(*source, 1, key).weight, 400) << key.toStdString();
    EXPECT_FALSE(cellAt(*source, 1, key).onTap) << key.toStdString();
  }
}

// This grid's source takes no statistic, so its total can only come from the lines.
TEST(ShippingGridTest, TheAmountTotalIsTheSumOfTheLines) {
  struct Case {
    const char* name;
    QList<ShippingReportEntity> rows;
    QString expected;
  };
  // A negative amount lowers the total: 35000 + 22000.5 - 5000 = 52000.5, which is rounded to
  // 52,001 after adding.
  const QList<Case> cases{
      {"nothing", {}, "0"},
      {"lines", {shipment("", "", 35000), shipment("", "", 22000.5), shipment("", "", -5000)}, "52,001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Source source = makeShippingDataSource(c.rows);
    EXPECT_EQ(summaryTexts(*source, buildShippingSummaryRows()),
              QStringList({"-", "-", "-", "-", "-", c.expected, "-", "-", "-"}));
    EXPECT_EQ(source->buildSummaryCell("amount").alignment, kRight);
    EXPECT_EQ(source->buildSummaryCell("amount").weight, 700);
  }
}

}  // namespace
