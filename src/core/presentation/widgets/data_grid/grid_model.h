#pragma once

#include <QAbstractTableModel>
#include <QCache>

#include "core/presentation/widgets/data_grid/grid_types.h"

namespace grid {

// The rows of a grid spec as a table: one row per adapter row, one column per
// grid column. Cell contents are built by the adapter when they are first asked
// for, and kept for a while.
class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // True when the cell's content runs a tap.
  static constexpr int tapRole = Qt::UserRole + 1;

  explicit GridModel(QObject* parent = nullptr);

  void setSpec(GridSpec spec);
  const GridSpec& spec() const { return spec_; }

  // The cell of the row placed under the column (same key), or null.
  const GridCell* cellAt(int row, int column) const;
  // What the cell shows; an empty content where the row has no cell for the column.
  CellContent content(const QModelIndex& index) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  GridSpec spec_;
  // Enough for a few screens of rows: a scroll builds only the rows it brings
  // in, and the least recently used content goes when room is needed.
  static constexpr qsizetype kKeptContents = 4096;
  mutable QCache<qint64, CellContent> contents_;
};

}  // namespace grid
