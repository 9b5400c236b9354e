#include "features/report/presentation/widgets/report_export_button.h"

#include <QHBoxLayout>
#include <chrono>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/utils/start_detached.h"

ReportExportButton::ReportExportButton(ReportCubit* cubit, QWidget* parent) : QWidget(parent), cubit_(cubit) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  csv_ = new KimoButton(kCsvLabel, KimoButtonVariant::success, KimoButtonSize::small, this);
  excel_ = new KimoButton(kExcelLabel, KimoButtonVariant::success, KimoButtonSize::small, this);
  row->addWidget(csv_);
  row->addWidget(excel_);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

  if (cubit_) {
    lastExportSuccess_ = cubit_->state().exportSuccess;
    connect(cubit_, &CubitBase::stateChanged, this, &ReportExportButton::onState);
    connect(cubit_, &ReportCubit::exportFailed, this, [this](const QString& message) {
      ToastHelper::showError(this, QStringLiteral("Xuất file thất bại"), message);
    });
  }
  onState();
}

void ReportExportButton::onState() {
  const bool exporting = !cubit_ || cubit_->state().isExporting;
  for (KimoButton* button : {csv_, excel_}) {
    const ExportFormat format = button == csv_ ? ExportFormat::csv : ExportFormat::excel;
    button->setGlyph(exporting ? KimoGlyph::hourglassEmpty : KimoGlyph::download);
    if (exporting) {
      button->setOnPressed({});
    } else {
      button->setOnPressed([this, format] { exportAs(format); });
    }
  }
  if (!cubit_) return;
  const ReportState& state = cubit_->state();
  const bool saved = state.exportSuccess && !lastExportSuccess_;
  lastExportSuccess_ = state.exportSuccess;
  if (!saved) return;
  if (ToastOverlay* overlay = ToastOverlay::of(this)) {
    ToastSpec spec;
    spec.kind = ToastKind::success;
    spec.title = QStringLiteral("Export thành công!");
    spec.description = QStringLiteral("File đã được lưu tại:\n") + state.exportFilePath;
    spec.duration = std::chrono::milliseconds(5000);
    spec.flat = true;
    overlay->show(std::move(spec));
  }
}

void ReportExportButton::exportAs(ExportFormat format) {
  if (!cubit_ || cubit_->state().isExporting) return;
  startDetached(cubit_->exportReport(format), QStringLiteral("report export"));
}
