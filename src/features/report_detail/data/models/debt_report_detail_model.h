#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include "core/utils/json_result.h"
#include "features/report_detail/domain/entities/debt_report_detail_entity.h"

namespace report_detail {

// date, code and model_type are none when absent; they and description must
// otherwise be texts.
struct DebtReportDetailModel : DebtReportDetailEntity {
  static JsonResult<DebtReportDetailModel> fromJson(const QJsonObject& json);
  DebtReportDetailEntity toEntity() const { return DebtReportDetailEntity(*this); }
};

struct DebtReportDetailStatisticModel : DebtReportDetailStatisticEntity {
  static DebtReportDetailStatisticModel fromJson(const QJsonObject& json);
  DebtReportDetailStatisticEntity toEntity() const { return DebtReportDetailStatisticEntity(*this); }
};

struct DebtReportDetailAdditionalDataModel : DebtReportDetailAdditionalDataEntity {
  static JsonResult<DebtReportDetailAdditionalDataModel> fromJson(const QJsonObject& json);
  DebtReportDetailAdditionalDataEntity toEntity() const {
    return DebtReportDetailAdditionalDataEntity(*this);
  }
};

// A whole debt drill-down reply, converted to entities while it is read. "data",
// its "report_debt_statistic" and "additional_data" are empty objects when
// absent, "report_debt_list" an empty list. Fails on a member of the wrong kind.
struct DebtReportDetailResponseModel {
  QList<DebtReportDetailEntity> reportDebtList;
  DebtReportDetailStatisticEntity reportDebtStatistic;
  DebtReportDetailAdditionalDataEntity additionalData;
  static JsonResult<DebtReportDetailResponseModel> fromJson(const QJsonValue& body);
  DebtReportDetailResponseEntity toEntity() const {
    return {reportDebtList, reportDebtStatistic, additionalData};
  }
};

}  // namespace report_detail
