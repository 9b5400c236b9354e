/*
 * Declares the SePay row and totals models, which add a JSON reader and a copy back to the plain
 * entity, but no fields.
 */
#pragma once

#include <QJsonObject>

#include "features/report/domain/entities/sepay_report_entity.h"

namespace report {

struct SePayReportModel : SePayReportEntity {
  static SePayReportModel fromJson(const QJsonObject& json);
  SePayReportEntity toEntity() const { return SePayReportEntity(*this); }
};

struct SePayStatisticsModel : SePayStatisticsEntity {
  static SePayStatisticsModel fromJson(const QJsonObject& json);
  SePayStatisticsEntity toEntity() const { return SePayStatisticsEntity(*this); }
};

}  // namespace report
