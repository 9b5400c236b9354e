#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/routes/app_scope.h"
#include "features/customer_debt/domain/entities/debt_receipt_entity.h"

class AppRouter;
class CollectMoneyDialog;
class CustomerDebtDetailCubit;
class KimoButton;
class KimoIconButton;
class KimoText;
class LoadingPage;
class QStackedWidget;

namespace customer_debt {
class DebtReceiptDataSource;
}
namespace grid {
class DataGrid;
}

// "/customer-debt/detail": one customer's unpaid debt receipts on the app-wide
// CustomerDebtDetailCubit; staff holding the collection permission pay one
// through the collect-money dialog, after which the receipts load again and
// the customer-debt list is marked stale.
// Only the receipts of this page's customer are ever shown.
class CustomerDebtDetailPage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(qint64 customerId READ customerId CONSTANT)
  Q_PROPERTY(QString customerName READ customerName CONSTANT)

 public:
  static inline const QString kTitlePrefix = QStringLiteral("Công nợ ");
  static inline const QString kEmpty = QStringLiteral("Không có hóa đơn công nợ");
  static inline const QString kRetry = QStringLiteral("Thử lại");
  static inline const QString kCollect = QStringLiteral("Thu");

  enum class View { none, loading, failure, grid, empty };

  // router may be null; scope gives the holder, the session and the printers. The load starts at once.
  CustomerDebtDetailPage(qint64 customerId, QString customerName, AppRouter* router, const AppScope& scope,
                         QWidget* parent = nullptr);

  qint64 customerId() const { return customerId_; }
  QString customerName() const { return customerName_; }
  View view() const { return view_; }
  KimoText* titleView() const { return title_; }
  KimoIconButton* backButton() const { return back_; }
  KimoIconButton* refreshButton() const { return refresh_; }
  KimoText* failureText() const { return failureText_; }
  KimoButton* retryButton() const { return retry_; }
  KimoText* emptyText() const { return emptyText_; }
  grid::DataGrid* grid() const { return grid_; }
  // The "Thu" button of each row, in row order; empty without the permission.
  QList<KimoButton*> collectButtons() const { return collectButtons_; }
  // The open collect-money dialog, if any.
  CollectMoneyDialog* collectDialog() const;

  void onRefresh();
  void showCollectMoneyDialog(const customer_debt::DebtReceiptEntity& receipt);

 private:
  void build();
  // The tooltips in the current language.
  void refreshTexts();
  void render();
  void showView(View view);
  void fillGrid(bool force);
  bool canCollect() const;

  qint64 customerId_;
  QString customerName_;
  QPointer<AppRouter> router_;
  AppScope scope_;
  QPointer<CustomerDebtDetailCubit> cubit_;
  View view_ = View::none;
  QStackedWidget* stack_ = nullptr;
  KimoText* title_ = nullptr;
  KimoIconButton* back_ = nullptr;
  KimoIconButton* refresh_ = nullptr;
  LoadingPage* loading_ = nullptr;
  KimoText* failureText_ = nullptr;
  KimoButton* retry_ = nullptr;
  KimoText* emptyText_ = nullptr;
  grid::DataGrid* grid_ = nullptr;
  std::shared_ptr<customer_debt::DebtReceiptDataSource> source_;
  std::optional<QList<customer_debt::DebtReceiptEntity>> shown_;
  bool shownWithCollect_ = false;
  QList<KimoButton*> collectButtons_;
  QPointer<QWidget> dialog_;  // the open CollectMoneyDialog
};
