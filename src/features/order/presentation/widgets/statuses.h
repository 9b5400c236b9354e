#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QScrollArea;
class StatusItem;

// The compact timeline of an order's progress: a row of steps separated by
// chevrons, or a red box for a cancelled order. Built again from the status
// and service type each time they are set.
class Statuses : public QWidget {
  Q_OBJECT

 public:
  // One step of the row: its status values and its title, if any.
  struct Step {
    QList<int> statuses;
    std::optional<QString> title;
    bool operator==(const Step&) const = default;
  };

  explicit Statuses(QWidget* parent = nullptr);
  Statuses(int statusId, int serviceType, QWidget* parent = nullptr);

  void setStatus(int statusId, int serviceType);

  // The steps shown for an order; empty for a cancelled order or an unknown status.
  static QList<Step> stepsFor(int statusId, int serviceType);

  QList<StatusItem*> items() const { return items_; }
  // The red box of a cancelled order, or the grey box of an unknown status (null otherwise).
  QWidget* notice() const { return notice_; }
  QString noticeText() const { return noticeText_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showNotice(const QString& label, bool cancelled);
  void fitSteps();
  // The row's width as its steps are now.
  int rowWidth() const;
  void refreshFades();

  int statusId_ = -1;
  int serviceType_ = -1;
  QList<Step> steps_;
  QList<StatusItem*> items_;
  QWidget* notice_ = nullptr;
  QString noticeText_;
  QScrollArea* scroll_;
  QWidget* row_;
  QHBoxLayout* rowLayout_;
  QWidget* fadeLeft_;  // tell that steps lie beyond the edge
  QWidget* fadeRight_;
};
