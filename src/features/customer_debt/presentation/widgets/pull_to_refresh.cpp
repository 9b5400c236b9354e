/*
 * Watches the mouse and wheel events of a scroll area's viewport and calls onRefresh_ once the
 * user has pulled far enough at the top. The filter returns false for every event, so normal
 * scrolling and clicking go on.
 */
#include "features/customer_debt/presentation/widgets/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, std::function<void()> onRefresh)
    : QObject(area), area_(area), viewport_(area->viewport()), onRefresh_(std::move(onRefresh)) {
  viewport_->installEventFilter(this);
}

bool PullToRefresh::atTop() const {
  const QScrollBar* bar = area_->verticalScrollBar();
  return bar->value() == bar->minimum();
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  if (!viewport_ || watched != viewport_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() == Qt::LeftButton && atTop()) dragStart_ = press->position().y();
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* release = static_cast<QMouseEvent*>(event);
      // A press away from the top stores no start, so its release does not count. A drag from y 10
      // to y 82 is exactly 72 and refreshes.
      const bool pulled = dragStart_ && release->position().y() - *dragStart_ >= kPullDistance;
      dragStart_.reset();
      if (pulled && onRefresh_) onRefresh_();
      break;
    }
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (!atTop() || wheel->angleDelta().y() <= 0) {
        wheelPull_ = 0;
        break;
      }
      // A common wheel notch is 120, so three notches up reach 360. Turning down, or turning while
      // away from the top, restarts the sum.
      wheelPull_ += wheel->angleDelta().y();
      if (wheelPull_ >= kWheelPull) {
        wheelPull_ = 0;
        if (onRefresh_) onRefresh_();
      }
      break;
    }
    default: break;
  }
  return false;
}
