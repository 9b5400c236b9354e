/*
 * Puts the grid specs for receipts, products and combos into a real data grid and reads back what
 * a user would see: texts, alignment, widths, totals and the effect of clicks. Small builders
 * supply filled-in rows and each test changes the one field it is about. GridHost lays out the
 * grid and finds columns by key, so most checks do not depend on column positions. Taps are
 * observed through the callback handed to the spec, which receives the order id of the tapped row.
 */
#include "features/report_detail/presentation/widgets/sale_detail_grids.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_model.h"

namespace {

using namespace report_detail;

// A receipt of four guests at two tables, paid partly on debt.
SaleReportDetailEntity tableReceipt() {
  SaleReportDetailEntity row;
  row.date = QStringLiteral("2026-03-04");
  row.startTime = QStringLiteral("2026-03-04 18:31:00");
  // The start is a full date and time and the end a bare clock time on purpose: both forms must
  // come out as hours and minutes, "18:31 - 20:12".
  row.endTime = QStringLiteral("20:12");
  row.totalRevenue = 485000;
  row.productRevenue = 450000;
  row.taxRevenue = 35000;
  // The fraction checks rounding for display: 285000.4 is shown as "285,000".
  row.transferPayment = 285000.4;
  row.debt = 200000;
  row.realMoney = 285000;
  row.guestTotal = 4;
  // Any amount here keeps the app box unticked in these tests; the test of that box sets it to 0
  // to get a tick.
  row.createdByStaffAmount = 485000;
  ReceiptDetailEntity receipt;
  receipt.code = QStringLiteral("HD260304-0112");
  receipt.orderId = 52808;
  receipt.cashier = CashierEntity{1024, QStringLiteral("Nguyễn Minh Anh")};
  receipt.customer = CustomerEntity{8801, QStringLiteral("Nguyễn Thị Lan")};
  OrderDetailEntity order;
  order.type = 3;
  order.staff = StaffEntity{1031, QStringLiteral("Lê Văn Tâm")};
  // Two tables, so that the cell has to join the names as "A1, A2".
  order.tables = {{5, QStringLiteral("A1")}, {6, QStringLiteral("A2")}};
  receipt.order = order;
  row.receipt = receipt;
  return row;
}

// The total is passed in and not worked out from quantity and price, so a test can tell a value
// that is shown from one that is calculated.
ProductRevenueDetailEntity line(const char* code, qint64 orderId, qint64 quantity, double totalPrice) {
  ProductRevenueDetailEntity l;
  l.receiptCode = QString::fromLatin1(code);
  l.orderId = orderId;
  l.productUnitName = QStringLiteral("Tô");
  l.date = QStringLiteral("2026-03-04");
  // The two time forms are swapped compared with tableReceipt(): here the start is the bare clock
  // time and the end the full date and time.
  l.startTime = QStringLiteral("18:31");
  l.endTime = QStringLiteral("2026-03-04 20:12:00");
  l.quantity = quantity;
  // Twice the quantity, so the two count columns can't be mistaken for each other: a quantity of 2
  // gives 4.
  l.sellingUnitCount = quantity * 2;
  l.price = 65000;
  l.totalPrice = totalPrice;
  l.discount = 5000;
  l.reTaxRevenue = 120370.37;
  return l;
}

// A grid view of the spec, laid out at a fixed size.
class GridHost {
 public:
  explicit GridHost(grid::GridSpec spec) : grid(std::move(spec)) {
    // The size is set and pending events are run before a test gets the grid, because column
    // widths and cell rectangles have to be settled before they are measured or clicked.
    grid.resize(1800, 600);
    grid.show();
    QCoreApplication::processEvents();
  }
  // An unknown key records a failure and returns -1; the test carries on, so the message naming
  // the key comes before any later mismatch.
  int column(const QString& key) const {
    const QList<grid::GridColumn>& columns = grid.spec().columns;
    for (int c = 0; c < columns.size(); ++c) {
      if (columns[c].key == key) return c;
    }
    ADD_FAILURE() << "no column " << key.toStdString();
    return -1;
  }
  grid::CellContent cell(int row, const QString& key) const {
    return grid.model()->content(grid.model()->index(row, column(key)));
  }
  QString summary(const QString& key) const {
    const auto content = grid.summaryBar()->content(column(key));
    return content ? content->text : QStringLiteral("<none>");
  }
  // The cell's rectangle is in viewport coordinates, so the viewport receives the click at its
  // centre.
  void click(int row, const QString& key) {
    const QRect rect = grid.body()->visualRect(grid.model()->index(row, column(key)));
    QTest::mouseClick(grid.body()->viewport(), Qt::LeftButton, {}, rect.center());
  }
  QStringList keys() const {
    QStringList keys;
    for (const grid::GridColumn& c : grid.spec().columns) keys.append(c.key);
    return keys;
  }

