#pragma once

#include <QString>
#include <chrono>
#include <optional>

class QWidget;
class ToastWidget;

// The four toasts of the station, shown at the top right of the window of the
// calling view, inside it. Each returns the toast, or null when no toast
// overlay exists (the message then only goes to the log).
class ToastHelper {
 public:
  static constexpr std::chrono::milliseconds kErrorDuration{4000};
  static constexpr std::chrono::milliseconds kSuccessDuration{3000};
  static constexpr std::chrono::milliseconds kWarningDuration{3000};
  static constexpr std::chrono::milliseconds kInfoDuration{5000};

  static ToastWidget* showError(QWidget* context, const QString& message, const QString& description = {},
                                std::optional<std::chrono::milliseconds> duration = std::nullopt);
  static ToastWidget* showSuccess(QWidget* context, const QString& message, const QString& description = {},
                                  std::optional<std::chrono::milliseconds> duration = std::nullopt);
  static ToastWidget* showWarning(QWidget* context, const QString& message, const QString& description = {},
                                  std::optional<std::chrono::milliseconds> duration = std::nullopt);
  static ToastWidget* showInfo(QWidget* context, const QString& message);
};
