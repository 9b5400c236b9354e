/*
 * Writes exported bytes to a place the user picks, or to a standard folder when no dialog can be
 * used. save cleans the name first, then repeats dialog and write until a write succeeds or the
 * user cancels. Both routes write through writeFile, which returns an error text instead of
 * throwing; only the fallback turns its last error into an exception.
 */
#include "core/services/export_file_saver.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/errors/exceptions.h"
#include "core/logs/talker_service.h"
#include "core/platform/file_save_dialog.h"

namespace {

const QString kLogName = QStringLiteral("ExportFileSaver");

bool isSafe(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' ||
         u == '.';
}

}  // namespace

ExportFileSaver::ExportFileSaver(FileSaveDialog* dialog) : dialog_(dialog) {}

QString ExportFileSaver::safeFileName(const QString& fileName) {
  QString name;
  name.reserve(fileName.size());
  // Each UTF-16 unit is judged alone, so "Báo cáo.xlsx" becomes "B_o_c_o.xlsx" and a character
  // made of two units gives two underscores. An empty name meets the test below as well, with 0
  // dots in 0 characters.
  for (const QChar c : fileName) name.append(isSafe(c) ? c : QLatin1Char('_'));
  // Only dots would name the folder itself or its parent.
  if (name.count(QLatin1Char('.')) == name.size()) return QStringLiteral("export");
  return name;
}

QString ExportFileSaver::extensionOf(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  // "a.tar.gz" gives "gz"; a name that ends in a dot gives an empty text, like one without a dot.
  return dot < 0 ? QString() : fileName.mid(dot + 1);
}

std::optional<QString> ExportFileSaver::writeFile(const QString& path, const QByteArray& bytes) {
  // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write leaves
  // an existing file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    // Taken before cancelWriting, which sets an error of its own.
    const QString error = file.errorString();
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

// The arguments are taken by value because the coroutine outlives the call while the dialog is
// open.
QCoro::Task<std::optional<QString>> ExportFileSaver::save(QByteArray bytes, QString fileName,
                                                          QString dialogTitle) {
  const QString name = safeFileName(fileName);
  if (!dialog_) co_return saveToFallbackFolder(bytes, name);
  const QString extension = extensionOf(name);
  while (true) {
    const FileSaveChoice choice = co_await dialog_->chooseSavePath(dialogTitle, name, extension);
    if (choice.unusable()) {
      TalkerService::log(QStringLiteral("Save dialog unavailable: ") + choice.problem, kLogName);
      co_return saveToFallbackFolder(bytes, name);
    }
    // A cancel is no error: nothing is written and nothing is logged.
    if (!choice.chosen()) co_return std::nullopt;
    const std::optional<QString> error = writeFile(*choice.path, bytes);
    if (!error) co_return *choice.path;
    TalkerService::log(QStringLiteral("Could not write %1: %2").arg(*choice.path, *error), kLogName);
    // Tell the user, then let them pick another place.
    co_await dialog_->showWriteError(*choice.path, *error);
  }
}

QString ExportFileSaver::saveToFallbackFolder(const QByteArray& bytes, const QString& fileName) const {
  const QString folders[] = {QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
  // Stays the message if neither folder is known; otherwise the latest failure replaces it.
  QString lastError = QStringLiteral("Không tìm thấy thư mục Downloads hay Documents");
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    if (!QDir().mkpath(folder)) {
      lastError = QStringLiteral("Không tạo được thư mục ") + QDir::toNativeSeparators(folder);
      continue;
    }
    const QString path = QDir(folder).filePath(fileName);
    const std::optional<QString> error = writeFile(path, bytes);
    if (!error) return QDir::toNativeSeparators(path);
    lastError = QDir::toNativeSeparators(path) + QStringLiteral(": ") + *error;
  }
  throw MessageException(lastError);
}
