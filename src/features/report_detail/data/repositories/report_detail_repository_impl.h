/*
 * Connects the domain's repository interface to a remote data source, whose methods it mirrors one
 * for one with the same arguments. Callers await a Result and look there for failure, instead of
 * catching the exceptions the data source throws. No reply is stored in the repository.
 */
#pragma once

#include "features/report_detail/data/datasources/report_detail_remote_data_source.h"
#include "features/report_detail/domain/repositories/report_detail_repository.h"

// Turns the models into entities and every error into a ServerFailure with its
// user-facing text.
class ReportDetailRepositoryImpl : public ReportDetailRepository {
 public:
  // remote is not owned.
  explicit ReportDetailRepositoryImpl(ReportDetailRemoteDataSource* remote) : remote_(remote) {}

  QCoro::Task<Result<QList<report_detail::SaleReportDetailEntity>>> getSaleReportDetails(
      QString startDate, QString endDate, qint64 restaurantId, qint64 productId) override;
  QCoro::Task<Result<report_detail::ProductRevenueDetails>> getProductRevenueDetails(
      QString startDate, QString endDate, qint64 restaurantId, qint64 productId) override;
  QCoro::Task<Result<report_detail::ProductRevenueDetails>> getProductSetRevenueDetails(
      QString startDate, QString endDate, qint64 restaurantId, qint64 productId) override;
  QCoro::Task<Result<report_detail::DebtReportDetailResponseEntity>> getDebtReportDetails(
      QString customerId, QString startDate, QString endDate, qint64 restaurantId) override;
  QCoro::Task<Result<QString>> exportReportDetail(ExportFormat format, ReportQuery query,
                                                  QString reportType) override;

 private:
  // Must stay valid for as long as requests can be made through this repository, since each of
  // them is started through this pointer.
  ReportDetailRemoteDataSource* remote_;
};
