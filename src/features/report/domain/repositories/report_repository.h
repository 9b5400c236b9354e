/*
 * Defines the asynchronous boundary between report logic and its data source. Callers await a task
 * and then test the Result for failure before they read the value. ReportCubit awaits these calls
 * without a try block, so an implementation must turn its errors into failures. Arguments are
 * taken by value, which lets a coroutine keep them across its waits.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "core/errors/result.h"
#include "features/report/domain/entities/report_query.h"
#include "features/report/domain/entities/report_results.h"
#include "features/report/domain/entities/sale_report_entity.h"
#include "features/report/domain/entities/shipping_report_entity.h"
#include "features/report/domain/enums/export_format.h"
#include "features/report/domain/enums/report_type.h"

// The report loads and the export as failure-or-value results; never throws.
// Rows keep the order of the reply.
class ReportRepository {
 public:
  // Lets an implementation be destroyed through a pointer to this interface.
  virtual ~ReportRepository() = default;

  // The type tells the sale reports apart; the keyword is passed on even when empty.
  virtual QCoro::Task<Result<QList<report::SaleReportEntity>>> getSaleReports(
      QString startDate, QString endDate, qint64 restaurantId, QString keyword, ReportType type) = 0;
  virtual QCoro::Task<Result<report::DebtReports>> getDebtReports(QString startDate, QString endDate,
                                                                  qint64 restaurantId) = 0;
  // The type chooses between the campaign and the flash-sale report, whose rows share one record.
  virtual QCoro::Task<Result<report::MarketingReports>> getMarketingReports(QString startDate,
                                                                            QString endDate,
                                                                            qint64 restaurantId,
                                                                            ReportType type) = 0;
  virtual QCoro::Task<Result<report::ReturnProductReports>> getReturnProductReports(QString startDate,
                                                                                    QString endDate,
                                                                                    qint64 restaurantId,
                                                                                    ReportType type) = 0;
  // The totals in the value may be none even on success, as with marketing and returned products.
  virtual QCoro::Task<Result<report::SePayReports>> getSePayReports(QString startDate, QString endDate,
                                                                    qint64 restaurantId) = 0;
  virtual QCoro::Task<Result<QList<report::ShippingReportEntity>>> getShippingReports(
      QString startDate, QString endDate, qint64 restaurantId) = 0;
  // The file's Base64 text as the server sent it (decodeExportFile gives its bytes).
  virtual QCoro::Task<Result<QString>> exportReport(ExportFormat format, ReportQuery query,
                                                    ReportType type) = 0;
};
