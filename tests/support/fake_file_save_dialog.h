#pragma once

#include <QList>
#include <QString>

#include "core/platform/file_save_dialog.h"

// A save dialog answering from a script: each question takes the next answer,
// cancelled once they run out. Records every question and every write error shown.
class FakeFileSaveDialog : public FileSaveDialog {
 public:
  struct Question {
    QString title;
    QString proposedName;
    QString extension;
  };
  struct WriteError {
    QString path;
    QString error;
  };

  void answer(FileSaveChoice choice) { answers_.append(std::move(choice)); }
  void answerPath(const QString& path) { answer(FileSaveChoice::of(path)); }
  void answerCancel() { answer(FileSaveChoice::cancelled()); }
  void answerUnusable(const QString& problem = QStringLiteral("no display")) {
    answer(FileSaveChoice::failed(problem));
  }

  QCoro::Task<FileSaveChoice> chooseSavePath(QString title, QString proposedName, QString extension) override;
  QCoro::Task<void> showWriteError(QString path, QString error) override;

  QList<Question> questions;
  QList<WriteError> writeErrors;

 private:
  QList<FileSaveChoice> answers_;
  qsizetype next_ = 0;
};
