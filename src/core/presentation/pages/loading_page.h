#pragma once

#include "core/presentation/pages/common_page.h"

// "Đang tải, vui lòng chờ..." under the loading animation, on white.
class LoadingPage : public CommonPage {
  Q_OBJECT

 public:
  static inline const QString kText = QStringLiteral("Đang tải, vui lòng chờ...");

  explicit LoadingPage(QWidget* parent = nullptr);
};
