/*
 * Gives the shipping report a ReportPage subclass of its own; clock and parent may be left out.
 */
#pragma once

#include "features/report/presentation/pages/report_page.h"

// Shipping-partner transactions, at "/reports/shipping".
class ShippingReportPage : public ReportPage {
  Q_OBJECT

 public:
  ShippingReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock = {},
                     QWidget* parent = nullptr);
};
