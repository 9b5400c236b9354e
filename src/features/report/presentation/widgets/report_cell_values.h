#pragma once

#include <QColor>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include "core/presentation/widgets/data_grid/grid_types.h"
#include "core/utils/formatters.h"
#include "core/utils/json_readers.h"

// Small pieces the debt, marketing, returned-product, SePay and shipping grids share.
namespace report::cells {

inline constexpr int normalWeight = 400;

inline const QColor green{0xFF4CAF50u};
inline const QColor red{0xFFF44336u};
inline const QColor orange{0xFFFF9800u};
inline const QColor grey{0xFF9E9E9Eu};
inline const QColor dashDateBackground{0xFFF5F5F5u};

// A cell value as a number: numbers as they are, texts parsed ("1,500" too), 0 otherwise.
inline double number(const QVariant& value) { return toDouble(QJsonValue::fromVariant(value)); }

inline grid::CellContent withWeight(grid::CellContent content, int weight) {
  content.weight = weight;
  return content;
}

inline grid::CellContent elided(grid::CellContent content) {
  content.elide = true;
  return content;
}

inline grid::CellContent underlined(grid::CellContent content) {
  content.underline = true;
  return content;
}

// A transaction date cell: normal weight, and "-" bold on light grey.
inline grid::CellContent dateCell(const QString& text) {
  grid::CellContent content = withWeight(grid::CellContent::plain(text), normalWeight);
  if (text == QLatin1String("-")) {
    content.weight = 700;
    content.background = dashDateBackground;
  }
  return content;
}

// A date text written with the pattern, or the text itself when it is no date.
inline QString dateText(const QString& text, const QString& pattern) {
  const std::optional<QDateTime> date = toDateTime(QJsonValue(text));
  return date ? DateFormatter::format(date, pattern) : text;
}

inline grid::GridColumn column(const QString& key, const QString& label, std::optional<int> width = {}) {
  grid::GridColumn result;
  result.key = key;
  result.label = label;
  result.width = width;
  return result;
}

inline grid::GridColumn columnAtMost(const QString& key, const QString& label, int maximumWidth) {
  grid::GridColumn result = column(key, label);
  result.maximumWidth = maximumWidth;
  return result;
}

// One stacked header row with one cell over the named columns.
inline QList<grid::StackedHeaderRow> oneStackedHeader(const QStringList& columnKeys, const QString& label) {
  grid::StackedHeaderCell cell;
  cell.columnKeys = columnKeys;
  cell.label = label;
  return {grid::StackedHeaderRow{cell}};
}

// The summary cell of a column without a total.
inline grid::CellContent noTotal() { return grid::CellContent::summaryText(QStringLiteral("-")); }

}  // namespace report::cells
