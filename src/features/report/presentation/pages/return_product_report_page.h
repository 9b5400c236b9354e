#pragma once

#include "features/report/presentation/pages/report_page.h"

// Products returned during or after payment and cancelled products, at "/reports/return-products".
class ReturnProductReportPage : public ReportPage {
  Q_OBJECT

 public:
  ReturnProductReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock = {},
                          QWidget* parent = nullptr);
};
