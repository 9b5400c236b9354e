/*
 * Supplies the spec that turns the generic ReportPage into the sales page, covering four kinds
 * with a single load. It opens on saleDate, the first kind listed. A keyword already in the shared
 * state survives the first load, but changing kind clears it.
 */
#include "features/report/presentation/pages/sale_report_page.h"

namespace {
ReportPageSpec spec() {
  return {
      .objectName = QStringLiteral("SaleReportPage"),
      .title = QStringLiteral("Báo cáo bán hàng"),
      .kinds = {ReportType::saleDate, ReportType::saleProduct, ReportType::saleProductSet,
                ReportType::saleOrderDeposit},
      .fetch = [](ReportCubit& cubit) { return cubit.getSaleReports(); },
      .gridInputs =
          [](const ReportState& state) {
            report::ReportGridInputs inputs;
            // The four kinds share the saleReports list, so the selected kind goes along to tell
            // the grid which report the rows belong to.
            inputs.reportType = state.selectedReportType;
            inputs.data = state.saleReports;
            inputs.restaurantId = state.restaurantId;
            inputs.startDate = state.startDate;
            inputs.endDate = state.endDate;
            return inputs;
          },
      .frame = ReportPageSpec::Frame::table,
      .onSurface = true,
      .kindChangeClearsKeyword = true,
      .firstLoadClearsKeyword = false,
  };
}
}  // namespace

SaleReportPage::SaleReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock,
                               QWidget* parent)
    : ReportPage(spec(), scope, router, std::move(clock), parent) {}
