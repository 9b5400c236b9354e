/*
 * Passes an update notice to the notifier, first without an overlay and then with one, and reads
 * the toast that results back from the overlay's list.
 */
#include "core/presentation/widgets/update_notice_toast.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "core/presentation/widgets/toast_overlay.h"
#include "core/services/app_update_service.h"

TEST(UpdateNoticeToast, ShowsAFlatInformationToastForFifteenSeconds) {
  UpdateNoticeToast notifier;
  const UpdateNotice notice = AppUpdateService::noticeFor(QStringLiteral("1.5.0"));
  EXPECT_FALSE(notifier.showUpdateNotice(notice));  // no overlay yet

  QWidget window;
  window.resize(1280, 800);
  window.show();
  ToastOverlay overlay(&window);
  ASSERT_TRUE(notifier.showUpdateNotice(notice));
  ASSERT_EQ(overlay.toasts().size(), 1);
  const ToastWidget* toast = overlay.toasts().first();
  EXPECT_EQ(toast->kind(), ToastKind::info);
  EXPECT_TRUE(toast->spec().flat);
  // Checks only that a tap handler is set, without calling it.
  EXPECT_TRUE(static_cast<bool>(toast->spec().onTap));
  // The notice sets its own 15 s in place of the 5 s an information toast has by default.
  EXPECT_EQ(toast->duration(), std::chrono::milliseconds(15000));
  EXPECT_EQ(toast->title(), QStringLiteral("Đã có bản cập nhật 1.5.0"));
  EXPECT_EQ(toast->description(), QStringLiteral("Nhấn để mở trang tải và cài bản mới."));
}