  grid::DataGrid grid;
};

}  // namespace

TEST(SaleDetailDateGridTest, TwentyThreeColumnsSizedToContentWithinTheirBounds) {
  GridHost host(saleDetailDateGrid({}, {}));
  EXPECT_EQ(
      host.keys(),
      (QStringList{"date",           "timeRange",       "receiptCode", "isFromApp",       "totalRevenue",
                   "productRevenue", "feeRevenue",      "taxRevenue",  "discountRevenue", "cashPayment",
                   "cardPayment",    "transferPayment", "debt",        "reducedAmount",   "returnedAmount",
                   "tippedAmount",   "realMoney",       "service",     "customer",        "staff",
                   "cashier",        "tables",          "guestTotal"}));
  const QList<grid::GridColumn>& columns = host.grid.spec().columns;
  // The heading holds its formula on a second line, so the line break is part of the expected
  // label.
  EXPECT_EQ(columns[4].label, "Tổng\n(5) = (1) + (2) + (3) - (4)");
  EXPECT_EQ(columns[13].label, "Giảm tiền lẻ cho KH");
  EXPECT_EQ(columns[1].width, 120);
  EXPECT_EQ(columns[2].maximumWidth, 130);
  EXPECT_EQ(columns[4].minimumWidth, 180);
  EXPECT_EQ(columns[21].maximumWidth, 100);
  EXPECT_EQ(host.grid.spec().widthMode, grid::ColumnWidthMode::fitToContent);
  // No rows, no summary row: the header alone.
  EXPECT_EQ(host.grid.model()->rowCount(), 0);
  EXPECT_FALSE(host.grid.spec().summary.has_value());
  // Widths follow the content, and with no rows there is only the header; the minimum of 180 must
  // hold even so.
  EXPECT_GE(host.grid.columnWidth(host.column("totalRevenue")), 180);
}

TEST(SaleDetailDateGridTest, AReceiptRowShowsItsValues) {
  GridHost host(saleDetailDateGrid({tableReceipt()}, {}));
  // Money is right-aligned with thousands separators and no decimals, and the other cells are
  // centred. cashPayment is not set by tableReceipt() and must show "0", not a blank.
  const struct {
    const char* key;
    const char* text;
    Qt::Alignment alignment;
  } cases[] = {
      {"date", "04/03/2026", Qt::AlignCenter},
      {"timeRange", "18:31 - 20:12", Qt::AlignCenter},
      {"receiptCode", "HD260304-0112", Qt::AlignCenter},
      {"totalRevenue", "485,000", Qt::AlignRight | Qt::AlignVCenter},
      {"transferPayment", "285,000", Qt::AlignRight | Qt::AlignVCenter},
      {"cashPayment", "0", Qt::AlignRight | Qt::AlignVCenter},
      {"debt", "200,000", Qt::AlignRight | Qt::AlignVCenter},
      {"service", "Phục vụ tại chỗ", Qt::AlignCenter},
      {"customer", "Nguyễn Thị Lan", Qt::AlignCenter},
      {"staff", "Lê Văn Tâm", Qt::AlignCenter},
      {"cashier", "Nguyễn Minh Anh", Qt::AlignCenter},
      {"tables", "A1, A2", Qt::AlignCenter},
      {"guestTotal", "4", Qt::AlignCenter},
  };
  for (const auto& c : cases) {
    const grid::CellContent cell = host.cell(0, QString::fromLatin1(c.key));
    EXPECT_EQ(cell.text, QString::fromUtf8(c.text)) << c.key;
    EXPECT_EQ(cell.alignment, c.alignment) << c.key;
    EXPECT_EQ(cell.pixelSize, 12) << c.key;
  }
  const grid::CellContent code = host.cell(0, "receiptCode");
  // The underline and link colour mark the receipt code as something to tap.
  EXPECT_TRUE(code.underline);
  EXPECT_EQ(code.color, grid::linkBlue);
}

TEST(SaleDetailDateGridTest, TheAppBoxIsTickedOnlyWithoutStaffAmountAndIgnoresTaps) {
  SaleReportDetailEntity fromApp = tableReceipt();
  // The box depends on this amount alone here: 0 ticks it, while the 485000 of the second row
  // leaves it unticked.
  fromApp.createdByStaffAmount = 0;
  GridHost host(saleDetailDateGrid({fromApp, tableReceipt()}, {}));
  const QModelIndex ticked = host.grid.model()->index(0, host.column("isFromApp"));
  EXPECT_EQ(host.grid.model()->data(ticked, Qt::CheckStateRole), Qt::Checked);
  EXPECT_EQ(
      host.grid.model()->data(host.grid.model()->index(1, host.column("isFromApp")), Qt::CheckStateRole),
      Qt::Unchecked);
  // The box only displays a state. A click must neither toggle it nor reach a handler, so the cell
  // has no onTap.
  host.click(0, "isFromApp");
  EXPECT_EQ(host.grid.model()->data(ticked, Qt::CheckStateRole), Qt::Checked);
  EXPECT_FALSE(host.cell(0, "isFromApp").onTap);
}

