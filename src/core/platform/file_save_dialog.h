#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// What the save-file dialog gave back.
struct FileSaveChoice {
  std::optional<QString> path;  // the chosen file; none when cancelled or not shown
  QString problem;              // why the dialog could not be shown; empty when it was

  bool chosen() const { return path.has_value(); }
  bool unusable() const { return !problem.isEmpty(); }

  static FileSaveChoice of(QString path) { return {std::move(path), {}}; }
  static FileSaveChoice cancelled() { return {}; }
  static FileSaveChoice failed(QString problem) { return {std::nullopt, std::move(problem)}; }
};

// The platform's save-file dialog. Never throws.
class FileSaveDialog {
 public:
  virtual ~FileSaveDialog() = default;

  // Asks where to save a file: `title` on the dialog, `proposedName` as the
  // offered name, only files ending in ".<extension>" listed.
  virtual QCoro::Task<FileSaveChoice> chooseSavePath(QString title, QString proposedName,
                                                     QString extension) = 0;
  // Tells the user the chosen file could not be written; returns once seen.
  virtual QCoro::Task<void> showWriteError(QString path, QString error) = 0;
};
