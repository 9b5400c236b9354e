/*
 * Declares a report page whose two kinds and grid mapping come from the spec its constructor
 * passes on.
 */
#pragma once

#include "features/report/presentation/pages/report_page.h"

// Campaigns and flash sales, at "/reports/marketing".
class MarketingReportPage : public ReportPage {
  Q_OBJECT

 public:
  MarketingReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock = {},
                      QWidget* parent = nullptr);
};
