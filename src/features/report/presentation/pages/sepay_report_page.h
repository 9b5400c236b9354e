/*
 * Adds nothing to ReportPage but a constructor, whose clock and parent may be left out.
 */
#pragma once

#include "features/report/presentation/pages/report_page.h"

// SePay bank-transfer transactions, at "/reports/sepay".
class SePayReportPage : public ReportPage {
  Q_OBJECT

 public:
  SePayReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock = {},
                  QWidget* parent = nullptr);
};
