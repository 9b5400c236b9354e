/*
 * Serves a grid spec to the table view and caches what its cells show. A request for a cell goes
 * through content, which looks in the cache, then finds the cell by column key with cellAt and has
 * the spec's source build it. data derives its roles from that same content, while the body's
 * painting and width measuring call content directly.
 */
#include "core/presentation/widgets/data_grid/grid_model.h"

#include "core/presentation/widgets/data_grid/grid_painter.h"

namespace grid {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), contents_(kKeptContents) {}

// The cache is cleared within the reset because its keys are mere positions: old contents would
// otherwise appear under the new spec. The reset also makes the view's headers recount their
// sections.
void GridModel::setSpec(GridSpec spec) {
  beginResetModel();
  spec_ = std::move(spec);
  contents_.clear();
  endResetModel();
}

// The pointer leads into the source's own rows, so use it at once and do not keep it across a
// change of spec.
const GridCell* GridModel::cellAt(int row, int column) const {
  if (!spec_.source || column < 0 || column >= spec_.columns.size()) return nullptr;
  const QList<GridRow>& rows = spec_.source->rows();
  if (row < 0 || row >= rows.size()) return nullptr;
  const GridRow& cells = rows[row];
  const QString& key = spec_.columns[column].key;
  // Rows usually hold their cells in column order.
  if (column < cells.size() && cells[column].columnName == key) return &cells[column];
  for (const GridCell& cell : cells) {
    if (cell.columnName == key) return &cell;
  }
  return nullptr;
}

// Needs a valid index. A kept content is not rebuilt until it is evicted or setSpec clears the
// cache.
CellContent GridModel::content(const QModelIndex& index) const {
  // Row 3, column 2 of 5 columns gives 3 * 5 + 2 = 17. The column stays below the column count, so
  // no two cells share a key.
  const qint64 key = qint64(index.row()) * spec_.columns.size() + index.column();
  if (const CellContent* found = contents_.object(key)) return *found;
  const GridCell* cell = cellAt(index.row(), index.column());
  if (!cell) return {};
  auto* built = new CellContent(spec_.source->buildCell(index.row(), *cell));
  // The cache owns the built content once it is inserted and may delete it later, so callers get a
  // copy.
  const CellContent shown = *built;
  contents_.insert(key, built);
  return shown;
}

int GridModel::rowCount(const QModelIndex& parent) const {
  // Cells have no children in a table, so a valid parent has no rows.
  if (parent.isValid() || !spec_.source) return 0;
  return int(spec_.source->rows().size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(spec_.columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole: {
      const CellContent shown = content(index);
      // A check box cell offers no text; its state goes out through CheckStateRole instead.
      return shown.checked ? QVariant() : QVariant(shown.text);
    }
    case Qt::CheckStateRole: {
      const CellContent shown = content(index);
      if (!shown.checked) return {};
      return *shown.checked ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(content(index).alignment);
    case Qt::ForegroundRole: {
      const CellContent shown = content(index);
      return shown.color.isValid() ? shown.color : paint::textColor();
    }
    case Qt::BackgroundRole: {
      const CellContent shown = content(index);
      return shown.background.isValid() ? QVariant(shown.background) : QVariant();
    }
    case Qt::FontRole: {
      const CellContent shown = content(index);
      return paint::font(shown.weight, shown.pixelSize, shown.underline);
    }
    case tapRole: return bool(content(index).onTap);
    case Qt::ToolTipRole: {
      const QString tip = content(index).toolTip;
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default: return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= spec_.columns.size()) return {};
  return spec_.columns[section].label;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  // Enabled but not selectable or editable.
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace grid
