#pragma once

#include <QPointer>
#include <QWidget>

#include "features/report_detail/presentation/cubit/report_detail_cubit.h"

class KimoButton;

// The "Xuất CSV" and "Xuất Excel" buttons of a drill-down page's app bar.
// Disabled with an hourglass while an export runs; a saved file shows a success
// toast naming it, a failed export an error toast.
class ReportDetailExportButton : public QWidget {
  Q_OBJECT

 public:
  // cubit is not owned; a null one gives two disabled buttons.
  ReportDetailExportButton(ReportDetailCubit* cubit, ReportDetailExportRequest request,
                           QWidget* parent = nullptr);

  KimoButton* csvButton() const { return csv_; }
  KimoButton* excelButton() const { return excel_; }
  const ReportDetailExportRequest& request() const { return request_; }

 private:
  void onState();
  void exportAs(ExportFormat format);

  QPointer<ReportDetailCubit> cubit_;
  ReportDetailExportRequest request_;
  KimoButton* csv_ = nullptr;
  KimoButton* excel_ = nullptr;
  bool lastExportSuccess_ = false;
};
