#pragma once

#include <QList>
#include <optional>

#include "features/report_detail/domain/entities/product_revenue_detail_entity.h"

namespace report_detail {

// The lines of a product or combo drill-down and the totals, when the reply had them.
struct ProductRevenueDetails {
  QList<ProductRevenueDetailEntity> rows;
  std::optional<ProductRevenueStatisticEntity> statistic;
  bool operator==(const ProductRevenueDetails&) const = default;
};

}  // namespace report_detail
