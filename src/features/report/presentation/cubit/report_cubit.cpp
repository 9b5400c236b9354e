/*
 * Holds the state of the report feature and moves it through loads and exports. Filters are set
 * with updateFilters; a load then publishes a loading state, asks the repository with the current
 * filters and publishes rows or a failure message. Loads share one generation counter, so a reply
 * overtaken by a newer load is dropped. An export runs outside that counter in two stages:
 * exportReport fetches Base64 text, then saveExport decodes and stores it. After a wait, code
 * checks that the cubit still exists and is open before touching it.
 */
#include "features/report/presentation/cubit/report_cubit.h"

#include <QDateTime>
#include <QPointer>
#include <exception>

#include "core/errors/error_message.h"
#include "core/errors/exceptions.h"
#include "core/services/export_file_saver.h"
#include "core/utils/start_detached.h"
#include "features/report/domain/repositories/report_repository.h"

namespace {

// An absent change keeps the field. A present one replaces it even when it is empty, which is how
// a list gets cleared.
template <typename T>
void keepOr(T& field, const std::optional<T>& change) {
  if (change) field = *change;
}

// Chosen when the state's field is itself optional, where the template above can't deduce one T
// for both arguments. None still means no change, so this form can set such a field but not reset
// it to none.
template <typename T>
void keepOr(std::optional<T>& field, const std::optional<T>& change) {
  if (change) field = *change;
}

}  // namespace

// Works on a copy, so the current state stays untouched until the caller emits the result. A
// member added to ReportStateChanges has no effect until it gets a line here.
ReportState ReportState::copyWith(const ReportStateChanges& changes) const {
  ReportState next = *this;
  keepOr(next.status, changes.status);
  keepOr(next.message, changes.message);
  keepOr(next.selectedReportType, changes.selectedReportType);
  keepOr(next.startDate, changes.startDate);
  keepOr(next.endDate, changes.endDate);
  keepOr(next.restaurantId, changes.restaurantId);
  keepOr(next.keyword, changes.keyword);
  keepOr(next.saleReports, changes.saleReports);
  keepOr(next.debtReports, changes.debtReports);
  keepOr(next.marketingReports, changes.marketingReports);
  keepOr(next.returnProductReports, changes.returnProductReports);
  keepOr(next.sepayReports, changes.sepayReports);
  keepOr(next.shippingReports, changes.shippingReports);
  keepOr(next.debtStatistics, changes.debtStatistics);
  keepOr(next.marketingStatistics, changes.marketingStatistics);
  keepOr(next.returnProductStatistics, changes.returnProductStatistics);
  keepOr(next.sepayStatistics, changes.sepayStatistics);
  keepOr(next.isExporting, changes.isExporting);
  keepOr(next.exportSuccess, changes.exportSuccess);
  keepOr(next.exportFilePath, changes.exportFilePath);
  return next;
}

ReportCubit::ReportCubit(ReportRepository* repository, ExportFileSaver* saver, QObject* parent)
    : Cubit<ReportState>(ReportState{}, parent), repository_(repository), saver_(saver) {}

// Arguments left as none keep their current filter, while an empty keyword clears the search text.
// This only publishes the filters; it starts no load.
void ReportCubit::updateFilters(std::optional<ReportType> type, std::optional<QString> startDate,
                                std::optional<QString> endDate, std::optional<qint64> restaurantId,
                                std::optional<QString> keyword) {
  emit(state().copyWith({.selectedReportType = type,
                         .startDate = std::move(startDate),
                         .endDate = std::move(endDate),
                         .restaurantId = restaurantId,
                         .keyword = std::move(keyword)}));
}

