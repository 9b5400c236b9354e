#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractScrollArea;

// Pulling a scroll area down at its top (a drag of 72 px, or the wheel turned
// up at the top) runs onRefresh.
class PullToRefresh : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPullDistance = 72;
  static constexpr int kWheelPull = 360;  // eighths of a degree

  PullToRefresh(QAbstractScrollArea* area, std::function<void()> onRefresh);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool atTop() const;

  QAbstractScrollArea* area_;
  // Compared with what an event is for, without asking the area, which may be half destroyed by then.
  QPointer<QWidget> viewport_;
  std::function<void()> onRefresh_;
  std::optional<qreal> dragStart_;
  int wheelPull_ = 0;
};
