#pragma once

#include "core/services/update_notifier.h"

// Shows the update notice as a flat information toast through the
// application's toast overlay; tapping it opens the download page.
class UpdateNoticeToast : public UpdateNotifier {
 public:
  bool showUpdateNotice(const UpdateNotice& notice) override;
};
