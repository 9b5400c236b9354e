/*
 * Builds the grids for sales by date, by product, by product set and for order deposits. For each,
 * one function lists the columns, the summary row is derived from that list, and a data source
 * adds up totals and turns records into keyed cells in its constructor. The grid then asks the
 * source for cell contents, and the column key alone decides whether a value becomes money, a
 * count, a link or plain text. Links push one shared detail route, with arguments that say which
 * report they came from. Rows and totals are fixed after construction, so new data needs a new
 * source.
 */
#include <QJsonValue>
#include <array>

#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "core/utils/json_readers.h"
#include "features/report/presentation/widgets/report_grids.h"
#include "features/report/presentation/widgets/sale_grids_data_sources.h"

namespace report {

namespace {

using grid::CellContent;
using grid::GridCell;
using grid::GridColumn;
using grid::GridRow;
using grid::StackedHeaderCell;
using grid::StackedHeaderRow;
using grid::SummaryRow;

// The name must match a route known to the router behind the navigator, as it is passed on
// unchanged.
const QString kSaleDetailRoute = QStringLiteral("saleReportDetail");

constexpr int kSmallHeaderPixelSize = 12;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

GridColumn column(const QString& key, const QString& label) {
  GridColumn result;
  result.key = key;
  result.label = label;
  return result;
}

// These helpers take the column by value and return it, so calls can be nested around column() to
// set several properties in one expression.
GridColumn withMinimum(GridColumn column, int width) {
  column.minimumWidth = width;
  return column;
}

GridColumn withMaximum(GridColumn column, int width) {
  column.maximumWidth = width;
  return column;
}

GridColumn withHeaderSize(GridColumn column, int pixelSize) {
  column.headerPixelSize = pixelSize;
  return column;
}

// Takes the names from the column list itself, so a column added or removed there appears in or
// leaves the summary row without a second edit.
SummaryRow summaryOf(const QList<GridColumn>& columns) {
  SummaryRow summary;
  summary.columnNames.reserve(columns.size());
  for (const GridColumn& c : columns) summary.columnNames.append(c.key);
  return summary;
}

// The number with that many decimals, as written and read back.
double roundedTo(double value, int decimals) { return QString::number(value, 'f', decimals).toDouble(); }

// A link that pushes the sale drill-down with the given arguments.
CellContent saleDetailLink(const QString& text, const GridNavigator& navigator, QVariantMap arguments,
                           Qt::Alignment alignment) {
  // The link keeps its own copies of the function and the arguments, so a click does not depend on
  // the data source or the navigator still existing.
  auto push = navigator.pushNamed;
  return CellContent::link(
      text,
      [push = std::move(push), arguments = std::move(arguments)] {
        // A default GridNavigator has no functions set, and calling an empty std::function throws;
        // in that case the click does nothing.
        if (push) push(kSaleDetailRoute, arguments);
      },
      alignment);
}

// Marks a summary cell whose column has no total, as opposed to a total of zero, which is shown as
// a number.
CellContent noTotal() { return CellContent::summaryText(QStringLiteral("-")); }

// Sales by date ---------------------------------------------------------------

struct DateMoneyField {
  // The key serves as column name, cell name and totals name at once, while the member pointer
  // says which record field feeds it.
  const char* key;
  double SaleReportEntity::*field;
};

// This table drives the sums, the row cells and the choice of money format for the date report. A
// new amount needs an entry here and a column with the same key in buildSaleDateColumns(); without
// the entry the column has no cell and no total.
constexpr std::array<DateMoneyField, 13> kDateMoneyFields{{
    {"totalRevenue", &SaleReportEntity::totalRevenue},
    {"productRevenue", &SaleReportEntity::productRevenue},
    {"feeRevenue", &SaleReportEntity::feeRevenue},
    {"taxRevenue", &SaleReportEntity::taxRevenue},
    {"discountRevenue", &SaleReportEntity::discountRevenue},
    {"cashPayment", &SaleReportEntity::cashPayment},
    {"cardPayment", &SaleReportEntity::cardPayment},
    {"transferPayment", &SaleReportEntity::transferPayment},
    {"debt", &SaleReportEntity::debt},
    {"reducedAmount", &SaleReportEntity::reducedAmount},
    {"returnedAmount", &SaleReportEntity::returnedAmount},
    {"realMoney", &SaleReportEntity::realMoney},
    {"tippedAmount", &SaleReportEntity::tippedAmount},
}};

// Counts have a table of their own because their fields are qint64, which a pointer to a double
// member cannot address. This also keeps their sums whole numbers.
struct DateCountField {
  const char* key;
  qint64 SaleReportEntity::*field;
};

constexpr std::array<DateCountField, 2> kDateCountFields{{
    {"totalReceiptCount", &SaleReportEntity::totalReceiptCount},
    {"guestTotal", &SaleReportEntity::guestTotal},
}};

// A linear search is enough for thirteen short keys. The match is exact, so a key that differs in
// case is treated as plain text.
bool isDateMoneyKey(const QString& key) {
  for (const DateMoneyField& f : kDateMoneyFields) {
    if (key == QLatin1String(f.key)) return true;
  }
  return false;
}

bool isDateCountKey(const QString& key) {
  for (const DateCountField& f : kDateCountFields) {
    if (key == QLatin1String(f.key)) return true;
  }
  return false;
}

// Sales by product and product set ------------------------------------------

const QString kStt = QStringLiteral("stt");
// These keys link the product columns to the cells and totals of ProductRevenueDataSource. The
// cell branches compare against them, so columns and rows must be built from the same constants.
const QString kProductId = QStringLiteral("productId");
const QString kProductName = QStringLiteral("productName");
const QString kProductUnitName = QStringLiteral("productUnitName");
const QString kQuantity = QStringLiteral("quantity");
const QString kSellingUnitCount = QStringLiteral("sellingUnitCount");
const QString kAverageUnitPrice = QStringLiteral("averageUnitPrice");
const QString kTotalRevenue = QStringLiteral("totalRevenue");
const QString kProductRevenue = QStringLiteral("productRevenue");
const QString kDiscountRevenue = QStringLiteral("discountRevenue");
const QString kProductCategoryName = QStringLiteral("productCategoryName");

// Quantities are left out on purpose of the format: they may have fractions and go through
// realToString() instead.
bool isProductMoneyKey(const QString& key) {
  return key == kAverageUnitPrice || key == kTotalRevenue || key == kProductRevenue ||
         key == kDiscountRevenue;
}

// One list serves both product reports. The product set version caps the number column at 60,
// drops the selling unit column and sets a minimum width on the name only.
QList<GridColumn> productColumns(bool productSet) {
  QList<GridColumn> columns;
  columns.append(productSet ? withMaximum(column(kStt, QStringLiteral("STT")), 60)
                            : column(kStt, QStringLiteral("STT")));
  columns.append(column(kProductId, QStringLiteral("Mã món")));
  columns.append(withMinimum(column(kProductName, QStringLiteral("Tên món")), 300));
  columns.append(column(kProductUnitName, QStringLiteral("ĐVT")));
  // Applies the minimum of 150 only to the product report; for a product set the column comes back
  // unchanged.
  const auto wide = [productSet](GridColumn c) { return productSet ? c : withMinimum(std::move(c), 150); };
  columns.append(wide(column(kQuantity, QStringLiteral("SL bán"))));
  // ProductRevenueDataSource leaves out this cell and its total under the same condition, so the
  // two tests must change together.
  if (!productSet) columns.append(column(kSellingUnitCount, QStringLiteral("SL theo con")));
  columns.append(column(kAverageUnitPrice, QStringLiteral("Đơn giá TB")));
  columns.append(wide(column(kTotalRevenue, QStringLiteral("Tổng doanh thu"))));
  columns.append(wide(column(kProductRevenue, QStringLiteral("Tiền hàng"))));
  columns.append(wide(column(kDiscountRevenue, QStringLiteral("Khuyến mãi"))));
  columns.append(column(kProductCategoryName, QStringLiteral("Danh mục")));
  return columns;
}

// Order deposits ---------------------------------------------------------------

const QString kOrder = QStringLiteral("order");
// The only deposit column with a total; the same key names its cell and its entry in the
// statistics.
const QString kTotalAmount = QStringLiteral("totalAmount");
const QString kOrderServiceId = QStringLiteral("orderServiceId");
const QString kPaymentMethodName = QStringLiteral("paymentMethodName");
const QString kConfirmedBy = QStringLiteral("confirmedBy");
const QString kConfirmedAt = QStringLiteral("confirmedAt");

}  // namespace

// Sales by date -----------------------------------------------------------------

QList<GridColumn> buildSaleDateColumns() {
  // The numbers in the labels explain to the reader how the total is made up. Nothing here
  // calculates it: the total column shows the record's own totalRevenue. The "\n" puts the formula
  // or number on a second line, and most of these headers use the smaller text size.
  return {
      column(QStringLiteral("date"), QStringLiteral("Ngày")),
      withHeaderSize(
          withMinimum(column(QStringLiteral("totalRevenue"), QStringLiteral("Tổng\n(5)=(1)+(2)+(3)-(4)")),
                      150),
          kSmallHeaderPixelSize),
      withHeaderSize(
          withMinimum(column(QStringLiteral("productRevenue"), QStringLiteral("Tiền hàng\n(1)")), 150),
          kSmallHeaderPixelSize),
      withHeaderSize(withMinimum(column(QStringLiteral("feeRevenue"), QStringLiteral("Tiền phí\n(2)")), 150),
                     kSmallHeaderPixelSize),
      withHeaderSize(withMinimum(column(QStringLiteral("taxRevenue"), QStringLiteral("Thuế\n(3)")), 150),
                     kSmallHeaderPixelSize),
      withHeaderSize(
          withMinimum(column(QStringLiteral("discountRevenue"), QStringLiteral("Khuyến mãi\n(4)")), 150),
          kSmallHeaderPixelSize),
      withHeaderSize(withMinimum(column(QStringLiteral("cashPayment"), QStringLiteral("Tiền mặt")), 150),
                     kSmallHeaderPixelSize),
      withHeaderSize(withMinimum(column(QStringLiteral("cardPayment"), QStringLiteral("Cà thẻ")), 150),
                     kSmallHeaderPixelSize),
      withHeaderSize(
          withMinimum(column(QStringLiteral("transferPayment"), QStringLiteral("Chuyển khoản")), 150),
          kSmallHeaderPixelSize),
      withHeaderSize(withMinimum(column(QStringLiteral("debt"), QStringLiteral("Khách nợ")), 150),
                     kSmallHeaderPixelSize),
      withMinimum(column(QStringLiteral("reducedAmount"), QStringLiteral("Giảm tiền lẻ")), 130),
      withMinimum(column(QStringLiteral("returnedAmount"), QStringLiteral("Thối tiền")), 130),
      withMinimum(column(QStringLiteral("realMoney"), QStringLiteral("Tổng tiền")), 150),
      withMinimum(column(QStringLiteral("tippedAmount"), QStringLiteral("Tiền tip")), 130),
      withMinimum(column(QStringLiteral("totalReceiptCount"), QStringLiteral("Số hóa đơn")), 130),
      withMinimum(column(QStringLiteral("guestTotal"), QStringLiteral("Số khách")), 130),
  };
}

QList<StackedHeaderRow> buildSaleDateStackedHeaders() {
  // The group labels take their size from the light theme's labelLarge style, unlike the product
  // grids, which use the fixed small size.
  const int pixelSize = AppTheme::light().text.labelLarge.pixelSize;
  StackedHeaderCell revenue;
  // The grouped keys are neighbours in the column list, in the same order. Moving a column there
  // means checking the groups here, since each label covers a run of columns.
  revenue.columnKeys = {QStringLiteral("totalRevenue"), QStringLiteral("productRevenue"),
                        QStringLiteral("feeRevenue"), QStringLiteral("taxRevenue"),
                        QStringLiteral("discountRevenue")};
  revenue.label = QStringLiteral("Doanh thu");
  revenue.pixelSize = pixelSize;
  StackedHeaderCell payment;
  payment.columnKeys = {QStringLiteral("cashPayment"), QStringLiteral("cardPayment"),
                        QStringLiteral("transferPayment"), QStringLiteral("debt")};
  payment.label = QStringLiteral("Hình thức thanh toán");
  payment.pixelSize = pixelSize;
  return {StackedHeaderRow{revenue, payment}};
}

// The date column has a place in the summary too, where buildSummaryCell() gives it a dash.
SummaryRow buildSaleDateSummaryRows() { return summaryOf(buildSaleDateColumns()); }

SaleDateDataSource::SaleDateDataSource(const QList<SaleReportEntity>& rows, GridNavigator navigator,
                                       qint64 restaurantId)
    : navigator_(std::move(navigator)), restaurantId_(restaurantId) {
  // With no rows the totals map stays empty, and the lookups in buildSummaryCell() fall back to
  // zero.
  if (!rows.isEmpty()) {
    // The braces set all sums to zero before the loop adds to them. Position i in each array
    // belongs to entry i of its field table.
    std::array<double, kDateMoneyFields.size()> money{};
    std::array<qint64, kDateCountFields.size()> counts{};
    for (const SaleReportEntity& row : rows) {
      // Reads the field through the table's member pointer. Two rows with totalRevenue 100 and 250
      // leave 350 in money[0], which is stored under "totalRevenue" below.
      for (size_t i = 0; i < kDateMoneyFields.size(); ++i) money[i] += row.*kDateMoneyFields[i].field;
      for (size_t i = 0; i < kDateCountFields.size(); ++i) counts[i] += row.*kDateCountFields[i].field;
    }
    for (size_t i = 0; i < kDateMoneyFields.size(); ++i) {
      statistics_.insert(QLatin1String(kDateMoneyFields[i].key), money[i]);
    }
    for (size_t i = 0; i < kDateCountFields.size(); ++i) {
      statistics_.insert(QLatin1String(kDateCountFields[i].key), counts[i]);
    }
  }

  rows_.reserve(rows.size());
  for (const SaleReportEntity& row : rows) {
    GridRow cells;
    // One date cell, thirteen amounts and two counts make sixteen cells, the same number as the
    // columns.
    cells.reserve(1 + kDateMoneyFields.size() + kDateCountFields.size());
    // The date stays the text from the record; it is formatted only for display, so the link can
    // pass on the original.
    cells.append({QStringLiteral("date"), row.date});
    for (const DateMoneyField& f : kDateMoneyFields) cells.append({QLatin1String(f.key), row.*f.field});
    for (const DateCountField& f : kDateCountFields) cells.append({QLatin1String(f.key), row.*f.field});
    rows_.append(std::move(cells));
  }
}

CellContent SaleDateDataSource::buildCell(int, const GridCell& cell) const {
  // The same day goes in as start and end, so the detail page opens for that single date. The
  // arguments carry the record's text and not the formatted one, which is meant for reading only.
  if (cell.columnName == QLatin1String("date")) {
    const QString date = cell.value.toString();
    // The JSON reader takes a QJsonValue, hence the wrapping of the string.
    const QString shown = DateFormatter::format(toDateTime(QJsonValue(date)), QStringLiteral("dd/MM/yyyy"));
    return saleDetailLink(shown, navigator_,
                          {{QStringLiteral("startDate"), date},
                           {QStringLiteral("endDate"), date},
                           {QStringLiteral("restaurantId"), restaurantId_},
                           {QStringLiteral("reportType"), QStringLiteral("date")}},
                          Qt::AlignCenter);
  }
  if (isDateMoneyKey(cell.columnName)) return CellContent::money(cell.value.toDouble());
  // Read as a 64-bit integer, so a count is printed without decimals or a currency format.
  if (isDateCountKey(cell.columnName)) return CellContent::plain(QString::number(cell.value.toLongLong()));
  return CellContent::plain(cell.value.toString());
}

CellContent SaleDateDataSource::buildSummaryCell(const QString& summaryColumnName) const {
  if (isDateMoneyKey(summaryColumnName)) {
    // The default of 0.0 covers a report without rows, where no total was inserted.
    return CellContent::summaryMoney(statistics_.value(summaryColumnName, 0.0).toDouble());
  }
  if (isDateCountKey(summaryColumnName)) {
    return CellContent::summaryCount(statistics_.value(summaryColumnName, qint64(0)).toLongLong());
  }
  return noTotal();
}

std::shared_ptr<grid::GridDataSource> makeSaleDateDataSource(const QList<SaleReportEntity>& rows,
                                                             GridNavigator navigator, qint64 restaurantId) {
  return std::make_shared<SaleDateDataSource>(rows, std::move(navigator), restaurantId);
}

// Sales by product and product set --------------------------------------------

QList<GridColumn> buildSaleProductColumns() { return productColumns(false); }

QList<GridColumn> buildSaleProductSetColumns() { return productColumns(true); }

// Used for both product reports, since the three keys are present in either column list.
QList<StackedHeaderRow> buildSaleProductStackedHeaders() {
  StackedHeaderCell revenue;
  revenue.columnKeys = {kTotalRevenue, kProductRevenue, kDiscountRevenue};
  revenue.label = QStringLiteral("Doanh thu");
  revenue.pixelSize = kSmallHeaderPixelSize;
  return {StackedHeaderRow{revenue}};
}

SummaryRow buildSaleProductSummaryRows() { return summaryOf(buildSaleProductColumns()); }

SummaryRow buildSaleProductSetSummaryRows() { return summaryOf(buildSaleProductSetColumns()); }

ProductRevenueDataSource::ProductRevenueDataSource(const QList<SaleReportEntity>& rows,
                                                   GridNavigator navigator, qint64 restaurantId,
                                                   const QString& startDate, const QString& endDate,
                                                   bool productSet)
    : navigator_(std::move(navigator)),
      restaurantId_(restaurantId),
      startDate_(startDate),
      endDate_(endDate),
      productSet_(productSet) {
  // Skipping an empty list leaves the totals map empty, which the summary cells show as zero.
  if (!rows.isEmpty()) {
    double quantity = 0;
    double sellingUnits = 0;
    double totalRevenue = 0;
    double productRevenue = 0;
    double discountRevenue = 0;
    double priceSum = 0;
    int priced = 0;
    for (const SaleReportEntity& row : rows) {
      quantity += row.quantity;
      sellingUnits += row.sellingUnitCount;
      totalRevenue += row.totalRevenue;
      productRevenue += row.productRevenue;
      discountRevenue += row.discountRevenue;
      // A plain mean over the rows that have a price, not weighted by quantity.
      if (row.averageUnitPrice > 0) {
        // Rows priced at zero or below count in neither the sum nor the divisor. Prices 10, 0 and
        // 20 give 30 / 2 = 15, not 30 / 3 = 10.
        priceSum += row.averageUnitPrice;
        ++priced;
      }
    }
    // If no row has a price, the average is 0.0, which avoids dividing by zero.
    double average = priced > 0 ? priceSum / priced : 0.0;
    if (!productSet_) {
      // Adding fractions leaves binary noise: 0.1 + 0.2 gives 0.30000000000000004, which two
      // decimals bring back to 0.3. Only the product report rounds; product set totals are stored
      // as summed, and so are the revenue totals of both.
      quantity = roundedTo(quantity, 2);
      sellingUnits = roundedTo(sellingUnits, 2);
      average = roundedTo(average, 3);
      statistics_.insert(kSellingUnitCount, sellingUnits);
    }
    // Inserted after the rounding step, so that the product report stores the rounded quantity and
    // average.
    statistics_.insert(kQuantity, quantity);
    statistics_.insert(kTotalRevenue, totalRevenue);
    statistics_.insert(kProductRevenue, productRevenue);
    statistics_.insert(kDiscountRevenue, discountRevenue);
    statistics_.insert(kAverageUnitPrice, average);
  }

  rows_.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const SaleReportEntity& row = rows[i];
    GridRow cells;
    // A product set row has ten cells; the selling unit count makes it eleven for a product row.
    cells.reserve(productSet_ ? 10 : 11);
    // Numbers follow the position in the list, starting at 1, and do not depend on the product id.
    cells.append({kStt, qint64(i + 1)});
    cells.append({kProductId, row.productId});
    cells.append({kProductName, row.productName});
    cells.append({kProductUnitName, row.productUnitName});
    cells.append({kQuantity, row.quantity});
    if (!productSet_) cells.append({kSellingUnitCount, row.sellingUnitCount});
    cells.append({kAverageUnitPrice, row.averageUnitPrice});
    cells.append({kTotalRevenue, row.totalRevenue});
    cells.append({kProductRevenue, row.productRevenue});
    cells.append({kDiscountRevenue, row.discountRevenue});
    cells.append({kProductCategoryName, row.productCategoryName});
    rows_.append(std::move(cells));
  }
}

