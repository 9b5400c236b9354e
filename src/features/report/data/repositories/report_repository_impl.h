/*
 * Implements ReportRepository on top of a ReportRemoteDataSource. A call goes to the data source
 * with the same arguments, and its reply comes back converted inside a Result, so a caller handles
 * errors by checking the result rather than by catching. The object keeps no data between calls:
 * nothing is cached, and calls share only the data source pointer.
 */
#pragma once

#include "features/report/data/datasources/report_remote_data_source.h"
#include "features/report/domain/repositories/report_repository.h"

// Turns the models into entities and every error into a ServerFailure with its
// user-facing text.
class ReportRepositoryImpl : public ReportRepository {
 public:
  // remote is not owned.
  explicit ReportRepositoryImpl(ReportRemoteDataSource* remote) : remote_(remote) {}

  QCoro::Task<Result<QList<report::SaleReportEntity>>> getSaleReports(QString startDate, QString endDate,
                                                                      qint64 restaurantId, QString keyword,
                                                                      ReportType type) override;
  // Takes no ReportType, as do the SePay and shipping loads: the method itself fixes the kind. The
  // others pass the type on to the data source.
  QCoro::Task<Result<report::DebtReports>> getDebtReports(QString startDate, QString endDate,
                                                          qint64 restaurantId) override;
  QCoro::Task<Result<report::MarketingReports>> getMarketingReports(QString startDate, QString endDate,
                                                                    qint64 restaurantId,
                                                                    ReportType type) override;
  QCoro::Task<Result<report::ReturnProductReports>> getReturnProductReports(QString startDate,
                                                                            QString endDate,
                                                                            qint64 restaurantId,
                                                                            ReportType type) override;
  QCoro::Task<Result<report::SePayReports>> getSePayReports(QString startDate, QString endDate,
                                                            qint64 restaurantId) override;
  QCoro::Task<Result<QList<report::ShippingReportEntity>>> getShippingReports(QString startDate,
                                                                              QString endDate,
                                                                              qint64 restaurantId) override;
  QCoro::Task<Result<QString>> exportReport(ExportFormat format, ReportQuery query, ReportType type) override;

 private:
  // Used without a null check, so it must be set and must outlive this object and the calls
  // started through it.
  ReportRemoteDataSource* remote_;
};
