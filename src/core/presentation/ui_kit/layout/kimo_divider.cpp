/*
 * Two fixed-height strips for layouts, one painted and one blank, both letting mouse events
 * through to what lies beneath.
 */
#include "core/presentation/ui_kit/layout/kimo_divider.h"

#include <QPainter>

#include "core/theme/app_theme.h"

KimoDivider::KimoDivider(QWidget* parent) : QWidget(parent) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KimoDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), KimoColors::border);
}

KimoGap::KimoGap(QWidget* parent) : QWidget(parent) {
  setFixedHeight(12);
  // The gap has no size hint, so it asks for no width.
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}