// The product link needs the id from a neighbouring cell, so the row is looked up by index. An
// index out of range gets an empty row instead of an invalid access. That row is static because it
// is bound to a reference.
CellContent ProductRevenueDataSource::buildCell(int rowIndex, const GridCell& cell) const {
  static const GridRow noRow;
  const GridRow& row = rowIndex >= 0 && rowIndex < rows_.size() ? rows_[rowIndex] : noRow;
  return buildCellContent(cell, row);
}

// Works from the cell and its row alone, without an index. The order of the branches does not
// matter, as each tests for different keys.
CellContent ProductRevenueDataSource::buildCellContent(const GridCell& cell, const GridRow& row) const {
  const QString& key = cell.columnName;
  if (key == kQuantity || key == kSellingUnitCount)
    return CellContent::plain(realToString(cell.value.toDouble()));
  if (key == kStt) return CellContent::plain(QString::number(cell.value.toLongLong()));
  if (key == kProductName) {
    QVariant productId = grid::cellValue(row, kProductId);
    // A row without an id cell still gives a link, with 0 as the product id, so the argument is
    // always a valid value.
    if (!productId.isValid()) productId = qint64(0);
    // The link carries the whole period and restaurant the source was built with. The report type
    // text tells the detail page whether the id belongs to a product or a product set.
    return saleDetailLink(cell.value.toString(), navigator_,
                          {{QStringLiteral("startDate"), startDate_},
                           {QStringLiteral("endDate"), endDate_},
                           {QStringLiteral("restaurantId"), restaurantId_},
                           {QStringLiteral("reportType"),
                            productSet_ ? QStringLiteral("product_set") : QStringLiteral("product")},
                           {QStringLiteral("productId"), productId}},
                          kLeft);
  }
  if (key == kProductCategoryName) return CellContent::plain(cell.value.toString(), kLeft);
  if (isProductMoneyKey(key)) return CellContent::money(cell.value.toDouble());
  return CellContent::plain(cell.value.toString());
}

