/*
 * Fetches reports over HTTP through the shared ApiClient and turns the replies into models. Each
 * listing method builds its query with periodQuery, picks a path under basePath and passes the
 * request to fetchReply together with the function that reads the reply's data. exportReport goes
 * its own way: it awaits the reply itself, logs it, checks that it holds a file and turns failures
 * into ServerException. The object keeps no state between calls beyond the client pointer, and
 * that client must outlive the requests started through it.
 */
#include "features/report/data/datasources/report_remote_data_source_impl.h"

#include <exception>
#include <type_traits>
#include <utility>

#include "core/errors/error_message.h"
#include "core/errors/exceptions.h"
#include "core/logs/talker_service.h"
#include "core/network/api_client.h"
#include "core/network/api_fetch.h"
#include "core/utils/json_readers.h"
#include "features/report/data/models/export_file_reply.h"

namespace {

const QString kLogName = QStringLiteral("ReportDataSource");

// The dates are passed on exactly as given, with no check of their format or order.
ApiClient::Query periodQuery(const QString& startDate, const QString& endDate, qint64 restaurantId) {
  return {{QStringLiteral("start_date"), startDate},
          {QStringLiteral("end_date"), endDate},
          {QStringLiteral("restaurant_id"), QString::number(restaurantId)}};
}

}  // namespace

// The paths have no leading slash because basePath ends in one: a saleDate report is read from
// /report/v1/admin/receipt/getReportReceiptList.
QString ReportRemoteDataSourceImpl::salePath(ReportType type) {
  switch (type) {
    case ReportType::saleProduct: return QStringLiteral("product/getReportProductRevenueList");
    case ReportType::saleProductSet: return QStringLiteral("product-set/getReportProductSetRevenueList");
    case ReportType::saleOrderDeposit: return QStringLiteral("order-deposit/getReportOrderDepositList");
    // Takes saleDate and any type without a path of its own.
    default: return QStringLiteral("receipt/getReportReceiptList");
  }
}

// Any type other than flashSale reads campaigns, so a wrong type is not refused here.
QString ReportRemoteDataSourceImpl::marketingPath(ReportType type) {
  return type == ReportType::flashSale ? QStringLiteral("flash-sale/getReportFlashSale")
                                       : QStringLiteral("campaign/getReportCampaign");
}

QString ReportRemoteDataSourceImpl::returnProductPath(ReportType type) {
  switch (type) {
    case ReportType::returnProduct: return QStringLiteral("return-product/getReportReturnProductList");
    case ReportType::cancelProduct: return QStringLiteral("cancel-product/getReportCancelProductList");
    // Any type but the two above reads the products returned while billing.
    default: return QStringLiteral("return-product/getReportReturnProductWhileBilling");
  }
}

// ptt, sePay and shipping export through the sale-by-date path; cancelled
// products through the returned-products path.
QString ReportRemoteDataSourceImpl::exportPath(ReportType type) {
  // There is no default case, so a compiler that warns about unhandled enum values can point out a
  // type added later. The return after the switch serves a value that no case names.
  switch (type) {
    case ReportType::saleDate: return QStringLiteral("receipt/exportReportReceipt");
    case ReportType::saleProduct: return QStringLiteral("product/exportReportProductRevenueList");
    case ReportType::saleProductSet: return QStringLiteral("product-set/exportReportProductSetRevenue");
    case ReportType::saleOrderDeposit: return QStringLiteral("order-deposit/exportReportOrderDeposit");
    case ReportType::customer: return QStringLiteral("debt/exportReportDebtList");
    case ReportType::campaign: return QStringLiteral("campaign/exportReportCampaign");
    case ReportType::flashSale: return QStringLiteral("flash-sale/exportReportFlashSale");
    case ReportType::ptt: return QStringLiteral("receipt/exportReportReceipt");
    case ReportType::returnProduct: return QStringLiteral("return-product/exportReportReturnProductList");
    case ReportType::cancelProduct: return QStringLiteral("return-product/exportReportReturnProductList");
    case ReportType::sePay: return QStringLiteral("receipt/exportReportReceipt");
    case ReportType::shipping: return QStringLiteral("receipt/exportReportReceipt");
  }
  return QStringLiteral("receipt/exportReportReceipt");
}

