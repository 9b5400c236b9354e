#pragma once

#include <QString>
#include <optional>

namespace report {

// One campaign or one flash sale. A flash-sale row always has a flashSaleId
// (possibly empty) and zero campaign fields; a campaign row has none of the
// four flash-sale fields.
struct MarketingReportEntity {
  QString campaignId;
  QString campaignName;
  qint64 appliedOrderCount = 0;
  double discountAmount = 0;
  double appliedOrderAmount = 0;
  std::optional<QString> flashSaleId;
  std::optional<QString> flashSaleName;
  std::optional<qint64> flashSaleOrderCount;
  std::optional<double> flashSaleDiscountOrderAmount;
  bool operator==(const MarketingReportEntity&) const = default;
};

// The totals of a campaign or flash-sale report.
struct MarketingStatisticsEntity {
  qint64 appliedOrderCount = 0;
  double discountAmount = 0;
  double appliedOrderAmount = 0;
  bool operator==(const MarketingStatisticsEntity&) const = default;
};

}  // namespace report
