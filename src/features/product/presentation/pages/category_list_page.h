#pragma once

#include "features/home/presentation/widgets/placeholder_page.h"

// Holds the place of the catalogue's category screen: a top bar and a notice.
class CategoryListPage : public PlaceholderPage {
  Q_OBJECT

 public:
  static inline const QString kTitle = QStringLiteral("Danh mục sản phẩm");
  static inline const QString kText = QStringLiteral("Trang danh mục - Đang phát triển");

  explicit CategoryListPage(QWidget* parent = nullptr) : PlaceholderPage(kTitle, kText, parent) {
    setObjectName(QStringLiteral("CategoryListPage"));
  }
};
