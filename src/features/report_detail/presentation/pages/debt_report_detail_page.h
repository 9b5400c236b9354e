#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/report_detail/presentation/cubit/report_detail_cubit.h"

class AppRouter;
class KimoIconButton;
class KimoText;
class LoadingPage;
class QStackedWidget;
class ReportDetailExportButton;
namespace grid {
class DataGrid;
}

// What the debt drill-down shows: one customer's ledger for a period.
struct DebtReportDetailArgs {
  QString customerId;
  QString startDate;  // "yyyy-MM-dd"
  QString endDate;
  qint64 restaurantId = 0;
};

// "/reports/debt-detail": one customer's debt ledger with the server's totals,
// the export buttons and links to the orders. It owns its state holder (from
// the locator) and loads once when it opens.
class DebtReportDetailPage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString customerId READ customerId CONSTANT)
  Q_PROPERTY(QString startDate READ startDate CONSTANT)
  Q_PROPERTY(QString endDate READ endDate CONSTANT)
  Q_PROPERTY(qint64 restaurantId READ restaurantId CONSTANT)

 public:
  static inline const QString kHeading = QStringLiteral("Bảng kê chi tiết công nợ khách hàng");

  DebtReportDetailPage(DebtReportDetailArgs args, AppRouter* router, QWidget* parent = nullptr);
  ~DebtReportDetailPage() override;

  // Empty when either date is; "Ngày: d" for one day, else "Từ d1 đến d2".
  static QString dateRangeText(const QString& startDate, const QString& endDate);

  const DebtReportDetailArgs& args() const { return args_; }
  QString customerId() const { return args_.customerId; }
  QString startDate() const { return args_.startDate; }
  QString endDate() const { return args_.endDate; }
  qint64 restaurantId() const { return args_.restaurantId; }
  ReportDetailCubit* cubit() const { return cubit_; }
  KimoText* headingView() const { return heading_; }
  KimoText* customerView() const { return customer_; }
  KimoText* dateLineView() const { return dateLine_; }
  KimoIconButton* backButton() const { return back_; }
  ReportDetailExportButton* exportButton() const { return export_; }
  // The view shown now: an empty widget (initial), the loading page, the message or the grid.
  QWidget* contentView() const;
  KimoText* messageView() const { return message_; }
  grid::DataGrid* grid() const { return grid_; }

 private:
  void onState();

  DebtReportDetailArgs args_;
  QPointer<AppRouter> router_;
  ReportDetailCubit* cubit_ = nullptr;

  KimoIconButton* back_ = nullptr;
  KimoText* heading_ = nullptr;
  KimoText* customer_ = nullptr;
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
