/*
 * Prepares the receipt grid and the two revenue grids of the sale drill-down. Each data source
 * formats its entities into keyed rows once, in its constructor, and keeps the entities beside
 * them. When the grid asks for a cell, buildCell chooses link, check box, money or text by column
 * key and goes back to the entity at the same index for the order id. The functions at the end
 * bundle source, columns, width mode and totals into the spec the page hands over. Column keys tie
 * these steps together, so a key must be spelled the same in rows, columns and cell building.
 */
#include "features/report_detail/presentation/widgets/sale_detail_grids.h"

#include <QJsonValue>
#include <QStringList>
#include <QTime>

#include "core/utils/formatters.h"
#include "core/utils/json_readers.h"

namespace report_detail {

namespace {

constexpr int kTextSize = 12;
const QMargins kInset(8, 8, 8, 8);

// The widths are optional and independent: a column may have a fixed width, only a lower bound,
// only an upper bound, or none. Labels are read as UTF-8 because they hold Vietnamese letters,
// which Latin-1 would garble; the keys are plain ASCII.
grid::GridColumn column(const char* key, const char* label, std::optional<int> width = std::nullopt,
                        std::optional<int> minimumWidth = std::nullopt,
                        std::optional<int> maximumWidth = std::nullopt) {
  grid::GridColumn c;
  c.key = QString::fromLatin1(key);
  c.label = QString::fromUtf8(label);
  c.width = width;
  c.minimumWidth = minimumWidth;
  c.maximumWidth = maximumWidth;
  c.headerWeight = 400;
  return c;
}

// Every body cell of these grids passes through here, so text size and padding are changed in one
// place.
grid::CellContent styled(grid::CellContent content) {
  content.pixelSize = kTextSize;
  content.padding = kInset;
  return content;
}

grid::CellContent text(const QString& value) { return styled(grid::CellContent::plain(value)); }
grid::CellContent money(double value) { return styled(grid::CellContent::money(value)); }

// Summary cells get the same text size but keep the padding they came with.
grid::CellContent summary(grid::CellContent content) {
  content.pixelSize = kTextSize;
  return content;
}

// The money columns of the receipt grid, in column order.
const QStringList& receiptMoneyKeys() {
  // A key listed here makes buildCell draw the value as money; a money column left out would show
  // the bare number as text.
  static const QStringList keys{
      QStringLiteral("totalRevenue"),  QStringLiteral("productRevenue"),  QStringLiteral("feeRevenue"),
      QStringLiteral("taxRevenue"),    QStringLiteral("discountRevenue"), QStringLiteral("cashPayment"),
      QStringLiteral("cardPayment"),   QStringLiteral("transferPayment"), QStringLiteral("debt"),
      QStringLiteral("reducedAmount"), QStringLiteral("returnedAmount"),  QStringLiteral("tippedAmount"),
      QStringLiteral("realMoney")};
  return keys;
}

// The same list for the product and combo grids. Quantities are not in it, since they are counts
// and are drawn as text.
const QStringList& revenueMoneyKeys() {
  static const QStringList keys{QStringLiteral("price"), QStringLiteral("totalPrice"),
                                QStringLiteral("discount"), QStringLiteral("reTaxRevenue")};
  return keys;
}

}  // namespace

QString formatDetailDate(const QString& date) {
  return DateFormatter::format(toDateTime(QJsonValue(date)), QStringLiteral("dd/MM/yyyy"));
}

QString formatDetailTime(const QString& time) {
  // A full date-time is tried first; only a text that does not read as one reaches the clock
  // patterns below.
  if (const std::optional<QDateTime> stamp = toDateTime(QJsonValue(time))) {
    return DateFormatter::format(stamp, QStringLiteral("HH:mm"));
  }
  // Clock times without a date ("18:31", "18:31:05").
  const QString trimmed = time.trimmed();
  // The patterns go from strict to loose, and the first valid one wins. "18:31:05" matches the
  // first and gives "18:31", while "9:05" gives "09:05" through the single-digit hour pattern.
  for (const QString& pattern :
       {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm"), QStringLiteral("H:mm")}) {
    const QTime clock = QTime::fromString(trimmed, pattern);
    if (clock.isValid()) return clock.toString(QStringLiteral("HH:mm"));
  }
  return {};
}

// The receipt rows pass 0 when there is no order, which lands in the default branch and reads as
// take-away.
QString saleDetailServiceLabel(qint64 type) {
  switch (type) {
    case 1: return QStringLiteral("Giao hàng");
    case 2: return QStringLiteral("Đặt bàn");
    case 3: return QStringLiteral("Phục vụ tại chỗ");
    default: return QStringLiteral("Mang đi");
  }
}

// Receipts.

QList<grid::GridColumn> buildSaleDetailDateColumns() {
  // The numbers in the headings explain the total: goods 100, fees 10, tax 8 and discount 5 would
  // make 113. The grid does not do this sum; it shows the totalRevenue it was given. The order
  // here is the display order, while the rows are looked up by key.
  return {
      column("date", "Ngày"),
      column("timeRange", "Giờ vào - ra", 120),
      column("receiptCode", "Số hóa đơn", std::nullopt, std::nullopt, 130),
      column("isFromApp", "Đơn từ app", 120),
      column("totalRevenue", "Tổng\n(5) = (1) + (2) + (3) - (4)", std::nullopt, 180),
      column("productRevenue", "Tiền hàng\n(1)"),
      column("feeRevenue", "Tiền phí\n(2)"),
      column("taxRevenue", "Thuế\n(3)"),
      column("discountRevenue", "Khuyến mãi\n(4)"),
      column("cashPayment", "Tiền mặt", std::nullopt, 120),
      column("cardPayment", "Cà thẻ", std::nullopt, 120),
      column("transferPayment", "Chuyển khoản", std::nullopt, 120),
      column("debt", "Khách nợ", std::nullopt, 120),
      column("reducedAmount", "Giảm tiền lẻ cho KH", std::nullopt, 120),
      column("returnedAmount", "Thối tiền", std::nullopt, 120),
      column("tippedAmount", "Tiền típ", std::nullopt, 120),
      column("realMoney", "Thực thu", std::nullopt, 120),
      column("service", "Dịch vụ", std::nullopt, std::nullopt, 180),
      column("customer", "Khách hàng"),
      column("staff", "NV Phục vụ"),
      column("cashier", "NV Thu Ngân"),
      column("tables", "Bàn", std::nullopt, std::nullopt, 100),
      column("guestTotal", "Số khách"),
  };
}

// Rows are added in the order of details_, one for each entry and with none skipped. buildCell
// relies on this when it uses a row index to find the receipt.
SaleDetailDateDataSource::SaleDetailDateDataSource(QList<SaleReportDetailEntity> details, OpenOrder openOrder)
    : details_(std::move(details)), openOrder_(std::move(openOrder)) {
  rows_.reserve(details_.size());
  for (const SaleReportDetailEntity& d : details_) {
    const std::optional<ReceiptDetailEntity>& receipt = d.receipt;
    // Receipt and order are both optional, so one pointer stands for "both present". It points
    // into details_, which does not change during the loop.
    const OrderDetailEntity* order = receipt && receipt->order ? &*receipt->order : nullptr;
    QStringList tables;
    if (order) {
      for (const TableEntity& table : order->tables) tables.append(table.name);
    }
    // If either end is missing the whole range becomes a single dash, so half a range is never
    // shown.
    const QString timeRange =
        d.startTime.isEmpty() || d.endTime.isEmpty()
            ? QStringLiteral("-")
            : formatDetailTime(d.startTime) + QStringLiteral(" - ") + formatDetailTime(d.endTime);
    // Money values stay numeric so that buildCell can format them, while dates, times and the
    // guest count are stored as finished text. The app flag is true when createdByStaffAmount is
    // 0. Missing customer, staff or cashier gives an empty text.
    rows_.append({
        {QStringLiteral("date"), formatDetailDate(d.date)},
        {QStringLiteral("timeRange"), timeRange},
        {QStringLiteral("receiptCode"), receipt ? receipt->code : QString()},
        {QStringLiteral("isFromApp"), d.createdByStaffAmount == 0},
        {QStringLiteral("totalRevenue"), d.totalRevenue},
        {QStringLiteral("productRevenue"), d.productRevenue},
        {QStringLiteral("feeRevenue"), d.feeRevenue},
        {QStringLiteral("taxRevenue"), d.taxRevenue},
        {QStringLiteral("discountRevenue"), d.discountRevenue},
        {QStringLiteral("cashPayment"), d.cashPayment},
        {QStringLiteral("cardPayment"), d.cardPayment},
        {QStringLiteral("transferPayment"), d.transferPayment},
        {QStringLiteral("debt"), d.debt},
        {QStringLiteral("reducedAmount"), d.reducedAmount},
        {QStringLiteral("returnedAmount"), d.returnedAmount},
        {QStringLiteral("tippedAmount"), d.tippedAmount},
        {QStringLiteral("realMoney"), d.realMoney},
        {QStringLiteral("service"), saleDetailServiceLabel(order ? order->type : 0)},
        {QStringLiteral("customer"), receipt && receipt->customer ? receipt->customer->fullName : QString()},
        {QStringLiteral("staff"), order && order->staff ? order->staff->name : QString()},
        {QStringLiteral("cashier"), receipt && receipt->cashier ? receipt->cashier->name : QString()},
        {QStringLiteral("tables"), tables.join(QStringLiteral(", "))},
        {QStringLiteral("guestTotal"), QString::number(d.guestTotal)},
    });
  }
}

grid::CellContent SaleDetailDateDataSource::buildCell(int rowIndex, const grid::GridCell& cell) const {
  if (cell.columnName == QLatin1String("receiptCode")) {
    // The order id is not in the row, so it is taken from the entity at the same index; sorting
    // rows_ alone would open the wrong orders.
    const std::optional<ReceiptDetailEntity>& receipt = details_.at(rowIndex).receipt;
    // Without a receipt there is no order to open, so the cell is empty text and not a link.
    if (!receipt) return text(QString());
    const qint64 orderId = receipt->orderId;
    // The link holds its own copies of the callback and the id, so it does not depend on this
    // source staying alive. The check matters because calling an empty std::function throws.
    return styled(grid::CellContent::link(cell.value.toString(), [open = openOrder_, orderId] {
      if (open) open(orderId);
    }));
  }
  if (cell.columnName == QLatin1String("isFromApp")) {
    // The box is drawn on an empty text cell; without the empty text the cell would also print the
    // flag's value.
    grid::CellContent box = text(QString());
    box.checked = cell.value.toBool();
    return box;
  }
  if (receiptMoneyKeys().contains(cell.columnName)) return money(cell.value.toDouble());
  return text(cell.value.toString());
}

// saleDetailDateGrid sets no summary row, so an empty cell is enough to satisfy the interface.
grid::CellContent SaleDetailDateDataSource::buildSummaryCell(const QString&) const { return {}; }

// Product and combo revenue.

RevenueDetailDataSource::RevenueDetailDataSource(QList<ProductRevenueDetailEntity> lines,
                                                 std::optional<ProductRevenueStatisticEntity> statistic,
                                                 OpenOrder openOrder, bool productSet)
    : lines_(std::move(lines)),
      statistic_(std::move(statistic)),
      openOrder_(std::move(openOrder)),
      productSet_(productSet) {
  rows_.reserve(lines_.size());
  // As in the receipt grid, row i belongs to line i, and buildCell depends on it.
  for (const ProductRevenueDetailEntity& line : lines_) {
    grid::GridRow row{
        {QStringLiteral("date"), formatDetailDate(line.date)},
        {QStringLiteral("timeRange"),
         formatDetailTime(line.startTime) + QStringLiteral(" - ") + formatDetailTime(line.endTime)},
        {QStringLiteral("receiptCode"), line.receiptCode},
        {QStringLiteral("productUnit"), line.productUnitName},
        {QStringLiteral("quantity"), QString::number(line.quantity)},
    };
    // The combo grid has no such column, so the row leaves the value out under the same condition
    // that columns() uses. The two conditions must stay in step.
    if (!productSet_)
      row.append({QStringLiteral("sellingUnitCount"), QString::number(line.sellingUnitCount)});
    row.append({QStringLiteral("price"), line.price});
    row.append({QStringLiteral("totalPrice"), line.totalPrice});
    row.append({QStringLiteral("discount"), line.discount});
    row.append({QStringLiteral("reTaxRevenue"), line.reTaxRevenue});
    rows_.append(std::move(row));
  }
}

// Gives ten columns for a product and nine for a combo. It depends on productSet_, so it is a
// member and not a static list like the debt grid's.
QList<grid::GridColumn> RevenueDetailDataSource::columns() const {
  QList<grid::GridColumn> columns{
      column("date", "Ngày"),
      column("timeRange", "Giờ vào - ra", 120),
      // Wide enough for a whole receipt code when the view is narrow.
      column("receiptCode", "Số hóa đơn", std::nullopt, 140),
      column("productUnit", productSet_ ? "Combo" : "Đơn vị sản phẩm"),
      column("quantity", "Số lượng"),
  };
  if (!productSet_) columns.append(column("sellingUnitCount", "Số đơn vị bán"));
  columns.append(column("price", "Giá"));
  columns.append(column("totalPrice", "Tổng tiền"));
  columns.append(column("discount", "Giảm giá"));
  columns.append(column("reTaxRevenue", productSet_ ? "Doanh thu trước thuế" : "Thuế"));
  return columns;
}

std::optional<grid::SummaryRow> RevenueDetailDataSource::summaryRow() const {
  if (!statistic_) return std::nullopt;
  grid::SummaryRow summary;
  // Every column is named, not just those with a total, so the summary row follows columns() by
  // itself when a column is added or dropped. Names without a total get an empty text in
  // buildSummaryCell.
  for (const grid::GridColumn& c : columns()) summary.columnNames.append(c.key);
  return summary;
}

grid::CellContent RevenueDetailDataSource::buildCell(int rowIndex, const grid::GridCell& cell) const {
  if (cell.columnName == QLatin1String("receiptCode")) {
    // Each line carries its own order id, so two lines with the same receipt code still open the
    // order they name.
    const qint64 orderId = lines_.at(rowIndex).orderId;
    return styled(grid::CellContent::link(cell.value.toString(), [open = openOrder_, orderId] {
      if (open) open(orderId);
    }));
  }
  if (revenueMoneyKeys().contains(cell.columnName)) return money(cell.value.toDouble());
  return text(cell.value.toString());
}

grid::CellContent RevenueDetailDataSource::buildSummaryCell(const QString& name) const {
  // Guards the dereference below for a caller that asks for a summary cell although summaryRow
  // returned none.
  if (!statistic_) return summary(grid::CellContent::summaryText(QString()));
  const ProductRevenueStatisticEntity& s = *statistic_;
  // Counts and amounts use different cell kinds, so a quantity is not formatted as money.
  if (name == QLatin1String("quantity")) return summary(grid::CellContent::summaryCount(s.quantity));
  if (name == QLatin1String("sellingUnitCount") && !productSet_) {
    return summary(grid::CellContent::summaryCount(s.sellingUnitCount));
  }
  if (name == QLatin1String("price")) return summary(grid::CellContent::summaryMoney(s.price));
  if (name == QLatin1String("totalPrice")) return summary(grid::CellContent::summaryMoney(s.totalPrice));
  if (name == QLatin1String("discount")) return summary(grid::CellContent::summaryMoney(s.discount));
  if (name == QLatin1String("reTaxRevenue")) return summary(grid::CellContent::summaryMoney(s.reTaxRevenue));
  // Date, time range, receipt code and unit have no total and end up here.
  return summary(grid::CellContent::summaryText(QString()));
}

// Grid specs.

grid::GridSpec saleDetailDateGrid(const QList<SaleReportDetailEntity>& details, OpenOrder openOrder) {
  grid::GridSpec spec;
  spec.source = std::make_shared<SaleDetailDateDataSource>(details, std::move(openOrder));
  spec.columns = buildSaleDetailDateColumns();
  // With 23 columns the widths follow the content and the bounds set per column, where the revenue
  // grids fill the view instead.
  spec.widthMode = grid::ColumnWidthMode::fitToContent;
  return spec;
}

namespace {
// Shared by both revenue grids; the subclass behind the pointer has already fixed the product or
// combo variant.
grid::GridSpec revenueGrid(std::shared_ptr<RevenueDetailDataSource> source) {
  grid::GridSpec spec;
  // Columns and summary must be read before source is moved into the spec, because the pointer is
  // null afterwards.
  spec.columns = source->columns();
  spec.summary = source->summaryRow();
  spec.widthMode = grid::ColumnWidthMode::fill;
  spec.source = std::move(source);
  return spec;
}
}  // namespace

grid::GridSpec productRevenueGrid(const QList<ProductRevenueDetailEntity>& lines,
                                  const std::optional<ProductRevenueStatisticEntity>& statistic,
                                  OpenOrder openOrder) {
  // The lines and totals are copied into the source, so the grid does not refer back to the
  // caller's list.
  return revenueGrid(
      std::make_shared<ProductRevenueDetailDataSource>(lines, statistic, std::move(openOrder)));
}

grid::GridSpec productSetRevenueGrid(const QList<ProductRevenueDetailEntity>& lines,
                                     const std::optional<ProductRevenueStatisticEntity>& statistic,
                                     OpenOrder openOrder) {
  return revenueGrid(
      std::make_shared<ProductSetRevenueDetailDataSource>(lines, statistic, std::move(openOrder)));
}

}  // namespace report_detail
