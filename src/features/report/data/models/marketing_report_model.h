#pragma once

#include <QJsonObject>
#include <QList>
#include <optional>

#include "core/utils/json_result.h"
#include "features/report/domain/entities/marketing_report_entity.h"

namespace report {

struct MarketingReportModel : MarketingReportEntity {
  // A row holding the key "flash_sale_id" (any value, null too) is a flash-sale
  // row; any other is a campaign row.
  static MarketingReportModel fromJson(const QJsonObject& json);
  MarketingReportEntity toEntity() const { return MarketingReportEntity(*this); }
};

struct MarketingStatisticsModel : MarketingStatisticsEntity {
  // Reads the flash-sale keys when flashSale, the campaign keys otherwise.
  static MarketingStatisticsModel fromJson(const QJsonObject& json, bool flashSale);
  MarketingStatisticsEntity toEntity() const { return MarketingStatisticsEntity(*this); }
};

// The "data" of a marketing reply. Fails when "list" is not a list of objects
// (absent is empty) or "statistic" is present but not an object.
struct MarketingReportStatisticModel {
  QList<MarketingReportModel> rows;
  std::optional<MarketingStatisticsModel> statistic;
  static JsonResult<MarketingReportStatisticModel> fromJson(const QJsonObject& json, bool flashSale);
};

}  // namespace report
