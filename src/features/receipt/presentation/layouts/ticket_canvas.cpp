/*
 * Lays out and draws text runs, table rows and lines for tickets, with QTextLayout doing the
 * wrapping. The same drawing calls serve three uses, depending on what the canvas was given: a
 * painter to draw, a list to record texts, or neither to measure only. TicketLayout runs its build
 * once for each use, so height, picture and recorded texts come from the same steps. Heights are
 * returned in every case, and the painter is touched only in text and fill.
 */
#include "features/receipt/presentation/layouts/ticket_canvas.h"

#include <QImage>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>

#include "features/receipt/presentation/layouts/receipt_fonts.h"

namespace {

// Measures against one device, whatever screen there is: the faces are sized
// in pixels, so the result holds for the rendering at any ratio.
QPaintDevice* referenceDevice() {
  static QImage device(1, 1, QImage::Format_RGB32);
  return &device;
}

// The layout sits behind a pointer because a QTextLayout cannot be copied. The text keeps the
// caller's own line breaks, for recording.
struct Laid {
  std::unique_ptr<QTextLayout> layout;
  qreal height = 0;
  QString text;
};

Laid layOut(const QList<TextRun>& runs, qreal width, Qt::Alignment alignment) {
  Laid laid;
  QList<QTextLayout::FormatRange> formats;
  for (const TextRun& run : runs) {
    QTextLayout::FormatRange range;
    // Each range starts where the text so far ends: runs "ab" and "cde" give 0 to 2 and 2 to 5.
    range.start = static_cast<int>(laid.text.size());
    range.length = static_cast<int>(run.text.size());
    range.format.setFont(run.font);
    formats.append(range);
    laid.text += run.text;
  }
  // With no runs there is no first font to take, and calling first() on an empty list is not
  // allowed.
  const QFont base = runs.isEmpty() ? ReceiptFonts::font(12) : runs.first().font;
  // Breaks the caller wrote stay breaks.
  QString shown = laid.text;
  // Swaps one character for one, so the format ranges set up above still match.
  shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
  laid.layout = std::make_unique<QTextLayout>(shown, base, referenceDevice());
  laid.layout->setFormats(formats);
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  laid.layout->setTextOption(option);
  laid.layout->beginLayout();
  for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
    // The width must be set before the height is read, since it decides what the line holds. The
    // minimum of 1 covers cells whose padding leaves no room or less than none.
    line.setLineWidth(std::max<qreal>(width, 1));
    line.setPosition(QPointF(0, laid.height));
    laid.height += line.height();
  }
  laid.layout->endLayout();
  return laid;
}

}  // namespace

TicketCanvas::TicketCanvas(QPainter* painter, QStringList* texts) : painter_(painter), texts_(texts) {}

qreal TicketCanvas::measure(const QList<TextRun>& runs, qreal width) {
  // Records nothing, so a table paragraph that is measured and then drawn is listed only once.
  return layOut(runs, width, Qt::AlignLeft).height;
}

qreal TicketCanvas::text(qreal x, qreal y, qreal width, const QList<TextRun>& runs, Qt::Alignment alignment,
                         const QColor& color) {
  Laid laid = layOut(runs, width, alignment);
  if (texts_) texts_->append(laid.text);
  if (painter_) {
    // Saving and restoring keeps the text colour from leaking into the caller's painter.
    painter_->save();
    painter_->setPen(color);
    laid.layout->draw(painter_, QPointF(x, y));
    painter_->restore();
  }
  return laid.height;
}

