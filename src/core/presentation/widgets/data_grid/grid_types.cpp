#include "core/presentation/widgets/data_grid/grid_types.h"

#include "core/utils/formatters.h"

namespace grid {

QVariant cellValue(const GridRow& row, const QString& columnName) {
  for (const GridCell& cell : row) {
    if (cell.columnName == columnName) return cell.value;
  }
  return {};
}

CellContent CellContent::link(const QString& text, std::function<void()> onTap, Qt::Alignment alignment) {
  CellContent content;
  content.text = text;
  content.alignment = alignment;
  content.color = linkBlue;
  content.underline = true;
  content.onTap = std::move(onTap);
  return content;
}

CellContent CellContent::money(double value) {
  return plain(CurrencyFormatter::format(value), Qt::AlignRight | Qt::AlignVCenter);
}

CellContent CellContent::plain(const QString& text, Qt::Alignment alignment) {
  CellContent content;
  content.text = text;
  content.alignment = alignment;
  return content;
}

CellContent CellContent::summaryText(const QString& text, Qt::Alignment alignment) {
  CellContent content;
  content.text = text;
  content.alignment = alignment;
  content.weight = 700;
  content.padding = QMargins(8, 8, 8, 8);
  return content;
}

CellContent CellContent::summaryMoney(double value) {
  return summaryText(CurrencyFormatter::format(value), Qt::AlignRight | Qt::AlignVCenter);
}

CellContent CellContent::summaryCount(qint64 value) { return summaryText(QString::number(value)); }

}  // namespace grid
