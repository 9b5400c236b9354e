/*
 * Draws and runs a push button whose look follows from a few stored settings. Changes of variant,
 * size, glyph or width are stored and followed by rebuild(), which pushes colours, sizes and
 * visibility into the child icon, label and spinner. Those children show the content, while
 * paintEvent() draws only the background, border and focus ring behind them. A new action or
 * loading flag also passes through refreshEnabled(), which works out whether the button can be
 * used. A click then runs the stored action.
 */
#include "core/presentation/ui_kit/buttons/kimo_button.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"

namespace {

// Pixel sizes for one button size. minHeight is a floor that sizeHint() applies after adding padV
// twice; glyph sizes both the icon and the spinner.
struct SizeSpec {
  int padH, padV, minHeight, glyph;
};

SizeSpec specOf(KimoButtonSize size) {
  return size == KimoButtonSize::small ? SizeSpec{12, 8, 32, 16} : SizeSpec{24, 12, 40, 24};
}

constexpr qreal kRadius = 8.0;

}  // namespace

KimoButton::KimoButton(const QString& label, KimoButtonVariant variant, KimoButtonSize size, QWidget* parent)
    : QAbstractButton(parent), variant_(variant), size_(size) {
  setText(label);
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::StrongFocus);

  layout_ = new QHBoxLayout(this);
  layout_->setSpacing(0);
  row_ = new QWidget(this);
  // Keeps the icon and label from taking the mouse, so a press over them reaches the button.
  row_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* rowLayout = new QHBoxLayout(row_);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(8);
  icon_ = new KimoIconView(KimoGlyph::add, 24, Qt::white, row_);
  label_ = new KimoText(label, KimoTextStyle::nonSelectable, row_);
  label_->setMaxLines(1);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  rowLayout->addWidget(icon_);
  rowLayout->addWidget(label_);
  spinner_ = new KimoSpinner(24, Qt::white, 2.0, this);

  // Equal stretches on both sides keep the row or the spinner centred when the button is wider
  // than its content.
  layout_->addStretch(1);
  layout_->addWidget(row_);
  layout_->addWidget(spinner_);
  layout_->addStretch(1);

  connect(this, &QAbstractButton::clicked, this, [this] {
    if (!onPressed_ || loading_) return;
    auto action = onPressed_;  // the action may replace or delete this button
    action();
  });
  rebuild();
  // No action is set yet, so a new button starts disabled.
  refreshEnabled();
}

void KimoButton::setOnPressed(std::function<void()> onPressed) {
  onPressed_ = std::move(onPressed);
  refreshEnabled();
}

// The label is held twice: text() answers label(), while label_ is what the user sees. Both must
// change together.
void KimoButton::setLabel(const QString& label) {
  setText(label);
  label_->setText(label);
  updateGeometry();
}

void KimoButton::setVariant(KimoButtonVariant variant) {
  variant_ = variant;
  rebuild();
}

void KimoButton::setButtonSize(KimoButtonSize size) {
  size_ = size;
  rebuild();
}

void KimoButton::setGlyph(std::optional<KimoGlyph> glyph) {
  glyph_ = glyph;
  rebuild();
}

void KimoButton::setLoading(bool loading) {
  if (loading_ == loading) return;
  loading_ = loading;
  rebuild();
  refreshEnabled();
}

void KimoButton::setFullWidth(bool fullWidth) {
  fullWidth_ = fullWidth;
  rebuild();
}

bool KimoButton::filled() const {
  return variant_ != KimoButtonVariant::outline && variant_ != KimoButtonVariant::ghost;
}

QColor KimoButton::fill() const {
  switch (variant_) {
    case KimoButtonVariant::primary: return KimoColors::primary;
    case KimoButtonVariant::success: return KimoColors::success;
    case KimoButtonVariant::info: return KimoColors::info;
    case KimoButtonVariant::danger: return KimoColors::danger;
    case KimoButtonVariant::outline:
    case KimoButtonVariant::ghost: return Qt::transparent;
  }
  // Reached only by a value outside the enum, since the switch covers each variant.
  return KimoColors::primary;
}

QColor KimoButton::foreground() const { return filled() ? QColor(Qt::white) : KimoColors::primary; }

