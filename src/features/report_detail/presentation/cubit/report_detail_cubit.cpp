/*
 * Runs the loads and the export behind a drill-down page and publishes each step as a new state. A
 * load takes a generation number, starts its repository call and hands both to settle(), which
 * emits the outcome only if no newer load has begun. An export uses its own flags and leaves
 * status alone, so the rows stay on screen meanwhile. It has two stages: the server's answer is
 * awaited first, then saveExport() decodes and stores the file as a detached task. After every
 * wait the code checks that the cubit still exists and is open before it emits.
 */
#include "features/report_detail/presentation/cubit/report_detail_cubit.h"

#include <QDateTime>
#include <QPointer>

#include "core/errors/error_message.h"
#include "core/errors/exceptions.h"
#include "core/services/export_file_saver.h"
#include "core/utils/start_detached.h"
#include "features/report_detail/domain/repositories/report_detail_repository.h"

// Tests whether a change is present, not what it holds: isExporting = false or an empty row list
// is applied, while an unset field is left alone. A new state field needs an entry in Changes and
// a line here.
ReportDetailState ReportDetailState::copyWith(Changes changes) const {
  ReportDetailState next = *this;
  if (changes.status) next.status = *changes.status;
  if (changes.message) next.message = std::move(*changes.message);
  if (changes.reportDetails) next.reportDetails = std::move(*changes.reportDetails);
  if (changes.productRevenueDetails) next.productRevenueDetails = std::move(*changes.productRevenueDetails);
  // The state's own field is optional too, so the optional is moved as a whole instead of being
  // dereferenced.
  if (changes.productRevenueStatistic)
    next.productRevenueStatistic = std::move(changes.productRevenueStatistic);
  if (changes.debtReportDetails) next.debtReportDetails = std::move(*changes.debtReportDetails);
  if (changes.debtReportStatistic) next.debtReportStatistic = std::move(changes.debtReportStatistic);
  if (changes.debtAdditionalData) next.debtAdditionalData = std::move(changes.debtAdditionalData);
  if (changes.isExporting) next.isExporting = *changes.isExporting;
  if (changes.exportSuccess) next.exportSuccess = *changes.exportSuccess;
  if (changes.exportFilePath) next.exportFilePath = std::move(*changes.exportFilePath);
  return next;
}

// The dates are compared as text, so both must be in the same format to count as one day. With
// "2024-05-01" twice and restaurant 7 the query is date=2024-05-01, restaurant_id=7; with a later
// end date, start_date and end_date replace date. A productId of 0 is still sent, because only its
// presence is tested.
ReportQuery ReportDetailExportRequest::query() const {
  ReportQuery query;
  if (startDate == endDate) {
    query.append({QStringLiteral("date"), startDate});
  } else {
    query.append({QStringLiteral("start_date"), startDate});
    query.append({QStringLiteral("end_date"), endDate});
  }
  query.append({QStringLiteral("restaurant_id"), QString::number(restaurantId)});
  if (productId) query.append({QStringLiteral("product_id"), QString::number(*productId)});
  if (customerId) query.append({QStringLiteral("customer_id"), *customerId});
  return query;
}

QString ReportDetailExportRequest::fileName(ExportFormat format, qint64 msecsSinceEpoch) const {
  // The three values go into one arg() call, so a "%2" inside reportType would not be replaced in
  // turn. Type "debt" at 1700000000000 gives "report_detail_debt_1700000000000." plus the
  // extension.
  return QStringLiteral("report_detail_%1_%2.%3")
      .arg(reportType, QString::number(msecsSinceEpoch), exportFormatExtension(format));
}

// The repository must not be null, since the loads use it unchecked; a null saver is accepted and
// reported as a failed save once an export reaches that step.
ReportDetailCubit::ReportDetailCubit(ReportDetailRepository* repository, ExportFileSaver* saver,
                                     QObject* parent)
    : Cubit<ReportDetailState>(ReportDetailState{}, parent), repository_(repository), saver_(saver) {}

// If load A gets 1 and load B then gets 2, A's late reply no longer matches generation_ and is
// dropped, whichever reply arrives first.
quint64 ReportDetailCubit::startLoad() {
  emit(state().copyWith({.status = BaseStatus::loading}));
  return ++generation_;
}

// success is taken by value so that it lives in the coroutine frame; the loader that passed it has
// already returned when the reply comes.
template <typename Value, typename Success>
QCoro::Task<void> ReportDetailCubit::settle(quint64 generation, QCoro::Task<Result<Value>> pending,
                                            Success success) {
  QPointer<ReportDetailCubit> self(this);
  const Result<Value> result = co_await std::move(pending);
  // self goes first: the cubit may have been deleted during the wait, and isCurrent() reads its
  // members.
  if (!self || !isCurrent(generation)) co_return;
  if (result.isFailure()) {
    // Only status and message change, so rows from an earlier load remain in the state.
    emit(state().copyWith({.status = BaseStatus::failure, .message = result.failure().message()}));
  } else {
    ReportDetailState::Changes changes = success(result.value());
    // Set after success() has run, so the callbacks only need to supply data.
    changes.status = BaseStatus::success;
    emit(state().copyWith(changes));
  }
}

