#pragma once

#include <QString>
#include <QWidget>

#include "features/report/domain/enums/export_format.h"

class KimoButton;

// The "Xuất CSV" and "Xuất Excel" pair of a report screen's app bar. Disabled
// with an hourglass while an export runs; a newly saved file shows a success
// toast naming it, a failed export an error toast. Subclasses bind it to their
// state holder.
class ExportButtons : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kCsvLabel = QStringLiteral("Xuất CSV");
  static inline const QString kExcelLabel = QStringLiteral("Xuất Excel");

  KimoButton* csvButton() const { return csv_; }
  KimoButton* excelButton() const { return excel_; }

 protected:
  explicit ExportButtons(QWidget* parent);

  // The export flags of the holder's state (only a change to a success shows a toast).
  void showState(bool exporting, bool exportSuccess, const QString& exportFilePath);
  // The holder's state when the buttons are made: a success already there shows nothing.
  void startFrom(bool exportSuccess) { lastExportSuccess_ = exportSuccess; }
  void showFailure(const QString& message);
  virtual void exportAs(ExportFormat format) = 0;

 private:
  KimoButton* csv_ = nullptr;
  KimoButton* excel_ = nullptr;
  bool lastExportSuccess_ = false;
};
