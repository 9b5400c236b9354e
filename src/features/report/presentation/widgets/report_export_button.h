#pragma once

#include <QPointer>

#include "features/report/presentation/cubit/report_cubit.h"
#include "features/report/presentation/widgets/export_buttons.h"

// The export buttons of a report page, on the app-wide report holder.
class ReportExportButton : public ExportButtons {
  Q_OBJECT

 public:
  // cubit is not owned; a null one gives two disabled buttons.
  explicit ReportExportButton(ReportCubit* cubit, QWidget* parent = nullptr);

 private:
  void onState();
  void exportAs(ExportFormat format) override;

  QPointer<ReportCubit> cubit_;
};