// The common course of the loads. The loading changes apply before the request, and success turns
// the value into the changes to publish. The result is true when this call's outcome, failure
// included, reached the state, and false when it was dropped.
template <typename Fetch, typename Success>
QCoro::Task<bool> ReportCubit::load(ReportStateChanges loading, Fetch fetch, Success success) {
  QPointer<ReportCubit> self(this);
  const quint64 generation = ++generation_;
  loading.status = BaseStatus::loading;
  emit(state().copyWith(loading));
  // The loading state is already published here, so fetch reads the filters together with the
  // loading changes.
  const auto result = co_await fetch(state());
  // self comes first because the other tests read members, which a destroyed cubit no longer has.
  // If one load takes generation 5 and the next takes 6, the first reply finds 5 != 6 and is
  // dropped, so a slow old reply can't overwrite newer data.
  if (!self || isClosed() || generation != generation_) co_return false;
  if (result.isFailure()) {
    // Only the status and message change; rows stay as the loading step left them.
    emit(state().copyWith({.status = BaseStatus::failure, .message = result.failure().message()}));
  } else {
    ReportStateChanges changes = success(result.value());
    changes.status = BaseStatus::success;
    emit(state().copyWith(changes));
  }
  co_return true;
}

// Starts with no loading changes, so the rows already held stay in the state during the wait.
QCoro::Task<bool> ReportCubit::getSaleReports() {
  return load(
      {},
      [this](const ReportState& filter) {
        return repository_->getSaleReports(filter.startDate, filter.endDate, filter.restaurantId,
                                           filter.keyword, filter.selectedReportType);
      },
      [](const QList<report::SaleReportEntity>& rows) { return ReportStateChanges{.saleReports = rows}; });
}

// Empties the lists of the other kinds at once but keeps the current debt rows until the reply
// replaces them.
QCoro::Task<bool> ReportCubit::getDebtReports() {
  return load(
      {.saleReports = QList<report::SaleReportEntity>{},
       .marketingReports = QList<report::MarketingReportEntity>{},
       .returnProductReports = QList<report::ReturnProductReportEntity>{},
       .sepayReports = QList<report::SePayReportEntity>{},
       .shippingReports = QList<report::ShippingReportEntity>{}},
      [this](const ReportState& filter) {
        return repository_->getDebtReports(filter.startDate, filter.endDate, filter.restaurantId);
      },
      [](const report::DebtReports& reports) {
        // The request carries no type, so the selected kind is set to match the rows in the same
        // state change.
        return ReportStateChanges{.selectedReportType = ReportType::customer,
                                  .debtReports = reports.rows,
                                  .debtStatistics = reports.statistics};
      });
}

// Clears the other kinds' lists like the debt load. The selected type goes into the request and is
// not changed afterwards, so it must be set to the wanted kind beforehand.
QCoro::Task<bool> ReportCubit::getMarketingReports() {
  return load(
      {.saleReports = QList<report::SaleReportEntity>{},
       .debtReports = QList<report::DebtReportEntity>{},
       .returnProductReports = QList<report::ReturnProductReportEntity>{},
       .sepayReports = QList<report::SePayReportEntity>{},
       .shippingReports = QList<report::ShippingReportEntity>{}},
      [this](const ReportState& filter) {
        return repository_->getMarketingReports(filter.startDate, filter.endDate, filter.restaurantId,
                                                filter.selectedReportType);
      },
      [](const report::MarketingReports& reports) {
        return ReportStateChanges{.marketingReports = reports.rows,
                                  .marketingStatistics = reports.statistics};
      });
}

// Also depends on the type selected beforehand, since three kinds share this load.
QCoro::Task<bool> ReportCubit::getReturnProductReports() {
  return load(
      {},
      [this](const ReportState& filter) {
        return repository_->getReturnProductReports(filter.startDate, filter.endDate, filter.restaurantId,
                                                    filter.selectedReportType);
      },
      [](const report::ReturnProductReports& reports) {
        return ReportStateChanges{.returnProductReports = reports.rows,
                                  .returnProductStatistics = reports.statistics};
      });
}

QCoro::Task<bool> ReportCubit::getSePayReports() {
  return load(
      {},
      [this](const ReportState& filter) {
        return repository_->getSePayReports(filter.startDate, filter.endDate, filter.restaurantId);
      },
      [](const report::SePayReports& reports) {
        return ReportStateChanges{.selectedReportType = ReportType::sePay,
                                  .sepayReports = reports.rows,
                                  .sepayStatistics = reports.statistics};
      });
}

