#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

class FileSaveDialog;

// Saves an exported file where the user picks it. A file that cannot be written
// at the picked place is reported and the dialog opens again; only when the
// dialog cannot be shown at all does the file go to the user's Downloads folder
// (then Documents).
class ExportFileSaver {
 public:
  // dialog is not owned; null counts as a dialog that cannot be shown.
  explicit ExportFileSaver(FileSaveDialog* dialog);
  virtual ~ExportFileSaver() = default;

  // The full path written, or none when the user cancelled. Throws a
  // MessageException with the reason when the file could be written nowhere.
  // `fileName` is reduced to letters, digits, '_', '-' and '.'.
  virtual QCoro::Task<std::optional<QString>> save(QByteArray bytes, QString fileName, QString dialogTitle);

  // The name with every other character replaced by '_' ("export" when nothing is left).
  static QString safeFileName(const QString& fileName);
  // The text after the last '.', or empty.
  static QString extensionOf(const QString& fileName);
  // Writes (creates or replaces) the file; the error text, or none when written.
  static std::optional<QString> writeFile(const QString& path, const QByteArray& bytes);

 private:
  QString saveToFallbackFolder(const QByteArray& bytes, const QString& fileName) const;

  FileSaveDialog* dialog_;
};