CellContent ProductRevenueDataSource::buildSummaryCell(const QString& summaryColumnName) const {
  // The selling unit count has a total only in the product report; asked for it in a product set,
  // the source answers with a dash.
  const bool hasQuantity =
      summaryColumnName == kQuantity || (!productSet_ && summaryColumnName == kSellingUnitCount);
  if (hasQuantity) {
    // Looked up with an iterator to tell a missing total, shown as "0", from a stored one, which
    // goes through realToString().
    const auto total = statistics_.constFind(summaryColumnName);
    return CellContent::summaryText(total == statistics_.cend() ? QStringLiteral("0")
                                                                : realToString(total->toDouble()));
  }
  if (isProductMoneyKey(summaryColumnName)) {
    return CellContent::summaryMoney(statistics_.value(summaryColumnName, 0.0).toDouble());
  }
  return noTotal();
}

std::shared_ptr<grid::GridDataSource> makeSaleProductDataSource(const QList<SaleReportEntity>& rows,
                                                                GridNavigator navigator, qint64 restaurantId,
                                                                const QString& startDate,
                                                                const QString& endDate) {
  // The dates are handed over as text and serve only as link arguments; the source does not filter
  // the rows by them.
  return std::make_shared<SaleProductDataSource>(rows, std::move(navigator), restaurantId, startDate,
                                                 endDate);
}

