/*
 * Runs the data source's requests and hands their outcome to the domain layer as a Result. Every
 * public method passes two functions to attempt: one that starts the request and one that converts
 * the reply into entities. The template awaits the first, applies the second and catches whatever
 * either of them throws, so the methods themselves need no error handling.
 */
#include "features/report_detail/data/repositories/report_detail_repository_impl.h"

#include <exception>
#include <optional>
#include <utility>

#include "core/errors/error_message.h"

namespace {

using report_detail::ProductRevenueDetailResponseModel;
using report_detail::ProductRevenueDetails;

// Awaits the data source and converts its value; any error becomes a ServerFailure.
template <typename Value, typename Call, typename Convert>
QCoro::Task<Result<Value>> attempt(Call call, Convert convert) {
  // An optional lets the value be set inside the try block and used after it, without asking Value
  // for a default constructor.
  std::optional<Value> value;
  try {
    // The request is started here rather than by the caller, so an exception thrown before its
    // first suspension is caught as well. Both functions were taken by value and live in the
    // coroutine's frame, which keeps the captured arguments alive across the await.
    value = convert(co_await call());
  } catch (...) {
    co_return Result<Value>(ServerFailure(errorMessage(std::current_exception())));
  }
  // The handler has already returned on failure, so value is set whenever this line is reached.
  co_return Result<Value>(std::move(*value));
}

ProductRevenueDetails revenueDetails(const ProductRevenueDetailResponseModel& reply) {
  ProductRevenueDetails details;
  details.rows.reserve(reply.productRevenueList.size());
  for (const auto& line : reply.productRevenueList) details.rows.append(line.toEntity());
  // When the reply has no totals, statistic is left as it was constructed.
  if (reply.productRevenueStatistic) details.statistic = reply.productRevenueStatistic->toEntity();
  return details;
}

}  // namespace

QCoro::Task<Result<QList<report_detail::SaleReportDetailEntity>>>
ReportDetailRepositoryImpl::getSaleReportDetails(QString startDate, QString endDate, qint64 restaurantId,
                                                 qint64 productId) {
  // Value must be spelled out because it appears in no parameter of attempt. The lambda copies the
  // arguments but holds this as a bare pointer, so the repository has to exist until the request
  // has been started.
  return attempt<QList<report_detail::SaleReportDetailEntity>>(
      [=, this] { return remote_->getSaleReportDetails(startDate, endDate, restaurantId, productId); },
      [](const QList<report_detail::SaleReportDetailModel>& models) {
        QList<report_detail::SaleReportDetailEntity> rows;
        rows.reserve(models.size());
        for (const auto& model : models) rows.append(model.toEntity());
        return rows;
      });
}

QCoro::Task<Result<ProductRevenueDetails>> ReportDetailRepositoryImpl::getProductRevenueDetails(
    QString startDate, QString endDate, qint64 restaurantId, qint64 productId) {
  return attempt<ProductRevenueDetails>(
      [=, this] { return remote_->getProductRevenueDetails(startDate, endDate, restaurantId, productId); },
      revenueDetails);
}

QCoro::Task<Result<ProductRevenueDetails>> ReportDetailRepositoryImpl::getProductSetRevenueDetails(
    QString startDate, QString endDate, qint64 restaurantId, qint64 productId) {
  // Product sets share the product reply's model, so the same converter serves both.
  return attempt<ProductRevenueDetails>(
      [=, this] { return remote_->getProductSetRevenueDetails(startDate, endDate, restaurantId, productId); },
      revenueDetails);
}

QCoro::Task<Result<report_detail::DebtReportDetailResponseEntity>>
ReportDetailRepositoryImpl::getDebtReportDetails(QString customerId, QString startDate, QString endDate,
                                                 qint64 restaurantId) {
  return attempt<report_detail::DebtReportDetailResponseEntity>(
      [=, this] { return remote_->getDebtReportDetails(customerId, startDate, endDate, restaurantId); },
      [](const report_detail::DebtReportDetailResponseModel& reply) { return reply.toEntity(); });
}

QCoro::Task<Result<QString>> ReportDetailRepositoryImpl::exportReportDetail(ExportFormat format,
                                                                            ReportQuery query,
                                                                            QString reportType) {
  // The text is already in its final form; the converter returns it unchanged because attempt
  // requires one.
  return attempt<QString>([=, this] { return remote_->exportReportDetail(format, query, reportType); },
                          [](const QString& base64) { return base64; });
}
