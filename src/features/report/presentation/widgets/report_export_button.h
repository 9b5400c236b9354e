#pragma once

#include <QPointer>
#include <QWidget>

#include "features/report/presentation/cubit/report_cubit.h"

class KimoButton;

// The "Xuất CSV" and "Xuất Excel" buttons of a report page's app bar, on the
// app-wide report holder. Disabled with an hourglass while an export runs; a
// saved file shows a success toast naming it, a failed export an error toast.
class ReportExportButton : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kCsvLabel = QStringLiteral("Xuất CSV");
  static inline const QString kExcelLabel = QStringLiteral("Xuất Excel");

  // cubit is not owned; a null one gives two disabled buttons.
  explicit ReportExportButton(ReportCubit* cubit, QWidget* parent = nullptr);

  KimoButton* csvButton() const { return csv_; }
  KimoButton* excelButton() const { return excel_; }

 private:
  void onState();
  void exportAs(ExportFormat format);

  QPointer<ReportCubit> cubit_;
  KimoButton* csv_ = nullptr;
  KimoButton* excel_ = nullptr;
  bool lastExportSuccess_ = false;
};
