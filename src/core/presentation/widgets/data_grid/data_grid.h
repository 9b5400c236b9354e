#pragma once

#include <QBitArray>
#include <QList>
#include <QPersistentModelIndex>
#include <QTableView>
#include <QWidget>
#include <optional>

#include "core/presentation/widgets/data_grid/grid_types.h"

class QScrollBar;

namespace grid {

class GridHeaderView;
class GridModel;

// The body of a grid: rows painted from their cell contents, taps on cells
// that run one, a pointing hand over them.
class GridTableView : public QTableView {
  Q_OBJECT

 public:
  explicit GridTableView(QWidget* parent = nullptr);

  GridModel* gridModel() const;
  void relayout() { updateGeometries(); }

 Q_SIGNALS:
  void viewportResized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QPersistentModelIndex pressed_;
};

// The summary row under the body, one cell per column, moved and sized with
// the columns of the header it follows.
class GridSummaryBar : public QWidget {
  Q_OBJECT

 public:
  GridSummaryBar(GridTableView* body, QWidget* parent = nullptr);

  // One content per grid column; none where the summary names no column.
  void setContents(QList<std::optional<CellContent>> contents, int height);
  std::optional<CellContent> content(int column) const;
  // In this bar's coordinates.
  QRect cellRect(int column) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GridTableView* body_;
  QList<std::optional<CellContent>> contents_;
  int height_ = 50;
};

// A read-only grid: the columns and rows of a GridSpec, its stacked header rows
// and its summary row. Nothing is selectable or sortable; it scrolls both ways.
class DataGrid : public QWidget {
  Q_OBJECT

 public:
  explicit DataGrid(QWidget* parent = nullptr);
  explicit DataGrid(GridSpec spec, QWidget* parent = nullptr);

  // Shows another spec (rows, columns, headers, summary, width mode).
  void setSpec(GridSpec spec);
  const GridSpec& spec() const;

  GridTableView* body() const { return body_; }
  GridHeaderView* header() const { return header_; }
  GridSummaryBar* summaryBar() const { return summary_; }
  QScrollBar* horizontalScrollBar() const { return horizontalBar_; }
  GridModel* model() const { return model_; }
  int columnWidth(int column) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Starts the columns' needs over from the headers and the summary row.
  void resetNeeds();
  // Takes the cells of the rows in view not measured yet into the needs; true
  // when a need grew.
  bool measureRowsInView();
  void updateColumnWidths();

  GridModel* model_;
  GridTableView* body_;
  GridHeaderView* header_;
  GridSummaryBar* summary_;
  QScrollBar* horizontalBar_;
  int lastViewportWidth_ = -1;
  int lastViewportHeight_ = -1;
  // The width each column needs, grown by every row that has been in view:
  // fitting to content, for all of its cells and its header; filling the view,
  // for its one-line cells (numbers and links), which the column must hold.
  QList<int> needs_;
  QBitArray measured_;
};

}  // namespace grid