std::shared_ptr<grid::GridDataSource> makeSaleProductSetDataSource(const QList<SaleReportEntity>& rows,
                                                                   GridNavigator navigator,
                                                                   qint64 restaurantId,
                                                                   const QString& startDate,
                                                                   const QString& endDate) {
  return std::make_shared<SaleProductSetDataSource>(rows, std::move(navigator), restaurantId, startDate,
                                                    endDate);
}

// Order deposits ----------------------------------------------------------------

QList<GridColumn> buildOrderDepositColumns() {
  // Each key here has a cell in the rows built by OrderDepositDataSource. Only the number column
  // has a width limit.
  return {
      withMaximum(column(kStt, QStringLiteral("STT")), 60),
      column(kOrder, QStringLiteral("Đơn hàng")),
      column(kTotalAmount, QStringLiteral("Tổng tiền")),
      column(kOrderServiceId, QStringLiteral("ID dịch vụ")),
      column(kPaymentMethodName, QStringLiteral("Phương thức TT")),
      column(kConfirmedBy, QStringLiteral("Xác nhận bởi")),
      column(kConfirmedAt, QStringLiteral("Thời gian XN")),
  };
}

// An empty list means no group header, while the function keeps the same form as for the other
// reports.
QList<StackedHeaderRow> buildOrderDepositStackedHeaders() { return {}; }

