#include "core/presentation/widgets/data_grid/grid_painter.h"

#include <QCache>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QTextOption>
#include <cmath>

#include "core/theme/app_theme.h"

namespace grid::paint {

namespace {

constexpr int kHeaderInset = 8;

int bodyPixelSize() { return AppTheme::light().text.bodyMedium.pixelSize; }

void checkBox(QPainter& painter, const QRect& area, Qt::Alignment alignment, bool checked) {
  QRect box(0, 0, checkBoxSide, checkBoxSide);
  const int x = alignment & Qt::AlignLeft    ? area.left()
                : alignment & Qt::AlignRight ? area.right() - checkBoxSide + 1
                                             : area.center().x() - checkBoxSide / 2 + 1;
  const int y = alignment & Qt::AlignTop      ? area.top()
                : alignment & Qt::AlignBottom ? area.bottom() - checkBoxSide + 1
                                              : area.center().y() - checkBoxSide / 2 + 1;
  box.moveTo(x, y);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(box).adjusted(0.75, 0.75, -0.75, -0.75);
  if (checked) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(checkOn);
    painter.drawRoundedRect(frame, 3, 3);
    QPainterPath tick;
    tick.moveTo(box.left() + 4.5, box.top() + 9.5);
    tick.lineTo(box.left() + 7.8, box.top() + 12.8);
    tick.lineTo(box.left() + 13.5, box.top() + 5.8);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
  } else {
    painter.setPen(QPen(checkOff, 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(frame, 3, 3);
  }
  painter.restore();
}

enum class Layout { oneLine, wrapped, elided };

struct TextKey {
  QString text;
  int font;
  int width;  // the width wrapped or elided to; -1 on one line
  Layout layout;
  Qt::Alignment alignment;
  bool operator==(const TextKey&) const = default;
};

size_t qHash(const TextKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, key.font, key.width, int(key.layout), int(key.alignment));
}

// Laid-out texts, kept across frames: a scroll repaints mostly the same texts,
// and shaping them again is the dearest part of a frame. The least recently
// used one goes when room is needed, one at a time: dropping them all at once
// stalled a frame.
const QStaticText& laidOut(const TextKey& key, const QFont& font) {
  static QCache<TextKey, QStaticText> cache(8192);
  if (const QStaticText* found = cache.object(key)) return *found;
  QString shown = key.text;
  if (key.layout == Layout::elided) {
    shown = QFontMetricsF(font).elidedText(shown.replace(QLatin1Char('\n'), QLatin1Char(' ')), Qt::ElideRight,
                                           key.width);
  }
  // Line breaks of plain static text only count as line separators.
  QStaticText text(shown.replace(QLatin1Char('\n'), QChar::LineSeparator));
  text.setTextFormat(Qt::PlainText);
  text.setPerformanceHint(QStaticText::AggressiveCaching);
  if (key.layout == Layout::wrapped) {
    QTextOption option(key.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text.setTextOption(option);
    text.setTextWidth(key.width);
  }
  text.prepare(QTransform(), font);
  auto* kept = new QStaticText(text);
  cache.insert(key, kept);
  return *kept;
}

// The width of the text on one line (each line of a text with breaks).
int oneLineWidth(const QString& value, int weight, int pixelSize) {
  const QStaticText& text =
      laidOut({value, fontKey(weight, pixelSize), -1, Layout::oneLine, {}}, font(weight, pixelSize));
  return int(std::ceil(text.size().width()));
}

// Draws the text inside the area at the alignment, on one line when it fits.
// Otherwise an elided or one-line text ends in an ellipsis, and any other text
// wraps, breaking inside a word only when the word alone is wider than the area.
void drawText(QPainter& painter, const QRect& area, const QString& value, Qt::Alignment alignment, int weight,
              int pixelSize, bool underline, bool elide, bool oneLine) {
  const QFont plain = font(weight, pixelSize);
  const int plainKey = fontKey(weight, pixelSize);
  const QStaticText* text = &laidOut({value, plainKey, -1, Layout::oneLine, {}}, plain);
  const bool fits = text->size().width() <= area.width() && !value.contains(QLatin1Char('\n'));
  if (!fits && (elide || oneLine)) {
    text = &laidOut({value, plainKey, area.width(), Layout::elided, {}}, plain);
  } else if (!fits) {
    if (underline) {
      // Rare: underlined text over several lines is laid out on every paint.
      painter.setFont(font(weight, pixelSize, true));
      painter.drawText(area, int(alignment) | Qt::TextWordWrap, value);
      return;
    }
    text = &laidOut({value, plainKey, area.width(), Layout::wrapped, alignment}, plain);
  }
  const QSizeF size = text->size();
  qreal x = area.left();
  if (text->textWidth() < 0) {  // wrapped texts align within their width
    if (alignment & Qt::AlignRight) {
      x = area.left() + area.width() - size.width();
    } else if (alignment & Qt::AlignHCenter) {
      x = area.left() + (area.width() - size.width()) / 2;
    }
  }
  // Whatever overflows is cut at its end, never before its first character.
  x = std::max<qreal>(x, area.left());
  qreal y = area.top() + (area.height() - size.height()) / 2;
  if (alignment & Qt::AlignTop) y = area.top();
  if (alignment & Qt::AlignBottom) y = area.top() + area.height() - size.height();
  const QPointF origin(x, std::max<qreal>(y, area.top()));
  painter.setFont(plain);
  const bool overflows = size.height() > area.height() || size.width() > area.width();
  if (overflows) {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
  }
  painter.drawStaticText(origin, *text);
  if (underline) {
    const QFontMetricsF metrics(plain);
    const qreal below = origin.y() + metrics.ascent() + metrics.underlinePos();
    painter.save();
    painter.setPen(QPen(painter.pen().color(), std::max<qreal>(1, metrics.lineWidth())));
    painter.drawLine(QPointF(origin.x(), below), QPointF(origin.x() + size.width(), below));
    painter.restore();
  }
  if (overflows) painter.restore();
}

}  // namespace

int fontKey(int weight, int pixelSize, bool underline) {
  const int size = pixelSize > 0 ? pixelSize : bodyPixelSize();
  return (size << 12) | (weight << 1) | (underline ? 1 : 0);
}

QFont font(int weight, int pixelSize, bool underline) {
  // Cells ask for the same few fonts on every frame.
  static QHash<int, QFont> fonts;
  const int key = fontKey(weight, pixelSize, underline);
  auto found = fonts.constFind(key);
  if (found != fonts.constEnd()) return *found;
  QFont made = TextStyle{pixelSize > 0 ? pixelSize : bodyPixelSize(), weight, {}}.font();
  made.setUnderline(underline);
  fonts.insert(key, made);
  return made;
}

QColor textColor() { return AppTheme::light().text.bodyMedium.color; }

void cellContent(QPainter& painter, const QRect& rect, const CellContent& content) {
  if (content.background.isValid()) painter.fillRect(rect, content.background);
  const QRect area = rect.marginsRemoved(content.padding);
  if (area.width() <= 0 || area.height() <= 0) return;
  if (content.checked) {
    checkBox(painter, area, content.alignment, *content.checked);
    return;
  }
  if (content.text.isEmpty()) return;
  painter.setPen(content.color.isValid() ? content.color : textColor());
  drawText(painter, area, content.text, content.alignment, content.weight, content.pixelSize,
           content.underline, content.elide, content.oneLine);
}

void headerLabel(QPainter& painter, const QRect& rect, const QString& label, int weight, int pixelSize) {
  const QRect area = rect.adjusted(kHeaderInset, kHeaderInset, -kHeaderInset, -kHeaderInset);
  if (label.isEmpty() || area.width() <= 0 || area.height() <= 0) return;
  painter.setPen(textColor());
  drawText(painter, area, label, Qt::AlignCenter, weight, pixelSize, false, false, false);
}

void cellLines(QPainter& painter, const QRect& rect) {
  painter.setPen(lineColor);
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

int contentWidth(const CellContent& content) {
  const int paddings = content.padding.left() + content.padding.right() + 1;
  if (content.checked) return checkBoxSide + paddings;
  // Measured as the text is drawn, so that a column this wide holds it on one line.
  return oneLineWidth(content.text, content.weight, content.pixelSize) + paddings;
}

int headerWidth(const QString& label, int weight, int pixelSize) {
  return oneLineWidth(label, weight, pixelSize) + 2 * kHeaderInset + 1;
}

}  // namespace grid::paint
