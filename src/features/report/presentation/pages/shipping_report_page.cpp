/*
 * Describes a report page limited to the shipping kind and hands that description to ReportPage.
 * Its callbacks capture nothing and work on the cubit or state they are given.
 */
#include "features/report/presentation/pages/shipping_report_page.h"

namespace {
ReportPageSpec spec() {
  return {
      .objectName = QStringLiteral("ShippingReportPage"),
      .title = QStringLiteral("Báo cáo vận chuyển"),
      .kinds = {ReportType::shipping},
      .fetch = [](ReportCubit& cubit) { return cubit.getShippingReports(); },
      .gridInputs =
          [](const ReportState& state) {
            // Just the kind and the rows are filled in; the other inputs keep the defaults of
            // ReportGridInputs.
            report::ReportGridInputs inputs;
            inputs.reportType = state.selectedReportType;
            inputs.data = state.shippingReports;
            return inputs;
          },
      .frame = ReportPageSpec::Frame::bare,
      .onSurface = false,
      .kindChangeClearsKeyword = true,
      .firstLoadClearsKeyword = true,
  };
}
}  // namespace

ShippingReportPage::ShippingReportPage(const AppScope& scope, AppRouter* router, ReportFilter::Clock clock,
                                       QWidget* parent)
    : ReportPage(spec(), scope, router, std::move(clock), parent) {}
