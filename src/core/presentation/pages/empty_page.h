#pragma once

#include "core/presentation/pages/common_page.h"

// "Không có dữ liệu" under the empty animation.
class EmptyPage : public CommonPage {
  Q_OBJECT

 public:
  static inline const QString kText = QStringLiteral("Không có dữ liệu");

  explicit EmptyPage(QWidget* parent = nullptr);
};
