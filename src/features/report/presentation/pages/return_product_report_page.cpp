/*
 * Supplies the spec that turns the generic ReportPage into the returns page, covering three kinds
 * with a single load. The page opens on ptt, the first kind listed, and changing kind clears the
 * keyword before loading again.
 */
#include "features/report/presentation/pages/return_product_report_page.h"

namespace {
ReportPageSpec spec() {
  return {
      .objectName = QStringLiteral("ReturnProductReportPage"),
      .title = QStringLiteral("Báo cáo trả hàng"),
      .kinds = {ReportType::ptt, ReportType::returnProduct, ReportType::cancelProduct},
      .fetch = [](ReportCubit& cubit) { return cubit.getReturnProductReports(); },
      .gridInputs =
          [](const ReportState& state) {
            report::ReportGridInputs inputs;
            inputs.reportType = state.selectedReportType;
            inputs.data = state.returnProductReports;
            // Restaurant and dates take part in the comparison by sameInputs(), so a change in
            // them reaches an existing grid even when the rows are equal.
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

ReturnProductReportPage::ReturnProductReportPage(const AppScope& scope, AppRouter* router,
                                                 ReportFilter::Clock clock, QWidget* parent)
    : ReportPage(spec(), scope, router, std::move(clock), parent) {}