TEST(SaleDetailDateGridTest, ARowWithoutReceiptOrTimesShowsBlanks) {
  SaleReportDetailEntity bare = tableReceipt();
  bare.receipt.reset();
  bare.endTime.clear();
  // No row here uses -1 as an order id, so finding it unchanged proves that the callback never
  // ran.
  qint64 opened = -1;
  GridHost host(saleDetailDateGrid({bare}, [&](qint64 id) { opened = id; }));
  // Only the end was cleared. The start of 18:31 is still there, but a receipt row shows a range
  // only when both ends exist and otherwise a bare "-".
  EXPECT_EQ(host.cell(0, "timeRange").text, "-");
  // Without a receipt there is no order type, and the label falls back to the one for type 0
  // instead of a blank.
  EXPECT_EQ(host.cell(0, "service").text, "Mang đi");
  for (const char* key : {"receiptCode", "customer", "staff", "cashier", "tables"}) {
    EXPECT_EQ(host.cell(0, QString::fromLatin1(key)).text, QString()) << key;
  }
  host.click(0, "receiptCode");
  EXPECT_EQ(opened, -1);
}

TEST(SaleDetailDateGridTest, ServiceLabelsByOrderType) {
  // Type 7 stands for a value outside the known ones and must get the same label as type 0.
  const struct {
    qint64 type;
    const char* label;
  } cases[] = {{0, "Mang đi"}, {1, "Giao hàng"}, {2, "Đặt bàn"}, {3, "Phục vụ tại chỗ"}, {7, "Mang đi"}};
  QList<SaleReportDetailEntity> rows;
  for (const auto& c : cases) {
    SaleReportDetailEntity row = tableReceipt();
    // Each row is a fresh copy of tableReceipt(), which fills in both receipt and order, so both
    // can be dereferenced here.
    row.receipt->order->type = c.type;
    rows.append(row);
  }
  GridHost host(saleDetailDateGrid(rows, {}));
  for (int i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(host.cell(i, "service").text, QString::fromUtf8(cases[i].label)) << cases[i].type;
  }
}

TEST(SaleDetailDateGridTest, ATapOnAReceiptCodeOpensItsOrder) {
  SaleReportDetailEntity second = tableReceipt();
  second.receipt->orderId = 52811;
  QList<qint64> opened;
  GridHost host(saleDetailDateGrid({tableReceipt(), second}, [&](qint64 id) { opened.append(id); }));
  // The second row is clicked first, then a date cell that must do nothing; the list therefore
  // holds exactly one id, 52811.
  host.click(1, "receiptCode");
  host.click(0, "date");
  EXPECT_EQ(opened, (QList<qint64>{52811}));
}

TEST(RevenueDetailGridTest, ProductAndComboColumns) {
  // Empty specs are enough, as the columns do not depend on rows or totals. The combo grid has no
  // sellingUnitCount, which makes nine columns against ten.
  GridHost product(productRevenueGrid({}, std::nullopt, {}));
  GridHost combo(productSetRevenueGrid({}, std::nullopt, {}));
  EXPECT_EQ(product.keys(),
            (QStringList{"date", "timeRange", "receiptCode", "productUnit", "quantity", "sellingUnitCount",
                         "price", "totalPrice", "discount", "reTaxRevenue"}));
  EXPECT_EQ(combo.keys(), (QStringList{"date", "timeRange", "receiptCode", "productUnit", "quantity", "price",
                                       "totalPrice", "discount", "reTaxRevenue"}));
  EXPECT_EQ(product.grid.spec().columns[3].label, "Đơn vị sản phẩm");
  // The last column has the key reTaxRevenue in both grids, but each grid gives it its own
  // heading.
  EXPECT_EQ(product.grid.spec().columns.last().label, "Thuế");
  EXPECT_EQ(combo.grid.spec().columns[3].label, "Combo");
  EXPECT_EQ(combo.grid.spec().columns.last().label, "Doanh thu trước thuế");
  EXPECT_EQ(product.grid.spec().widthMode, grid::ColumnWidthMode::fill);
  // The columns fill the grid's width, yet the time range keeps its fixed 120.
  EXPECT_EQ(product.grid.columnWidth(product.column("timeRange")), 120);
}

