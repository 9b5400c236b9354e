#pragma once

#include <QHeaderView>
#include <QList>

#include "core/presentation/widgets/data_grid/grid_types.h"

namespace grid {

// The grid's header: the stacked header rows above the column headers, each
// row `rowHeight` high. A column that no stacked cell covers in the lowest
// stacked rows reaches up through them.
class GridHeaderView : public QHeaderView {
  Q_OBJECT

 public:
  explicit GridHeaderView(QWidget* parent = nullptr);

  void setHeaderRows(QList<GridColumn> columns, QList<StackedHeaderRow> stackedRows, int rowHeight);

  int rowHeight() const { return rowHeight_; }
  int stackedRowCount() const { return int(stackedRows_.size()); }
  // In viewport coordinates; empty when the cell names no column of the grid.
  QRect stackedCellRect(int row, int cell) const;
  QRect columnHeaderRect(int column) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The first and last column the stacked cell covers, or {-1, -1}.
  std::pair<int, int> span(const StackedHeaderCell& cell) const;
  // The stacked row the column's header starts in (stackedRowCount() when none).
  int headerTopRow(int column) const;
  bool covered(int row, int column) const;

  QList<GridColumn> columns_;
  QList<StackedHeaderRow> stackedRows_;
  int rowHeight_ = 60;
};

}  // namespace grid
