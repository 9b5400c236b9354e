/*
 * Paints a single glyph as a fixed square button and runs a stored action on click. The setters
 * for glyph and colour only store and repaint; paintEvent() derives the tint and the faded look
 * from the current state.
 */
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"

#include <QFocusEvent>
#include <QPainter>

KimoIconButton::KimoIconButton(KimoGlyph glyph, int size, const QColor& color, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), size_(size), color_(color) {
  setFixedSize(size, size);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // Makes Qt repaint when the mouse enters or leaves, which the underMouse() test in paintEvent()
  // relies on.
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Setting no action does not disable the button; the click is just ignored.
    if (!onPressed_) return;
    // The copy stays alive even if the action replaces onPressed_ or deletes this button.
    auto action = onPressed_;
    action();
  });
}

void KimoIconButton::setOnPressed(std::function<void()> onPressed) { onPressed_ = std::move(onPressed); }

void KimoIconButton::setGlyph(KimoGlyph glyph) {
  glyph_ = glyph;
  update();
}

void KimoIconButton::setColor(const QColor& color) {
  color_ = color;
  update();
}

void KimoIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (isEnabled() && (underMouse() || isDown() || (keyboardFocus_ && hasFocus()))) {
    QColor tint = color_;
    tint.setAlphaF(isDown() ? 0.18 : 0.10);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(QRectF(rect()));
  }
  QColor colour = color_;
  if (!isEnabled()) colour.setAlphaF(0.38);
  KimoIcons::paint(p, QRectF(rect()), glyph_, colour);
}

void KimoIconButton::focusInEvent(QFocusEvent* event) {
  keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  QAbstractButton::focusInEvent(event);
}

void KimoIconButton::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  QAbstractButton::focusOutEvent(event);
}
