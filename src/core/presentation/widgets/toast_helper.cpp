/*
 * Turns the four kinds of message into a ToastSpec and hands it to the overlay found for the
 * calling widget. The public methods differ in kind and default duration and share showToast(),
 * which does the lookup. Errors, successes and warnings accept another duration; information
 * toasts have a fixed one and no description.
 */
#include "core/presentation/widgets/toast_helper.h"

#include "core/logs/talker_service.h"
#include "core/presentation/widgets/toast_overlay.h"

namespace {

ToastWidget* showToast(QWidget* context, ToastKind kind, const QString& message, const QString& description,
                       std::chrono::milliseconds duration) {
  // The lookup falls back to the application's current overlay, also for a null context, so null
  // here means that no overlay exists at all.
  ToastOverlay* overlay = ToastOverlay::of(context);
  if (!overlay) {
    // Before the root exists, or after it went: nowhere to draw, so the log keeps it.
    TalkerService::info(QStringLiteral("Toast without a window: ") + message);
    return nullptr;
  }
  ToastSpec spec;
  spec.kind = kind;
  spec.title = message;
  spec.description = description;
  spec.duration = duration;
  return overlay->show(std::move(spec));
}

}  // namespace

ToastWidget* ToastHelper::showError(QWidget* context, const QString& message, const QString& description,
                                    std::optional<std::chrono::milliseconds> duration) {
  // The default applies only when no duration was passed; an explicit zero is passed on as zero.
  return showToast(context, ToastKind::error, message, description, duration.value_or(kErrorDuration));
}

ToastWidget* ToastHelper::showSuccess(QWidget* context, const QString& message, const QString& description,
                                      std::optional<std::chrono::milliseconds> duration) {
  return showToast(context, ToastKind::success, message, description, duration.value_or(kSuccessDuration));
}

ToastWidget* ToastHelper::showWarning(QWidget* context, const QString& message, const QString& description,
                                      std::optional<std::chrono::milliseconds> duration) {
  return showToast(context, ToastKind::warning, message, description, duration.value_or(kWarningDuration));
}

ToastWidget* ToastHelper::showInfo(QWidget* context, const QString& message) {
  return showToast(context, ToastKind::info, message, {}, kInfoDuration);
}
