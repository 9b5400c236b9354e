#pragma once

#include "features/report_detail/data/datasources/report_detail_remote_data_source.h"

class ApiClient;

class ReportDetailRemoteDataSourceImpl : public ReportDetailRemoteDataSource {
 public:
  // client is not owned.
  explicit ReportDetailRemoteDataSourceImpl(ApiClient* client) : client_(client) {}

  // Query: start_date, end_date, restaurant_id, product_id; one day (equal
  // dates) sends date, restaurant_id, product_id instead.
  QCoro::Task<QList<report_detail::SaleReportDetailModel>> getSaleReportDetails(QString startDate,
                                                                                QString endDate,
                                                                                qint64 restaurantId,
                                                                                qint64 productId) override;
  // Query: start_date, end_date, restaurant_id, product_id.
  QCoro::Task<report_detail::ProductRevenueDetailResponseModel> getProductRevenueDetails(
      QString startDate, QString endDate, qint64 restaurantId, qint64 productId) override;
  QCoro::Task<report_detail::ProductRevenueDetailResponseModel> getProductSetRevenueDetails(
      QString startDate, QString endDate, qint64 restaurantId, qint64 productId) override;
  // Query: start_date, end_date, restaurant_id, customer_id.
  QCoro::Task<report_detail::DebtReportDetailResponseModel> getDebtReportDetails(
      QString customerId, QString startDate, QString endDate, qint64 restaurantId) override;
  // Query: postfix, then the given entries in order. The reply's "data" is the
  // file's Base64 text; missing, empty or not Base64 fails.
  QCoro::Task<QString> exportReportDetail(ExportFormat format, ReportQuery query,
                                          QString reportType) override;

  // The export path of a report kind: "date", "product", "product_set", "debt";
  // any other kind exports receipts.
  static QString exportPath(const QString& reportType);

 private:
  ApiClient* client_;
};
