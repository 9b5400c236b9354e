/*
 * Runs the report requests against the remote data source and turns replies into domain results. A
 * public method only packs its arguments into a call and a conversion, then hands both to attempt,
 * which awaits the one, applies the other and catches what either throws. The entities and entity
 * helpers do the conversion from models, for lists and for optional totals.
 */
#include "features/report/data/repositories/report_repository_impl.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/errors/error_message.h"

namespace {

// Each model handed on as its entity; the models are used up.
template <typename Model>
auto entities(QList<Model> models) {
  using Entity = std::decay_t<decltype(models.first().toEntity())>;
  // The entity is move-constructed from the model, which binds to it as its base class, so strings
  // are handed over rather than copied. A model must therefore derive from the entity its toEntity
  // returns.
  QList<Entity> rows;
  rows.reserve(models.size());
  for (Model& model : models) rows.emplaceBack(std::move(model));
  return rows;
}

template <typename Model>
auto entity(const std::optional<Model>& model) -> std::optional<decltype(model->toEntity())> {
  // A missing total stays missing instead of turning into zeros, so callers can tell the two
  // apart.
  if (!model) return std::nullopt;
  return model->toEntity();
}

// Awaits the data source and converts its value; any error becomes a ServerFailure.
template <typename Value, typename Call, typename Convert>
QCoro::Task<Result<Value>> attempt(Call call, Convert convert) {
  // Lives outside the try block so that it outlasts it. The catch branch returns, so the value is
  // set whenever the last line is reached.
  std::optional<Value> value;
  try {
    // The call, the wait and the conversion all sit inside the try, so an exception from any of
    // the three ends up as a failure.
    value = convert(co_await call());
  } catch (...) {
    co_return Result<Value>(ServerFailure(errorMessage(std::current_exception())));
  }
  co_return Result<Value>(std::move(*value));
}

}  // namespace

QCoro::Task<Result<QList<report::SaleReportEntity>>> ReportRepositoryImpl::getSaleReports(
    QString startDate, QString endDate, qint64 restaurantId, QString keyword, ReportType type) {
  // The lambda copies the arguments, and attempt keeps it in its coroutine frame, so they outlive
  // this function's return. Only this, and with it remote_, is held by pointer and must stay alive
  // until the call is made.
  return attempt<QList<report::SaleReportEntity>>(
      [=, this] { return remote_->getSaleReports(startDate, endDate, restaurantId, keyword, type); },
      [](QList<report::SaleReportModel> rows) { return entities(std::move(rows)); });
}

QCoro::Task<Result<report::DebtReports>> ReportRepositoryImpl::getDebtReports(QString startDate,
                                                                              QString endDate,
                                                                              qint64 restaurantId) {
  return attempt<report::DebtReports>(
      [=, this] { return remote_->getDebtReports(startDate, endDate, restaurantId); },
      [](report::DebtReportModels models) {
        // Moving out of models.rows leaves models.statistics intact. Debt totals are a plain value
        // here, so they need no check for absence.
        return report::DebtReports{entities(std::move(models.rows)), models.statistics.toEntity()};
      });
}

QCoro::Task<Result<report::MarketingReports>> ReportRepositoryImpl::getMarketingReports(QString startDate,
                                                                                        QString endDate,
                                                                                        qint64 restaurantId,
                                                                                        ReportType type) {
  return attempt<report::MarketingReports>(
      [=, this] { return remote_->getMarketingReports(startDate, endDate, restaurantId, type); },
      [](report::MarketingReportStatisticModel models) {
        return report::MarketingReports{entities(std::move(models.rows)), entity(models.statistic)};
      });
}

QCoro::Task<Result<report::ReturnProductReports>> ReportRepositoryImpl::getReturnProductReports(
    QString startDate, QString endDate, qint64 restaurantId, ReportType type) {
  return attempt<report::ReturnProductReports>(
      [=, this] { return remote_->getReturnProductReports(startDate, endDate, restaurantId, type); },
      [](report::ReturnProductReportModels models) {
        return report::ReturnProductReports{entities(std::move(models.rows)), entity(models.statistics)};
      });
}

QCoro::Task<Result<report::SePayReports>> ReportRepositoryImpl::getSePayReports(QString startDate,
                                                                                QString endDate,
                                                                                qint64 restaurantId) {
  return attempt<report::SePayReports>(
      [=, this] { return remote_->getSePayReports(startDate, endDate, restaurantId); },
      [](report::SePayReportModels models) {
        return report::SePayReports{entities(std::move(models.rows)), entity(models.statistics)};
      });
}

QCoro::Task<Result<QList<report::ShippingReportEntity>>> ReportRepositoryImpl::getShippingReports(
    QString startDate, QString endDate, qint64 restaurantId) {
  return attempt<QList<report::ShippingReportEntity>>(
      [=, this] { return remote_->getShippingReports(startDate, endDate, restaurantId); },
      [](QList<report::ShippingReportModel> rows) { return entities(std::move(rows)); });
}

QCoro::Task<Result<QString>> ReportRepositoryImpl::exportReport(ExportFormat format, ReportQuery query,
                                                                ReportType type) {
  // Passes the Base64 text through unchanged; decoding is left to the caller, so malformed text
  // still counts as a success here.
  return attempt<QString>([=, this] { return remote_->exportReport(format, query, type); },
                          [](const QString& base64) { return base64; });
}
