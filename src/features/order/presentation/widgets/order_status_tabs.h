#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <optional>

class OrderListCubit;
class TabController;
class QHBoxLayout;

// One status chip: a pill with the status label; a selected chip is filled
// and ends with a small round close mark.
class OrderStatusChip : public QAbstractButton {
  Q_OBJECT

 public:
  OrderStatusChip(int status, const QString& label, QWidget* parent = nullptr);

  int status() const { return status_; }
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  // The close mark, in the chip's coordinates; empty when not selected.
  QRect closeMarkRect() const;

  QSize sizeHint() const override;

 Q_SIGNALS:
  void closeMarkClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int status_;
  bool selected_ = false;
  bool hovered_ = false;
};

// The status chips of the current service tab, in one horizontally scrolling
// row. The selection follows the statuses of the list holder's last fetch.
class OrderStatusTabs : public QScrollArea {
  Q_OBJECT

 public:
  using Fetch = std::function<void(std::optional<QString>)>;

  // The statuses with a chip on each service tab, in the statuses' declared order.
  static QList<int> statusesForTab(int tab);

  OrderStatusTabs(TabController* controller, OrderListCubit* list, Fetch fetch, QWidget* parent = nullptr);

  // The restaurant id as text, or none while no restaurant is selected.
  void setRestaurantId(std::optional<QString> restaurantId) { restaurantId_ = std::move(restaurantId); }

  QList<OrderStatusChip*> chips() const { return chips_; }
  OrderStatusChip* chip(int status) const;
  // The selected chip's status, or none.
  std::optional<int> selectedStatus() const;
  // The edges that show while chips lie beyond them.
  QWidget* startFade() const { return fadeStart_; }
  QWidget* endFade() const { return fadeEnd_; }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuildChips();
  void refreshSelection();
  void tapChip(OrderStatusChip* chip);
  void refreshFades();

  QPointer<TabController> controller_;
  QPointer<OrderListCubit> list_;
  Fetch fetch_;
  std::optional<QString> restaurantId_;
  int shownTab_ = -1;
  QWidget* row_;
  QHBoxLayout* rowLayout_;
  QList<OrderStatusChip*> chips_;
  QWidget* fadeStart_;  // soft edges where more chips are scrolled away
  QWidget* fadeEnd_;
};
