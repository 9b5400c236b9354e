/*
 * Requests the drill-down lines of sale, product, product-set and debt reports, and exported
 * report files, from the admin report endpoints. Each of the four line requests builds its query,
 * starts the client's get and hands it to fetchReply with a reader that turns the reply's JSON
 * into models. The export instead awaits the client itself, so that a failed request and a reply
 * without a usable file both reach the caller as a ServerException. Apart from the client pointer,
 * no state is kept between calls.
 */
#include "features/report_detail/data/datasources/report_detail_remote_data_source_impl.h"

#include <exception>
#include <type_traits>
#include <utility>

#include "core/errors/error_message.h"
#include "core/errors/exceptions.h"
#include "core/network/api_client.h"
#include "core/network/api_fetch.h"
#include "features/report_detail/data/models/report_detail_replies.h"

namespace {

// Ends with a slash, so the paths appended to it must start without one.
const QString kBase = QStringLiteral("/report/v1/admin/");

// Gives the three entries shared by the date-range requests. Callers append their own filter,
// product_id or customer_id, which therefore comes last in the query.
ApiClient::Query periodQuery(const QString& startDate, const QString& endDate, qint64 restaurantId) {
  return {{QStringLiteral("start_date"), startDate},
          {QStringLiteral("end_date"), endDate},
          {QStringLiteral("restaurant_id"), QString::number(restaurantId)}};
}

}  // namespace

// Matches the kind exactly, case included, so "date" and "Product" both fall through to the
// receipt path. The kind "product_set" has an underscore while its path segment, product-set, has
// a hyphen, so the path cannot be built from the kind.
QString ReportDetailRemoteDataSourceImpl::exportPath(const QString& reportType) {
  if (reportType == QLatin1String("product"))
    return kBase + QStringLiteral("product/exportReportProductRevenueDetail");
  if (reportType == QLatin1String("product_set"))
    return kBase + QStringLiteral("product-set/exportReportProductSetRevenueDetail");
  if (reportType == QLatin1String("debt")) return kBase + QStringLiteral("debt/exportReportDebtDetail");
  return kBase + QStringLiteral("receipt/exportReportReceiptDetail");
}

QCoro::Task<QList<report_detail::SaleReportDetailModel>>
ReportDetailRemoteDataSourceImpl::getSaleReportDetails(QString startDate, QString endDate,
                                                       qint64 restaurantId, qint64 productId) {
  ApiClient::Query query;
  // The dates are compared as texts, so one day written in two different ways still takes the
  // range form.
  if (startDate == endDate) {
    query = {{QStringLiteral("date"), startDate},
             {QStringLiteral("restaurant_id"), QString::number(restaurantId)}};
  } else {
    query = periodQuery(startDate, endDate, restaurantId);
  }
  // Appended after the branch because either assignment above replaces the whole query.
  query.append({QStringLiteral("product_id"), QString::number(productId)});
  return fetchReply(
      client_->get(kBase + QStringLiteral("receipt/getReportReceiptDetail"), query),
      [](const ApiResponse& reply) { return report_detail::readSaleReportDetails(reply.data); });
}

QCoro::Task<report_detail::ProductRevenueDetailResponseModel>
ReportDetailRemoteDataSourceImpl::getProductRevenueDetails(QString startDate, QString endDate,
                                                           qint64 restaurantId, qint64 productId) {
  ApiClient::Query query = periodQuery(startDate, endDate, restaurantId);
  query.append({QStringLiteral("product_id"), QString::number(productId)});
  return fetchReply(client_->get(kBase + QStringLiteral("product/getReportProductRevenueDetail"), query),
                    [](const ApiResponse& reply) {
                      return report_detail::ProductRevenueDetailResponseModel::fromJson(reply.data);
                    });
}

QCoro::Task<report_detail::ProductRevenueDetailResponseModel>
ReportDetailRemoteDataSourceImpl::getProductSetRevenueDetails(QString startDate, QString endDate,
                                                              qint64 restaurantId, qint64 productId) {
  ApiClient::Query query = periodQuery(startDate, endDate, restaurantId);
  query.append({QStringLiteral("product_id"), QString::number(productId)});
  return fetchReply(
      client_->get(kBase + QStringLiteral("product-set/getReportProductSetRevenueDetail"), query),
      [](const ApiResponse& reply) {
        return report_detail::ProductRevenueDetailResponseModel::fromJson(reply.data);
      });
}

QCoro::Task<report_detail::DebtReportDetailResponseModel>
ReportDetailRemoteDataSourceImpl::getDebtReportDetails(QString customerId, QString startDate, QString endDate,
                                                       qint64 restaurantId) {
  ApiClient::Query query = periodQuery(startDate, endDate, restaurantId);
  query.append({QStringLiteral("customer_id"), customerId});
  return fetchReply(client_->get(kBase + QStringLiteral("debt/getReportDebtDetail"), query),
                    [](const ApiResponse& reply) {
                      return report_detail::DebtReportDetailResponseModel::fromJson(reply.data);
                    });
}

// A coroutine with by-value parameters: its own copies of query and reportType stay alive while
// the request is in flight.
QCoro::Task<QString> ReportDetailRemoteDataSourceImpl::exportReportDetail(ExportFormat format,
                                                                          ReportQuery query,
                                                                          QString reportType) {
  ApiClient::Query sent{{QStringLiteral("postfix"), QString::number(exportFormatPostfix(format))}};
  sent.append(query);
  // Declared before the try block so that the check and the return after it can still reach the
  // file.
  ExportFileReply file;
  try {
    const ApiResponse reply = co_await client_->get(exportPath(reportType), sent);
    file = report_detail::readReportDetailExport(reply.data);
  } catch (...) {
    // current_exception holds the caught error only while the handler runs, so the text has to be
    // taken here.
    throw ServerException(errorMessage(std::current_exception()));
  }
  // Checked after the try block: thrown inside it, this exception would be caught by the handler
  // above and rebuilt through errorMessage.
  if (!file.ok()) throw ServerException(file.problem);
  co_return file.base64;
}
