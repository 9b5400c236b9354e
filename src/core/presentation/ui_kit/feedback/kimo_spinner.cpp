/*
 * Draws an arc whose angle and length are computed from the time on clock_, while a 16 ms timer
 * that runs between show and hide does no more than ask for repaints.
 */
#include "core/presentation/ui_kit/feedback/kimo_spinner.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

KimoSpinner::KimoSpinner(int size, const QColor& color, qreal strokeWidth, QWidget* parent)
    : QWidget(parent), size_(size), color_(color), stroke_(strokeWidth) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(size, size);
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  clock_.start();
}

void KimoSpinner::setColor(const QColor& color) {
  color_ = color;
  update();
}

void KimoSpinner::setSpinnerSize(int size) {
  size_ = size;
  setFixedSize(size, size);
  update();
}

void KimoSpinner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  timer_.start();
}

void KimoSpinner::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_.stop();
}

void KimoSpinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal t = clock_.elapsed() / 1000.0;
  // One turn every 1.4 s; the arc breathes between 30 and 270 degrees.
  const qreal rotation = std::fmod(t * 360.0 / 1.4, 360.0);
  // phase runs from 0 to 1 every 1.3 s: at 0 the sweep is 30 degrees, at 0.25 it is 150 and at 0.5
  // it is 270. When phase wraps, start jumps by exactly one full turn, which cannot be seen.
  const qreal phase = std::fmod(t / 1.3, 1.0);
  const qreal ease = 0.5 - 0.5 * std::cos(phase * 2 * M_PI);
  const qreal sweep = 30.0 + 240.0 * ease;
  // The pen is centred on the path, so half its width is kept inside the widget: a 2 px stroke
  // gives an inset of 1.5.
  const qreal inset = stroke_ / 2.0 + 0.5;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  QPen pen(color_, stroke_);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  // Qt angles are in 1/16 degree, counter-clockwise; turn clockwise.
  const int start = static_cast<int>((90.0 - rotation - phase * 360.0) * 16.0);
  p.drawArc(box, start, static_cast<int>(-sweep * 16.0));
}
