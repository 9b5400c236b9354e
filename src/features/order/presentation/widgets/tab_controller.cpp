/*
 * Keeps the selected tab and a position that glides after it: the index switches at once, the
 * position catches up over 200 ms.
 */
#include "features/order/presentation/widgets/tab_controller.h"

#include <algorithm>

TabController::TabController(int length, QObject* parent) : QObject(parent), length_(std::max(1, length)) {
  animation_.setDuration(kMoveMs);
  animation_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    value_ = value.toReal();
    Q_EMIT animationTick();
  });
  connect(&animation_, &QVariantAnimation::finished, this, [this] {
    value_ = index_;
    changing_ = false;
    Q_EMIT animationTick();
    Q_EMIT changed();
  });
}

void TabController::animateTo(int index) {
  index = std::clamp(index, 0, length_ - 1);
  if (index == index_) return;
  // Stopping early does not emit finished, so an interrupted move sends no closing changed(); the
  // new one starts from the position reached.
  animation_.stop();
  previousIndex_ = index_;
  index_ = index;
  changing_ = true;
  Q_EMIT changed();
  animation_.setStartValue(value_);
  animation_.setEndValue(static_cast<qreal>(index));
  animation_.start();
}
