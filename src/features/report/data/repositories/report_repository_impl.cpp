#include "features/report/data/repositories/report_repository_impl.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/errors/error_message.h"

namespace {

template <typename Model>
auto entities(const QList<Model>& models) {
  QList<std::decay_t<decltype(models.first().toEntity())>> rows;
  rows.reserve(models.size());
  for (const Model& model : models) rows.append(model.toEntity());
  return rows;
}

template <typename Model>
auto entity(const std::optional<Model>& model) -> std::optional<decltype(model->toEntity())> {
  if (!model) return std::nullopt;
  return model->toEntity();
}

// Awaits the data source and converts its value; any error becomes a ServerFailure.
template <typename Value, typename Call, typename Convert>
QCoro::Task<Result<Value>> attempt(Call call, Convert convert) {
  std::optional<Value> value;
  try {
    value = convert(co_await call());
  } catch (...) {
    co_return Result<Value>(ServerFailure(errorMessage(std::current_exception())));
  }
  co_return Result<Value>(std::move(*value));
}

}  // namespace

QCoro::Task<Result<QList<report::SaleReportEntity>>> ReportRepositoryImpl::getSaleReports(
    QString startDate, QString endDate, qint64 restaurantId, QString keyword, ReportType type) {
  return attempt<QList<report::SaleReportEntity>>(
      [=, this] { return remote_->getSaleReports(startDate, endDate, restaurantId, keyword, type); },
      [](const QList<report::SaleReportModel>& rows) { return entities(rows); });
}

QCoro::Task<Result<report::DebtReports>> ReportRepositoryImpl::getDebtReports(QString startDate,
                                                                              QString endDate,
                                                                              qint64 restaurantId) {
  return attempt<report::DebtReports>(
      [=, this] { return remote_->getDebtReports(startDate, endDate, restaurantId); },
      [](const report::DebtReportModels& models) {
        return report::DebtReports{entities(models.rows), models.statistics.toEntity()};
      });
}

QCoro::Task<Result<report::MarketingReports>> ReportRepositoryImpl::getMarketingReports(QString startDate,
                                                                                        QString endDate,
                                                                                        qint64 restaurantId,
                                                                                        ReportType type) {
  return attempt<report::MarketingReports>(
      [=, this] { return remote_->getMarketingReports(startDate, endDate, restaurantId, type); },
      [](const report::MarketingReportStatisticModel& models) {
        return report::MarketingReports{entities(models.rows), entity(models.statistic)};
      });
}

QCoro::Task<Result<report::ReturnProductReports>> ReportRepositoryImpl::getReturnProductReports(
    QString startDate, QString endDate, qint64 restaurantId, ReportType type) {
  return attempt<report::ReturnProductReports>(
      [=, this] { return remote_->getReturnProductReports(startDate, endDate, restaurantId, type); },
      [](const report::ReturnProductReportModels& models) {
        return report::ReturnProductReports{entities(models.rows), entity(models.statistics)};
      });
}

QCoro::Task<Result<report::SePayReports>> ReportRepositoryImpl::getSePayReports(QString startDate,
                                                                                QString endDate,
                                                                                qint64 restaurantId) {
  return attempt<report::SePayReports>(
      [=, this] { return remote_->getSePayReports(startDate, endDate, restaurantId); },
      [](const report::SePayReportModels& models) {
        return report::SePayReports{entities(models.rows), entity(models.statistics)};
      });
}

QCoro::Task<Result<QList<report::ShippingReportEntity>>> ReportRepositoryImpl::getShippingReports(
    QString startDate, QString endDate, qint64 restaurantId) {
  return attempt<QList<report::ShippingReportEntity>>(
      [=, this] { return remote_->getShippingReports(startDate, endDate, restaurantId); },
      [](const QList<report::ShippingReportModel>& rows) { return entities(rows); });
}

QCoro::Task<Result<QString>> ReportRepositoryImpl::exportReport(ExportFormat format, ReportQuery query,
                                                                ReportType type) {
  return attempt<QString>([=, this] { return remote_->exportReport(format, query, type); },
                          [](const QString& base64) { return base64; });
}
