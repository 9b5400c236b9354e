/*
 * Shows a grid spec as a scrolling table with a header, a summary row and its own horizontal
 * scroll bar. DataGrid::setSpec hands the spec to the header, the model and the summary bar, then
 * works out column widths. Widths come from needs_, which starts from the headers and totals and
 * grows as rows come into view; updateColumnWidths writes the result into the header's sections.
 * Those sections are the shared geometry: the body and the summary bar read column positions from
 * them whenever they paint, so they stay aligned.
 */
#include "core/presentation/widgets/data_grid/data_grid.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/presentation/widgets/data_grid/column_widths.h"
#include "core/presentation/widgets/data_grid/grid_header_view.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "core/presentation/widgets/data_grid/grid_painter.h"

namespace grid {

// ---- body ---------------------------------------------------------------------

GridTableView::GridTableView(QWidget* parent) : QTableView(parent) {
  setObjectName(QStringLiteral("dataGridBody"));
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setShowGrid(false);
  setWordWrap(true);
  setCornerButtonEnabled(false);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Though hidden, this header still holds the row positions and heights that paintEvent and
  // measureRowsInView read.
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Without tracking, moves arrive only while a button is down, and the pointing hand would not
  // appear on hover.
  viewport()->setMouseTracking(true);
  QPalette colours = viewport()->palette();
  colours.setColor(QPalette::Base, Qt::white);
  viewport()->setPalette(colours);
  // The body paints its whole dirty area itself, so a scroll moves what is
  // already drawn and paints only the strip that came into view.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// The cast is unchecked, so only a GridModel may be set on this view.
GridModel* GridTableView::gridModel() const { return static_cast<GridModel*>(model()); }

// Paints just the cells that touch the dirty area, taking the row and column range from the two
// headers in viewport coordinates.
void GridTableView::paintEvent(QPaintEvent* event) {
  // Cells are painted straight from their contents: no item options, no style per cell.
  QPainter painter(viewport());
  const QRect area = event->rect();
  // The viewport is marked opaque, so Qt erases nothing beforehand. This fill also covers the
  // space past the last row and column, where old pixels would otherwise stay.
  painter.fillRect(area, Qt::white);
  const GridModel* grid = gridModel();
  if (!grid || grid->rowCount() == 0 || grid->columnCount() == 0) return;
  const QHeaderView* columns = horizontalHeader();
  const QHeaderView* rows = verticalHeader();
  const int firstRow = rows->logicalIndexAt(area.top());
  const int firstColumn = columns->logicalIndexAt(area.left());
  // No section lies at the area's top left corner, so it is wholly past the rows or columns and
  // the white fill is enough.
  if (firstRow < 0 || firstColumn < 0) return;
  // logicalIndexAt gives -1 past the end. With 3 rows of 50 px and a dirty area reaching y = 299,
  // the bottom hits no row and the loop ends at row 2.
  const int lastRow =
      rows->logicalIndexAt(area.bottom()) < 0 ? grid->rowCount() - 1 : rows->logicalIndexAt(area.bottom());
  const int lastColumn = columns->logicalIndexAt(area.right()) < 0 ? grid->columnCount() - 1
                                                                   : columns->logicalIndexAt(area.right());
  for (int row = firstRow; row <= lastRow; ++row) {
    const int y = rows->sectionViewportPosition(row);
    const int height = rows->sectionSize(row);
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const QRect cell(columns->sectionViewportPosition(column), y, columns->sectionSize(column), height);
      paint::cellContent(painter, cell, grid->content(grid->index(row, column)));
      paint::cellLines(painter, cell);
    }
  }
}

bool GridTableView::viewportEvent(QEvent* event) {
  // The base class goes first, so the table has taken in its new size before listeners of
  // viewportResized measure it.
  const bool handled = QTableView::viewportEvent(event);
  if (event->type() == QEvent::Resize) Q_EMIT viewportResized();
  if (event->type() == QEvent::Leave) viewport()->unsetCursor();
  return handled;
}

// Remembers the cell under a left press for mouseReleaseEvent to compare with; any other button
// clears it. The index is persistent, so a model reset between press and release makes it invalid
// and the release no longer counts as a click.
void GridTableView::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                                               : QPersistentModelIndex();
  QTableView::mousePressEvent(event);
}

