#pragma once

#include "features/report/presentation/pages/report_page.h"

// Sales by date, by product, by product set and order deposits, at "/reports/sale".
class SaleReportPage : public ReportPage {
  Q_OBJECT

 public:
  SaleReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock = {},
                 QWidget* parent = nullptr);
};
