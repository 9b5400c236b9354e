#pragma once

#include <QString>

// What the update check shows: an information toast that closes by itself.
struct UpdateNotice {
  QString title;
  QString description;
  int durationMs = 15000;
};

// Shows the update notice; the toast layer implements it. Tapping the notice
// calls AppUpdateService::openDownloadPage().
class UpdateNotifier {
 public:
  virtual ~UpdateNotifier() = default;
  // False when the notice cannot be shown yet (no toast overlay exists).
  virtual bool showUpdateNotice(const UpdateNotice& notice) = 0;
};
