#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>

#include "support/station_look.h"

// Scroll frames as a shown window paints them: one notch of the wheel over a
// scroll area's viewport, then the window's whole repaint that follows (the
// pending update processed, painted and flushed to the backing store). Reports
// the worst frame and how many frames took longer than 8 ms.
inline void measureWheelFrames(benchmark::State& state, QWidget* window, QWidget* viewport, QScrollBar* bar) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) {
    state.SkipWithError("the window was not shown");
    return;
  }
  QCoreApplication::sendPostedEvents();
  const QPointF at = QRectF(viewport->rect()).center();
  const QPointF global = viewport->mapToGlobal(at);
  double worst = 0;
  qint64 slow = 0;
  for (auto _ : state) {
    if (bar->value() >= bar->maximum()) {
      // Back to the top: a whole new screen, not a scroll frame.
      state.PauseTiming();
      bar->setValue(0);
      QCoreApplication::sendPostedEvents();
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    QWheelEvent wheel(at, global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(viewport, &wheel);
    QCoreApplication::sendPostedEvents();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, ms);
    if (ms > 8) ++slow;
  }
  state.counters["worst_ms"] = worst;
  state.counters["frames_over_8ms"] = double(slow);
}