qreal TicketCanvas::tableRow(qreal x, qreal y, qreal width, const QList<TableCell>& cells,
                             const TableRowStyle& style) {
  int parts = 0;
  for (const TableCell& cell : cells) parts += std::max(cell.flex, 0);
  // Without any positive flex there is nothing to share the width by, and the division below would
  // be by zero. The row then draws nothing and takes no height.
  if (cells.isEmpty() || parts == 0) return 0;
  const qreal line = style.line;
  // A row of n cells has n + 1 vertical lines. With a width of 304, a line of 1 and flexes 1, 3
  // and 2, the 300 left over splits into 50, 150 and 100.
  const qreal available = width - line * (cells.size() + 1);
  const qreal top = style.topLine ? line : 0;

  struct Placed {
    qreal left = 0;
    qreal width = 0;
    qreal padding = 0;
    qreal height = 0;
  };
  QList<Placed> placed;
  qreal left = x + line;
  qreal content = 0;
  for (const TableCell& cell : cells) {
    Placed at;
    at.left = left;
    at.width = available * std::max(cell.flex, 0) / parts;
    // A negative left padding means the cell sets none of its own; 0 is a real value and is kept.
    at.padding = cell.leftPadding >= 0 ? cell.leftPadding : style.sidePadding;
    const qreal textWidth = at.width - at.padding - style.sidePadding;
    for (const Paragraph& paragraph : cell.paragraphs) {
      at.height += paragraph.gapAbove + measure(paragraph.runs, textWidth);
    }
    content = std::max(content, at.height);
    placed.append(at);
    left += at.width + line;
  }

  const qreal inner = style.topPadding + content + style.bottomPadding;
  // Goes down before the texts and lines, which it would otherwise cover.
  if (style.background.alpha() > 0)
    fill(QRectF(x + line, y + top, width - 2 * line, inner), style.background);
  for (int i = 0; i < cells.size(); ++i) {
    const Placed& at = placed[i];
    qreal cellY = y + top + style.topPadding;
    if (style.centreVertically) cellY += (content - at.height) / 2;
    // Must equal the width used for measuring above, or the text could outgrow the row.
    const qreal textWidth = at.width - at.padding - style.sidePadding;
    for (const Paragraph& paragraph : cells[i].paragraphs) {
      cellY += paragraph.gapAbove;
      cellY += text(at.left + at.padding, cellY, textWidth, paragraph.runs, paragraph.alignment);
    }
  }

  const qreal height = top + inner + line;
  // A row without a top line can sit right under another and share that row's bottom line, so the
  // lines do not double up.
  if (style.topLine) horizontal(x, y, width, line);
  horizontal(x, y + top + inner, width, line);
  vertical(x, y, height, line);
  for (int i = 0; i + 1 < cells.size(); ++i) vertical(placed[i].left + placed[i].width, y, height, line);
  vertical(x + width - line, y, height, line);
  return height;
}

void TicketCanvas::fill(const QRectF& rect, const QColor& color) {
  // Lines and backgrounds all pass through here, so this one check lets them run without a
  // painter.
  if (painter_) painter_->fillRect(rect, color);
}

void TicketCanvas::horizontal(qreal x, qreal y, qreal width, qreal thickness) {
  fill(QRectF(x, y, width, thickness), Qt::black);
}

void TicketCanvas::vertical(qreal x, qreal y, qreal height, qreal thickness) {
  fill(QRectF(x, y, thickness, height), Qt::black);
}

void TicketCanvas::frame(const QRectF& rect, qreal thickness) {
  // All four lines lie inside the rectangle, so the frame takes no room beyond it.
  horizontal(rect.left(), rect.top(), rect.width(), thickness);
  horizontal(rect.left(), rect.bottom() - thickness, rect.width(), thickness);
  vertical(rect.left(), rect.top(), rect.height(), thickness);
  vertical(rect.right() - thickness, rect.top(), rect.height(), thickness);
}

int TicketLayout::heightForWidth(int width) const {
  TicketCanvas measuring;
  // Rounds up so that a part pixel at the bottom is not cut off: 100.2 becomes 101.
  return static_cast<int>(std::ceil(build(measuring, width)));
}

void TicketLayout::paint(QPainter& painter, int width) const {
  TicketCanvas canvas(&painter);
  build(canvas, width);
}

QStringList TicketLayout::texts(int width) const {
  QStringList texts;
  // Has no painter, so the texts are collected in drawing order and nothing is painted. The width
  // does not alter them, as they are recorded unwrapped.
  TicketCanvas recording(nullptr, &texts);
  build(recording, width);
  return texts;
}