QCoro::Task<void> ReportDetailCubit::loadReportDetails(QString startDate, QString endDate,
                                                       qint64 restaurantId, qint64 productId) {
  // Kept as its own statement because the evaluation order of function arguments is unspecified;
  // this way loading is emitted and the generation taken before the request is made.
  const quint64 generation = startLoad();
  return settle(generation, repository_->getSaleReportDetails(startDate, endDate, restaurantId, productId),
                [](const auto& rows) { return ReportDetailState::Changes{.reportDetails = rows}; });
}

namespace {
ReportDetailState::Changes revenueChanges(const report_detail::ProductRevenueDetails& details) {
  return {.productRevenueDetails = details.rows, .productRevenueStatistic = details.statistic};
}
}  // namespace

QCoro::Task<void> ReportDetailCubit::loadProductRevenueDetails(QString startDate, QString endDate,
                                                               qint64 restaurantId, qint64 productId) {
  const quint64 generation = startLoad();
  return settle(generation,
                repository_->getProductRevenueDetails(startDate, endDate, restaurantId, productId),
                revenueChanges);
}

QCoro::Task<void> ReportDetailCubit::loadProductSetRevenueDetails(QString startDate, QString endDate,
                                                                  qint64 restaurantId, qint64 productId) {
  const quint64 generation = startLoad();
  return settle(generation,
                repository_->getProductSetRevenueDetails(startDate, endDate, restaurantId, productId),
                revenueChanges);
}

QCoro::Task<void> ReportDetailCubit::loadDebtReportDetails(QString customerId, QString startDate,
                                                           QString endDate, qint64 restaurantId) {
  const quint64 generation = startLoad();
  return settle(generation, repository_->getDebtReportDetails(customerId, startDate, endDate, restaurantId),
                [](const report_detail::DebtReportDetailResponseEntity& reply) {
                  // One reply fills three state fields in a single emit, so listeners never see
                  // new rows beside the old totals.
                  return ReportDetailState::Changes{.debtReportDetails = reply.reportDebtList,
                                                    .debtReportStatistic = reply.reportDebtStatistic,
                                                    .debtAdditionalData = reply.additionalData};
                });
}

QCoro::Task<void> ReportDetailCubit::exportReportDetail(ReportDetailExportRequest request,
                                                        ExportFormat format) {
  QPointer<ReportDetailCubit> self(this);
  // Clears the success flag of an earlier export, so that a later true belongs to this one.
  emit(state().copyWith({.isExporting = true, .exportSuccess = false}));
  const auto result = co_await repository_->exportReportDetail(format, request.query(), request.reportType);
  // No generation is checked here, so a load started during the export does not cancel it.
  if (!self || isClosed()) co_return;
  if (result.isFailure()) {
    const QString message = result.failure().message();
    // The state goes out before the signal, so a slot on exportFailed already finds isExporting
    // false.
    emit(state().copyWith({.message = message, .isExporting = false}));
    Q_EMIT exportFailed(message);
    co_return;
  }
  const QString fileName = request.fileName(format, QDateTime::currentMSecsSinceEpoch());
  // Detached so that this task ends with the server's answer instead of waiting for the user to
  // choose a place for the file.
  startDetached(saveExport(result.value(), fileName), QStringLiteral("ReportDetailCubit.saveExport"));
}

// Has three endings: a path means success, no path means the user cancelled, and any exception
// means failure. Each one sets isExporting back to false, unless the cubit is gone or closed.
QCoro::Task<void> ReportDetailCubit::saveExport(QString base64, QString fileName) {
  QPointer<ReportDetailCubit> self(this);
  std::optional<QString> path;
  try {
    // Thrown rather than returned, so a missing saver and undecodable text take the same route as
    // an error from save(): one prefix, one state change and one signal.
    if (!saver_) throw MessageException(QStringLiteral("Không có nơi lưu file"));
    const std::optional<QByteArray> bytes = decodeExportFile(base64);
    if (!bytes) throw MessageException(QStringLiteral("Dữ liệu file không hợp lệ (không phải Base64)"));
    path = co_await saver_->save(*bytes, fileName, kSaveDialogTitle);
  } catch (...) {
    if (!self || isClosed()) co_return;
    const QString message = kSaveFailedPrefix + errorMessage(std::current_exception());
    emit(state().copyWith({.message = message, .isExporting = false, .exportSuccess = false}));
    Q_EMIT exportFailed(message);
    co_return;
  }
  if (!self || isClosed()) co_return;
  if (!path) {
    // A cancelled dialog is not an error, so neither a message nor exportFailed is sent.
    emit(state().copyWith({.isExporting = false, .exportSuccess = false}));
    co_return;
  }
  emit(state().copyWith(
      {.message = kExportedMessage, .isExporting = false, .exportSuccess = true, .exportFilePath = *path}));
}
