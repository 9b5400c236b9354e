/*
 * Draws the logo banner and the product table of an on-screen bill, and supplies its price text
 * and price row sizes. The drawing functions take a top left corner and a width and return the
 * height they used, so a caller stacks sections by adding the results to y. The table takes its
 * columns from calculateColumnWidths and its texts from ReceiptPieces, and tableRow then measures
 * and draws them row by row. The logo's renderer is the one thing kept between calls.
 */
#include "features/receipt/presentation/layouts/receipt_screen_pieces.h"

#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "core/config/app_assets.h"

namespace ReceiptScreenPieces {

namespace {

using Weight = ReceiptFonts::Weight;

constexpr qreal kCellSide = 4;
constexpr qreal kCellTop = 8;

QSvgRenderer& logo() {
  static QSvgRenderer* renderer = [] {
    // Runs before the renderer opens its ":/" resource path. The static initialiser runs once, and
    // the renderer is then kept for the life of the process.
    initAppAssets();
    return new QSvgRenderer(ReceiptPieces::kLogoPath);
  }();
  return *renderer;
}

// One row: its cells side by side from x, each with the line between it and
// the next inside its own width, the row's bottom line inside its height.
qreal tableRow(ReceiptCanvas& canvas, qreal x, qreal y, const QList<ColumnWidth>& columns,
               const QList<ReceiptPieces::TableCell>& cells, qreal line) {
  // First pass: the height of each cell is needed before drawing, because the tallest one sets the
  // row height and the others are centred against it.
  QList<qreal> heights;
  qreal content = 0;
  for (int i = 0; i < cells.size(); ++i) {
    // The last cell gives up no room for a line, since the table's frame closes that side. With a
    // line of 1, a 48 wide column leaves 48 - 1 - 8 = 39 for text, or 40 if it is last. The
    // drawing pass must use the same width, or the text would wrap differently from what was
    // measured.
    const qreal inner = columns[i].width - (i + 1 < cells.size() ? line : 0) - 2 * kCellSide;
    qreal height = 0;
    for (const ReceiptPieces::CellText& text : cells[i])
      height += ReceiptCanvas::measure(text.text, inner, text.style);
    heights.append(height);
    content = std::max(content, height);
  }
  const qreal rowHeight = kCellTop + content + kCellTop + line;
  qreal left = x;
  for (int i = 0; i < cells.size(); ++i) {
    const bool last = i + 1 == cells.size();
    const qreal inner = columns[i].width - (last ? 0 : line) - 2 * kCellSide;
    // Half the spare height goes above: a cell 20 high in a row whose content is 40 starts 10
    // lower.
    qreal cellY = y + kCellTop + (content - heights[i]) / 2;
    for (const ReceiptPieces::CellText& text : cells[i])
      cellY += canvas.text(left + kCellSide, cellY, inner, text.text, text.style);
    left += columns[i].width;
    if (!last) canvas.vertical(left - line, y, rowHeight, line);
  }
  // The loop has moved left past the last column, so left - x is the full width of the row.
  canvas.rule(x, y + rowHeight - line, left - x, line);
  return rowHeight;
}

}  // namespace

QString formatPrice(double amount) {
  // Infinity and NaN have no digits to group.
  if (!std::isfinite(amount)) return QStringLiteral("0");
  const QString digits = QString::number(std::round(amount), 'f', 0);
  const qsizetype start = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
  QString text = digits;
  // Works from the right, so an insertion never shifts the places still to come: 1234567 gets
  // commas at 4 and then 1. Stopping above start keeps -123 from becoming -,123.
  for (qsizetype at = digits.size() - 3; at > start; at -= 3) text.insert(at, QLatin1Char(','));
  return text;
}

QList<ColumnWidth> calculateColumnWidths(qreal width) {
  // A width of 604 gives u = 600 and columns of 48, 240, 72, 120 and 120. Below 4, u is held at 0
  // and no column turns negative.
  const qreal u = std::max<qreal>(width - 4, 0);
  const qreal number = u * 0.08;
  const qreal quantity = u * 0.12;
  const qreal price = u * 0.2;
  const qreal total = u * 0.2;
  return {{QStringLiteral("#"), number},
          {QStringLiteral("Sản phẩm"), std::max<qreal>(u - number - quantity - price - total, 0)},
          {QStringLiteral("SL"), quantity},
          {QStringLiteral("ĐG"), price},
          {QStringLiteral("TT"), total}};
}

qreal logoSection(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) {
  const qreal top = y;
  canvas.svg(QRectF(x + (width - 80) / 2, y, 80, 80), logo());
  y += 80 + 8;
  const ReceiptTextStyle banner{
      .size = 18, .weight = Weight::bold, .alignment = Qt::AlignHCenter, .color = Qt::white};
  // The spare pixel keeps rounding from wrapping a name that fits. A natural width of 250.3 gives
  // 252 and a box of 284; in a narrow space the text is held to width - 32, so the box with its
  // two 16 margins still fits.
  const qreal textWidth =
      std::min(std::ceil(ReceiptCanvas::naturalWidth(ReceiptPieces::kChainName, banner)) + 1, width - 32);
  const qreal textHeight = ReceiptCanvas::measure(ReceiptPieces::kChainName, textWidth, banner);
  const qreal boxWidth = textWidth + 32;
  const qreal left = x + (width - boxWidth) / 2;
  canvas.roundedBox(QRectF(left, y, boxWidth, textHeight + 16), 4, Qt::black);
  canvas.text(left + 16, y + 8, textWidth, ReceiptPieces::kChainName, banner);
  y += textHeight + 16;
  return y - top;
}

qreal productsTable(ReceiptCanvas& canvas, qreal x, qreal y, qreal width,
                    const QList<GroupedOrderLine>& lines, const TableLook& look) {
  const QList<ColumnWidth> columns = calculateColumnWidths(width);
  qreal inside = 0;
  for (const ColumnWidth& column : columns) inside += column.width;
  // The frame sits around the columns, the table centred in the width.
  const qreal frameWidth = inside + 2 * look.line;
  const qreal left = x + std::max<qreal>((width - frameWidth) / 2, 0);
  const qreal top = y;
  canvas.rule(left, y, frameWidth, look.line);
  y += look.line;
  const ReceiptPieces::ProductTableStyles styles{
      .head = {.size = 18, .weight = Weight::bold, .alignment = Qt::AlignHCenter, .maxLines = 2},
      .cell = {.size = 16, .weight = look.boldCells ? Weight::bold : Weight::regular, .maxLines = 2},
      .gift = {.size = 13, .italic = true, .maxLines = 1, .color = kGiftOrange},
      .child = {.size = 14, .italic = true, .maxLines = 2}};
  // Each row draws its own bottom line, so the last one closes the frame from below.
  for (const QList<ReceiptPieces::TableCell>& row : ReceiptPieces::productTableRows(lines, styles))
    y += tableRow(canvas, left + look.line, y, columns, row, look.line);
  // The side lines come last because their length is known only once all rows are placed.
  canvas.vertical(left, top, y - top, look.line);
  canvas.vertical(left + frameWidth - look.line, top, y - top, look.line);
  return y - top;
}

ReceiptPieces::PriceRowLook priceRowLook(bool bold, QString (*amountText)(double)) {
  return {.size = 16,
          .totalSize = 20,
          .padding = 4,
          .subtitleSize = 13,
          .subtitleIndent = 8,
          .bold = bold,
          .amountText = amountText};
}

}  // namespace ReceiptScreenPieces
