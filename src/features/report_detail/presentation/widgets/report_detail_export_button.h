#pragma once

#include <QPointer>

#include "features/report/presentation/widgets/export_buttons.h"
#include "features/report_detail/presentation/cubit/report_detail_cubit.h"

// The export buttons of a drill-down page, on the page's own holder.
class ReportDetailExportButton : public ExportButtons {
  Q_OBJECT

 public:
  // cubit is not owned; a null one gives two disabled buttons.
  ReportDetailExportButton(ReportDetailCubit* cubit, ReportDetailExportRequest request,
                           QWidget* parent = nullptr);

  const ReportDetailExportRequest& request() const { return request_; }

 private:
  void onState();
  void exportAs(ExportFormat format) override;

  QPointer<ReportDetailCubit> cubit_;
  ReportDetailExportRequest request_;
};
