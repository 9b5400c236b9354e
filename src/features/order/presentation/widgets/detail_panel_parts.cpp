/*
 * Builds and paints the small parts that the order detail panels are put together from. The free
 * functions create text widgets and empty a layout before it is filled again. The widgets keep
 * their colours and sizes as members and paint from these, so a setter stores its value and then
 * asks for a repaint, a new layout pass or both. In PillLabel, sizeHint() and paintEvent() share
 * the same arithmetic and must change together.
 */
#include "features/order/presentation/widgets/detail_panel_parts.h"

#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "l10n/app_localizations.h"

namespace DetailPanel {

// The language is read at the moment of the call, so a text picked earlier keeps its language
// after a switch.
QString pick(const char* vietnamese, const char* english) {
  return QString::fromUtf8(AppLocalizations::current().isVietnamese() ? vietnamese : english);
}

KimoText* text(const QString& value, int pixelSize, int weight, const QColor& color, QWidget* parent) {
  auto* view = new KimoText(value, KimoTextStyle::nonSelectable, parent);
  view->setTextStyle(TextStyle{pixelSize, weight, color.isValid() ? color : Palette::ink});
  return view;
}

KimoText* blockTitle(const QString& value, QWidget* parent) {
  return text(value, 14, 600, Palette::ink, parent);
}

void clearLayout(QLayout* layout) {
  if (!layout) return;
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Hidden at once, because deleteLater() leaves the widget alive until control returns to the
      // event loop.
      widget->hide();
      widget->deleteLater();
    } else if (QLayout* inner = item->layout()) {
      clearLayout(inner);
    }
    // A widget item does not own its widget. For a nested layout the item is the layout itself, so
    // its contents are cleared first.
    delete item;
  }
}

}  // namespace DetailPanel

FramedBox::FramedBox(const QColor& fill, const QColor& frame, qreal radius, QWidget* parent)
    : QFrame(parent), fill_(fill), frame_(frame), radius_(radius), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(12, 10, 12, 10);
  layout_->setSpacing(6);
}

void FramedBox::setColors(const QColor& fill, const QColor& frame) {
  fill_ = fill;
  frame_ = frame;
  update();
}

void FramedBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the 1-pixel pen inside the widget: at a width of 100 the edges lie
  // at 0.5 and 99.5, and the stroke covers 0 to 100.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(frame_.isValid() ? QPen(frame_, 1) : Qt::NoPen);
  p.setBrush(fill_.isValid() ? QBrush(fill_) : Qt::NoBrush);
  p.drawRoundedRect(box, radius_, radius_);
}

PillLabel::PillLabel(const QString& text, const QColor& textColor, const QColor& fill, QWidget* parent)
    : QWidget(parent), text_(text), textColor_(textColor), fill_(fill) {
  setTextFont(11, 600);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PillLabel::setGlyph(std::optional<DetailGlyph> glyph) {
  glyph_ = glyph;
  updateGeometry();
  update();
}

void PillLabel::setGradient(const QList<QColor>& stops) {
  gradient_ = stops;
  update();
}

void PillLabel::setTextFont(int pixelSize, int weight) {
  font_ = TextStyle{pixelSize, weight, {}}.font();
  updateGeometry();
  update();
}

void PillLabel::setPadding(int horizontal, int vertical) {
  padX_ = horizontal;
  padY_ = vertical;
  updateGeometry();
}

void PillLabel::setFrame(const QColor& frame) {
  frame_ = frame;
  update();
}

QSize PillLabel::sizeHint() const {
  const QFontMetrics fm(font_);
  // The glyph is a square 2 pixels lower than the text, plus a 3-pixel gap. With a font height of
  // 14, a text 40 wide and the default padding, the hint is 40 + 15 + 16 = 71 by 20.
  const int glyph = glyph_ ? fm.height() - 2 + 3 : 0;
  return {fm.horizontalAdvance(text_) + glyph + 2 * padX_, fm.height() + 2 * padY_};
}

void PillLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = box.height() / 2;
  // At least two colours are needed, as the stop positions divide by size - 1; three colours fall
  // at 0, 0.5 and 1.
  if (gradient_.size() >= 2) {
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    for (int i = 0; i < gradient_.size(); ++i)
      gradient.setColorAt(qreal(i) / (gradient_.size() - 1), gradient_[i]);
    p.setBrush(gradient);
  } else {
    p.setBrush(fill_);
  }
  p.setPen(frame_.isValid() ? QPen(frame_, 1) : Qt::NoPen);
  p.drawRoundedRect(box, radius, radius);

  const QFontMetrics fm(font_);
  qreal x = padX_;
  if (glyph_) {
    const int size = fm.height() - 2;
    DetailGlyphs::paint(p, QRectF(x, (height() - size) / 2.0, size, size), *glyph_, textColor_);
    x += size + 3;
  }
  p.setFont(font_);
  p.setPen(textColor_);
  p.drawText(QRectF(x, 0, width() - x - padX_ + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

PanelDivider::PanelDivider(int spacing, const QColor& color, QWidget* parent)
    : QWidget(parent), spacing_(spacing), color_(color) {
  // The default spacing of 8 gives a height of 17, with the line in row 8.
  setFixedHeight(2 * spacing + 1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PanelDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(QRect(0, spacing_, width(), 1), color_);
}
