#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/routes/app_scope.h"
#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/presentation/cubit/order_action_cubit.h"

class AppRouter;
class GeneralInfoTab;
class KimoButton;
class KimoText;
class LoadingOverlay;
class LoadingPage;
class OrderDetailCubit;
class ProductsTab;
class QAbstractButton;
class RealtimeConnector;
struct PusherNotification;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// Lines of the order can move to another table: a seated order that is still
// open (not complete, cancelled, asked for the bill, billing or paid) and has no receipt.
bool canTransferOrderDetail(const OrderDetailEntity& order);

// What is still to collect: total + COD fee − deposits received − payments
// received. Not clamped: it may be zero or negative.
double remainingAmountOf(const OrderDetailEntity& order);

// A loaded order: the header with its identity and action buttons, the
// information column on the left and the products on the right, under an
// overlay while a receipt load, a delivery action or a customer creation runs.
class OrderDetailContent : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kTransferPermission = QStringLiteral("staff.order.advanced.transfer_order_detail");
  static constexpr int kInfoWidth = 300;

  enum class Action { transfer, confirmReturned, collectDeposit, confirmDeposit, collectMoney, temporaryBill, receipt };

  OrderDetailContent(const OrderDetailEntity& order, OrderDetailCubit* detail, OrderActionCubit* action,
                     const AppScope& scope, QWidget* parent = nullptr);

  // Shows a changed order in place (no loading page, panels kept).
  void setOrder(const OrderDetailEntity& order);
  const OrderDetailEntity& order() const { return order_; }

  // The header's identity: "Đơn hàng DH001 - Bàn A1, A2 (4 khách)" and "Mã đơn: 52817".
  static QString titleSuffix(const OrderDetailEntity& order);
  QString titleText() const;
  QString idText() const;
  // Which action buttons the order offers (the transfer button also needs the permission).
  static bool shows(Action action, const OrderDetailEntity& order, bool mayTransfer);
  KimoButton* button(Action action) const;
  // The labels of the buttons on screen, left to right.
  QStringList shownButtonLabels() const;

  LoadingOverlay* overlay() const { return overlay_; }
  // The information column (300 px, scrolling on its own) and its panels.
  QVBoxLayout* infoColumn() const { return infoColumn_; }
  GeneralInfoTab* infoTab() const { return info_; }
  ProductsTab* productsTab() const { return products_; }
  QAbstractButton* backButton() const { return back_; }

  // The header's actions.
  QCoro::Task<void> openTransfer();
  QCoro::Task<void> openReturnedProducts();
  void openCollectMoney();
  void openTemporaryBill();
  QCoro::Task<void> openReceipt();

 Q_SIGNALS:
  void backRequested();

 private:
  void build();
  void refreshHeader();
  void refreshButtons();
  void refreshOverlay();
  bool mayTransfer() const;
  QString pick(const char* vietnamese, const char* english) const;

  OrderDetailEntity order_;
  QPointer<OrderDetailCubit> detail_;
  QPointer<OrderActionCubit> action_;
  AppScope scope_;

  LoadingOverlay* overlay_ = nullptr;
  QAbstractButton* back_ = nullptr;
  KimoText* codeView_ = nullptr;
  KimoText* suffixView_ = nullptr;
  KimoText* idView_ = nullptr;
  QList<QPair<Action, KimoButton*>> buttons_;
  QScrollArea* infoScroll_ = nullptr;
  QVBoxLayout* infoColumn_ = nullptr;
  GeneralInfoTab* info_ = nullptr;
  ProductsTab* products_ = nullptr;
};

// The detail screen of one order: owns its detail and action holders, listens
// to the actions' outcomes, registers for real-time reloads and shows the
// loading page, the order or the load failure.
class OrderDetailPage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(qint64 orderId READ orderId CONSTANT)

 public:
  OrderDetailPage(qint64 id, AppRouter* router, const AppScope& scope, QWidget* parent = nullptr);
  ~OrderDetailPage() override;

  qint64 orderId() const { return id_; }
  OrderDetailCubit* detailCubit() const { return detail_; }
  OrderActionCubit* actionCubit() const { return action_; }

  // The view shown now: null (initial), the loading page, the content or the failure text.
  QWidget* bodyView() const;
  OrderDetailContent* content() const { return content_; }
  KimoText* failureView() const { return failure_; }

 private:
  void onDetailState();
  void onActionState();
  void onNotification(const PusherNotification& notice);
  void goBack();

  qint64 id_;
  QPointer<AppRouter> router_;
  AppScope scope_;
  QPointer<RealtimeConnector> realtime_;  // the real-time service, when it could be had
  OrderDetailCubit* detail_ = nullptr;
  OrderActionCubit* action_ = nullptr;
  OrderActionState lastAction_;
  std::optional<OrderDetailEntity> appliedActionOrder_;  // the last order taken from an action

  QStackedWidget* body_ = nullptr;
  QWidget* blank_ = nullptr;
  LoadingPage* loading_ = nullptr;
  QWidget* failureBox_ = nullptr;
  KimoText* failure_ = nullptr;
  QPointer<OrderDetailContent> content_;
};
