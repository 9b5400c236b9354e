#pragma once

#include <QColor>
#include <QWidget>

class LottieView;
class QVBoxLayout;

// The frame of the whole-page states: a background and a centred column with
// 16 px padding. The animation is a square whose side follows the window width.
class CommonPage : public QWidget {
  Q_OBJECT

 public:
  CommonPage(const QColor& background, QWidget* parent = nullptr);

  LottieView* animation() const { return animation_; }

 protected:
  // The animation, sized to `windowShare` of the window width (0 keeps `fixedSide`).
  void setAnimation(LottieView* animation, double windowShare, int fixedSide = 0);
  QVBoxLayout* column() const { return column_; }

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void fitAnimation();

  QVBoxLayout* column_;
  LottieView* animation_ = nullptr;
  double windowShare_ = 0;
  int fixedSide_ = 0;
};
