#include "features/report_detail/presentation/widgets/report_detail_export_button.h"

#include <QHBoxLayout>
#include <chrono>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/utils/start_detached.h"

ReportDetailExportButton::ReportDetailExportButton(ReportDetailCubit* cubit,
                                                   ReportDetailExportRequest request, QWidget* parent)
    : QWidget(parent), cubit_(cubit), request_(std::move(request)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  csv_ = new KimoButton(QStringLiteral("Xuất CSV"), KimoButtonVariant::success, KimoButtonSize::small, this);
  excel_ =
      new KimoButton(QStringLiteral("Xuất Excel"), KimoButtonVariant::success, KimoButtonSize::small, this);
  row->addWidget(csv_);
  row->addWidget(excel_);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

  if (cubit_) {
    lastExportSuccess_ = cubit_->state().exportSuccess;
    connect(cubit_, &CubitBase::stateChanged, this, &ReportDetailExportButton::onState);
    connect(cubit_, &ReportDetailCubit::exportFailed, this, [this](const QString& message) {
      ToastHelper::showError(this, QStringLiteral("Xuất file thất bại"), message);
    });
  }
  onState();
}

void ReportDetailExportButton::onState() {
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
  const ReportDetailState& state = cubit_->state();
  const bool saved = state.exportSuccess && !lastExportSuccess_;
  lastExportSuccess_ = state.exportSuccess;
  if (saved) {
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
}

void ReportDetailExportButton::exportAs(ExportFormat format) {
  if (!cubit_ || cubit_->state().isExporting) return;
  startDetached(cubit_->exportReportDetail(request_, format),
                QStringLiteral("ReportDetailExportButton.export"));
}