QCoro::Task<QList<report::SaleReportModel>> ReportRemoteDataSourceImpl::getSaleReports(
    QString startDate, QString endDate, qint64 restaurantId, QString keyword, ReportType type) {
  ApiClient::Query query = periodQuery(startDate, endDate, restaurantId);
  // Without a keyword the parameter is left out altogether rather than sent empty.
  if (!keyword.isEmpty()) query.append({QStringLiteral("keyword"), keyword});
  // This method is not a coroutine itself: it returns the task of fetchReply. The lambda may run
  // after the method has returned, so it captures type by value; a reference would dangle.
  return fetchReply(client_->get(basePath + salePath(type), query),
                    [type](const ApiResponse& reply) { return report::readSaleReports(reply.data, type); });
}

QCoro::Task<report::DebtReportModels> ReportRemoteDataSourceImpl::getDebtReports(QString startDate,
                                                                                 QString endDate,
                                                                                 qint64 restaurantId) {
  return fetchReply(client_->get(basePath + QStringLiteral("debt/getReportDebtList"),
                                 periodQuery(startDate, endDate, restaurantId)),
                    [](const ApiResponse& reply) { return report::readDebtReports(reply.data); });
}

QCoro::Task<report::MarketingReportStatisticModel> ReportRemoteDataSourceImpl::getMarketingReports(
    QString startDate, QString endDate, qint64 restaurantId, ReportType type) {
  // The same type selects the path and tells the reader which report the data came from, so the
  // two have to stay in step.
  return fetchReply(
      client_->get(basePath + marketingPath(type), periodQuery(startDate, endDate, restaurantId)),
      [type](const ApiResponse& reply) { return report::readMarketingReports(reply.data, type); });
}

QCoro::Task<report::ReturnProductReportModels> ReportRemoteDataSourceImpl::getReturnProductReports(
    QString startDate, QString endDate, qint64 restaurantId, ReportType type) {
  // The reader gets no type, since the replies of all three paths are read in the same way.
  return fetchReply(
      client_->get(basePath + returnProductPath(type), periodQuery(startDate, endDate, restaurantId)),
      [](const ApiResponse& reply) { return report::readReturnProductReports(reply.data); });
}

QCoro::Task<report::SePayReportModels> ReportRemoteDataSourceImpl::getSePayReports(QString startDate,
                                                                                   QString endDate,
                                                                                   qint64 restaurantId) {
  return fetchReply(client_->get(basePath + QStringLiteral("sepay/getReportSePayTransaction"),
                                 periodQuery(startDate, endDate, restaurantId)),
                    [](const ApiResponse& reply) { return report::readSePayReports(reply.data); });
}

QCoro::Task<QList<report::ShippingReportModel>> ReportRemoteDataSourceImpl::getShippingReports(
    QString startDate, QString endDate, qint64 restaurantId) {
  return fetchReply(client_->get(basePath + QStringLiteral("shipping/getReportShippingPartnerTransaction"),
                                 periodQuery(startDate, endDate, restaurantId)),
                    [](const ApiResponse& reply) { return report::readShippingReports(reply.data); });
}

QCoro::Task<QString> ReportRemoteDataSourceImpl::exportReport(ExportFormat format, ReportQuery query,
                                                              ReportType type) {
  // The postfix is the number the server gets for the wanted file format. The caller's query
  // follows unchanged, so period and restaurant are sent only if the caller put them there.
  ApiClient::Query sent{{QStringLiteral("postfix"), QString::number(exportFormatPostfix(format))}};
  sent.append(query);
  // Declared outside the try block so that the result can be checked after it.
  ExportFileReply file;
  try {
    const ApiResponse reply = co_await client_->get(basePath + exportPath(type), sent);
    // This text serves the log lines alone; a missing body counts as length 0.
    const QString text = reply.data.isNull() || reply.data.isUndefined() ? QString() : toStrings(reply.data);
    // Logged before the reply is checked, so that a rejected reply still leaves its kind, length
    // and beginning in the log. The excerpt stops at 200 characters because a whole file would
    // flood it.
    TalkerService::log(QStringLiteral("Response type: ") + report::bodyKindName(reply.data), kLogName);
    TalkerService::log(QStringLiteral("Response data length: ") + QString::number(text.size()), kLogName);
    TalkerService::log(QStringLiteral("Response data (first 200 chars): ") + text.left(200), kLogName);
    // Gets the JSON value and not the text above, because it has to tell a string from other kinds
    // of value.
    file = readExportFile(reply.data);
  } catch (...) {
    // Whatever was thrown by the request, the logging or the reading leaves as one exception type,
    // so callers need a single handler.
    throw ServerException(errorMessage(std::current_exception()));
  }
  // Thrown outside the try block, so the message reaches the caller as it is and does not pass
  // through errorMessage again.
  if (!file.ok()) throw ServerException(file.problem);
  // Still Base64; decoding it is left to the caller.
  co_return file.base64;
}
