/*
 * Both coroutines record the call first and finish without awaiting anything; next_ advances only
 * when an answer is used, so answers added later are still taken.
 */
#include "fake_file_save_dialog.h"

QCoro::Task<FileSaveChoice> FakeFileSaveDialog::chooseSavePath(QString title, QString proposedName,
                                                               QString extension) {
  questions.append({title, proposedName, extension});
  if (next_ >= answers_.size()) co_return FileSaveChoice::cancelled();
  co_return answers_.at(next_++);
}

QCoro::Task<void> FakeFileSaveDialog::showWriteError(QString path, QString error) {
  writeErrors.append({path, error});
  co_return;
}
