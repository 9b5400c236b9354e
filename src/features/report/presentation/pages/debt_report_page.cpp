/*
 * Supplies the spec that turns the generic ReportPage into the customer debt page. The fetch entry
 * starts the debt load on the shared cubit, and gridInputs later turns the resulting state into
 * what the grid shows. ReportPage decides when either one runs.
 */
#include "features/report/presentation/pages/debt_report_page.h"

namespace {
ReportPageSpec spec() {
  return {
      .objectName = QStringLiteral("DebtReportPage"),
      .title = QStringLiteral("Báo cáo công nợ"),
      .kinds = {ReportType::customer},
      .fetch = [](ReportCubit& cubit) { return cubit.getDebtReports(); },
      .gridInputs =
          [](const ReportState& state) {
            report::ReportGridInputs inputs;
            // The kind is fixed rather than read from selectedReportType, which all report pages
            // share and this page offers no choice of.
            inputs.reportType = ReportType::customer;
            inputs.data = state.debtReports;
            // The state holds no statistics until some load has delivered them, so the optional is
            // tested before it is dereferenced.
            if (state.debtStatistics) inputs.statistics = *state.debtStatistics;
            inputs.restaurantId = state.restaurantId;
            inputs.startDate = state.startDate;
            inputs.endDate = state.endDate;
            return inputs;
          },
      .frame = ReportPageSpec::Frame::insetBox,
      .onSurface = true,
      .kindChangeClearsKeyword = true,
      .firstLoadClearsKeyword = true,
  };
}
}  // namespace

DebtReportPage::DebtReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock,
                               QWidget* parent)
    : ReportPage(spec(), scope, router, std::move(clock), parent) {}
