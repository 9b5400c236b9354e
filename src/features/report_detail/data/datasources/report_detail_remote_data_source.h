/*
 * Declares the asynchronous interface through which report drill-downs and their export are
 * fetched, leaving the requests to an implementing class. Each operation returns a coroutine task,
 * so the result or the exception reaches the caller when the task is awaited. Arguments are taken
 * by value so that they live in the coroutine's own frame and stay valid after it suspends, even
 * if the caller passed temporaries.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "features/report/domain/entities/report_query.h"
#include "features/report/domain/enums/export_format.h"
#include "features/report_detail/data/models/debt_report_detail_model.h"
#include "features/report_detail/data/models/product_revenue_detail_model.h"
#include "features/report_detail/data/models/sale_report_detail_model.h"

// The drill-down operations of the back office, one GET each. Every failure
// leaves as a ServerException.
class ReportDetailRemoteDataSource {
 public:
  // Virtual so that an implementation can be deleted through a pointer to this interface.
  virtual ~ReportDetailRemoteDataSource() = default;

  // The sale details come as a plain list, unlike the product and debt calls, which return a
  // response model.
  virtual QCoro::Task<QList<report_detail::SaleReportDetailModel>> getSaleReportDetails(QString startDate,
                                                                                        QString endDate,
                                                                                        qint64 restaurantId,
                                                                                        qint64 productId) = 0;
  virtual QCoro::Task<report_detail::ProductRevenueDetailResponseModel> getProductRevenueDetails(
      QString startDate, QString endDate, qint64 restaurantId, qint64 productId) = 0;
  // Shares its parameters and response type with the product call, so the compiler won't notice if
  // the two are mixed up.
  virtual QCoro::Task<report_detail::ProductRevenueDetailResponseModel> getProductSetRevenueDetails(
      QString startDate, QString endDate, qint64 restaurantId, qint64 productId) = 0;
  // The customer id is text and comes first, before two more strings; a wrong order of these three
  // still compiles.
  virtual QCoro::Task<report_detail::DebtReportDetailResponseModel> getDebtReportDetails(
      QString customerId, QString startDate, QString endDate, qint64 restaurantId) = 0;
  // The Base64 text of the exported file; never empty.
  virtual QCoro::Task<QString> exportReportDetail(ExportFormat format, ReportQuery query,
                                                  QString reportType) = 0;
};
