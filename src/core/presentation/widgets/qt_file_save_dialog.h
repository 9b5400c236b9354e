#pragma once

#include "core/platform/file_save_dialog.h"

// The save-file dialog of the widget toolkit, over the active window.
class QtFileSaveDialog : public FileSaveDialog {
 public:
  QCoro::Task<FileSaveChoice> chooseSavePath(QString title, QString proposedName, QString extension) override;
  QCoro::Task<void> showWriteError(QString path, QString error) override;
};
