/*
 * Turns the inputs of one report kind into a complete grid description and hosts the data grid
 * that shows it. reportGridSpec() picks the kind's branch, takes the rows and totals out of their
 * variants by type, and fills in the source, columns, headers and summary together.
 * ReportGridTable keeps the inputs and the navigator, and hands a fresh description to the same
 * grid widget whenever the inputs change. ReportTable wraps it with page margins and passes new
 * inputs on.
 */
#include "features/report/presentation/widgets/report_grid_table.h"

#include <QVBoxLayout>

#include "core/logs/talker_service.h"
#include "core/presentation/widgets/data_grid/data_grid.h"

namespace report {

namespace {

// Names a record type for the log text. The general template has no body, so each type that
// ReportData can hold needs its own specialization, or the program does not link.
template <typename T>
QString entityName();
template <>
QString entityName<SaleReportEntity>() {
  return QStringLiteral("SaleReportEntity");
}
template <>
QString entityName<DebtReportEntity>() {
  return QStringLiteral("DebtReportEntity");
}
template <>
QString entityName<MarketingReportEntity>() {
  return QStringLiteral("MarketingReportEntity");
}
template <>
QString entityName<ReturnProductReportEntity>() {
  return QStringLiteral("ReturnProductReportEntity");
}
template <>
QString entityName<SePayReportEntity>() {
  return QStringLiteral("SePayReportEntity");
}
template <>
QString entityName<ShippingReportEntity>() {
  return QStringLiteral("ShippingReportEntity");
}

// The rows as the kind's record type (shared, not copied). A non-empty list of
// another type is logged and gives no rows.
template <typename Entity>
QList<Entity> rowsOf(const ReportData& data) {
  // A default ReportData holds an empty sale list, the variant's first alternative. Asked for
  // shipping rows it fails this test, yet gives an empty name below and so no warning, since
  // nothing was loaded.
  if (const auto* rows = std::get_if<QList<Entity>>(&data)) return *rows;
  const QString found = std::visit(
      [](const auto& rows) -> QString {
        using Held = typename std::decay_t<decltype(rows)>::value_type;
        // The visitor is compiled for each alternative of the variant, so the held record type is
        // known here even though the caller asked for another one.
        return rows.isEmpty() ? QString() : entityName<Held>();
      },
      data);
  if (!found.isEmpty()) {
    TalkerService::log(
        QStringLiteral("Warning: Expected ") + entityName<Entity>() + QStringLiteral(" but got ") + found,
        QStringLiteral("ReportGridTable"));
  }
  return {};
}

// Totals of another kind and the empty alternative both give nullopt, without a log entry; the
// data source then receives no server totals.
template <typename Statistics>
std::optional<Statistics> statisticsOf(const ReportStatistics& statistics) {
  if (const auto* held = std::get_if<Statistics>(&statistics)) return *held;
  return std::nullopt;
}

}  // namespace

grid::GridSpec reportGridSpec(const ReportGridInputs& inputs, const GridNavigator& navigator) {
  // An unset restaurant becomes 0 and an unset date an empty string, because the data sources take
  // plain values and put them into their link arguments.
  const qint64 restaurantId = inputs.restaurantId.value_or(0);
  const QString startDate = inputs.startDate.value_or(QString());
  const QString endDate = inputs.endDate.value_or(QString());
  grid::GridSpec spec;
  // The default for the kinds below; only sales by date, with its sixteen columns, replaces it and
  // sizes columns to their content.
  spec.widthMode = grid::ColumnWidthMode::fill;
  // There is no default branch: a kind without a case would return a spec with only the width mode
  // set and no source or columns.
  switch (inputs.reportType) {
    case ReportType::saleDate:
      spec.source = makeSaleDateDataSource(rowsOf<SaleReportEntity>(inputs.data), navigator, restaurantId);
      spec.columns = buildSaleDateColumns();
      spec.stackedHeaders = buildSaleDateStackedHeaders();
      spec.summary = buildSaleDateSummaryRows();
      spec.widthMode = grid::ColumnWidthMode::fitToContent;
      break;
    case ReportType::saleProduct:
      spec.source = makeSaleProductDataSource(rowsOf<SaleReportEntity>(inputs.data), navigator, restaurantId,
                                              startDate, endDate);
      spec.columns = buildSaleProductColumns();
      spec.stackedHeaders = buildSaleProductStackedHeaders();
      spec.summary = buildSaleProductSummaryRows();
      break;
    case ReportType::saleProductSet:
      spec.source = makeSaleProductSetDataSource(rowsOf<SaleReportEntity>(inputs.data), navigator,
                                                 restaurantId, startDate, endDate);
      spec.columns = buildSaleProductSetColumns();
      // The three revenue columns under this header have the same keys in both product reports, so
      // the header row is shared.
      spec.stackedHeaders = buildSaleProductStackedHeaders();
      spec.summary = buildSaleProductSetSummaryRows();
      break;
    case ReportType::saleOrderDeposit:
      spec.source = makeOrderDepositDataSource(rowsOf<SaleReportEntity>(inputs.data), navigator);
      spec.columns = buildOrderDepositColumns();
      spec.stackedHeaders = buildOrderDepositStackedHeaders();
      spec.summary = buildOrderDepositSummaryRows();
      break;
    case ReportType::customer:
      spec.source = makeDebtDataSource(rowsOf<DebtReportEntity>(inputs.data), navigator,
                                       statisticsOf<DebtStatisticsEntity>(inputs.statistics), restaurantId,
                                       startDate, endDate);
      spec.columns = buildDebtColumns();
      spec.stackedHeaders = buildDebtStackedHeaders();
      spec.summary = buildDebtSummaryRows();
      break;
    // Both kinds use one record type and one layout, so their grids differ only in the rows and
    // totals passed in.
    case ReportType::campaign:
    case ReportType::flashSale:
      spec.source = makeMarketingDataSource(rowsOf<MarketingReportEntity>(inputs.data),
                                            statisticsOf<MarketingStatisticsEntity>(inputs.statistics));
      spec.columns = buildMarketingColumns();
      spec.stackedHeaders = buildMarketingStackedHeaders();
      spec.summary = buildMarketingSummaryRows();
      break;
    case ReportType::ptt:
    case ReportType::returnProduct:
    case ReportType::cancelProduct:
      spec.source =
          makeReturnProductDataSource(rowsOf<ReturnProductReportEntity>(inputs.data),
                                      statisticsOf<ReturnProductStatisticsEntity>(inputs.statistics));
      spec.columns = buildReturnProductColumns();
      spec.stackedHeaders = buildReturnProductStackedHeaders();
      spec.summary = buildReturnProductSummaryRows();
      break;
    case ReportType::sePay:
      spec.source = makeSePayDataSource(rowsOf<SePayReportEntity>(inputs.data),
                                        statisticsOf<SePayStatisticsEntity>(inputs.statistics));
      spec.columns = buildSePayColumns();
      spec.stackedHeaders = buildSePayStackedHeaders();
      spec.summary = buildSePaySummaryRows();
      break;
    case ReportType::shipping:
      // Shipping takes no statistics argument, as ReportStatistics has no alternative for it.
      spec.source = makeShippingDataSource(rowsOf<ShippingReportEntity>(inputs.data));
      spec.columns = buildShippingColumns();
      spec.stackedHeaders = buildShippingStackedHeaders();
      spec.summary = buildShippingSummaryRows();
      break;
  }
  return spec;
}

ReportGridTable::ReportGridTable(ReportGridInputs inputs, GridNavigator navigator, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), navigator_(std::move(navigator)) {
  setObjectName(QStringLiteral("reportGridTable"));
  // Built from the members, not the parameters, which the initializer list has already moved from.
  // The grid is a child of this widget, so Qt deletes it along with it.
  grid_ = new grid::DataGrid(reportGridSpec(inputs_, navigator_), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
}

// Replaces the whole spec but keeps the grid widget and the navigator, so a pointer taken from
// grid() stays valid across updates.
void ReportGridTable::setInputs(ReportGridInputs inputs) {
  inputs_ = std::move(inputs);
  grid_->setSpec(reportGridSpec(inputs_, navigator_));
}

ReportTable::ReportTable(ReportGridInputs inputs, GridNavigator navigator, QWidget* parent)
    : QWidget(parent), table_(new ReportGridTable(std::move(inputs), std::move(navigator), this)) {
  setObjectName(QStringLiteral("reportTable"));
  auto* layout = new QVBoxLayout(this);
  // The inner table sets its own margins to zero, so these are the full spacing: 12 at the sides,
  // none on top, 24 below.
  layout->setContentsMargins(12, 0, 12, 24);
  layout->addWidget(table_);
}

void ReportTable::setInputs(ReportGridInputs inputs) { table_->setInputs(std::move(inputs)); }

}  // namespace report
