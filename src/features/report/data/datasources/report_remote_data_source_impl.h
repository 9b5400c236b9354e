#pragma once

#include "features/report/data/datasources/report_remote_data_source.h"

class ApiClient;

class ReportRemoteDataSourceImpl : public ReportRemoteDataSource {
 public:
  static inline const QString basePath = QStringLiteral("/report/v1/admin/");

  // client is not owned.
  explicit ReportRemoteDataSourceImpl(ApiClient* client) : client_(client) {}

  // Query: start_date, end_date, restaurant_id, then keyword when it is not empty.
  QCoro::Task<QList<report::SaleReportModel>> getSaleReports(QString startDate, QString endDate,
                                                             qint64 restaurantId, QString keyword,
                                                             ReportType type) override;
  QCoro::Task<report::DebtReportModels> getDebtReports(QString startDate, QString endDate,
                                                       qint64 restaurantId) override;
  QCoro::Task<report::MarketingReportStatisticModel> getMarketingReports(QString startDate, QString endDate,
                                                                         qint64 restaurantId,
                                                                         ReportType type) override;
  QCoro::Task<report::ReturnProductReportModels> getReturnProductReports(QString startDate, QString endDate,
                                                                         qint64 restaurantId,
                                                                         ReportType type) override;
  QCoro::Task<report::SePayReportModels> getSePayReports(QString startDate, QString endDate,
                                                         qint64 restaurantId) override;
  QCoro::Task<QList<report::ShippingReportModel>> getShippingReports(QString startDate, QString endDate,
                                                                     qint64 restaurantId) override;
  // Query: postfix, then the given entries in order. The whole reply body is
  // the file's Base64 text; an empty body or one that is not Base64 fails.
  QCoro::Task<QString> exportReport(ExportFormat format, ReportQuery query, ReportType type) override;

  // Paths under basePath.
  static QString salePath(ReportType type);
  static QString marketingPath(ReportType type);
  static QString returnProductPath(ReportType type);
  static QString exportPath(ReportType type);

 private:
  ApiClient* client_;
};
