#pragma once

#include <QList>

#include "core/presentation/widgets/data_grid/grid_types.h"

namespace grid {

// A column's width as wide as its content needs: the fixed width when it has
// one, otherwise the need kept within its minimum and maximum.
int fittedWidth(const GridColumn& column, int contentWidth);

// Fill mode: fixed columns keep their width; the others share what is left of
// `available` evenly, each kept within its minimum and maximum. The widths add
// up to `available` unless the bounds forbid it.
QList<int> fillWidths(const QList<GridColumn>& columns, int available);

}  // namespace grid
