#pragma once

#include "features/home/presentation/widgets/placeholder_page.h"

// Holds the place of the catalogue's inventory screen: a top bar and a notice.
class InventoryListPage : public PlaceholderPage {
  Q_OBJECT

 public:
  static inline const QString kTitle = QStringLiteral("Kho hàng");
  static inline const QString kText = QStringLiteral("Trang kho hàng - Đang phát triển");

  explicit InventoryListPage(QWidget* parent = nullptr) : PlaceholderPage(kTitle, kText, parent) {
    setObjectName(QStringLiteral("InventoryListPage"));
  }
};
