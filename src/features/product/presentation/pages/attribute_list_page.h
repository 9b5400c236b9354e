#pragma once

#include "features/home/presentation/widgets/placeholder_page.h"

// Holds the place of the catalogue's attribute screen: a top bar and a notice.
class AttributeListPage : public PlaceholderPage {
  Q_OBJECT

 public:
  static inline const QString kTitle = QStringLiteral("Thuộc tính sản phẩm");
  static inline const QString kText = QStringLiteral("Trang thuộc tính - Đang phát triển");

  explicit AttributeListPage(QWidget* parent = nullptr) : PlaceholderPage(kTitle, kText, parent) {
    setObjectName(QStringLiteral("AttributeListPage"));
  }
};
