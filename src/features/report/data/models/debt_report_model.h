/*
 * Adds JSON reading to the debt entities by inheriting from them, with no fields of their own.
 */
#pragma once

#include <QJsonObject>

#include "features/report/domain/entities/debt_report_entity.h"

namespace report {

struct DebtReportModel : DebtReportEntity {
  static DebtReportModel fromJson(const QJsonObject& json);
  // Copies just the entity part, so the result no longer depends on the model type.
  DebtReportEntity toEntity() const { return DebtReportEntity(*this); }
};

struct DebtStatisticsModel : DebtStatisticsEntity {
  static DebtStatisticsModel fromJson(const QJsonObject& json);
  DebtStatisticsEntity toEntity() const { return DebtStatisticsEntity(*this); }
};

}  // namespace report
