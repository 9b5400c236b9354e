#pragma once

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QPaintEvent>
#include <QRegion>
#include <QWheelEvent>
#include <QWidget>

#include "core/theme/app_theme.h"
#include "support/async_test.h"

// The station's look (style, palette, font, style sheet) while it lives; the
// look before it afterwards.
class StationLook {
 public:
  StationLook()
      : sheet_(qApp->styleSheet()), palette_(QApplication::palette()), font_(QApplication::font()) {
    AppTheme::apply(*qApp);
  }
  ~StationLook() {
    qApp->setStyleSheet(sheet_);
    QApplication::setPalette(palette_);
    QApplication::setFont(font_);
  }
  StationLook(const StationLook&) = delete;
  StationLook& operator=(const StationLook&) = delete;

 private:
  QString sheet_;
  QPalette palette_;
  QFont font_;
};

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
