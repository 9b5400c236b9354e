/*
 * Describes a report page limited to the SePay kind and hands that description to ReportPage. The
 * fetch and grid callbacks keep nothing of their own: each works on the cubit or state passed to
 * it.
 */
#include "features/report/presentation/pages/sepay_report_page.h"

namespace {
ReportPageSpec spec() {
  return {
      .objectName = QStringLiteral("SePayReportPage"),
      .title = QStringLiteral("Báo cáo SePay"),
      .kinds = {ReportType::sePay},
      .fetch = [](ReportCubit& cubit) { return cubit.getSePayReports(); },
      .gridInputs =
          [](const ReportState& state) {
            // The restaurant and the period go along with the rows, so all inputs come from the
            // same state.
            report::ReportGridInputs inputs;
            inputs.reportType = state.selectedReportType;
            inputs.data = state.sepayReports;
            inputs.restaurantId = state.restaurantId;
            inputs.startDate = state.startDate;
            inputs.endDate = state.endDate;
            return inputs;
          },
      .frame = ReportPageSpec::Frame::table,
      .onSurface = true,
      .kindChangeClearsKeyword = true,
      .firstLoadClearsKeyword = true,
  };
}
}  // namespace

SePayReportPage::SePayReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock,
                                 QWidget* parent)
    : ReportPage(spec(), scope, router, std::move(clock), parent) {}
