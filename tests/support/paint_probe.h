#pragma once

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWheelEvent>
#include <QWidget>

#include "support/async_test.h"
#include "support/station_look.h"

// Records the regions a widget paints, as its window repaints it.
class PaintProbe : public QObject {
 public:
  explicit PaintProbe(QWidget* target) : target_(target) { target->installEventFilter(this); }
  ~PaintProbe() override {
    if (target_) target_->removeEventFilter(this);
  }

  // Waits for the paints pending now to land, then forgets them.
  bool settle() {
    target_->update();
    const bool painted = waitUntil([this] { return !painted_.isEmpty(); });
    QCoreApplication::sendPostedEvents();
    painted_ = {};
    return painted;
  }

  // Turns the wheel one notch down over the widget and waits for the repaint it brings.
  bool wheelDown() {
    const QPointF at = QRectF(target_->rect()).center();
    QWheelEvent wheel(at, target_->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target_, &wheel);
    return waitUntil([this] { return !painted_.isEmpty(); });
  }

  const QRegion& painted() const { return painted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == target_ && event->type() == QEvent::Paint)
      painted_ += static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QWidget* target_;
  QRegion painted_;
};
