/*
 * Copies a notice into a toast spec and shows it on the current overlay.
 */
#include "core/presentation/widgets/update_notice_toast.h"

#include "core/presentation/widgets/toast_overlay.h"
#include "core/services/app_update_service.h"

bool UpdateNoticeToast::showUpdateNotice(const UpdateNotice& notice) {
  ToastOverlay* overlay = ToastOverlay::current();
  // False tells the caller that nothing was shown, here for want of an overlay and below when its
  // host is gone.
  if (!overlay) return false;
  ToastSpec spec;
  spec.kind = ToastKind::info;
  spec.flat = true;
  spec.title = notice.title;
  spec.description = notice.description;
  spec.duration = std::chrono::milliseconds(notice.durationMs);
  spec.onTap = [] { AppUpdateService::openDownloadPage(); };
  return overlay->show(std::move(spec)) != nullptr;
}
