#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/presentation/widgets/data_grid/grid_types.h"
#include "features/report_detail/domain/entities/debt_report_detail_entity.h"

namespace report_detail {

// One customer's debt ledger as grid rows: date, code, description,
// debtIncrease, debtDecrease and debtEnd, with the server's totals drawn in the
// summary row. A code opens the order of the first line carrying it.
class DebtDetailDataSource : public grid::GridDataSource {
 public:
  // Pushes a location (the router's push, or a recorder in tests).
  using Push = std::function<void(const QString& location)>;

  DebtDetailDataSource(QList<DebtReportDetailEntity> lines, Push push,
                       std::optional<DebtReportDetailStatisticEntity> statistic);

  static QList<grid::GridColumn> getColumns();
  // None without totals; otherwise description and the three amounts.
  static std::optional<grid::SummaryRow> getSummaryRows(
      const std::optional<DebtReportDetailStatisticEntity>& statistic);
  static grid::GridSpec spec(std::shared_ptr<DebtDetailDataSource> source);

  // "dd/MM/yyyy" of a date text; a text that is not a date comes back unchanged.
  static QString formatDate(const QString& date);

  const QList<grid::GridRow>& rows() const override { return rows_; }
  grid::CellContent buildCell(int rowIndex, const grid::GridCell& cell) const override;
  grid::CellContent buildSummaryCell(const QString& summaryColumnName) const override;

  // Opens "/orders/detail" for the first line with the code; nothing for an
  // empty code or when no line has it.
  void navigateToOrderDetail(const QString& code) const;

 private:
  QList<DebtReportDetailEntity> lines_;
  Push push_;
  std::optional<DebtReportDetailStatisticEntity> statistic_;
  QList<grid::GridRow> rows_;
};

}  // namespace report_detail
