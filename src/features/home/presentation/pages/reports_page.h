/*
 * Shows a titled placeholder whose text says that the reports page is still being developed.
 */
#pragma once

#include "features/home/presentation/widgets/placeholder_page.h"

// The page at "/reports".
class ReportsPage : public PlaceholderPage {
  Q_OBJECT

 public:
  explicit ReportsPage(QWidget* parent = nullptr)
      : PlaceholderPage(QStringLiteral("Báo cáo"), QStringLiteral("Trang báo cáo - Đang phát triển"),
                        parent) {}
};