SummaryRow buildOrderDepositSummaryRows() { return summaryOf(buildOrderDepositColumns()); }

// Takes rows only, as none of its cells is a link and so no restaurant, period or navigator is
// needed.
OrderDepositDataSource::OrderDepositDataSource(const QList<SaleReportEntity>& rows) {
  if (!rows.isEmpty()) {
    double total = 0;
    for (const SaleReportEntity& row : rows) total += row.totalAmount;
    // Stored only when there are rows; otherwise the summary cell uses its own default of 0.0.
    statistics_.insert(kTotalAmount, total);
  }

  rows_.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const SaleReportEntity& row = rows[i];
    // The nested records travel as they are; an absent one is an invalid value.
    const QVariant order = row.order ? QVariant::fromValue(*row.order) : QVariant();
    // Keeps the whole record in the cell, so buildCell() can choose what to show from it and a
    // missing confirmer remains distinct from one with an empty name.
    const QVariant confirmedBy = row.confirmedBy ? QVariant::fromValue(*row.confirmedBy) : QVariant();
    rows_.append(GridRow{{kStt, qint64(i + 1)},
                         {kOrder, order},
                         {kTotalAmount, row.totalAmount},
                         {kOrderServiceId, row.orderServiceId},
                         {kPaymentMethodName, row.paymentMethodName},
                         {kConfirmedBy, confirmedBy},
                         {kConfirmedAt, row.confirmedAt}});
  }
}

