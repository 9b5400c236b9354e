/*
 * Declares the row and totals models of the returned-product report, each adding a JSON reader to
 * a domain entity and no data of its own.
 */
#pragma once

#include <QJsonObject>

#include "features/report/domain/entities/return_product_report_entity.h"

namespace report {

struct ReturnProductReportModel : ReturnProductReportEntity {
  static ReturnProductReportModel fromJson(const QJsonObject& json);
  // Copies the base part out; the model itself is left unchanged.
  ReturnProductReportEntity toEntity() const { return ReturnProductReportEntity(*this); }
};

struct ReturnProductStatisticsModel : ReturnProductStatisticsEntity {
  // A missing key gives none; a key holding null gives 0.
  static ReturnProductStatisticsModel fromJson(const QJsonObject& json);
  ReturnProductStatisticsEntity toEntity() const { return ReturnProductStatisticsEntity(*this); }
};

}  // namespace report
