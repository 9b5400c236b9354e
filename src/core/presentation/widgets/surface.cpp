/*
 * Fills its whole area with one colour and, when asked, lays a black gradient over the top 5
 * pixels, fading from alpha 30 to nothing.
 */
#include "core/presentation/widgets/surface.h"

#include <QLinearGradient>
#include <QPainter>

Surface::Surface(const QColor& colour, bool shadowOnTop, QWidget* parent)
    : QWidget(parent), colour_(colour), shadow_(shadowOnTop) {}

void Surface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colour_);
  if (!shadow_) return;
  QLinearGradient edge(0, 0, 0, 5);
  edge.setColorAt(0, QColor(0, 0, 0, 30));
  edge.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(QRect(0, 0, width(), 5), edge);
}
