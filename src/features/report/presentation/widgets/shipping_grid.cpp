/*
 * Builds the shipping report grid: columns, stacked header, summary row and a data source. The
 * data source makes its rows and adds up the amount in one pass in the constructor, so later cell
 * calls do no work on the records. A cell is then styled by its column key and its own value
 * alone. Columns, rows and summary meet through shared string keys, which must stay the same in
 * each.
 */
#include "features/report/presentation/widgets/report_cell_values.h"
#include "features/report/presentation/widgets/report_grids.h"

namespace report {

namespace {

using grid::CellContent;
using grid::GridCell;
using grid::GridRow;

// Renaming a key here changes it everywhere at once; adding one means extending the row, the
// columns and the summary row too.
const QString kTransactionDate = QStringLiteral("transactionDate");
const QString kReceiptCode = QStringLiteral("receiptCode");
const QString kOrderId = QStringLiteral("orderId");
const QString kShippingPartner = QStringLiteral("shippingPartner");
const QString kTransactionType = QStringLiteral("transactionType");
const QString kAmount = QStringLiteral("amount");
const QString kStatus = QStringLiteral("status");
const QString kTrackingNumber = QStringLiteral("trackingNumber");
const QString kShippingAddress = QStringLiteral("shippingAddress");

// Looks for words inside the status, ignoring case, and the first match wins. "Completed" is
// green, and "Processing error" is orange because "processing" is tested before "error". An empty
// or unknown status is grey.
QColor statusColor(const QString& status) {
  const QString lower = status.toLower();
  // The words passed in must be lower case, as they are compared with the lowered text.
  const auto has = [&lower](const char* word) { return lower.contains(QLatin1String(word)); };
  if (has("success") || has("completed")) return cells::green;
  if (has("pending") || has("processing")) return cells::orange;
  if (has("failed") || has("error")) return cells::red;
  return cells::grey;
}

class ShippingDataSource final : public grid::GridDataSource {
 public:
  explicit ShippingDataSource(const QList<ShippingReportEntity>& records) {
    rows_.reserve(records.size());
    for (const ShippingReportEntity& record : records) {
      // Summed in the same loop that makes the rows, so the total covers exactly the rows shown.
      amountTotal_ += record.amount;
      // The date is stored as finished text, but the amount stays a number so that buildCell can
      // format it as money.
      rows_.append(GridRow{
          {kTransactionDate, cells::dateText(record.transactionDate, QStringLiteral("dd/MM/yyyy HH:mm"))},
          {kReceiptCode, record.receiptCode},
          {kOrderId, record.orderId},
          {kShippingPartner, record.shippingPartner},
          {kTransactionType, record.transactionType},
          {kAmount, record.amount},
          {kStatus, record.status},
          {kTrackingNumber, record.trackingNumber},
          {kShippingAddress, record.shippingAddress},
      });
    }
  }

  const QList<GridRow>& rows() const override { return rows_; }

  // The row index is unused because no cell depends on another column of its row.
  CellContent buildCell(int, const GridCell& cell) const override {
    const QString& key = cell.columnName;
    if (key == kTransactionDate) return cells::dateCell(cell.value.toString());

    CellContent content;
    if (key == kAmount) {
      content = CellContent::money(cells::number(cell.value));
    } else if (key == kStatus) {
      content = CellContent::plain(cell.value.toString());
      // The colour is taken from the same text the cell shows, so the two can't drift apart.
      content.color = statusColor(content.text);
    } else if (key == kShippingPartner || key == kTransactionType || key == kShippingAddress) {
      // Longer descriptive texts are set to the left and may be cut to fit; the codes below keep
      // the default alignment.
      content = cells::elided(CellContent::plain(cell.value.toString(), Qt::AlignLeft | Qt::AlignVCenter));
    } else {
      // Receipt code, order id and tracking number.
      content = cells::underlined(cells::elided(CellContent::plain(cell.value.toString())));
    }
    // Sets the weight after the branch has chosen the content, which would otherwise overwrite it.
    // Date cells return earlier.
    return cells::withWeight(std::move(content), cells::normalWeight);
  }

  // The amount is the one column with a total.
  CellContent buildSummaryCell(const QString& summaryColumnName) const override {
    if (summaryColumnName == kAmount) return CellContent::summaryMoney(amountTotal_);
    return cells::noTotal();
  }

 private:
  // Must start at zero, since the constructor only adds to it; with no records the summary shows
  // zero.
  double amountTotal_ = 0;
  QList<GridRow> rows_;
};

}  // namespace

QList<grid::GridColumn> buildShippingColumns() {
  return {
      cells::column(kTransactionDate, QStringLiteral("Ngày giao dịch"), 150),
      cells::column(kReceiptCode, QStringLiteral("Mã hóa đơn"), 150),
      cells::column(kOrderId, QStringLiteral("Mã đơn"), 120),
      cells::column(kShippingPartner, QStringLiteral("Đối tác vận chuyển"), 200),
      cells::column(kTransactionType, QStringLiteral("Loại giao dịch"), 150),
      cells::column(kAmount, QStringLiteral("Số tiền"), 120),
      cells::column(kStatus, QStringLiteral("Trạng thái"), 120),
      cells::column(kTrackingNumber, QStringLiteral("Mã vận đơn"), 150),
      cells::column(kShippingAddress, QStringLiteral("Địa chỉ giao hàng"), 250),
  };
}

// The group spans a single column, the amount.
QList<grid::StackedHeaderRow> buildShippingStackedHeaders() {
  return cells::oneStackedHeader({kAmount}, QStringLiteral("Số tiền"));
}

// Lists the keys in the order of buildShippingColumns, in one summary row.
grid::SummaryRow buildShippingSummaryRows() {
  return {{kTransactionDate, kReceiptCode, kOrderId, kShippingPartner, kTransactionType, kAmount, kStatus,
           kTrackingNumber, kShippingAddress}};
}

// Gives access to the local class through the base type; the records are read during this call and
// not kept.
std::shared_ptr<grid::GridDataSource> makeShippingDataSource(const QList<ShippingReportEntity>& rows) {
  return std::make_shared<ShippingDataSource>(rows);
}

}  // namespace report
