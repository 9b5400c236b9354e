#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/presentation/widgets/data_grid/grid_types.h"
#include "features/report/domain/enums/report_type.h"
#include "features/report/presentation/widgets/report_grids.h"

namespace grid {
class DataGrid;
}

namespace report {

// What a report grid is given: the kind, its rows, the server's totals and the
// filter's restaurant and period as the report state holds them.
struct ReportGridInputs {
  ReportType reportType = ReportType::saleDate;
  ReportData data;
  ReportStatistics statistics;
  std::optional<qint64> restaurantId;
  std::optional<QString> startDate;
  std::optional<QString> endDate;
};

// The grid of the inputs' kind: its adapter, columns, stacked header rows,
// summary row and width mode. Rows of another record type than the kind's are
// logged and replaced by none.
grid::GridSpec reportGridSpec(const ReportGridInputs& inputs, const GridNavigator& navigator);

// The data grid of one report kind, rebuilt from its inputs.
class ReportGridTable : public QWidget {
  Q_OBJECT

 public:
  ReportGridTable(ReportGridInputs inputs, GridNavigator navigator, QWidget* parent = nullptr);

  // Shows other inputs (a new adapter, columns, headers and summary).
  void setInputs(ReportGridInputs inputs);
  const ReportGridInputs& inputs() const { return inputs_; }
  grid::DataGrid* grid() const { return grid_; }

 private:
  ReportGridInputs inputs_;
  GridNavigator navigator_;
  grid::DataGrid* grid_;
};

// A report grid with the margin the report pages give it.
class ReportTable : public QWidget {
  Q_OBJECT

 public:
  ReportTable(ReportGridInputs inputs, GridNavigator navigator, QWidget* parent = nullptr);

  void setInputs(ReportGridInputs inputs);
  ReportGridTable* table() const { return table_; }

 private:
  ReportGridTable* table_;
};

}  // namespace report
