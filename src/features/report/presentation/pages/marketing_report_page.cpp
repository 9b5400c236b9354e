/*
 * Supplies the spec that turns the generic ReportPage into the marketing page, with two kinds
 * served by one load. ReportPage calls fetch after each filter change and gridInputs whenever a
 * success state is rendered.
 */
#include "features/report/presentation/pages/marketing_report_page.h"

namespace {
ReportPageSpec spec() {
  return {
      .objectName = QStringLiteral("MarketingReportPage"),
      .title = QStringLiteral("Báo cáo marketing"),
      .kinds = {ReportType::campaign, ReportType::flashSale},
      .fetch = [](ReportCubit& cubit) { return cubit.getMarketingReports(); },
      .gridInputs =
          [](const ReportState& state) {
            report::ReportGridInputs inputs;
            // Both kinds share the marketingReports list, so the kind must travel with the rows to
            // tell the grid which of the two it shows.
            inputs.reportType = state.selectedReportType;
            inputs.data = state.marketingReports;
            if (state.marketingStatistics) inputs.statistics = *state.marketingStatistics;
            // Restaurant and dates are not copied, so a change in them alone does not make
            // sameInputs() in ReportPage report a difference.
            return inputs;
          },
      .frame = ReportPageSpec::Frame::table,
      .onSurface = true,
      .kindChangeClearsKeyword = false,
      .firstLoadClearsKeyword = true,
  };
}
}  // namespace

MarketingReportPage::MarketingReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock,
                                         QWidget* parent)
    : ReportPage(spec(), scope, router, std::move(clock), parent) {}
