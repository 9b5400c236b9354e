/*
 * Draws the switch from one number, position_, which sets both the track colour and the place of
 * the knob. Clicks arrive through nextCheckState and calls from code through checkStateSet, and
 * both lead to animateTo, which slides position_ or, while the widget is hidden, sets it outright.
 */
#include "features/settings/presentation/widgets/toggle_switch.h"

#include <QPainter>
#include <QSignalBlocker>

#include "core/theme/app_theme.h"

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(sizeHint());
  animation_.setDuration(150);
  animation_.setEasingCurve(QEasingCurve::InOutCubic);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    position_ = value.toReal();
    update();
  });
}

void ToggleSwitch::setValue(bool on) {
  if (isChecked() == on) return;
  // Blocks the switch's own signals only; animation_ is a separate object, so the knob still
  // slides.
  const QSignalBlocker blocker(this);
  setChecked(on);
  animateTo(on);
}

void ToggleSwitch::checkStateSet() { animateTo(isChecked()); }

void ToggleSwitch::nextCheckState() {
  QAbstractButton::nextCheckState();
  // Qt skips checkStateSet for a setChecked made from within nextCheckState, so a click starts the
  // animation here.
  animateTo(isChecked());
}

void ToggleSwitch::animateTo(bool on) {
  animation_.stop();
  if (!isVisible()) {
    position_ = on ? 1 : 0;
    update();
    return;
  }
  // Starts from the present position, so a flick halfway through turns back without a jump.
  animation_.setStartValue(position_);
  animation_.setEndValue(on ? 1.0 : 0.0);
  animation_.start();
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  const QColor off(0xCE, 0xD4, 0xDA);
  const QColor on = KimoColors::primary;
  QColor fill;
  fill.setRgbF(off.redF() + (on.redF() - off.redF()) * position_,
               off.greenF() + (on.greenF() - off.greenF()) * position_,
               off.blueF() + (on.blueF() - off.blueF()) * position_);
  if (!isEnabled()) fill.setAlphaF(0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  const qreal knob = track.height() - 4;
  // At 44 by 26 px the track is 42 by 24 and the knob 20, so x runs from 3 when off to 21 when on.
  const qreal x = track.left() + 2 + (track.width() - knob - 4) * position_;
  p.setBrush(QColor(0, 0, 0, 30));
  p.drawEllipse(QRectF(x, track.top() + 2.6, knob, knob));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
  if (hasFocus()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(KimoColors::primary, 1.5));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
  }
}
