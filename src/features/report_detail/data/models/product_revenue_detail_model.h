#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <optional>

#include "core/utils/json_result.h"
#include "features/report_detail/domain/entities/product_revenue_detail_entity.h"

namespace report_detail {

// Fails when a text field holds anything but text.
struct ProductRevenueDetailModel : ProductRevenueDetailEntity {
  static JsonResult<ProductRevenueDetailModel> fromJson(const QJsonObject& json);
  ProductRevenueDetailEntity toEntity() const { return ProductRevenueDetailEntity(*this); }
};

struct ProductRevenueStatisticModel : ProductRevenueStatisticEntity {
  static ProductRevenueStatisticModel fromJson(const QJsonObject& json);
  ProductRevenueStatisticEntity toEntity() const { return ProductRevenueStatisticEntity(*this); }
};

// A whole product or combo drill-down reply: "data" (absent is empty) holds the
// lines under "product_revenue_list" and the totals, or none, under
// "product_revenue_statistic". Fails on a member of the wrong kind.
struct ProductRevenueDetailResponseModel {
  QList<ProductRevenueDetailModel> productRevenueList;
  std::optional<ProductRevenueStatisticModel> productRevenueStatistic;
  static JsonResult<ProductRevenueDetailResponseModel> fromJson(const QJsonValue& body);
};

}  // namespace report_detail