CellContent OrderDepositDataSource::buildCell(int, const GridCell& cell) const {
  const QString& key = cell.columnName;
  if (key == kTotalAmount) return CellContent::money(cell.value.toDouble());
  if (key == kOrder) {
    // Checks the exact type first, because value<T>() on an absent order would return a default
    // record and its id would appear as if it were real. An absent order gives an empty cell.
    if (cell.value.metaType() != QMetaType::fromType<OrderDepositEntity>()) return CellContent::plain({});
    return CellContent::plain(QString::number(cell.value.value<OrderDepositEntity>().id));
  }
  if (key == kConfirmedBy) {
    // The same check for the confirmer: without a record the cell is empty, otherwise it shows the
    // name.
    if (cell.value.metaType() != QMetaType::fromType<ConfirmedByEntity>()) return CellContent::plain({});
    return CellContent::plain(cell.value.value<ConfirmedByEntity>().name);
  }
  return CellContent::plain(cell.value.toString());
}

// The amount is the only column added up; the other columns show a dash.
CellContent OrderDepositDataSource::buildSummaryCell(const QString& summaryColumnName) const {
  if (summaryColumnName == kTotalAmount) {
    return CellContent::summaryMoney(statistics_.value(kTotalAmount, 0.0).toDouble());
  }
  return noTotal();
}

// The navigator parameter is unnamed because it is not used; it is accepted so that the call looks
// like those for the other sale grids.
std::shared_ptr<grid::GridDataSource> makeOrderDepositDataSource(const QList<SaleReportEntity>& rows,
                                                                 GridNavigator) {
  return std::make_shared<OrderDepositDataSource>(rows);
}

}  // namespace report