// A click is a left release over the same valid cell as the press. pressed_ is cleared before the
// tap runs, so nothing has to touch this view after the tap.
void GridTableView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  const bool click = event->button() == Qt::LeftButton && index.isValid() && index == pressed_;
  pressed_ = QPersistentModelIndex();
  if (!click || !gridModel()) return;
  // The tap may replace this grid's spec (and its adapter): run a copy, last.
  const std::function<void()> tap = gridModel()->content(index).onTap;
  if (tap) tap();
}

void GridTableView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  // Asking for tapRole builds the cell's content if the model does not hold it yet.
  const bool tappable = index.isValid() && model()->data(index, GridModel::tapRole).toBool();
  if (tappable) {
    viewport()->setCursor(Qt::PointingHandCursor);
  } else {
    viewport()->unsetCursor();
  }
}

// ---- summary row --------------------------------------------------------------

GridSummaryBar::GridSummaryBar(GridTableView* body, QWidget* parent) : QWidget(parent), body_(body) {
  setObjectName(QStringLiteral("dataGridSummary"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A fixed height is set besides the size hint, so the layout can neither stretch nor squeeze the
// row.
void GridSummaryBar::setContents(QList<std::optional<CellContent>> contents, int height) {
  contents_ = std::move(contents);
  height_ = height;
  setFixedHeight(height_);
  update();
}

// A column outside the list gives the same answer as a column without a total, so callers need not
// check whether there is a summary at all.
std::optional<CellContent> GridSummaryBar::content(int column) const {
  if (column < 0 || column >= contents_.size()) return std::nullopt;
  return contents_[column];
}

// The body's viewport and this bar are not ancestors of each other, so both are mapped to their
// common window and subtracted. With both starting at window x = 1 and a section scrolled to -40,
// the result is -39 - 1 = -40.
QRect GridSummaryBar::cellRect(int column) const {
  const QHeaderView* header = body_->horizontalHeader();
  if (column < 0 || column >= header->count()) return {};
  const int x = body_->viewport()->mapTo(window(), QPoint(header->sectionViewportPosition(column), 0)).x() -
                mapTo(window(), QPoint(0, 0)).x();
  return {x, 0, header->sectionSize(column), height_};
}

QSize GridSummaryBar::sizeHint() const { return {QWidget::sizeHint().width(), height_}; }

void GridSummaryBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), paint::summaryBackground);
  // Cells show where the body's viewport is, not under its scroll bar.
  const QWidget* viewport = body_->viewport();
  const QRect visible(viewport->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x(), 0,
                      viewport->width(), height());
  for (int column = 0; column < contents_.size(); ++column) {
    const QRect cell = cellRect(column);
    // Skips columns without a section, of zero width or scrolled out of view.
    if (cell.isEmpty() || !cell.intersects(visible)) continue;
    painter.save();
    // A partly scrolled column must not paint past the viewport's edge, into the strip beneath the
    // vertical scroll bar.
    painter.setClipRect(cell.intersected(visible));
    if (contents_[column]) paint::cellContent(painter, cell, *contents_[column]);
    paint::cellLines(painter, cell);
    painter.restore();
  }
  // Drawn after the cells, whose backgrounds would otherwise cover it.
  painter.setPen(paint::lineColor);
  painter.drawLine(0, 0, width() - 1, 0);
}

// ---- grid ---------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent) : DataGrid(GridSpec{}, parent) {}

