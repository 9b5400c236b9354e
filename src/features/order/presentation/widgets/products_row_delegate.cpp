/*
 * Paints and measures the cells of the products table, with one branch for each kind of row the
 * model reports. The view asks sizeHint for heights, which lineRowHeight and ghostRowHeight work
 * out by stacking the same blocks that paintLine and paintGhost draw. Paddings, gaps, fonts and
 * line limits therefore have to change in both places together, or rows get clipped or too tall.
 * Contents come from the model through its roles; the delegate keeps nothing between calls but a
 * pointer to the view for column widths.
 */
#include "features/order/presentation/widgets/products_row_delegate.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QTextLayout>

#include "core/theme/app_theme.h"
#include "features/order/presentation/widgets/detail_glyphs.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/products_table_model.h"

using namespace DetailPanel;
using Model = ProductsTableModel;

namespace {

constexpr int kPadY = 8;
constexpr int kTextGap = 12;  // between the picture box and the texts
constexpr int kBadgeHeight = 18;

// Sizes are pixels, which keeps the texts in the same unit as the fixed paddings above.
QFont fontOf(int pixelSize, int weight, bool italic = false, bool strike = false) {
  QFont font = TextStyle{pixelSize, weight, {}}.font();
  font.setItalic(italic);
  font.setStrikeOut(strike);
  return font;
}

QFont nameFont(bool strike = false) { return fontOf(14, 500, false, strike); }
QFont smallFont(bool strike = false) { return fontOf(12, 400, false, strike); }
QFont cellFont(bool strike = false) { return fontOf(14, 400, false, strike); }
QFont amountFont(bool strike = false) { return fontOf(14, 500, false, strike); }
QFont giftFont() { return fontOf(13, 500, true); }
QFont noteFont() { return fontOf(12, 400, true); }
QFont badgeFont() { return fontOf(10, 600); }

// The lines of text laid out in width, at most maxLines, the last one cut with "…".
QStringList wrapped(const QString& text, const QFont& font, int width, int maxLines) {
  // No text or no room gives no lines, so such a block has height 0 in wrappedHeight and draws
  // nothing.
  QStringList lines;
  if (text.isEmpty() || width <= 0) return lines;
  const QFontMetrics fm(font);
  QTextLayout layout(text, font);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // The last allowed line takes all the text from its start, not just the part that fits, so
    // that elidedText can see the overflow and add the mark. With maxLines 2 this happens on the
    // second line, with 1 on the first. simplified() folds line breaks and repeated blanks into
    // single spaces beforehand.
    if (lines.size() + 1 == maxLines) {
      lines.append(fm.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
      break;
    }
    lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

// Shares wrapped() with drawWrapped, so a text measured and drawn at one width gets the same
// number of lines. Two lines at a line spacing of 17 give 34.
int wrappedHeight(const QString& text, const QFont& font, int width, int maxLines) {
  return static_cast<int>(wrapped(text, font, width, maxLines).size()) * QFontMetrics(font).lineSpacing();
}

// Draws the lines from top; gives the height used.
int drawWrapped(QPainter& p, int x, int top, int width, const QString& text, const QFont& font,
                const QColor& color, int maxLines) {
  const QStringList lines = wrapped(text, font, width, maxLines);
  const QFontMetrics fm(font);
  p.setFont(font);
  p.setPen(color);
  int y = top;
  for (const QString& line : lines) {
    p.drawText(QRect(x, y, width, fm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += fm.lineSpacing();
  }
  return y - top;
}

// 8 px of padding on each side make the 16; the glyph and its gap add 13. A text 40 px wide gives
// a pill of 56, or 69 with a glyph.
int pillWidth(const QString& text, bool glyph) {
  const QFontMetrics fm(badgeFont());
  return fm.horizontalAdvance(text) + 16 + (glyph ? 13 : 0);
}

// A badge pill at (x, y); gives its width.
int drawBadge(QPainter& p, int x, int y, const QString& text, std::optional<DetailGlyph> glyph,
              const QColor& ink, const QBrush& fill) {
  const int width = pillWidth(text, glyph.has_value());
  const QRectF box(x, y, width, kBadgeHeight);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(box, kBadgeHeight / 2.0, kBadgeHeight / 2.0);
  int textX = x + 8;
  if (glyph) {
    DetailGlyphs::paint(p, QRectF(textX - 1, y + 4, 11, 11), *glyph, ink);
    textX += 12;
  }
  p.setFont(badgeFont());
  p.setPen(ink);
  p.drawText(QRect(textX, y, width, kBadgeHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
  p.restore();
  return width;
}

QColor primary() { return AppTheme::light().colors.primary; }

// The status icon of a line: glyph and colour; none for statuses without one.
std::optional<std::pair<DetailGlyph, QColor>> statusIcon(int status) {
  // Status 6 is also the value lineData reports as cancelled, so such a row shows the cross here
  // as well as its red badge. A status missing from the list gives no icon, and paintLine then
  // skips the glyph.
  switch (status) {
    case 1: return std::pair{DetailGlyph::addCircleFilled, Palette::blue};
    case 2: return std::pair{DetailGlyph::flame, Palette::orange};
    case 4: return std::pair{DetailGlyph::bellCircleFilled, Palette::orange};
    case 5: return std::pair{DetailGlyph::checkCircleFilled, Palette::green};
    case 6: return std::pair{DetailGlyph::crossCircleFilled, Palette::blueGrey};
    default: return std::nullopt;
  }
}

bool endsEntry(const QModelIndex& index) { return index.data(Model::EndsEntryRole).toBool(); }

Model::RowKind kindOf(const QModelIndex& index) {
  return static_cast<Model::RowKind>(index.data(Model::RowKindRole).toInt());
}

}  // namespace

ProductsRowDelegate::ProductsRowDelegate(QTableView* view) : QStyledItemDelegate(view), view_(view) {}

int ProductsRowDelegate::widthOf(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // columnWidth is 0 for a hidden column, and the view may be null; both cases fall back to the
  // width in the option.
  const int width = view_ ? view_->columnWidth(index.column()) : option.rect.width();
  return width > 0 ? width : option.rect.width();
}

int ProductsRowDelegate::lineRowHeight(const QModelIndex& index, int width) const {
  // What is left for text after the inset, the picture box, the gap and a 4 px margin: a 300 px
  // column leaves 224.
  const int textWidth = width - kInset - kBox - kTextGap - 4;
  int stack = 0;
  // Both badges share one row, so the 22 px are added once even when a line is cancelled and on
  // flash sale.
  if (index.data(Model::CancelledRole).toBool() || index.data(Model::FlashSaleRole).toBool()) {
    stack += kBadgeHeight + 4;
  }
  stack += std::max(QFontMetrics(nameFont()).lineSpacing(),
                    wrappedHeight(index.data().toString(), nameFont(), textWidth, 2));
  if (!index.data(Model::SourceRole).toString().isEmpty()) stack += 4 + kBadgeHeight;
  stack += 2 + QFontMetrics(fontOf(13, 500)).lineSpacing();
  if (!index.data(Model::NoteRole).toString().isEmpty()) stack += QFontMetrics(noteFont()).lineSpacing();
  // The box sets a floor: however little text there is, the row is at least 8 + 48 + 8 = 64 px
  // high.
  return kPadY + std::max(kBox, stack) + kPadY;
}

int ProductsRowDelegate::ghostRowHeight(const QModelIndex& index, int width) const {
  const int textWidth = width - kInset - kBox - kTextGap - 4;
  const int stack = wrappedHeight(index.data().toString(), nameFont(true), textWidth, 2) + 2 +
                    wrappedHeight(index.data(Model::SubtitleRole).toString(), smallFont(), textWidth, 2);
  return kPadY + std::max(kBox, stack) + kPadY;
}

QSize ProductsRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int width = widthOf(option, index);
  // The product column alone decides the height of a row; the others report 0, so the largest hint
  // in the row is the product cell's.
  if (index.column() != Model::productColumn) return {width, 0};
  switch (kindOf(index)) {
    case Model::RowKind::line: return {width, lineRowHeight(index, width)};
    case Model::RowKind::gift: return {width, 2 + QFontMetrics(giftFont()).lineSpacing() + kPadY};
    case Model::RowKind::groupHeader: return {width, 40};
    case Model::RowKind::transferred: return {width, ghostRowHeight(index, width)};
  }
  return {width, 0};
}

void ProductsRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QPainter& p = *painter;
  // The base class paint is not called, so the delegate draws no style background, selection or
  // focus frame. The save and restore pair gives the view its painter back unchanged.
  p.save();
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRect cell = option.rect;
  switch (kindOf(index)) {
    case Model::RowKind::line: paintLine(p, cell, index); break;
    case Model::RowKind::gift: paintGift(p, cell, index); break;
    case Model::RowKind::groupHeader: paintGroupHeader(p, cell, index); break;
    case Model::RowKind::transferred: paintGhost(p, cell, index); break;
  }
  // Drawn after the content because the group header fills its whole cell. Each cell paints its
  // own piece, 1 px high, and together they form a line across the row. A line followed by a gift
  // row has none, so the two read as one entry.
  if (endsEntry(index)) p.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), Palette::lightGrey);
  p.restore();
}

namespace {

// The text of a plain cell (unit, quantities, amount), centred or right-aligned.
void paintCellText(QPainter& p, const QRect& cell, int column, const QString& text, const QFont& font,
                   const QColor& color) {
  p.setFont(font);
  p.setPen(color);
  if (column == Model::amountColumn) {
    p.drawText(cell.adjusted(4, 0, -ProductsRowDelegate::kInset, 0), Qt::AlignRight | Qt::AlignVCenter, text);
  } else {
    const QFontMetrics fm(font);
    p.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignCenter,
               fm.elidedText(text, Qt::ElideRight, cell.width() - 8));
  }
}

}  // namespace

void ProductsRowDelegate::paintLine(QPainter& p, const QRect& cell, const QModelIndex& index) const {
  const bool cancelled = index.data(Model::CancelledRole).toBool();
  const int column = index.column();
  if (column != Model::productColumn) {
    const QString text = index.data().toString();
    if (column == Model::amountColumn) {
      paintCellText(p, cell, column, text, amountFont(cancelled), cancelled ? Palette::red : Palette::ink);
    } else if (column == Model::returnedColumn) {
      // Red once something came back; a plain zero stays quiet.
      paintCellText(p, cell, column, text, cellFont(), index.data(Qt::ForegroundRole).value<QColor>());
    } else {
      paintCellText(p, cell, column, text, cellFont(), Palette::ink);
    }
    return;
  }

  // The status icon in its box.
  const int boxX = cell.left() + kInset;
  const int boxY = cell.top() + kPadY;
  const bool child = index.data(Model::ComboChildRole).toBool();
  if (!child) {
    // The status tile: a soft square, empty for statuses without an icon.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::paleGrey);
    p.drawRoundedRect(QRectF(boxX, boxY + 4, 40, 40), 8, 8);
    p.restore();
  }
  if (child) {
    // A combo component hangs from the combo line above it.
    p.fillRect(QRect(boxX + 12, cell.top(), 1, kPadY + 24 - 1), Palette::lightGrey);
    // The vertical stroke covers 31 px from the cell's top edge, and this one starts right below
    // it to form the corner. It runs 7 px to the right and stops short of the glyph at boxX + 20.
    p.fillRect(QRect(boxX + 12, boxY + 23, 7, 1), Palette::lightGrey);
  }
  if (const auto icon = statusIcon(index.data(Model::LineStatusRole).toInt())) {
    // Both rectangles are centred 24 px below boxY, which is the middle of the tile: 14 + 10 for a
    // combo child, 10 + 14 otherwise.
    const QRectF glyph = child ? QRectF(boxX + 20, boxY + 14, 20, 20) : QRectF(boxX + 6, boxY + 10, 28, 28);
    DetailGlyphs::paint(p, glyph, icon->first, icon->second);
  }

  const int x = boxX + kBox + kTextGap;
  const int width = cell.right() - x - 4;
  // y runs down the text stack from here; each block adds the height it took, in the order
  // lineRowHeight adds them up.
  int y = boxY;
  if (cancelled || index.data(Model::FlashSaleRole).toBool()) {
    int badgeX = x;
    if (cancelled) {
      badgeX += drawBadge(p, badgeX, y, QStringLiteral("Đã hủy"), DetailGlyph::closeSmall, Qt::white,
                          Palette::red) +
                6;
    }
    if (index.data(Model::FlashSaleRole).toBool()) {
      // Gradient points are in painter coordinates, not relative to the pill, so the pill's place
      // and width have to be known before it is drawn.
      QLinearGradient gradient(badgeX, y, badgeX + pillWidth(QStringLiteral("Flash Sale"), true),
                               y + kBadgeHeight);
      gradient.setColorAt(0, QColor(0xFF, 0xC1, 0x07));
      gradient.setColorAt(0.5, QColor(0xFF, 0x6D, 0x00));
      gradient.setColorAt(1, QColor(0xE5, 0x39, 0x35));
      drawBadge(p, badgeX, y, QStringLiteral("Flash Sale"), DetailGlyph::bolt, Qt::white, gradient);
    }
    y += kBadgeHeight + 4;
  }
  y += drawWrapped(p, x, y, width, index.data().toString(), nameFont(cancelled), Palette::ink, 2);

  const QString source = index.data(Model::SourceRole).toString();
  if (!source.isEmpty()) {
    y += 4;
    QColor fill = Palette::teal;
    fill.setAlphaF(0.12f);
    drawBadge(p, x, y, source, std::nullopt, Palette::teal, fill);
    y += kBadgeHeight;
  }

  y += 2;
  const QFont priceFont = fontOf(13, 500);
  // Both branches centre their text in the line height of the 13 px font, the one lineRowHeight
  // reserves, although the plain price is drawn at 12 px.
  const int priceLine = QFontMetrics(priceFont).lineSpacing();
  const QString original = index.data(Model::OriginalPriceRole).toString();
  const QString price = index.data(Model::PriceRole).toString();
  if (!original.isEmpty()) {
    p.setFont(smallFont(true));
    p.setPen(Palette::grey);
    // The sale price follows the struck-through one by its measured width: 50 px of original price
    // put it at x + 54.
    const int originalWidth = QFontMetrics(smallFont(true)).horizontalAdvance(original);
    p.drawText(QRect(x, y, originalWidth + 1, priceLine), Qt::AlignLeft | Qt::AlignVCenter, original);
    p.setFont(priceFont);
    p.setPen(Palette::red);
    p.drawText(QRect(x + originalWidth + 4, y, width, priceLine), Qt::AlignLeft | Qt::AlignVCenter, price);
  } else {
    p.setFont(smallFont());
    p.setPen(Palette::grey);
    p.drawText(QRect(x, y, width, priceLine), Qt::AlignLeft | Qt::AlignVCenter, price);
  }
  y += priceLine;

  const QString note = index.data(Model::NoteRole).toString();
  // This is the last block, so y needs no further step. The note gets one line at most, since the
  // row height reserves only one for it.
  if (!note.isEmpty()) drawWrapped(p, x, y, width, note, noteFont(), primary(), 1);
}

void ProductsRowDelegate::paintGift(QPainter& p, const QRect& cell, const QModelIndex& index) const {
  const QRect band = cell.adjusted(0, 2, 0, -kPadY);
  p.setFont(giftFont());
  p.setPen(Palette::orange);
  const QString text = index.data().toString();
  if (index.column() == Model::productColumn) {
    const int x = cell.left() + kInset + kBox + kTextGap;
    const QFontMetrics fm(giftFont());
    p.drawText(QRect(x, band.top(), cell.right() - x - 4, band.height()), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(text, Qt::ElideRight, cell.right() - x - 4));
  } else if (index.column() == Model::amountColumn) {
    p.drawText(band.adjusted(4, 0, -kInset, 0), Qt::AlignRight | Qt::AlignVCenter, text);
  }
}

void ProductsRowDelegate::paintGroupHeader(QPainter& p, const QRect& cell, const QModelIndex& index) const {
  // refreshTable spans this row over all columns, so the product cell is handed the full row width
  // and the other columns have nothing to draw.
  if (index.column() != Model::productColumn) return;
  p.fillRect(cell, Palette::paleGrey);
  const QRect inner = cell.adjusted(kInset, 0, -kInset, 0);

  QFont toggleFont = fontOf(12, 600);
  const QString toggle = index.data(Model::ToggleTextRole).toString();
  const QFontMetrics tfm(toggleFont);
  // Text, a 4 px gap and 16 px for the arrow. A text 30 px wide makes the block 50, and the 14 px
  // arrow starts 34 px into it.
  const int toggleWidth = tfm.horizontalAdvance(toggle) + 4 + 16;
  const QRect toggleRect(inner.right() - toggleWidth, inner.top(), toggleWidth, inner.height());
  p.setFont(toggleFont);
  p.setPen(primary());
  p.drawText(toggleRect, Qt::AlignLeft | Qt::AlignVCenter, toggle);
  const bool expanded = index.data(Model::ExpandedRole).toBool();
  DetailGlyphs::paint(p, QRectF(toggleRect.right() - 15, inner.center().y() - 7, 14, 14),
                      expanded ? DetailGlyph::expandLess : DetailGlyph::expandMore, primary());

  QFont font = fontOf(11, 600);
  // Set before the metrics are made, or the elision would measure the caption narrower than it is
  // drawn.
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  const QFontMetrics fm(font);
  const QRect textRect(inner.left(), inner.top(), inner.width() - toggleWidth - 12, inner.height());
  p.setFont(font);
  p.setPen(Palette::grey);
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
             fm.elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
}

void ProductsRowDelegate::paintGhost(QPainter& p, const QRect& cell, const QModelIndex& index) const {
  const int column = index.column();
  const QString text = index.data().toString();
  if (column == Model::unitColumn) {
    paintCellText(p, cell, column, text, smallFont(), Palette::grey);
    return;
  }
  if (column == Model::quantityColumn) {
    paintCellText(p, cell, column, text, cellFont(true), Palette::grey);
    return;
  }
  if (column == Model::amountColumn) {
    paintCellText(p, cell, column, text, cellFont(), Palette::grey);
    return;
  }
  if (column != Model::productColumn) return;

  const int boxX = cell.left() + kInset;
  const int boxY = cell.top() + kPadY;
  // A moved line has no tile and no status; this arrow takes the place of the status icon.
  DetailGlyphs::paint(p, QRectF(boxX + 10, boxY + 12, 24, 24), DetailGlyph::northEast, Palette::grey);
  const int x = boxX + kBox + kTextGap;
  const int width = cell.right() - x - 4;
  int y = boxY;
  y += drawWrapped(p, x, y, width, text, nameFont(true), Palette::grey, 2);
  y += 2;
  drawWrapped(p, x, y, width, index.data(Model::SubtitleRole).toString(), smallFont(), Palette::grey, 2);
}
