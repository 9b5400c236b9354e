/*
 * Declares what the app can ask the back office about reports, as an interface whose methods each
 * return a QCoro task to await. The listing methods take a period and a restaurant and give parsed
 * models, while exportReport takes a ready query and gives a file as text. Where one method serves
 * several reports, the ReportType argument tells them apart.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "features/report/data/models/report_replies.h"
#include "features/report/domain/entities/report_query.h"
#include "features/report/domain/enums/export_format.h"
#include "features/report/domain/enums/report_type.h"

// The report operations of the back office, one GET each. Every failure leaves
// as a ServerException.
class ReportRemoteDataSource {
 public:
  // Lets an implementation be destroyed through a pointer to this interface.
  virtual ~ReportRemoteDataSource() = default;

  // Strings are taken by value throughout, because a coroutine keeps its own copy of such
  // parameters while suspended; a reference could outlive the caller's string.
  virtual QCoro::Task<QList<report::SaleReportModel>> getSaleReports(QString startDate, QString endDate,
                                                                     qint64 restaurantId, QString keyword,
                                                                     ReportType type) = 0;
  virtual QCoro::Task<report::DebtReportModels> getDebtReports(QString startDate, QString endDate,
                                                               qint64 restaurantId) = 0;
  // The type chooses between the flash sale and the campaign report.
  virtual QCoro::Task<report::MarketingReportStatisticModel> getMarketingReports(QString startDate,
                                                                                 QString endDate,
                                                                                 qint64 restaurantId,
                                                                                 ReportType type) = 0;
  // The type chooses between products returned, cancelled, or returned while billing.
  virtual QCoro::Task<report::ReturnProductReportModels> getReturnProductReports(QString startDate,
                                                                                 QString endDate,
                                                                                 qint64 restaurantId,
                                                                                 ReportType type) = 0;
  virtual QCoro::Task<report::SePayReportModels> getSePayReports(QString startDate, QString endDate,
                                                                 qint64 restaurantId) = 0;
  virtual QCoro::Task<QList<report::ShippingReportModel>> getShippingReports(QString startDate,
                                                                             QString endDate,
                                                                             qint64 restaurantId) = 0;
  // The Base64 text of the exported file; never empty.
  virtual QCoro::Task<QString> exportReport(ExportFormat format, ReportQuery query, ReportType type) = 0;
};
