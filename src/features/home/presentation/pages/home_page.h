#pragma once

#include "features/home/presentation/widgets/placeholder_page.h"

// The page at "/": a placeholder until the dashboard exists.
class HomePage : public PlaceholderPage {
  Q_OBJECT

 public:
  explicit HomePage(QWidget* parent = nullptr)
      : PlaceholderPage(QString(), QStringLiteral("Dashboard Page"), parent) {}
};
