/*
 * Implements the canvas on which receipts are measured, recorded or painted, and the ReceiptLayout
 * entry points that run build() over it. Text is laid out against a fixed in-memory device before
 * the canvas checks for a painter, so heights agree between a measuring run and a painting run.
 * Recording of texts and boxes is likewise independent of painting. Drawing primitives without a
 * returned height do nothing when there is no painter.
 */
#include "features/receipt/presentation/layouts/receipt_canvas.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Measures against one device, whatever screen there is: the faces are sized
// in pixels, so the result holds for the rendering at any ratio.
QPaintDevice* referenceDevice() {
  static QImage device(1, 1, QImage::Format_RGB32);
  return &device;
}

struct Laid {
  std::unique_ptr<QTextLayout> layout;
  int drawnLines = 0;                // lines of `layout` drawn as they are
  std::unique_ptr<QTextLayout> cut;  // the last line, cut with "…"
  qreal cutTop = 0;
  qreal height = 0;
};

// Places the line at top within its own layout, so it can be drawn from the same origin as the
// lines above it.
std::unique_ptr<QTextLayout> singleLine(const QString& text, const QFont& font, qreal width,
                                        Qt::Alignment alignment, qreal top) {
  auto layout = std::make_unique<QTextLayout>(text, font, referenceDevice());
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  if (line.isValid()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, top));
  }
  layout->endLayout();
  return layout;
}

// Breaks the text into lines and adds up their heights. When maxLines is reached with text left
// over, the last line is replaced by a separately laid out, shortened one.
Laid layOut(QString text, qreal width, const ReceiptTextStyle& style) {
  // QTextLayout does not break at a newline character, but it does at a line separator.
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  width = std::max<qreal>(width, 1);
  const QFont font = style.font();
  Laid laid;
  laid.layout = std::make_unique<QTextLayout>(text, font, referenceDevice());
  QTextOption option(style.alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  laid.layout->setTextOption(option);
  laid.layout->beginLayout();
  int lines = 0;
  for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, laid.height));
    ++lines;
    const int end = line.textStart() + line.textLength();
    // Leftover whitespace does not count as text, so a trailing newline causes no "…". With
    // maxLines at 2 and text for three lines, the second line is cut, drawnLines is 1 and the
    // height covers two lines.
    if (style.maxLines > 0 && lines == style.maxLines && !text.mid(end).trimmed().isEmpty()) {
      QString rest = text.mid(line.textStart());
      // The remainder may hold forced breaks; as spaces they let it be shortened as one line.
      rest.replace(QChar::LineSeparator, QLatin1Char(' '));
      const QString shown = QFontMetricsF(font, referenceDevice()).elidedText(rest, Qt::ElideRight, width);
      laid.cut = singleLine(shown, font, width, style.alignment, laid.height);
      laid.cutTop = laid.height;
      laid.drawnLines = lines - 1;
      laid.height += line.height();
      break;
    }
    laid.drawnLines = lines;
    laid.height += line.height();
  }
  laid.layout->endLayout();
  return laid;
}

}  // namespace

QFont ReceiptTextStyle::font() const {
  QFont face = ReceiptFonts::font(size, weight);
  face.setItalic(italic);
  return face;
}

ReceiptCanvas::ReceiptCanvas(QPainter* painter, QStringList* texts, QList<PlacedText>* placed)
    : painter_(painter), texts_(texts), placed_(placed) {}

// Measures without wrapping, so the width may exceed the paper.
qreal ReceiptCanvas::naturalWidth(const QString& text, const ReceiptTextStyle& style) {
  return QFontMetricsF(style.font(), referenceDevice()).horizontalAdvance(text);
}

qreal ReceiptCanvas::measure(const QString& text, qreal width, const ReceiptTextStyle& style) {
  return layOut(text, width, style).height;
}

