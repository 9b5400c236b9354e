/*
 * Pairs the rows of a report with its totals in one value, so that both travel through a single
 * Result.
 */
#pragma once

#include <QList>
#include <optional>

#include "features/report/domain/entities/debt_report_entity.h"
#include "features/report/domain/entities/marketing_report_entity.h"
#include "features/report/domain/entities/return_product_report_entity.h"
#include "features/report/domain/entities/sepay_report_entity.h"

namespace report {

// The rows of one report load with the totals that came with them.
template <typename Row, typename Statistics>
struct ReportRows {
  QList<Row> rows;
  // A plain value for debt reports and an optional for the other three aliases, where none means
  // that no totals came, as opposed to totals of zero.
  Statistics statistics;
  bool operator==(const ReportRows&) const = default;
};

using DebtReports = ReportRows<DebtReportEntity, DebtStatisticsEntity>;
using MarketingReports = ReportRows<MarketingReportEntity, std::optional<MarketingStatisticsEntity>>;
using ReturnProductReports =
    ReportRows<ReturnProductReportEntity, std::optional<ReturnProductStatisticsEntity>>;
using SePayReports = ReportRows<SePayReportEntity, std::optional<SePayStatisticsEntity>>;

}  // namespace report