// Members are initialised in the order the class declares them: body_ must stay ahead of header_
// and summary_, which take it as an argument. The signals are connected before setSpec runs at the
// end, so range and size changes it causes already reach the outer bar and the summary.
DataGrid::DataGrid(GridSpec spec, QWidget* parent)
    : QWidget(parent),
      model_(new GridModel(this)),
      body_(new GridTableView(this)),
      header_(new GridHeaderView(body_)),
      summary_(new GridSummaryBar(body_, this)),
      horizontalBar_(new QScrollBar(Qt::Horizontal, this)) {
  setObjectName(QStringLiteral("dataGrid"));
  setStyleSheet(QStringLiteral("QTableView#dataGridBody { border: none; border-radius: 0px; }"));
  body_->setHorizontalHeader(header_);
  body_->setModel(model_);
  horizontalBar_->setObjectName(QStringLiteral("dataGridHorizontalScrollBar"));
  horizontalBar_->hide();

  auto* layout = new QVBoxLayout(this);
  // The one-pixel margin leaves room for the border that paintEvent draws.
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addWidget(body_, 1);
  layout->addWidget(summary_);
  layout->addWidget(horizontalBar_);

  // The body's own horizontal bar is hidden; this one, under the summary row, drives it.
  QScrollBar* inner = body_->horizontalScrollBar();
  connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int minimum, int maximum) {
    horizontalBar_->setRange(minimum, maximum);
    horizontalBar_->setPageStep(inner->pageStep());
    horizontalBar_->setSingleStep(inner->singleStep());
    horizontalBar_->setVisible(maximum > minimum);
  });
  // The two bars drive each other. This does not loop, because setValue with the current value
  // emits nothing.
  connect(inner, &QScrollBar::valueChanged, horizontalBar_, &QScrollBar::setValue);
  connect(horizontalBar_, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
  connect(inner, &QScrollBar::valueChanged, summary_, qOverload<>(&QWidget::update));
  connect(header_, &QHeaderView::sectionResized, summary_, qOverload<>(&QWidget::update));
  connect(header_, &QHeaderView::geometriesChanged, summary_, qOverload<>(&QWidget::update));
  // A new width matters only when columns fill the view; a new height can reveal unmeasured rows
  // in either mode. The sizes are stored before updateColumnWidths, since its relayout can resize
  // the viewport and enter this handler again. The summary is repainted regardless, as its visible
  // part depends on the viewport.
  connect(body_, &GridTableView::viewportResized, this, [this] {
    const QSize size = body_->viewport()->size();
    const bool widthChanged = size.width() != lastViewportWidth_;
    const bool heightChanged = size.height() != lastViewportHeight_;
    lastViewportWidth_ = size.width();
    lastViewportHeight_ = size.height();
    const bool fill = model_->spec().widthMode == ColumnWidthMode::fill;
    const bool grew = heightChanged && measureRowsInView();
    if ((fill && widthChanged) || grew) updateColumnWidths();
    summary_->update();
  });
  // Rows scrolled into view may need wider columns.
  connect(body_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (measureRowsInView()) updateColumnWidths();
  });

  setSpec(std::move(spec));
}

const GridSpec& DataGrid::spec() const { return model_->spec(); }

// The order matters. The row height, the totals and hasSummary are taken before the spec is moved
// into the model. resetNeeds reads the model's spec and the summary's contents, so both must be in
// place by then. The row height must be set before measureRowsInView, because it decides which
// rows are in view.
void DataGrid::setSpec(GridSpec spec) {
  const int rowHeight = spec.rowHeight;
  QList<std::optional<CellContent>> summary;
  if (spec.summary) {
    for (const GridColumn& column : spec.columns) {
      if (spec.source && spec.summary->columnNames.contains(column.key)) {
        summary.append(spec.source->buildSummaryCell(column.key));
      } else {
        // An empty entry keeps the list in step with the columns, so that an index means the same
        // column in both.
        summary.append(std::nullopt);
      }
    }
  }
  header_->setHeaderRows(spec.columns, spec.stackedHeaders, spec.headerRowHeight);
  const bool hasSummary = spec.summary.has_value();
  model_->setSpec(std::move(spec));
  body_->verticalHeader()->setDefaultSectionSize(rowHeight);
  summary_->setContents(std::move(summary), rowHeight);
  summary_->setVisible(hasSummary);
  resetNeeds();
  measureRowsInView();
  updateColumnWidths();
  // updateColumnWidths lays out again only when a width changed, but the header's height may have
  // changed on its own.
  body_->relayout();
}

int DataGrid::columnWidth(int column) const { return header_->sectionSize(column); }

