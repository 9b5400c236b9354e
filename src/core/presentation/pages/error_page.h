#pragma once

#include <functional>

#include "core/presentation/pages/common_page.h"

class KimoButton;
class KimoText;

// A failed load: the message under the error animation and a "Thử lại" button.
class ErrorPage : public CommonPage {
  Q_OBJECT

 public:
  static inline const QString kRetry = QStringLiteral("Thử lại");

  ErrorPage(const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);

  KimoText* messageView() const { return message_; }
  KimoButton* retryButton() const { return retry_; }

 private:
  KimoText* message_;
  KimoButton* retry_;
};
