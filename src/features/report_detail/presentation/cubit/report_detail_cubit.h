#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/errors/result.h"
#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"
#include "features/report/domain/entities/report_query.h"
#include "features/report/domain/enums/export_format.h"
#include "features/report_detail/domain/entities/debt_report_detail_entity.h"
#include "features/report_detail/domain/entities/product_revenue_detail_entity.h"
#include "features/report_detail/domain/entities/sale_report_detail_entity.h"

class ExportFileSaver;
class ReportDetailRepository;

// The rows of one drill-down page and the flags of its export.
struct ReportDetailState {
  BaseStatus status = BaseStatus::initial;
  QString message;
  QList<report_detail::SaleReportDetailEntity> reportDetails;
  QList<report_detail::ProductRevenueDetailEntity> productRevenueDetails;
  std::optional<report_detail::ProductRevenueStatisticEntity> productRevenueStatistic;
  QList<report_detail::DebtReportDetailEntity> debtReportDetails;
  std::optional<report_detail::DebtReportDetailStatisticEntity> debtReportStatistic;
  std::optional<report_detail::DebtReportDetailAdditionalDataEntity> debtAdditionalData;
  bool isExporting = false;
  bool exportSuccess = false;
  QString exportFilePath;

  // Every field not given (or given as nullopt) keeps its value.
  struct Changes {
    std::optional<BaseStatus> status = std::nullopt;
    std::optional<QString> message = std::nullopt;
    std::optional<QList<report_detail::SaleReportDetailEntity>> reportDetails = std::nullopt;
    std::optional<QList<report_detail::ProductRevenueDetailEntity>> productRevenueDetails = std::nullopt;
    std::optional<report_detail::ProductRevenueStatisticEntity> productRevenueStatistic = std::nullopt;
    std::optional<QList<report_detail::DebtReportDetailEntity>> debtReportDetails = std::nullopt;
    std::optional<report_detail::DebtReportDetailStatisticEntity> debtReportStatistic = std::nullopt;
    std::optional<report_detail::DebtReportDetailAdditionalDataEntity> debtAdditionalData = std::nullopt;
    std::optional<bool> isExporting = std::nullopt;
    std::optional<bool> exportSuccess = std::nullopt;
    std::optional<QString> exportFilePath = std::nullopt;
  };
  ReportDetailState copyWith(Changes changes) const;

  bool operator==(const ReportDetailState&) const = default;
};

// What one drill-down export asks for. reportType: "date", "product",
// "product_set" or "debt".
struct ReportDetailExportRequest {
  QString reportType;
  QString startDate;
  QString endDate;
  qint64 restaurantId = 0;
  std::optional<qint64> productId;
  std::optional<QString> customerId;

  // The export's query: date alone for one day, else start_date and end_date;
  // then restaurant_id, product_id and customer_id when given.
  ReportQuery query() const;
  // "report_detail_<kind>_<ms>.<xlsx|csv>".
  QString fileName(ExportFormat format, qint64 msecsSinceEpoch) const;

  bool operator==(const ReportDetailExportRequest&) const = default;
};

// The state holder of a drill-down page: loads its rows and exports them. A
// load overtaken by a newer load is dropped.
class ReportDetailCubit : public Cubit<ReportDetailState> {
  Q_OBJECT

 public:
  // Neither is owned; saver writes the exported files.
  ReportDetailCubit(ReportDetailRepository* repository, ExportFileSaver* saver, QObject* parent = nullptr);

  // Each finishes once its result has been emitted (or dropped).
  QCoro::Task<void> loadReportDetails(QString startDate, QString endDate, qint64 restaurantId,
                                      qint64 productId);
  QCoro::Task<void> loadProductRevenueDetails(QString startDate, QString endDate, qint64 restaurantId,
                                              qint64 productId);
  QCoro::Task<void> loadProductSetRevenueDetails(QString startDate, QString endDate, qint64 restaurantId,
                                                 qint64 productId);
  QCoro::Task<void> loadDebtReportDetails(QString customerId, QString startDate, QString endDate,
                                          qint64 restaurantId);

  // Finishes once the server has answered; saving the file goes on after it
  // and ends in the state (isExporting false).
  QCoro::Task<void> exportReportDetail(ReportDetailExportRequest request, ExportFormat format);

  static inline const QString kSaveDialogTitle = QStringLiteral("Chọn nơi lưu file báo cáo chi tiết");
  static inline const QString kExportedMessage = QStringLiteral("Export thành công!");
  static inline const QString kSaveFailedPrefix = QStringLiteral("Lỗi khi lưu file: ");

 Q_SIGNALS:
  // An export ended without a file for another reason than a cancelled dialog.
  void exportFailed(const QString& message);

 private:
  // Emits loading and gives the new load's generation.
  quint64 startLoad();
  bool isCurrent(quint64 generation) const { return !isClosed() && generation == generation_; }
  // Awaits a load begun after startLoad() gave `generation`; publishes its
  // failure, or success(value) as success, unless a newer load overtook it.
  template <typename Value, typename Success>
  QCoro::Task<void> settle(quint64 generation, QCoro::Task<Result<Value>> pending, Success success);
  QCoro::Task<void> saveExport(QString base64, QString fileName);

  ReportDetailRepository* repository_;
  ExportFileSaver* saver_;
  quint64 generation_ = 0;
};
