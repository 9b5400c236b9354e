#pragma once

#include <QObject>
#include <QVariantAnimation>

// The selected tab of a tab bar, with the move between two tabs. A move
// reports changed() when it starts (indexIsChanging() true) and again when it
// has ended (false); the indicator follows animationValue() meanwhile.
class TabController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMoveMs = 200;

  explicit TabController(int length, QObject* parent = nullptr);

  int length() const { return length_; }
  int index() const { return index_; }
  int previousIndex() const { return previousIndex_; }
  bool indexIsChanging() const { return changing_; }
  // The indicator's position in tabs (1.5 = half way from tab 1 to tab 2).
  qreal animationValue() const { return value_; }

  // Moves to the tab; nothing when it is already the selected one.
  void animateTo(int index);

 Q_SIGNALS:
  void changed();
  void animationTick();

 private:
  int length_;
  int index_ = 0;
  int previousIndex_ = 0;
  bool changing_ = false;
  qreal value_ = 0;
  QVariantAnimation animation_;
};
