/*
 * Shows a titled placeholder whose text says that the table management page is still being
 * developed.
 */
#pragma once

#include "features/home/presentation/widgets/placeholder_page.h"

// The page at "/tables".
class TablesPage : public PlaceholderPage {
  Q_OBJECT

 public:
  explicit TablesPage(QWidget* parent = nullptr)
      : PlaceholderPage(QStringLiteral("Bàn"), QStringLiteral("Trang quản lý bàn - Đang phát triển"),
                        parent) {}
};
