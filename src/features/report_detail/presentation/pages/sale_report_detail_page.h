#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/auth/domain/entities/profile.h"
#include "features/report_detail/presentation/cubit/report_detail_cubit.h"

class AppRouter;
class AuthCubit;
class KimoIconButton;
class KimoText;
class LoadingPage;
class QStackedWidget;
class ReportDetailExportButton;
namespace grid {
class DataGrid;
}

// What a sale drill-down shows: the receipts of a day or period ("date"), or
// one product's ("product") or combo's ("product_set") revenue per receipt.
struct SaleReportDetailArgs {
  QString startDate;
  QString endDate;  // equal to startDate for one day
  qint64 restaurantId = 0;
  QString reportType;
  qint64 productId = 0;  // 0 without a product
};

// The drill-down behind a sale report's rows: the heading with the
// restaurant, the export buttons, the date line and the grid of its kind. It
// owns its state holder (from the locator) and loads once when it opens.
class SaleReportDetailPage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString startDate READ startDate CONSTANT)
  Q_PROPERTY(QString endDate READ endDate CONSTANT)
  Q_PROPERTY(qint64 restaurantId READ restaurantId CONSTANT)
  Q_PROPERTY(QString reportType READ reportType CONSTANT)
  Q_PROPERTY(qint64 productId READ productId CONSTANT)

 public:
  SaleReportDetailPage(SaleReportDetailArgs args, AppRouter* router, AuthCubit* auth,
                       QWidget* parent = nullptr);
  ~SaleReportDetailPage() override;

  static QString headingFor(const QString& reportType);
  // "Ngày: dd/MM/yyyy" for one day, else "Từ dd/MM/yyyy đến dd/MM/yyyy".
  static QString dateLineFor(const QString& startDate, const QString& endDate);
  // The profile's restaurant of that id, else its first one; empty without either.
  static QString restaurantNameFor(const std::optional<Profile>& profile, qint64 restaurantId);

  const SaleReportDetailArgs& args() const { return args_; }
  QString startDate() const { return args_.startDate; }
  QString endDate() const { return args_.endDate; }
  qint64 restaurantId() const { return args_.restaurantId; }
  QString reportType() const { return args_.reportType; }
  qint64 productId() const { return args_.productId; }
  ReportDetailCubit* cubit() const { return cubit_; }
  KimoText* headingView() const { return heading_; }
  KimoText* restaurantView() const { return restaurant_; }
  KimoText* dateLineView() const { return dateLine_; }
  KimoIconButton* backButton() const { return back_; }
  ReportDetailExportButton* exportButton() const { return export_; }
  // The view shown now: an empty widget (initial), the loading page, the message or the grid.
  QWidget* contentView() const;
  KimoText* messageView() const { return message_; }
  grid::DataGrid* grid() const { return grid_; }

 private:
  void onState();
  void refreshRestaurant();
  void openOrder(qint64 orderId);

  SaleReportDetailArgs args_;
  QPointer<AppRouter> router_;
  QPointer<AuthCubit> auth_;
  ReportDetailCubit* cubit_ = nullptr;

  KimoIconButton* back_ = nullptr;
  KimoText* heading_ = nullptr;
  KimoText* restaurant_ = nullptr;
  KimoText* dateLine_ = nullptr;
  ReportDetailExportButton* export_ = nullptr;
  QStackedWidget* content_ = nullptr;
  QWidget* blank_ = nullptr;
  LoadingPage* loading_ = nullptr;
  QWidget* messageBox_ = nullptr;
  KimoText* message_ = nullptr;
  grid::DataGrid* grid_ = nullptr;
  std::optional<ReportDetailState> gridState_;  // the state the grid was built from
};
