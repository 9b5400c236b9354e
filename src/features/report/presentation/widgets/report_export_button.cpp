/*
 * Connects the export buttons to the report cubit: its state changes redraw them, its failures
 * show a toast, and a click starts an export.
 */
#include "features/report/presentation/widgets/report_export_button.h"

#include "core/utils/start_detached.h"

ReportExportButton::ReportExportButton(ReportCubit* cubit, QWidget* parent)
    : ExportButtons(parent), cubit_(cubit) {
  if (cubit_) {
    // Must run before the first onState, or a success left from earlier would show a toast again.
    startFrom(cubit_->state().exportSuccess);
    connect(cubit_, &CubitBase::stateChanged, this, &ReportExportButton::onState);
    connect(cubit_, &ReportCubit::exportFailed, this, &ReportExportButton::showFailure);
  }
  onState();
}

void ReportExportButton::onState() {
  if (!cubit_) {
    showState(true, false, {});
    return;
  }
  const ReportState& state = cubit_->state();
  showState(state.isExporting, state.exportSuccess, state.exportFilePath);
}

void ReportExportButton::exportAs(ExportFormat format) {
  // Covers a cubit already destroyed and an export already running.
  if (!cubit_ || cubit_->state().isExporting) return;
  startDetached(cubit_->exportReport(format), QStringLiteral("report export"));
}
