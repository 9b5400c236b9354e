/*
 * Looks up a row's value by column key and builds the contents that grid cells show. Body texts
 * and money go through plain, and the three summary kinds go through summaryText, while link fills
 * its content by itself. Free text is kept on one line only if looksLikeNumber accepts it; links,
 * money and counts are kept on one line whatever they hold.
 */
#include "core/presentation/widgets/data_grid/grid_types.h"

#include "core/utils/formatters.h"

namespace grid {

QVariant cellValue(const GridRow& row, const QString& columnName) {
  for (const GridCell& cell : row) {
    if (cell.columnName == columnName) return cell.value;
  }
  // A missing column gives an invalid variant, which converts to an empty string or 0.
  return {};
}

bool looksLikeNumber(const QString& text) {
  qsizetype i = 0;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
  // A digit must follow the optional sign, so "", "-" and ".5" fail. After it digits, commas and
  // dots pass in any order, while "12 kg" stops at the space.
  if (i >= text.size() || !text[i].isDigit()) return false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.')) return false;
  }
  return true;
}

CellContent CellContent::link(const QString& text, std::function<void()> onTap, Qt::Alignment alignment) {
  CellContent content;
  content.text = text;
  content.alignment = alignment;
  content.color = linkBlue;
  content.underline = true;
  content.oneLine = true;
  content.onTap = std::move(onTap);
  return content;
}

CellContent CellContent::money(double value) {
  CellContent content = plain(CurrencyFormatter::format(value), Qt::AlignRight | Qt::AlignVCenter);
  // Set outright, because looksLikeNumber refuses a text that holds a currency sign or a space.
  content.oneLine = true;
  return content;
}

CellContent CellContent::plain(const QString& text, Qt::Alignment alignment) {
  CellContent content;
  content.text = text;
  content.alignment = alignment;
  content.oneLine = looksLikeNumber(text);
  return content;
}

CellContent CellContent::summaryText(const QString& text, Qt::Alignment alignment) {
  CellContent content;
  content.text = text;
  content.alignment = alignment;
  content.weight = 700;
  content.padding = QMargins(8, 8, 8, 8);
  content.oneLine = looksLikeNumber(text);
  return content;
}

CellContent CellContent::summaryMoney(double value) {
  CellContent content = summaryText(CurrencyFormatter::format(value), Qt::AlignRight | Qt::AlignVCenter);
  content.oneLine = true;
  return content;
}

CellContent CellContent::summaryCount(qint64 value) {
  CellContent content = summaryText(QString::number(value));
  content.oneLine = true;
  return content;
}

}  // namespace grid
