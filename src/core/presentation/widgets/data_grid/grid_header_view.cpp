/*
 * Lays out and paints the column headers with the stacked header rows above them. setHeaderRows
 * only stores the columns and rows; rectangles are worked out on demand from the current section
 * positions, so they follow scrolling and resizing. Stacked cells name columns by key, span turns
 * the keys into a column range, and covered and headerTopRow use that range to decide how far a
 * column's header reaches up.
 */
#include "core/presentation/widgets/data_grid/grid_header_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "core/presentation/widgets/data_grid/grid_painter.h"

namespace grid {

GridHeaderView::GridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setObjectName(QStringLiteral("dataGridHeader"));
  setSectionsClickable(false);
  setSectionsMovable(false);
  setHighlightSections(false);
  setSortIndicatorShown(false);
  setStretchLastSection(false);
  setMinimumSectionSize(8);
  // Fixed stops the user from dragging sections; resizeSection still works from code, which is how
  // DataGrid sets widths.
  setSectionResizeMode(QHeaderView::Fixed);
}

void GridHeaderView::setHeaderRows(QList<GridColumn> columns, QList<StackedHeaderRow> stackedRows,
                                   int rowHeight) {
  columns_ = std::move(columns);
  stackedRows_ = std::move(stackedRows);
  rowHeight_ = rowHeight;
  updateGeometry();
  viewport()->update();
}

QSize GridHeaderView::sizeHint() const {
  // One row is added for the column headers: 2 stacked rows of 60 px give 60 * 3 = 180.
  return {QHeaderView::sizeHint().width(), rowHeight_ * (stackedRowCount() + 1)};
}

QSize GridHeaderView::minimumSizeHint() const { return {0, sizeHint().height()}; }

// The range runs from the first to the last match and includes columns between them that the cell
// does not name: keys matching columns 1 and 3 give {1, 3}, so column 2 counts as covered.
std::pair<int, int> GridHeaderView::span(const StackedHeaderCell& cell) const {
  int first = -1;
  int last = -1;
  for (int column = 0; column < columns_.size(); ++column) {
    if (!cell.columnKeys.contains(columns_[column].key)) continue;
    if (first < 0) first = column;
    last = column;
  }
  return {first, last};
}

// The row is not checked; callers must pass one from 0 to stackedRowCount() - 1.
bool GridHeaderView::covered(int row, int column) const {
  for (const StackedHeaderCell& cell : stackedRows_[row]) {
    const auto [first, last] = span(cell);
    if (first >= 0 && column >= first && column <= last) return true;
  }
  return false;
}

// Climbs from the lowest stacked row until a covered one stops it. With 3 stacked rows and a
// column covered only in row 0, top goes 3, 2, 1 and the header fills rows 1 to 3.
int GridHeaderView::headerTopRow(int column) const {
  int top = stackedRowCount();
  while (top > 0 && !covered(top - 1, column)) --top;
  return top;
}

QRect GridHeaderView::stackedCellRect(int row, int cell) const {
  if (row < 0 || row >= stackedRows_.size() || cell < 0 || cell >= stackedRows_[row].size()) return {};
  const auto [first, last] = span(stackedRows_[row][cell]);
  // DataGrid hands over new columns before the model resets, so a span can briefly reach past the
  // existing sections.
  if (first < 0 || last >= count()) return {};
  const int left = sectionViewportPosition(first);
  const int right = sectionViewportPosition(last) + sectionSize(last);
  return {left, row * rowHeight_, right - left, rowHeight_};
}

QRect GridHeaderView::columnHeaderRect(int column) const {
  if (column < 0 || column >= count() || column >= columns_.size()) return {};
  const int top = headerTopRow(column) * rowHeight_;
  return {sectionViewportPosition(column), top, sectionSize(column),
          rowHeight_ * (stackedRowCount() + 1) - top};
}

void GridHeaderView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), paint::headerBackground);
  const int width = viewport()->width();
  const int columns = std::min(count(), int(columns_.size()));
  for (int column = 0; column < columns; ++column) {
    const QRect header = columnHeaderRect(column);
    if (header.right() < 0 || header.left() > width) continue;
    // Stacked rows above the header that nothing covers stay empty cells.
    for (int row = 0; row * rowHeight_ < header.top(); ++row) {
      // A column covered in row 1 but not in row 0 has its header start in row 2, which leaves row
      // 0 as an empty cell with lines only.
      if (covered(row, column)) continue;
      paint::cellLines(painter, QRect(header.left(), row * rowHeight_, header.width(), rowHeight_));
    }
    const GridColumn& spec = columns_[column];
    paint::headerLabel(painter, header, spec.label, spec.headerWeight, spec.headerPixelSize);
    paint::cellLines(painter, header);
  }
  for (int row = 0; row < stackedRowCount(); ++row) {
    for (int cell = 0; cell < stackedRows_[row].size(); ++cell) {
      const QRect rect = stackedCellRect(row, cell);
      if (rect.isEmpty() || rect.right() < 0 || rect.left() > width) continue;
      const StackedHeaderCell& stacked = stackedRows_[row][cell];
      painter.fillRect(rect, Qt::white);
      paint::headerLabel(painter, rect, stacked.label, stacked.weight, stacked.pixelSize);
      paint::cellLines(painter, rect);
    }
  }
}

}  // namespace grid
