/*
 * Turns debt records into what the report grid draws: columns, a stacked header, a summary row and
 * a data source. The data source copies the records into rows once, when it is built, and then
 * formats cells from those rows and summary cells from totals worked out at the same time. Rows,
 * columns, headers and totals are tied together by the string keys below. A customer name with an
 * id becomes a link whose location carries the customer, period and restaurant.
 */
#include <QHash>
#include <QUrl>
#include <QUrlQuery>

#include "features/report/presentation/widgets/report_cell_values.h"
#include "features/report/presentation/widgets/report_grids.h"

namespace report {

namespace {

using grid::CellContent;
using grid::GridCell;
using grid::GridRow;

// A column finds its cell, its heading and its total by key alone, so a key must be the same in
// the rows, the columns and the summary.
const QString kStt = QStringLiteral("stt");
const QString kCustomerId = QStringLiteral("customerId");
const QString kCustomerFullName = QStringLiteral("customerFullName");
const QString kDebtBegin = QStringLiteral("debtBegin");
const QString kDebtIncrease = QStringLiteral("debtIncrease");
const QString kDebtDecrease = QStringLiteral("debtDecrease");
const QString kDebtEnd = QStringLiteral("debtEnd");

// Decides both the money format of a cell and whether a column has a total, so a new amount column
// has to be added here too.
bool isMoneyKey(const QString& key) {
  return key == kDebtBegin || key == kDebtIncrease || key == kDebtDecrease || key == kDebtEnd;
}

class DebtDataSource final : public grid::GridDataSource {
 public:
  // Given statistics win over the records: with a statistics total of 500 and records adding up to
  // 300, the summary shows 500. Without them the records are added up.
  DebtDataSource(const QList<DebtReportEntity>& records, GridNavigator navigator,
                 std::optional<DebtStatisticsEntity> statistics, qint64 restaurantId, QString startDate,
                 QString endDate)
      : navigator_(std::move(navigator)),
        restaurantId_(restaurantId),
        startDate_(std::move(startDate)),
        endDate_(std::move(endDate)),
        totals_(statistics ? fromStatistics(*statistics) : addUp(records)) {
    rows_.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
      const DebtReportEntity& record = records[i];
      // The line number starts at 1, so index 0 shows 1, and it follows the order of the records.
      rows_.append(GridRow{{kStt, qint64(i + 1)},
                           {kCustomerId, record.customerId},
                           {kCustomerFullName, record.customerFullName},
                           {kDebtBegin, record.debtBegin},
                           {kDebtIncrease, record.debtIncrease},
                           {kDebtDecrease, record.debtDecrease},
                           {kDebtEnd, record.debtEnd}});
    }
  }

  const QList<GridRow>& rows() const override { return rows_; }

  CellContent buildCell(int rowIndex, const GridCell& cell) const override {
    if (isMoneyKey(cell.columnName)) {
      return cells::withWeight(CellContent::money(cells::number(cell.value)), cells::normalWeight);
    }
    if (cell.columnName == kCustomerFullName) {
      const QString name = cell.value.toString();
      // The cell holds just the name, so the customer id is read from the same row; rowIndex must
      // be a valid index into rows_. An empty id gives plain text instead of a link.
      const QString customerId = grid::cellValue(rows_[rowIndex], kCustomerId).toString();
      CellContent content = customerId.isEmpty() ? CellContent::plain(name, Qt::AlignLeft | Qt::AlignVCenter)
                                                 : CellContent::link(name, detailOpener(customerId),
                                                                     Qt::AlignLeft | Qt::AlignVCenter);
      content.elide = true;
      return cells::withWeight(std::move(content), cells::normalWeight);
    }
    return cells::withWeight(CellContent::plain(cell.value.toString()), cells::normalWeight);
  }

  CellContent buildSummaryCell(const QString& summaryColumnName) const override {
    if (!isMoneyKey(summaryColumnName)) return cells::noTotal();
    // The hash is empty when there were neither statistics nor records; the default then makes
    // each amount column total 0.
    return CellContent::summaryMoney(totals_.value(summaryColumnName, 0.0));
  }