QCoro::Task<bool> ReportCubit::getShippingReports() {
  return load(
      {},
      [this](const ReportState& filter) {
        return repository_->getShippingReports(filter.startDate, filter.endDate, filter.restaurantId);
      },
      [](const QList<report::ShippingReportEntity>& rows) {
        return ReportStateChanges{.selectedReportType = ReportType::shipping, .shippingReports = rows};
      });
}

// The three parts are filled in by one arg call: sePay, csv and 1000 give "report_sePay_1000.csv".
QString ReportCubit::exportFileName(ReportType type, ExportFormat format, qint64 epochMs) {
  return QStringLiteral("report_%1_%2.%3")
      .arg(reportTypeName(type), QString::number(epochMs), exportFormatExtension(format));
}

// Fetches the file text and hands it to saveExport. isExporting stays true across both stages and
// is reset by whichever one ends the export.
QCoro::Task<void> ReportCubit::exportReport(ExportFormat format) {
  QPointer<ReportCubit> self(this);
  emit(state().copyWith({.isExporting = true, .exportSuccess = false}));
  // A copy, because the state may change during the wait below while query and type must belong
  // together.
  const ReportState filter = state();
  ReportQuery query{{QStringLiteral("start_date"), filter.startDate},
                    {QStringLiteral("end_date"), filter.endDate},
                    {QStringLiteral("restaurant_id"), QString::number(filter.restaurantId)}};
  // An empty keyword is left out of the query altogether.
  if (!filter.keyword.isEmpty()) query.append({QStringLiteral("keyword"), filter.keyword});
  const Result<QString> result = co_await repository_->exportReport(format, query, filter.selectedReportType);
  if (!self || isClosed()) co_return;
  if (result.isFailure()) {
    const QString message = result.failure().message();
    // exportSuccess was already set to false at the start. The signal below reports the same text
    // as an event, apart from the stored state.
    emit(state().copyWith({.message = message, .isExporting = false}));
    Q_EMIT exportFailed(message);
    co_return;
  }
  // The file is written after this step has finished.
  startDetached(saveExport(result.value(), format), QStringLiteral("report export"));
}

// Takes the text by value, since the coroutine can still be waiting for the saver after
// exportReport and its result are gone.
QCoro::Task<void> ReportCubit::saveExport(QString base64, ExportFormat format) {
  QPointer<ReportCubit> self(this);
  std::optional<QString> path;
  try {
    // Thrown inside the try so that a missing saver, bad data and a failed save share one handler
    // and one message prefix.
    if (!saver_) throw MessageException(QStringLiteral("Không có nơi lưu file"));
    const std::optional<QByteArray> bytes = decodeExportFile(base64);
    if (!bytes) throw MessageException(QStringLiteral("Dữ liệu file không hợp lệ (không phải Base64)"));
    // The kind as it is now names the file.
    const QString fileName =
        exportFileName(state().selectedReportType, format, QDateTime::currentMSecsSinceEpoch());
    path = co_await saver_->save(*bytes, fileName, kSaveDialogTitle);
  } catch (...) {
    // The exception may surface after a wait, so the same liveness check is needed here as on the
    // normal path.
    if (!self || isClosed()) co_return;
    const QString message = kSaveErrorPrefix + errorMessage(std::current_exception());
    emit(state().copyWith({.message = message, .isExporting = false, .exportSuccess = false}));
    Q_EMIT exportFailed(message);
    co_return;
  }
  if (!self || isClosed()) co_return;
  // No path and no exception means that nothing was saved but nothing failed: the flags are reset,
  // the message is kept and no signal is sent.
  if (!path) {
    emit(state().copyWith({.isExporting = false, .exportSuccess = false}));
    co_return;
  }
  // Path, message and flags change in one state, so an observer never sees success without the
  // path that belongs to it.
  emit(state().copyWith({.message = kExportSuccessPrefix + *path,
                         .isExporting = false,
                         .exportSuccess = true,
                         .exportFilePath = *path}));
}
