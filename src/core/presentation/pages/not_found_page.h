#pragma once

#include <functional>

#include "core/presentation/pages/common_page.h"

class KimoButton;

// An unknown location: a text and a button back to the home page.
class NotFoundPage : public CommonPage {
  Q_OBJECT

 public:
  static inline const QString kText = QStringLiteral("Trang không tồn tại, vui lòng thử lại sau");
  static inline const QString kHome = QStringLiteral("Quay về trang chủ");

  // onGoHome sends the router to "/" (replacing the current location).
  explicit NotFoundPage(std::function<void()> onGoHome, QWidget* parent = nullptr);

  KimoButton* homeButton() const { return home_; }

 private:
  KimoButton* home_;
};
