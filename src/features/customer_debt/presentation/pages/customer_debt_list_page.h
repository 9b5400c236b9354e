#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "features/customer_debt/domain/entities/customer_debt_entity.h"

class AppRouter;
class CustomerDebtListCubit;
class ErrorPage;
class KimoButton;
class KimoIconButton;
class KimoSearchField;
class LoadingPage;
class QStackedWidget;
struct PageContext;

namespace customer_debt {
class CustomerDebtDataSource;
}
namespace grid {
class DataGrid;
}

// "/customer-debt": the customers who owe money, on the app-wide
// CustomerDebtListCubit. Search on Enter, refresh, and "Xem" opening a
// customer's debt receipts. A list gone stale (a debt collected meanwhile)
// loads again, once, as soon as the page is shown.
class CustomerDebtListPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kTitle = QStringLiteral("Công nợ khách hàng");
  static inline const QString kErrorText = QStringLiteral("Có lỗi xảy ra, vui lòng thử lại sau");
  static inline const QString kView = QStringLiteral("Xem");
  static inline const QString kDetailPath = QStringLiteral("/customer-debt/detail");

  enum class View { none, loading, failure, grid };

  explicit CustomerDebtListPage(const PageContext& context, QWidget* parent = nullptr);
  // Neither is owned; the load starts at once.
  CustomerDebtListPage(AppRouter* router, CustomerDebtListCubit* cubit, bool vietnamese,
                       QWidget* parent = nullptr);

  View view() const { return view_; }
  KimoSearchField* searchField() const { return search_; }
  KimoIconButton* refreshButton() const { return refresh_; }
  ErrorPage* errorPage() const { return error_; }
  grid::DataGrid* grid() const { return grid_; }
  // The "Xem" button of each row, in row order.
  QList<KimoButton*> viewButtons() const { return viewButtons_; }

  // The field's text as typed; empty loads the whole list.
  void onSearch(const QString& text);
  // Loads again with the kept keyword, without waiting.
  void onRefresh();
  void navigateToDetail(const customer_debt::CustomerDebtEntity& customer);
  // The hint and the tooltip in that language.
  void setVietnamese(bool vietnamese);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build(bool vietnamese);
  // Loads again with the kept keyword when the list is stale and shown.
  void reloadIfStale();
  void render();
  void showView(View view);
  void fillGrid();

  QPointer<AppRouter> router_;
  QPointer<CustomerDebtListCubit> cubit_;
  View view_ = View::none;
  QStackedWidget* stack_ = nullptr;
  KimoSearchField* search_ = nullptr;
  KimoIconButton* refresh_ = nullptr;
  LoadingPage* loading_ = nullptr;
  ErrorPage* error_ = nullptr;
  grid::DataGrid* grid_ = nullptr;
  std::shared_ptr<customer_debt::CustomerDebtDataSource> source_;
  std::optional<QList<customer_debt::CustomerDebtEntity>> shown_;
  QList<KimoButton*> viewButtons_;
};
