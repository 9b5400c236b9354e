/*
 * An abstract source of drill-down rows and export files, which the cubit awaits without knowing
 * where the data comes from. Each call returns a task whose result is either a value or a failure,
 * and the cubit turns that into a state.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "core/errors/result.h"
#include "features/report/domain/entities/report_query.h"
#include "features/report/domain/enums/export_format.h"
#include "features/report_detail/domain/entities/debt_report_detail_entity.h"
#include "features/report_detail/domain/entities/product_revenue_details.h"
#include "features/report_detail/domain/entities/sale_report_detail_entity.h"

// The drill-down loads and the export as failure-or-value results; never throws.
class ReportDetailRepository {
 public:
  virtual ~ReportDetailRepository() = default;

  // Arguments are taken by value, so an implementation written as a coroutine keeps its own copies
  // while it is suspended.
  virtual QCoro::Task<Result<QList<report_detail::SaleReportDetailEntity>>> getSaleReportDetails(
      QString startDate, QString endDate, qint64 restaurantId, qint64 productId) = 0;
  virtual QCoro::Task<Result<report_detail::ProductRevenueDetails>> getProductRevenueDetails(
      QString startDate, QString endDate, qint64 restaurantId, qint64 productId) = 0;
  // Shares its result type with the product call, which lets the cubit map both replies with one
  // function.
  virtual QCoro::Task<Result<report_detail::ProductRevenueDetails>> getProductSetRevenueDetails(
      QString startDate, QString endDate, qint64 restaurantId, qint64 productId) = 0;
  // Here the customer comes first and is text; the three leading strings would still compile if
  // swapped.
  virtual QCoro::Task<Result<report_detail::DebtReportDetailResponseEntity>> getDebtReportDetails(
      QString customerId, QString startDate, QString endDate, qint64 restaurantId) = 0;
  // The file's Base64 text as the server sent it (decodeExportFile gives its bytes).
  virtual QCoro::Task<Result<QString>> exportReportDetail(ExportFormat format, ReportQuery query,
                                                          QString reportType) = 0;
};
