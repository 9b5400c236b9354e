/*
 * Turns marketing records, which are either campaigns or flash sales, into the rows, columns,
 * headers and totals of the report grid. The data source settles the kind of each record while
 * copying it into a row, so cells are later formatted without knowing it. Totals are fixed at
 * construction too, from the statistics if given, otherwise by adding up the records. String keys
 * tie rows, columns and summary together.
 */
#include "features/report/presentation/widgets/report_cell_values.h"
#include "features/report/presentation/widgets/report_grids.h"

namespace report {

namespace {

using grid::CellContent;
using grid::GridCell;
using grid::GridRow;

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kAppliedOrderCount = QStringLiteral("appliedOrderCount");
const QString kDiscountAmount = QStringLiteral("discountAmount");
const QString kAppliedOrderAmount = QStringLiteral("appliedOrderAmount");

// A line without a campaign id is a flash sale.
bool isCampaign(const MarketingReportEntity& record) { return !record.campaignId.isEmpty(); }

// The kind is passed in rather than read from the record, because addUp applies one kind to all
// lines. A flash sale without a count gives 0.
qint64 orderCountOf(const MarketingReportEntity& record, bool campaign) {
  return campaign ? record.appliedOrderCount : record.flashSaleOrderCount.value_or(0);
}

double orderAmountOf(const MarketingReportEntity& record, bool campaign) {
  return campaign ? record.appliedOrderAmount : record.flashSaleDiscountOrderAmount.value_or(0);
}

// The field order matters: fromStatistics fills the struct by position, as count, discount, order
// amount.
struct MarketingTotals {
  qint64 appliedOrderCount = 0;
  double discountAmount = 0;
  double appliedOrderAmount = 0;
};

class MarketingDataSource final : public grid::GridDataSource {
 public:
  MarketingDataSource(const QList<MarketingReportEntity>& records,
                      std::optional<MarketingStatisticsEntity> statistics)
      : totals_(statistics ? fromStatistics(*statistics) : addUp(records)) {
    rows_.reserve(records.size());
    for (const MarketingReportEntity& record : records) {
      const bool campaign = isCampaign(record);
      // Each row goes by its own record: an empty campaignId with flashSaleId "F7" shows "F7", and
      // a missing flash sale id or name shows as empty text.
      rows_.append(GridRow{
          {kId, campaign ? record.campaignId : record.flashSaleId.value_or(QString())},
          {kName, campaign ? record.campaignName : record.flashSaleName.value_or(QString())},
          {kAppliedOrderCount, orderCountOf(record, campaign)},
          {kDiscountAmount, record.discountAmount},
          {kAppliedOrderAmount, orderAmountOf(record, campaign)},
      });
    }
  }

  const QList<GridRow>& rows() const override { return rows_; }

  // The row index is not needed, since every cell here can be drawn from its own value.
  CellContent buildCell(int, const GridCell& cell) const override {
    if (cell.columnName == kDiscountAmount || cell.columnName == kAppliedOrderAmount) {
      return CellContent::money(cells::number(cell.value));
    }
    if (cell.columnName == kName) {
      return cells::elided(CellContent::plain(cell.value.toString(), Qt::AlignLeft | Qt::AlignVCenter));
    }
    return CellContent::plain(cell.value.toString());
  }

  CellContent buildSummaryCell(const QString& summaryColumnName) const override {
    // The count gets the count format and the two amounts the money format; id and name fall
    // through to "-".
    if (summaryColumnName == kAppliedOrderCount) return CellContent::summaryCount(totals_.appliedOrderCount);
    if (summaryColumnName == kDiscountAmount) return CellContent::summaryMoney(totals_.discountAmount);
    if (summaryColumnName == kAppliedOrderAmount)
      return CellContent::summaryMoney(totals_.appliedOrderAmount);
    return cells::noTotal();
  }

 private:
  static MarketingTotals fromStatistics(const MarketingStatisticsEntity& statistics) {
    return MarketingTotals{statistics.appliedOrderCount, statistics.discountAmount,
                           statistics.appliedOrderAmount};
  }

  // The first line decides which fields every line is added up by; no lines add up to zeros.
  static MarketingTotals addUp(const QList<MarketingReportEntity>& records) {
    if (records.isEmpty()) return {};
    // With a flash sale first, order counts of 4 and none add up to 4 + 0 = 4. The discount amount
    // is one field for both kinds, so the choice does not affect it.
    const bool campaign = isCampaign(records.first());
    MarketingTotals totals;
    for (const MarketingReportEntity& record : records) {
      totals.appliedOrderCount += orderCountOf(record, campaign);
      totals.discountAmount += record.discountAmount;
      totals.appliedOrderAmount += orderAmountOf(record, campaign);
    }
    return totals;
  }

  MarketingTotals totals_;
  QList<GridRow> rows_;
};

}  // namespace

// Id and count columns are capped at a maximum width, while the name and the amounts carry no
// limit.
QList<grid::GridColumn> buildMarketingColumns() {
  return {
      cells::columnAtMost(kId, QStringLiteral("Mã"), 100),
      cells::column(kName, QStringLiteral("Tên chương trình")),
      cells::columnAtMost(kAppliedOrderCount, QStringLiteral("Lượt áp dụng"), 120),
      cells::column(kDiscountAmount, QStringLiteral("Tổng giá trị giảm giá")),
      cells::column(kAppliedOrderAmount, QStringLiteral("Tổng giá trị đơn áp dụng")),
  };
}

QList<grid::StackedHeaderRow> buildMarketingStackedHeaders() {
  return cells::oneStackedHeader({kDiscountAmount, kAppliedOrderAmount}, QStringLiteral("Giá trị"));
}

// The keys are those of the columns, in the same order, and each is looked up in buildSummaryCell.
grid::SummaryRow buildMarketingSummaryRows() {
  return {{kId, kName, kAppliedOrderCount, kDiscountAmount, kAppliedOrderAmount}};
}

// Without statistics the totals come from the rows passed here, which are copied and need not stay
// alive.
std::shared_ptr<grid::GridDataSource> makeMarketingDataSource(
    const QList<MarketingReportEntity>& rows, std::optional<MarketingStatisticsEntity> statistics) {
  return std::make_shared<MarketingDataSource>(rows, statistics);
}

}  // namespace report
