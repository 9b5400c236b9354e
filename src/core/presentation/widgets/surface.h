#pragma once

#include <QColor>
#include <QWidget>

// A plain surface; with `shadowOnTop` it also draws the soft edge of the bar above it.
class Surface : public QWidget {
 public:
  Surface(const QColor& colour, bool shadowOnTop, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  bool shadow_;
};
