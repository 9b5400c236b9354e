#include "core/presentation/widgets/data_grid/column_widths.h"

#include <algorithm>

namespace grid {

namespace {

int clampToBounds(const GridColumn& column, int width) {
  if (column.maximumWidth) width = std::min(width, *column.maximumWidth);
  if (column.minimumWidth) width = std::max(width, *column.minimumWidth);
  return std::max(width, 0);
}

}  // namespace

int fittedWidth(const GridColumn& column, int contentWidth) {
  if (column.width) return *column.width;
  return clampToBounds(column, contentWidth);
}

QList<int> fillWidths(const QList<GridColumn>& columns, int available) {
  const qsizetype count = columns.size();
  QList<int> widths(count, 0);
  QList<bool> settled(count, false);
  int left = std::max(available, 0);
  for (qsizetype i = 0; i < count; ++i) {
    if (!columns[i].width) continue;
    widths[i] = *columns[i].width;
    settled[i] = true;
    left -= widths[i];
  }
  // Columns whose even share is below their minimum take it and leave the
  // sharing (the share only shrinks, so this runs first); then those above their
  // maximum (the share only grows). Repeat until every share is within bounds.
  for (;;) {
    QList<qsizetype> open;
    for (qsizetype i = 0; i < count; ++i) {
      if (!settled[i]) open.append(i);
    }
    if (open.isEmpty()) break;
    const double share = std::max(left, 0) / double(open.size());
    QList<qsizetype> bounded;
    for (const qsizetype i : open) {
      if (columns[i].minimumWidth && share < *columns[i].minimumWidth) bounded.append(i);
    }
    if (bounded.isEmpty()) {
      for (const qsizetype i : open) {
        if (columns[i].maximumWidth && share > *columns[i].maximumWidth) bounded.append(i);
      }
    }
    if (!bounded.isEmpty()) {
      for (const qsizetype i : bounded) {
        widths[i] = clampToBounds(columns[i], int(share));
        settled[i] = true;
        left -= widths[i];
      }
      continue;
    }
    // Even shares; the pixels left over by rounding go to the first columns.
    const int base = std::max(left, 0) / int(open.size());
    int extra = std::max(left, 0) - base * int(open.size());
    for (const qsizetype i : open) {
      widths[i] = base + (extra > 0 ? 1 : 0);
      if (extra > 0) --extra;
    }
    break;
  }
  return widths;
}

}  // namespace grid
