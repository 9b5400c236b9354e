/*
 * Builds the grid of SePay transactions: columns, stacked header, summary row and the data source
 * that fills them. The data source turns each record into a keyed row once, in its constructor,
 * and the cell builders later only read those rows and the stored totals. Dates and times are
 * already text in the rows, while amounts stay numbers until a cell is built. The string keys tie
 * columns, rows, cells and summary together, so they have to agree in all four places.
 */
#include "features/report/presentation/widgets/report_cell_values.h"
#include "features/report/presentation/widgets/report_grids.h"

namespace report {

namespace {

using grid::CellContent;
using grid::GridCell;
using grid::GridRow;

// A key used by a column must also be set in the row and handled in buildCell, where an unknown
// key falls through to plain text.
const QString kTransactionDate = QStringLiteral("transactionDate");
const QString kTransactionTime = QStringLiteral("transactionTime");
const QString kReceiptCode = QStringLiteral("receiptCode");
const QString kTransactionId = QStringLiteral("transactionId");
const QString kTransactionGateway = QStringLiteral("transactionGateway");
const QString kAccountNumber = QStringLiteral("accountNumber");
const QString kTransactionType = QStringLiteral("transactionType");
const QString kAmount = QStringLiteral("amount");
const QString kAccumulated = QStringLiteral("accumulated");
const QString kTransactionContent = QStringLiteral("transactionContent");

// Exact, case-sensitive match: "in" is incoming, while "IN", an empty text or a missing value
// counts as outgoing.
bool isIncoming(const QVariant& type) { return type.toString() == QLatin1String("in"); }

// Both sums start at zero, so an empty record list gives zero totals.
struct SePayTotals {
  double amount = 0;
  double accumulated = 0;
};

class SePayDataSource final : public grid::GridDataSource {
 public:
  // The sums come from the records first, then a given statistics object replaces the amount. With
  // amounts 100 and 50 and a server total of 400 the summary shows 400; without statistics it
  // shows 150.
  SePayDataSource(const QList<SePayReportEntity>& records, std::optional<SePayStatisticsEntity> statistics)
      : totals_(addUp(records)) {
    // The server counts amounts only; balances are always added up from the lines.
    if (statistics) totals_.amount = statistics->totalAmount;
    rows_.reserve(records.size());
    for (const SePayReportEntity& record : records) {
      // The parsed value feeds both the date and the time column. If there is none, the date
      // column keeps the record's raw text, so the value stays visible.
      const std::optional<QDateTime> date = toDateTime(QJsonValue(record.transactionDate));
      rows_.append(GridRow{
          {kTransactionDate,
           date ? DateFormatter::format(date, QStringLiteral("dd/MM/yyyy")) : record.transactionDate},
          {kTransactionTime, DateFormatter::format(date, QStringLiteral("HH:mm:ss"))},
          {kReceiptCode, record.receiptCode},
          {kTransactionId, record.transactionId},
          {kTransactionGateway, record.transactionGateway},
          {kAccountNumber, record.accountNumber},
          {kTransactionType, record.transactionType},
          {kAmount, record.amount},
          {kAccumulated, record.accumulated},
          {kTransactionContent, record.transactionContent},
      });
    }
  }

  const QList<GridRow>& rows() const override { return rows_; }

  // The row index must be valid for rows(), because the amount cell looks up another column of its
  // row.
  CellContent buildCell(int rowIndex, const GridCell& cell) const override {
    const QString& key = cell.columnName;
    if (key == kTransactionDate) return cells::dateCell(cell.value.toString());

    CellContent content;
    if (key == kTransactionType) {
      const bool incoming = isIncoming(cell.value);
      content = CellContent::plain(incoming ? QStringLiteral("Tiền vào") : QStringLiteral("Tiền ra"));
      content.color = incoming ? cells::green : cells::red;
    } else if (key == kAmount) {
      content = CellContent::money(cells::number(cell.value));
      // The colour follows the row's transaction type, not the sign of the amount: 50000 in a row
      // of type "in" is green, in any other row red.
      content.color =
          isIncoming(grid::cellValue(rows_[rowIndex], kTransactionType)) ? cells::green : cells::red;
    } else if (key == kAccumulated) {
      content = CellContent::money(cells::number(cell.value));
    } else {
      content = CellContent::plain(cell.value.toString());
      // The time is short and is shown whole; the other texts that reach this branch may be cut to
      // fit. Only the receipt code is underlined.
      content.elide = key != kTransactionTime;
      content.underline = key == kReceiptCode;
    }
    // Applied last, since the branches above replace the whole content. Date cells have already
    // returned and don't pass here.
    return cells::withWeight(std::move(content), cells::normalWeight);
  }

  // Just the two money columns have a total; other names get the placeholder cell.
  CellContent buildSummaryCell(const QString& summaryColumnName) const override {
    if (summaryColumnName == kAmount) return CellContent::summaryMoney(totals_.amount);
    if (summaryColumnName == kAccumulated) return CellContent::summaryMoney(totals_.accumulated);
    return cells::noTotal();
  }

 private:
  // Static because it runs in the constructor's initializer list, before the rows exist, and needs
  // nothing from the object.
  static SePayTotals addUp(const QList<SePayReportEntity>& records) {
    SePayTotals totals;
    for (const SePayReportEntity& record : records) {
      totals.amount += record.amount;
      totals.accumulated += record.accumulated;
    }
    return totals;
  }

  SePayTotals totals_;
  QList<GridRow> rows_;
};

}  // namespace

QList<grid::GridColumn> buildSePayColumns() {
  return {
      cells::column(kTransactionDate, QStringLiteral("Ngày"), 120),
      cells::column(kTransactionTime, QStringLiteral("Thời gian"), 120),
      cells::column(kReceiptCode, QStringLiteral("Hóa đơn")),
      cells::column(kTransactionId, QStringLiteral("Mã GD SePay"), 120),
      cells::column(kTransactionGateway, QStringLiteral("Gateway"), 150),
      cells::column(kAccountNumber, QStringLiteral("Tài khoản"), 150),
      cells::column(kTransactionType, QStringLiteral("Loại GD"), 120),
      cells::column(kAmount, QStringLiteral("Số tiền GD"), 120),
      cells::column(kAccumulated, QStringLiteral("Số dư sau GD"), 120),
      cells::column(kTransactionContent, QStringLiteral("Nội dung"), 200),
  };
}

// Groups the two money columns under one title; they stand side by side in the column list.
QList<grid::StackedHeaderRow> buildSePayStackedHeaders() {
  return cells::oneStackedHeader({kAmount, kAccumulated}, QStringLiteral("Số tiền"));
}

// One summary row naming the columns in the same order as buildSePayColumns, including those
// without a total.
grid::SummaryRow buildSePaySummaryRows() {
  return {{kTransactionDate, kTransactionTime, kReceiptCode, kTransactionId, kTransactionGateway,
           kAccountNumber, kTransactionType, kAmount, kAccumulated, kTransactionContent}};
}

// The class is local to this source, so callers get it only through the base type. It keeps its
// own rows and totals and no reference to the list passed in.
std::shared_ptr<grid::GridDataSource> makeSePayDataSource(const QList<SePayReportEntity>& rows,
                                                          std::optional<SePayStatisticsEntity> statistics) {
  return std::make_shared<SePayDataSource>(rows, statistics);
}

}  // namespace report