// Columns with a set width keep a need of 0. When fitting to content, a need starts from the label
// and the total; when filling, only from a one-line total. All rows count as unmeasured again.
void DataGrid::resetNeeds() {
  const GridSpec& current = spec();
  const bool fit = current.widthMode == ColumnWidthMode::fitToContent;
  needs_.fill(0, current.columns.size());
  measured_ = QBitArray(model_->rowCount());
  for (int column = 0; column < current.columns.size(); ++column) {
    const GridColumn& spec = current.columns[column];
    if (spec.width) continue;
    if (fit) needs_[column] = paint::headerWidth(spec.label, spec.headerWeight, spec.headerPixelSize);
    if (const std::optional<CellContent>& total = summary_->content(column); total && (fit || total->oneLine)) {
      needs_[column] = std::max(needs_[column], paint::contentWidth(*total));
    }
  }
}

// Measures each row once, the first time it is seen. Needs only grow, so columns do not shrink
// back when a wide row scrolls away.
bool DataGrid::measureRowsInView() {
  const GridSpec& current = spec();
  const QHeaderView* rows = body_->verticalHeader();
  const int height = body_->viewport()->height();
  const int first = rows->logicalIndexAt(0);
  // Without a height or rows there is nothing to measure. During setSpec, signals can arrive after
  // the model has changed but before resetNeeds; a bit array of another row count must not be
  // indexed then.
  if (height <= 0 || first < 0 || measured_.size() != model_->rowCount()) return false;
  const int bottom = rows->logicalIndexAt(height - 1);  // none: the rows end above the bottom
  const int last = bottom < 0 ? model_->rowCount() - 1 : bottom;
  const bool fit = current.widthMode == ColumnWidthMode::fitToContent;
  bool grew = false;
  for (int row = first; row <= last; ++row) {
    if (measured_.testBit(row)) continue;
    measured_.setBit(row);
    for (int column = 0; column < current.columns.size(); ++column) {
      // The cheap checks come before content(), which may have the adapter build the cell.
      if (current.columns[column].width || !model_->cellAt(row, column)) continue;
      const CellContent content = model_->content(model_->index(row, column));
      if (!fit && !content.oneLine) continue;
      const int need = paint::contentWidth(content);
      if (need <= needs_[column]) continue;
      needs_[column] = need;
      grew = true;
    }
  }
  return grew;
}

// Turns needs_ into section widths. When filling, a need becomes a column's minimum and fillWidths
// divides the viewport; when fitting, each column gets its own width whatever the view's size.
void DataGrid::updateColumnWidths() {
  const GridSpec& current = spec();
  QList<int> widths;
  if (current.widthMode == ColumnWidthMode::fill) {
    // A column holds its widest one-line cell within its maximum; the others share the rest.
    QList<GridColumn> bounded = current.columns;
    for (int column = 0; column < bounded.size(); ++column) {
      GridColumn& bounds = bounded[column];
      if (bounds.width || needs_[column] <= 0) continue;
      // With a need of 120, a maximum of 100 and a minimum of 60, the need is capped to 100 and
      // becomes the new minimum. A minimum already above the capped need is kept. This edits a
      // copy, so the spec keeps its own bounds.
      const int need = bounds.maximumWidth ? std::min(needs_[column], *bounds.maximumWidth) : needs_[column];
      bounds.minimumWidth = std::max(bounds.minimumWidth.value_or(0), need);
    }
    widths = fillWidths(bounded, body_->viewport()->width());
  } else {
    widths.reserve(current.columns.size());
    for (int column = 0; column < current.columns.size(); ++column) {
      widths.append(fittedWidth(current.columns[column], needs_[column]));
    }
  }
  bool changed = false;
  for (int column = 0; column < widths.size() && column < header_->count(); ++column) {
    // Skipping equal widths avoids needless resize signals, and a relayout when nothing moved.
    if (header_->sectionSize(column) == widths[column]) continue;
    header_->resizeSection(column, widths[column]);
    changed = true;
  }
  // The scroll ranges and the cells follow at once, in the same frame, not on
  // the view's next timer.
  if (changed) {
    body_->relayout();
    body_->viewport()->update();
  }
  summary_->update();
}

void DataGrid::paintEvent(QPaintEvent*) {
  // The parts cover everything inside the border.
  QPainter painter(this);
  painter.setPen(paint::lineColor);
  // drawRect paints its right and bottom edges one pixel past the given size. In a widget 200 px
  // wide, the reduced rectangle puts the right edge on x = 199, the last visible column.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace grid