void KimoButton::rebuild() {
  const SizeSpec spec = specOf(size_);
  layout_->setContentsMargins(spec.padH, spec.padV, spec.padH, spec.padV);

  QColor fg = foreground();
  // A disabled button fades its text, except while loading, when it keeps full colour. Filled
  // variants drop only to 0.9 here; their background fades to 0.45 in paintEvent().
  if (!isEnabled() && !loading_) fg.setAlphaF(filled() ? 0.9 : 0.45);
  label_->setColor(fg);

  const bool withGlyph = glyph_.has_value();
  icon_->setVisible(withGlyph && !loading_);
  if (withGlyph) {
    icon_->setGlyph(*glyph_);
    icon_->setIconSize(spec.glyph);
    icon_->setColor(fg);
  }
  // A glyph row has its own padding.
  row_->layout()->setContentsMargins(withGlyph ? 8 : 0, withGlyph ? 4 : 0, withGlyph ? 8 : 0,
                                     withGlyph ? 4 : 0);
  row_->setVisible(!loading_);
  spinner_->setSpinnerSize(spec.glyph);
  spinner_->setColor(foreground());
  spinner_->setVisible(loading_);

  // Fixed holds the width to sizeHint() even if the layout has more to give. The height is fixed
  // in both cases.
  setSizePolicy(fullWidth_ ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  updateGeometry();
  update();
}

void KimoButton::refreshEnabled() {
  // Must come before rebuild(), which picks the text opacity and the cursor from isEnabled().
  setEnabled(onPressed_ && !loading_);
  rebuild();
}

QSize KimoButton::sizeHint() const {
  const SizeSpec spec = specOf(size_);
  const QSize content = loading_ ? QSize(spec.glyph, spec.glyph) : row_->sizeHint();
  // The spinner keeps the button as wide as its label was.
  const QSize rowSize = row_->sizeHint();
  // A small loading button whose row is 50 px wide gets max(16, 50) + 2 * 12 = 74 px.
  const int width = std::max(content.width(), loading_ ? rowSize.width() : 0) + 2 * spec.padH;
  // At medium size a 14 px row gives max(40, 14 + 24) = 40, while a 20 px row gives 44.
  const int height = std::max(spec.minHeight, std::max(content.height(), rowSize.height()) + 2 * spec.padV);
  return {width, height};
}

QSize KimoButton::minimumSizeHint() const { return sizeHint(); }

// The whole rectangle takes clicks, including the corners outside the rounded shape.
bool KimoButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void KimoButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void KimoButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void KimoButton::focusInEvent(QFocusEvent* event) {
  // Only Tab and Shift+Tab turn the ring on. Focus from a click, or from returning to the window,
  // has another reason and leaves it off.
  keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  update();
  QAbstractButton::focusInEvent(event);
}

void KimoButton::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  update();
  QAbstractButton::focusOutEvent(event);
}

void KimoButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half pixel inset puts the 1 px border on pixel centres, so it stays sharp and inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, kRadius, kRadius);

  const bool active = isEnabled();
  const bool down = isDown() && active;
  const bool hover = hovered_ && active;

  if (filled()) {
    QColor base = fill();
    if (!active && !loading_) base.setAlphaF(0.45);
    // Pressed wins over hover, as the mouse is normally over the button in both cases.
    if (down)
      base = base.darker(118);
    else if (hover)
      base = base.darker(108);
    p.fillPath(shape, base);
  } else {
    QColor tint = KimoColors::primary;
    if (down)
      tint.setAlphaF(0.16);
    else if (hover)
      tint.setAlphaF(0.08);
    else
      tint.setAlphaF(0.0);
    // At rest the tint has zero alpha, so outline and ghost buttons let the parent show through.
    if (tint.alpha() > 0) p.fillPath(shape, tint);
    if (variant_ == KimoButtonVariant::outline) {
      QColor border = KimoColors::primary;
      if (!active && !loading_) border.setAlphaF(0.45);
      p.setPen(QPen(border, 1.0));
      p.drawPath(shape);
    }
  }

  if (keyboardFocus_ && hasFocus()) {
    QColor ring = filled() ? fill().darker(135) : KimoColors::primary;
    ring.setAlphaF(0.6);
    p.setPen(QPen(ring, 2.0));
    p.setBrush(Qt::NoBrush);
    // A 2 px pen centred 1 px inside the edge covers exactly the outer 2 px, so nothing is
    // clipped. The radius shrinks by the same 1 px to stay parallel to the shape.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius - 1, kRadius - 1);
  }
}