TEST(RevenueDetailGridTest, ALineShowsItsValues) {
  ProductRevenueDetailEntity noTimes = line("HD2", 0, 1, 65000);
  noTimes.startTime.clear();
  noTimes.endTime.clear();
  GridHost host(productRevenueGrid({line("HD1", 52808, 2, 130000), noTimes}, std::nullopt, {}));
  EXPECT_EQ(host.cell(0, "date").text, "04/03/2026");
  EXPECT_EQ(host.cell(0, "timeRange").text, "18:31 - 20:12");
  EXPECT_EQ(host.cell(0, "productUnit").text, "Tô");
  EXPECT_EQ(host.cell(0, "quantity").text, "2");
  EXPECT_EQ(host.cell(0, "sellingUnitCount").text, "4");
  EXPECT_EQ(host.cell(0, "totalPrice").text, "130,000");
  EXPECT_EQ(host.cell(0, "reTaxRevenue").text, "120,370");
  EXPECT_EQ(host.cell(0, "reTaxRevenue").alignment, Qt::AlignRight | Qt::AlignVCenter);
  // With both times empty a revenue line shows " - " with its spaces, unlike a receipt row, which
  // shows "-".
  EXPECT_EQ(host.cell(1, "timeRange").text, " - ");
}

TEST(RevenueDetailGridTest, TheTotalsRowShowsTheServersTotalsNotTheSumOfTheLines) {
  // These totals differ from the single line below, which has a quantity of 2 and a price total of
  // 130000. A grid that summed its lines would show "2" and "130,000" where "9" and "585,000" are
  // expected. 541666.67 also checks rounding upwards, to "541,667".
  const ProductRevenueStatisticEntity totals{9, 65000, 585000, 15000, 541666.67, 18};
  struct Case {
    const char* name;
    grid::GridSpec spec;
    QList<QPair<const char*, const char*>> cells;
  };
  const QList<ProductRevenueDetailEntity> lines{line("HD1", 1, 2, 130000)};
  const QList<Case> cases{
      {"product",
       productRevenueGrid(lines, totals, {}),
       {{"date", ""},
        {"receiptCode", ""},
        {"quantity", "9"},
        {"sellingUnitCount", "18"},
        {"price", "65,000"},
        {"totalPrice", "585,000"},
        {"discount", "15,000"},
        {"reTaxRevenue", "541,667"}}},
      {"combo",
       productSetRevenueGrid(lines, totals, {}),
       {{"quantity", "9"}, {"totalPrice", "585,000"}, {"reTaxRevenue", "541,667"}}},
      {"no lines", productRevenueGrid({}, totals, {}), {{"quantity", "9"}, {"totalPrice", "585,000"}}},
  };
  for (const Case& c : cases) {
    GridHost host(c.spec);
    // This is fatal because the checks below dereference summary contents. It also covers the case
    // without lines, where the totals row must still appear.
    ASSERT_TRUE(host.grid.spec().summary.has_value()) << c.name;
    EXPECT_TRUE(host.grid.summaryBar()->isVisible()) << c.name;
    for (const auto& [key, text] : c.cells) {
      EXPECT_EQ(host.summary(QString::fromLatin1(key)), QString::fromUtf8(text)) << c.name << " " << key;
    }
    // Totals are bold but keep their column's alignment: money to the right, counts in the centre.
    const auto money = host.grid.summaryBar()->content(host.column("totalPrice"));
    EXPECT_EQ(money->weight, 700) << c.name;
    EXPECT_EQ(money->alignment, Qt::AlignRight | Qt::AlignVCenter) << c.name;
    EXPECT_EQ(host.grid.summaryBar()->content(host.column("quantity"))->alignment, Qt::AlignCenter) << c.name;
  }
}

TEST(RevenueDetailGridTest, WithoutTotalsThereIsNoTotalsRow) {
  GridHost host(productRevenueGrid({line("HD1", 1, 2, 130000)}, std::nullopt, {}));
  EXPECT_FALSE(host.grid.spec().summary.has_value());
  // The bar still exists as a widget without totals; it is just not visible.
  EXPECT_FALSE(host.grid.summaryBar()->isVisible());
}

TEST(RevenueDetailGridTest, ATapOnAReceiptCodeOpensItsOrderEvenOrderZero) {
  QList<qint64> opened;
  // Order 0 counts as a real id and must reach the callback. The rows are clicked bottom first, so
  // the expected list {0, 52808} follows the clicks and not the row order.
  GridHost host(productSetRevenueGrid({line("HD1", 52808, 1, 1), line("HD2", 0, 1, 1)}, std::nullopt,
                                      [&](qint64 id) { opened.append(id); }));
  host.click(1, "receiptCode");
  host.click(0, "receiptCode");
  EXPECT_EQ(opened, (QList<qint64>{0, 52808}));
}
