#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "features/report/domain/entities/debt_report_entity.h"
#include "features/report/domain/entities/marketing_report_entity.h"
#include "features/report/domain/entities/return_product_report_entity.h"
#include "features/report/domain/entities/sale_report_entity.h"
#include "features/report/domain/entities/sepay_report_entity.h"
#include "features/report/domain/entities/shipping_report_entity.h"
#include "features/report/domain/enums/export_format.h"
#include "features/report/domain/enums/report_type.h"

class ReportRepository;
class ExportFileSaver;

struct ReportState;

// The fields a copy of ReportState replaces; a field left empty keeps its value.
//   state.copyWith({.status = BaseStatus::loading, .saleReports = QList<report::SaleReportEntity>{}})
struct ReportStateChanges {
  std::optional<BaseStatus> status;
  std::optional<QString> message;
  std::optional<ReportType> selectedReportType;
  std::optional<QString> startDate;
  std::optional<QString> endDate;
  std::optional<qint64> restaurantId;
  std::optional<QString> keyword;
  std::optional<QList<report::SaleReportEntity>> saleReports;
  std::optional<QList<report::DebtReportEntity>> debtReports;
  std::optional<QList<report::MarketingReportEntity>> marketingReports;
  std::optional<QList<report::ReturnProductReportEntity>> returnProductReports;
  std::optional<QList<report::SePayReportEntity>> sepayReports;
  std::optional<QList<report::ShippingReportEntity>> shippingReports;
  std::optional<report::DebtStatisticsEntity> debtStatistics;
  std::optional<report::MarketingStatisticsEntity> marketingStatistics;
  std::optional<report::ReturnProductStatisticsEntity> returnProductStatistics;
  std::optional<report::SePayStatisticsEntity> sepayStatistics;
  std::optional<bool> isExporting;
  std::optional<bool> exportSuccess;
  std::optional<QString> exportFilePath;
};

// The filter, the last rows of every report family and the export flags of
// the report pages.
struct ReportState {
  BaseStatus status = BaseStatus::initial;
  QString message;
  ReportType selectedReportType = ReportType::saleDate;
  QString startDate;  // "yyyy-MM-dd"
  QString endDate;    // "yyyy-MM-dd"
  qint64 restaurantId = 0;
  QString keyword;
  QList<report::SaleReportEntity> saleReports;
  QList<report::DebtReportEntity> debtReports;
  QList<report::MarketingReportEntity> marketingReports;
  QList<report::ReturnProductReportEntity> returnProductReports;
  QList<report::SePayReportEntity> sepayReports;
  QList<report::ShippingReportEntity> shippingReports;
  std::optional<report::DebtStatisticsEntity> debtStatistics;
  std::optional<report::MarketingStatisticsEntity> marketingStatistics;
  std::optional<report::ReturnProductStatisticsEntity> returnProductStatistics;
  std::optional<report::SePayStatisticsEntity> sepayStatistics;
  bool isExporting = false;
  bool exportSuccess = false;
  QString exportFilePath;  // the last file written

  bool isInitial() const { return status == BaseStatus::initial; }
  bool isLoading() const { return status == BaseStatus::loading; }
  bool isSuccess() const { return status == BaseStatus::success; }
  bool isFailure() const { return status == BaseStatus::failure; }

  // Keeps every field not given (a statistic is never set back to none).
  ReportState copyWith(const ReportStateChanges& changes) const;

  bool operator==(const ReportState&) const = default;
};

// The one state holder of every report page, app-wide. A load reply
// overtaken by a newer load (of any family) is dropped.
class ReportCubit : public Cubit<ReportState> {
  Q_OBJECT

 public:
  static inline const QString kSaveDialogTitle = QStringLiteral("Chọn nơi lưu file báo cáo");
  static inline const QString kExportSuccessPrefix =
      QStringLiteral("Export thành công! File đã được lưu tại: ");
  static inline const QString kSaveErrorPrefix = QStringLiteral("Lỗi khi lưu file: ");

  // Neither is owned.
  ReportCubit(ReportRepository* repository, ExportFileSaver* saver, QObject* parent = nullptr);

  // Replaces the given filter values; nothing is loaded.
  void updateFilters(std::optional<ReportType> type = std::nullopt,
                     std::optional<QString> startDate = std::nullopt,
                     std::optional<QString> endDate = std::nullopt,
                     std::optional<qint64> restaurantId = std::nullopt,
                     std::optional<QString> keyword = std::nullopt);

  // Each loads one family for the filter held in the state, and finishes once
  // the outcome has been emitted: true then, false when a newer load overtook
  // it (or the holder closed) and nothing was emitted.
  QCoro::Task<bool> getSaleReports();
  QCoro::Task<bool> getDebtReports();
  QCoro::Task<bool> getMarketingReports();
  QCoro::Task<bool> getReturnProductReports();
  QCoro::Task<bool> getSePayReports();
  QCoro::Task<bool> getShippingReports();

  // Asks the server for the file of the filtered report and finishes once the
  // reply has been handed to the save step; the state tells the outcome.
  QCoro::Task<void> exportReport(ExportFormat format);

  // "report_<kind>_<milliseconds>.<extension>".
  static QString exportFileName(ReportType type, ExportFormat format, qint64 epochMs);

 Q_SIGNALS:
  // An export ended without a file for another reason than a cancelled dialog.
  void exportFailed(const QString& message);

 private:
  QCoro::Task<void> saveExport(QString base64, ExportFormat format);
  // One load: publishes `loading` as loading, awaits fetch(state) and publishes
  // the failure or success(value) as success; false when a newer load overtook it.
  template <typename Fetch, typename Success>
  QCoro::Task<bool> load(ReportStateChanges loading, Fetch fetch, Success success);

  ReportRepository* repository_;
  ExportFileSaver* saver_;
  quint64 generation_ = 0;
};
