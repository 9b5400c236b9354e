/*
 * Asks for a save path and reports a failed write, both without blocking: each method opens an
 * application-modal box, suspends its coroutine until the box emits finished, then schedules the
 * box for deletion. The path comes back as a choice that is a file, a cancellation or a failure.
 */
#include "core/presentation/widgets/qt_file_save_dialog.h"

#include <QApplication>
#include <QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

namespace {

QString startFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when the documents location is unknown or its directory does not
  // exist.
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace

QCoro::Task<FileSaveChoice> QtFileSaveDialog::chooseSavePath(QString title, QString proposedName,
                                                             QString extension) {
  // Widgets need a QApplication; the cast also gives null when the instance is a plain
  // QCoreApplication.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    co_return FileSaveChoice::failed(QStringLiteral("no window to show the save dialog in"));
  }
  // The extension comes without a dot: "pdf" gives the filter "PDF (*.pdf)", and an empty one lets
  // through any file.
  const QString filter = extension.isEmpty()
                             ? QStringLiteral("*")
                             : QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension);
  QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), title,
                                                 QDir(startFolder()).filePath(proposedName), filter);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  if (!extension.isEmpty()) dialog->setDefaultSuffix(extension);
  dialog->selectFile(proposedName);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->open();
  const int result = co_await qCoro(dialog.data(), &QDialog::finished);
  // The dialog is a child of the active window and can be destroyed with it during the wait; the
  // guarded pointer is then null, which counts as cancelled.
  if (!dialog) co_return FileSaveChoice::cancelled();
  const QStringList files = dialog->selectedFiles();
  dialog->deleteLater();
  if (result != QDialog::Accepted || files.isEmpty() || files.first().isEmpty()) {
    co_return FileSaveChoice::cancelled();
  }
  co_return FileSaveChoice::of(files.first());
}

QCoro::Task<void> QtFileSaveDialog::showWriteError(QString path, QString error) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) co_return;
  QPointer<QMessageBox> box =
      new QMessageBox(QMessageBox::Warning, QStringLiteral("Lỗi khi lưu file"),
                      QStringLiteral("Không lưu được file tại:\n%1\n\n%2\n\nVui lòng chọn nơi lưu khác.")
                          .arg(QDir::toNativeSeparators(path), error),
                      QMessageBox::Ok, QApplication::activeWindow());
  // Plain text keeps characters such as < in the path or the error from being read as markup.
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  box->open();
  co_await qCoro(box.data(), &QDialog::finished);
  if (box) box->deleteLater();
}
