#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// A circular activity spinner: a turning arc that grows and shrinks.
// It runs only while visible. Transparent for the mouse.
class KimoSpinner : public QWidget {
  Q_OBJECT

 public:
  KimoSpinner(int size, const QColor& color, qreal strokeWidth = 2.0, QWidget* parent = nullptr);

  void setColor(const QColor& color);
  void setSpinnerSize(int size);
  QColor color() const { return color_; }
  int spinnerSize() const { return size_; }
  bool isSpinning() const { return timer_.isActive(); }

  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int size_;
  QColor color_;
  qreal stroke_;
  QTimer timer_;
  QElapsedTimer clock_;
};