 private:
  static QHash<QString, double> fromStatistics(const DebtStatisticsEntity& statistics) {
    return {{kDebtBegin, statistics.totalDebtBegin},
            {kDebtIncrease, statistics.totalDebtIncrease},
            {kDebtDecrease, statistics.totalDebtDecrease},
            {kDebtEnd, statistics.totalDebtEnd}};
  }

  static QHash<QString, double> addUp(const QList<DebtReportEntity>& records) {
    if (records.isEmpty()) return {};
    double begin = 0, increase = 0, decrease = 0, end = 0;
    for (const DebtReportEntity& record : records) {
      begin += record.debtBegin;
      increase += record.debtIncrease;
      decrease += record.debtDecrease;
      end += record.debtEnd;
    }
    return {{kDebtBegin, begin}, {kDebtIncrease, increase}, {kDebtDecrease, decrease}, {kDebtEnd, end}};
  }

  // Opens the drill-down of the line's own customer; holds copies, so it may outlive the adapter.
  std::function<void()> detailOpener(const QString& customerId) const {
    // The location is worked out when the cell is built, not on the click. A navigator without a
    // push function leaves the click without effect.
    return [push = navigator_.push, location = detailLocation(customerId)] {
      if (push) push(location);
    };
  }

  QString detailLocation(const QString& customerId) const {
    QUrlQuery query;
    const auto add = [&query](const QString& key, const QString& value) {
      // Encoding comes before the query sees the value, so signs with a meaning in a query
      // survive: "A+B" is added as "A%2BB" and is not read as a space later.
      QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
      if (encoded.isNull()) encoded = QStringLiteral("");  // keeps the "=" of an empty value
      query.addQueryItem(key, encoded);
    };
    add(QStringLiteral("customer_id"), customerId);
    add(QStringLiteral("start_date"), startDate_);
    add(QStringLiteral("end_date"), endDate_);
    add(QStringLiteral("restaurant_id"), QString::number(restaurantId_));
    return QStringLiteral("/reports/debt-detail?") + query.query(QUrl::FullyEncoded);
  }

  GridNavigator navigator_;
  qint64 restaurantId_;
  QString startDate_;
  QString endDate_;
  // Keyed by column key; filled from one source, either the statistics or the records, never a
  // mix.
  QHash<QString, double> totals_;
  QList<GridRow> rows_;
};

}  // namespace

// The name column is the one without a width. The four amount columns stand side by side, which
// lets one stacked heading cover them.
QList<grid::GridColumn> buildDebtColumns() {
  return {
      cells::column(kStt, QStringLiteral("STT"), 80),
      cells::column(kCustomerId, QStringLiteral("Mã KH"), 140),
      cells::column(kCustomerFullName, QStringLiteral("Tên khách hàng")),
      cells::column(kDebtBegin, QStringLiteral("Công nợ đầu kỳ"), 150),
      cells::column(kDebtIncrease, QStringLiteral("Phát sinh tăng"), 150),
      cells::column(kDebtDecrease, QStringLiteral("Phát sinh giảm"), 150),
      cells::column(kDebtEnd, QStringLiteral("Công nợ cuối kỳ"), 150),
  };
}

QList<grid::StackedHeaderRow> buildDebtStackedHeaders() {
  return cells::oneStackedHeader({kDebtBegin, kDebtIncrease, kDebtDecrease, kDebtEnd},
                                 QStringLiteral("Công nợ"));
}

// Names every column in display order; the data source answers "-" for the first three and money
// for the four amounts.
grid::SummaryRow buildDebtSummaryRows() {
  return {{kStt, kCustomerId, kCustomerFullName, kDebtBegin, kDebtIncrease, kDebtDecrease, kDebtEnd}};
}

// The records are copied into rows during construction, so the caller's list need not outlive this
// call.
std::shared_ptr<grid::GridDataSource> makeDebtDataSource(const QList<DebtReportEntity>& rows,
                                                         GridNavigator navigator,
                                                         std::optional<DebtStatisticsEntity> statistics,
                                                         qint64 restaurantId, const QString& startDate,
                                                         const QString& endDate) {
  return std::make_shared<DebtDataSource>(rows, std::move(navigator), statistics, restaurantId, startDate,
                                          endDate);
}

}  // namespace report
