#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

// An on/off switch: a rounded track with a sliding knob, brand orange when on.
class ToggleSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ToggleSwitch(QWidget* parent = nullptr);

  // Sets the shown value without the toggled signal of a user change.
  void setValue(bool on);

  QSize sizeHint() const override { return {44, 26}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void checkStateSet() override;
  void nextCheckState() override;

 private:
  void animateTo(bool on);

  qreal position_ = 0;  // 0 off .. 1 on
  QVariantAnimation animation_;
};
