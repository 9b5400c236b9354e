/*
 * Builds the two export buttons and turns the export flags handed in by a subclass into glyphs,
 * click handlers and toasts. The subclass runs the export itself through exportAs and reports back
 * through showState or showFailure.
 */
#include "features/report/presentation/widgets/export_buttons.h"

#include <QHBoxLayout>
#include <chrono>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/presentation/widgets/toast_overlay.h"

ExportButtons::ExportButtons(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  csv_ = new KimoButton(kCsvLabel, KimoButtonVariant::success, KimoButtonSize::small, this);
  excel_ = new KimoButton(kExcelLabel, KimoButtonVariant::success, KimoButtonSize::small, this);
  row->addWidget(csv_);
  row->addWidget(excel_);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void ExportButtons::showState(bool exporting, bool exportSuccess, const QString& exportFilePath) {
  for (KimoButton* button : {csv_, excel_}) {
    const ExportFormat format = button == csv_ ? ExportFormat::csv : ExportFormat::excel;
    button->setGlyph(exporting ? KimoGlyph::hourglassEmpty : KimoGlyph::download);
    if (exporting) {
      // An empty handler takes the click away for the length of the export; the next call with
      // exporting false puts it back.
      button->setOnPressed({});
    } else {
      button->setOnPressed([this, format] { exportAs(format); });
    }
  }
  // For successes reported as false, true, true, just the second call gets past here; a later
  // false makes the next true count again. The flag is stored even when no overlay is found, so
  // that toast is not made up for later.
  const bool saved = exportSuccess && !lastExportSuccess_;
  lastExportSuccess_ = exportSuccess;
  if (!saved) return;
  if (ToastOverlay* overlay = ToastOverlay::of(this)) {
    ToastSpec spec;
    spec.kind = ToastKind::success;
    spec.title = QStringLiteral("Export thành công!");
    spec.description = QStringLiteral("File đã được lưu tại:\n") + exportFilePath;
    spec.duration = std::chrono::milliseconds(5000);
    spec.flat = true;
    overlay->show(std::move(spec));
  }
}

void ExportButtons::showFailure(const QString& message) {
  ToastHelper::showError(this, QStringLiteral("Xuất file thất bại"), message);
}
