/*
 * Links the shared export buttons to the page's state holder: state changes flow in through
 * onState, and presses flow out through exportAs.
 */
#include "features/report_detail/presentation/widgets/report_detail_export_button.h"

#include "core/utils/start_detached.h"

ReportDetailExportButton::ReportDetailExportButton(ReportDetailCubit* cubit,
                                                   ReportDetailExportRequest request, QWidget* parent)
    : ExportButtons(parent), cubit_(cubit), request_(std::move(request)) {
  if (cubit_) {
    startFrom(cubit_->state().exportSuccess);
    connect(cubit_, &CubitBase::stateChanged, this, &ReportDetailExportButton::onState);
    connect(cubit_, &ReportDetailCubit::exportFailed, this, &ReportDetailExportButton::showFailure);
  }
  // The signal reports later changes only, so the first state is drawn by hand.
  onState();
}

void ReportDetailExportButton::onState() {
  if (!cubit_) {
    // Passing "exporting" as true is what keeps the buttons disabled without a holder.
    showState(true, false, {});
    return;
  }
  const ReportDetailState& state = cubit_->state();
  showState(state.isExporting, state.exportSuccess, state.exportFilePath);
}

void ReportDetailExportButton::exportAs(ExportFormat format) {
  // A press during a running export is dropped, so this button never starts a second one beside
  // it.
  if (!cubit_ || cubit_->state().isExporting) return;
  startDetached(cubit_->exportReportDetail(request_, format),
                QStringLiteral("ReportDetailExportButton.export"));
}
