#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <functional>

#include "features/order/presentation/widgets/order_glyphs.h"

class OrderCountCubit;
class TabController;

// The three service tabs of the order list, each with its glyph, label and
// count badge; the indicator slides under the selected tab.
class ServiceTabBar : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int kHeight = 48;
  static inline const QStringList kLabels{QStringLiteral("Phục vụ tại chỗ"), QStringLiteral("Giao hàng"),
                                          QStringLiteral("Mang đi")};

  ServiceTabBar(TabController* controller, std::function<void(int)> onTap, OrderCountCubit* counts,
                QWidget* parent = nullptr);

  // The badge number of a tab; 0 when the tab shows no badge.
  qint64 badgeCount(int tab) const;
  // Where a tab sits, in the bar's coordinates.
  QRect tabRect(int tab) const;
  // The label padding on each side of a tab: 24 when the bar is wider than 600, else 16.
  int labelPadding() const;

  // Taps a tab as a click would.
  void tap(int tab);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Strip;
  void refreshBadges();

  QPointer<TabController> controller_;
  std::function<void(int)> onTap_;
  QPointer<OrderCountCubit> counts_;
  Strip* strip_;
  qint64 badges_[3] = {0, 0, 0};
};