// Records the full text even when the drawn one is cut, and the box height is that of the lines
// shown.
qreal ReceiptCanvas::text(qreal x, qreal y, qreal width, const QString& text, const ReceiptTextStyle& style) {
  Laid laid = layOut(text, width, style);
  if (texts_) texts_->append(text);
  if (placed_) placed_->append({text, QRectF(x, y, std::max<qreal>(width, 1), laid.height)});
  if (painter_) {
    // Saving and restoring keeps the pen from leaking into later drawing.
    painter_->save();
    painter_->setPen(style.color);
    for (int i = 0; i < laid.drawnLines; ++i) laid.layout->lineAt(i).draw(painter_, QPointF(x, y));
    if (laid.cut) laid.cut->draw(painter_, QPointF(x, y));
    painter_->restore();
  }
  return laid.height;
}

// Changes the document it is given: its paint device and text width stay set afterwards.
qreal ReceiptCanvas::document(qreal x, qreal y, qreal width, QTextDocument& document) {
  // Must come before the size is read, as the fonts are measured against this device.
  document.documentLayout()->setPaintDevice(referenceDevice());
  document.setTextWidth(std::max<qreal>(width, 1));
  const qreal height = document.size().height();
  if (texts_) texts_->append(document.toPlainText());
  if (placed_) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      // Block boxes are relative to the document, so they are moved to canvas coordinates.
      placed_->append({block.text(), document.documentLayout()->blockBoundingRect(block).translated(x, y)});
    }
  }
  if (painter_) {
    painter_->save();
    painter_->translate(x, y);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(0, 0, width, height);
    document.documentLayout()->draw(painter_, context);
    painter_->restore();
  }
  return height;
}

void ReceiptCanvas::fill(const QRectF& rect, const QColor& color) {
  if (painter_) painter_->fillRect(rect, color);
}

void ReceiptCanvas::rule(qreal x, qreal y, qreal width, qreal thickness) {
  fill(QRectF(x, y, width, thickness), Qt::black);
}

void ReceiptCanvas::vertical(qreal x, qreal y, qreal height, qreal thickness) {
  fill(QRectF(x, y, thickness, height), Qt::black);
}

void ReceiptCanvas::dashedRule(qreal x, qreal y, qreal width) {
  // The last dash is shortened to end at the width: for 18 the dashes cover 0 to 5, 8 to 13 and 16
  // to 18.
  for (qreal at = 0; at < width; at += 8)
    fill(QRectF(x + at, y, std::min<qreal>(5, width - at), 1), Qt::black);
}

void ReceiptCanvas::roundedBox(const QRectF& rect, qreal radius, const QColor& fill, const QColor& border) {
  if (!painter_) return;
  painter_->save();
  painter_->setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
  painter_->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
  // A pen is centred on its path, so moving the shape in by half a pixel keeps the 1 pixel outline
  // inside rect.
  const QRectF shape = border.isValid() ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect;
  painter_->drawRoundedRect(shape, radius, radius);
  painter_->restore();
}

void ReceiptCanvas::image(const QRectF& box, const QImage& image, bool sharp) {
  if (!painter_ || image.isNull() || box.isEmpty()) return;
  // An image of 200 by 100 in a box of 90 by 90 becomes 90 by 45, with 22.5 left free above and
  // below.
  const QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
  const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                      size.height());
  painter_->save();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, !sharp);
  painter_->drawImage(target, image);
  painter_->restore();
}

void ReceiptCanvas::svg(const QRectF& box, QSvgRenderer& renderer) {
  if (!painter_ || !renderer.isValid()) return;
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer.render(painter_, box);
}

int ReceiptLayout::heightForWidth(int width) const {
  ReceiptCanvas measuring;
  // Rounded up so that a fractional height, such as 100.2, gets a full last pixel row: 101.
  return static_cast<int>(std::ceil(build(measuring, width)));
}

// Runs the same build() as heightForWidth, so both need the same width for the height to match.
void ReceiptLayout::paint(QPainter& painter, int width) const {
  ReceiptCanvas canvas(&painter);
  build(canvas, width);
}

QStringList ReceiptLayout::texts(int width) const {
  QStringList texts;
  ReceiptCanvas recording(nullptr, &texts);
  build(recording, width);
  return texts;
}

QList<PlacedText> ReceiptLayout::placedTexts(int width) const {
  QList<PlacedText> placed;
  // Boxes come from a run without a painter, so they can be read without a target device.
  ReceiptCanvas recording(nullptr, nullptr, &placed);
  build(recording, width);
  return placed;
}
