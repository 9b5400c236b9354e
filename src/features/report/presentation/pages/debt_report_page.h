/*
 * Declares a report page that adds only a constructor; loading and rendering are inherited.
 */
#pragma once

#include "features/report/presentation/pages/report_page.h"

// Customer debts, at "/reports/debt".
class DebtReportPage : public ReportPage {
  Q_OBJECT

 public:
  DebtReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock = {},
                 QWidget* parent = nullptr);
};
