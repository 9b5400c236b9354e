#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/routes/app_scope.h"

class AppRouter;
class EmptyPage;
class KimoText;
class LoadingPage;
class OrderCardGrid;
class OrderCountCubit;
class OrderListCubit;
class OrderStatusTabs;
class QAbstractButton;
class QStackedWidget;
class RealtimeConnector;
class RestaurantDropdown;
class ServiceTabBar;
class TabController;
struct PageContext;

// The orders of one restaurant in three service tabs, with status chips, count
// badges, the restaurant picker, a refresh button and the grid of order cards.
// Drives the app-wide list and count holders.
class OrderListPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kRefreshTooltip = QStringLiteral("Làm mới dữ liệu");
  // Every status but complete and cancelled, in the statuses' declared order.
  static QString defaultStatuses();
  // The service types of a tab: "3,2", "1", "0".
  static QStringList typesForTab(int tab);

  // The list and count holders are the app-wide ones of the scope.
  explicit OrderListPage(const PageContext& context, QWidget* parent = nullptr);
  OrderListPage(AppRouter* router, const AppScope& scope, OrderListCubit* list, OrderCountCubit* counts,
                QWidget* parent = nullptr);
  ~OrderListPage() override;

  // The fetch step: orders for the selected restaurant, the current tab's
  // types and the statuses given (the defaults when none or empty), then the counts.
  QCoro::Task<void> fetchOrders(std::optional<QString> statuses = std::nullopt);

  std::optional<qint64> selectedRestaurantId() const { return restaurantId_; }
  QStringList currentTypes() const { return types_; }

  // Views, for tests.
  TabController* tabController() const { return controller_; }
  ServiceTabBar* serviceTabBar() const { return tabBar_; }
  OrderStatusTabs* statusTabs() const { return statusTabs_; }
  OrderCardGrid* grid() const { return grid_; }
  QAbstractButton* refreshButton() const { return refresh_; }
  KimoText* titleView() const { return title_; }
  QWidget* titleGap() const { return titleGap_; }
  RestaurantDropdown* restaurantPicker() const { return picker_; }
  // The view the list area shows now: null for the initial state, the loading
  // page, the grid, the empty page or the failure text.
  QWidget* listView() const;
  KimoText* failureView() const { return failure_; }
  EmptyPage* emptyView() const { return empty_; }
  LoadingPage* loadingView() const { return loading_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void onAuthChanged(bool first);
  void selectFirstRestaurant();
  void onTabChanged();
  void onRestaurantPicked(qint64 id);
  void onListState();
  void applyWidthRules();
  void refreshTexts();
  void openOrder(qint64 orderId);
  void registerWithRealtime();

  QPointer<AppRouter> router_;
  AppScope scope_;
  QPointer<OrderListCubit> list_;
  QPointer<OrderCountCubit> counts_;
  QPointer<RealtimeConnector> realtime_;  // the real-time service, when it could be had

  std::optional<qint64> restaurantId_;
  QStringList types_{QStringLiteral("3"), QStringLiteral("2")};
  QString shownQuery_;
  QPointer<QWidget> watchedWindow_;

  TabController* controller_ = nullptr;
  KimoText* title_ = nullptr;
  QWidget* titleGap_ = nullptr;
  RestaurantDropdown* picker_ = nullptr;
  ServiceTabBar* tabBar_ = nullptr;
  OrderStatusTabs* statusTabs_ = nullptr;
  QAbstractButton* refresh_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* blank_ = nullptr;
  LoadingPage* loading_ = nullptr;
  OrderCardGrid* grid_ = nullptr;
  EmptyPage* empty_ = nullptr;
  QWidget* failureBox_ = nullptr;
  KimoText* failure_ = nullptr;
};
