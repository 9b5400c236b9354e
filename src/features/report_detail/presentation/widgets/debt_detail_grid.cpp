/*
 * Turns a customer's debt lines into grid rows, and the optional server totals into a summary row.
 * The constructor copies each line into a keyed row once; the grid then passes those cells back to
 * buildCell, which picks the look by column key. A clicked code goes through
 * navigateToOrderDetail, which searches the same lines and hands a location to the push callback.
 * Rows, columns, summary and cell building all share the key constants, so a new column has to be
 * added in each of them.
 */
#include "features/report_detail/presentation/widgets/debt_detail_grid.h"

#include <QJsonValue>

#include "core/utils/json_readers.h"

namespace report_detail {

namespace {
const QString kDate = QStringLiteral("date");
const QString kCode = QStringLiteral("code");
const QString kDescription = QStringLiteral("description");
const QString kIncrease = QStringLiteral("debtIncrease");
const QString kDecrease = QStringLiteral("debtDecrease");
const QString kEnd = QStringLiteral("debtEnd");
const QMargins kInset(8, 8, 8, 8);

// A width of nullopt leaves the column without a fixed size; here that is the description alone.
grid::GridColumn column(const QString& key, const QString& label, std::optional<int> width) {
  grid::GridColumn c;
  c.key = key;
  c.label = label;
  c.width = width;
  c.headerWeight = 700;
  return c;
}

grid::CellContent inset(grid::CellContent content) {
  content.padding = kInset;
  return content;
}
}  // namespace

// The arguments are moved into the members first, so the body must read lines_ and not the emptied
// parameter.
DebtDetailDataSource::DebtDetailDataSource(QList<DebtReportDetailEntity> lines, Push push,
                                           std::optional<DebtReportDetailStatisticEntity> statistic)
    : lines_(std::move(lines)), push_(std::move(push)), statistic_(std::move(statistic)) {
  rows_.reserve(lines_.size());
  // A missing date or code becomes an invalid QVariant, which buildCell later reads as an empty
  // string.
  const auto text = [](const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); };
  for (const DebtReportDetailEntity& line : lines_) {
    rows_.append({{kDate, text(line.date)},
                  {kCode, text(line.code)},
                  {kDescription, line.description},
                  {kIncrease, line.debtIncrease},
                  {kDecrease, line.debtDecrease},
                  {kEnd, line.debtEnd}});
  }
}

QList<grid::GridColumn> DebtDetailDataSource::getColumns() {
  // The five fixed widths add up to 650 (140 + 150 + 3 × 120), which leaves the description to the
  // fill mode set in spec.
  return {column(kDate, QStringLiteral("Ngày"), 140),
          column(kCode, QStringLiteral("Số chứng từ"), 150),
          column(kDescription, QStringLiteral("Diễn giải"), std::nullopt),
          column(kIncrease, QStringLiteral("Số nợ tăng"), 120),
          column(kDecrease, QStringLiteral("Số nợ giảm"), 120),
          column(kEnd, QStringLiteral("Còn nợ"), 120)};
}

std::optional<grid::SummaryRow> DebtDetailDataSource::getSummaryRows(
    const std::optional<DebtReportDetailStatisticEntity>& statistic) {
  if (!statistic) return std::nullopt;
  return grid::SummaryRow{{kDescription, kIncrease, kDecrease, kEnd}};
}

grid::GridSpec DebtDetailDataSource::spec(std::shared_ptr<DebtDetailDataSource> source) {
  grid::GridSpec spec;
  // The totals are read before the next line moves the pointer away; after that move, source is
  // null.
  spec.summary = getSummaryRows(source->statistic_);
  spec.source = std::move(source);
  spec.columns = getColumns();
  spec.widthMode = grid::ColumnWidthMode::fill;
  spec.rowHeight = 50;
  spec.headerRowHeight = 60;
  return spec;
}

// A text read as 5 March 2024 gives "05/03/2024": day and month are padded to two digits.
QString DebtDetailDataSource::formatDate(const QString& date) {
  if (date.isEmpty()) return {};
  const std::optional<QDateTime> read = toDateTime(QJsonValue(date));
  if (!read || !read->isValid()) return date;
  const QDate day = read->date();
  return QStringLiteral("%1/%2/%3")
      .arg(day.day(), 2, 10, QLatin1Char('0'))
      .arg(day.month(), 2, 10, QLatin1Char('0'))
      .arg(day.year());
}

grid::CellContent DebtDetailDataSource::buildCell(int, const grid::GridCell& cell) const {
  if (cell.columnName == kDate) return inset(grid::CellContent::plain(formatDate(cell.value.toString())));
  if (cell.columnName == kCode) {
    const QString code = cell.value.toString();
    // A line without a code gets plain empty text, so there is nothing to click.
    if (code.isEmpty()) return inset(grid::CellContent::plain(QString()));
    // The link captures this, so it must not be called after the data source is gone; the spec's
    // shared pointer keeps the source alive.
    return inset(grid::CellContent::link(code, [this, code] { navigateToOrderDetail(code); }));
  }
  if (cell.columnName == kDescription) {
    return inset(grid::CellContent::plain(cell.value.toString(), Qt::AlignLeft | Qt::AlignVCenter));
  }
  if (cell.columnName == kIncrease || cell.columnName == kDecrease || cell.columnName == kEnd) {
    return inset(grid::CellContent::money(cell.value.toDouble()));
  }
  return inset(grid::CellContent::plain(cell.value.toString()));
}

grid::CellContent DebtDetailDataSource::buildSummaryCell(const QString& summaryColumnName) const {
  // Without totals the amounts come from a default-built entity, though getSummaryRows then asks
  // for no summary row at all.
  const DebtReportDetailStatisticEntity totals = statistic_.value_or(DebtReportDetailStatisticEntity{});
  if (summaryColumnName == kDescription) {
    return grid::CellContent::summaryText(QStringLiteral("Tổng cộng"), Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (summaryColumnName == kIncrease) return grid::CellContent::summaryMoney(totals.totalDebtIncrease);
  if (summaryColumnName == kDecrease) return grid::CellContent::summaryMoney(totals.totalDebtDecrease);
  if (summaryColumnName == kEnd) return grid::CellContent::summaryMoney(totals.totalDebtEnd);
  return grid::CellContent::summaryText(QString());
}

void DebtDetailDataSource::navigateToOrderDetail(const QString& code) const {
  if (code.isEmpty() || !push_) return;
  for (const DebtReportDetailEntity& line : lines_) {
    // A line whose code is missing never equals a text, so it is skipped here.
    if (line.code != code) continue;
    push_(QStringLiteral("/orders/detail?id=") + QString::number(line.modelId.value_or(0)));
    return;
  }
}

}  // namespace report_detail
