/*
 * Reads a customer's debt ledger reply from JSON into entities. The response reader checks the
 * body, then takes the lines, totals and customer data out of "data", and stops at the first
 * member that cannot be read. The three smaller readers each map JSON keys to entity members
 * through a table built on first use and shared by later calls. Entities are filled in only after
 * every member has been read, so a caller gets a whole ledger or an error.
 */
#include "features/report_detail/data/models/debt_report_detail_model.h"

#include "core/utils/json_fields.h"
#include "features/report/data/models/report_json.h"

namespace report_detail {

JsonResult<DebtReportDetailModel> DebtReportDetailModel::fromJson(const QJsonObject& json) {
  using E = DebtReportDetailEntity;
  // The members are named through the entity, where they are declared; the model inherits them and
  // adds no fields of its own.
  static const auto table = json::fields(json::field("date", &E::date, json::strictTextOrNull),
                                         json::field("code", &E::code, json::strictTextOrNull),
                                         json::field("model_type", &E::modelType, json::strictTextOrNull),
                                         json::field("model_id", &E::modelId, json::integer),
                                         json::field("description", &E::description, report_json::strictText),
                                         json::field("debt_increase", &E::debtIncrease, json::decimal),
                                         json::field("debt_decrease", &E::debtDecrease, json::decimal),
                                         json::field("debt_end", &E::debtEnd, json::decimal));
  return json::read<DebtReportDetailModel>("DebtReportDetailModel", json, table);
}

DebtReportDetailStatisticModel DebtReportDetailStatisticModel::fromJson(const QJsonObject& json) {
  using E = DebtReportDetailStatisticEntity;
  static const auto table =
      json::fields(json::field("total_debt_start", &E::totalDebtStart, json::decimal),
                   json::field("total_debt_increase", &E::totalDebtIncrease, json::decimal),
                   json::field("total_debt_decrease", &E::totalDebtDecrease, json::decimal),
                   json::field("total_debt_end", &E::totalDebtEnd, json::decimal));
  // The result is unwrapped without a check because this method has no way to return an error. The
  // table must therefore hold only readers that cannot fail; adding a strict text would call for a
  // JsonResult return type, as the line model has.
  return json::read<DebtReportDetailStatisticModel>("DebtReportDetailStatisticModel", json, table).value();
}

JsonResult<DebtReportDetailAdditionalDataModel> DebtReportDetailAdditionalDataModel::fromJson(
    const QJsonObject& json) {
  using E = DebtReportDetailAdditionalDataEntity;
  static const auto table =
      json::fields(json::field("customer_id", &E::customerId, json::integer),
                   json::field("customer_name", &E::customerName, report_json::strictText));
  return json::read<DebtReportDetailAdditionalDataModel>("DebtReportDetailAdditionalDataModel", json, table);
}

JsonResult<DebtReportDetailResponseModel> DebtReportDetailResponseModel::fromJson(const QJsonValue& body) {
  constexpr const char* name = "DebtReportDetailResponseModel";
  JsonReadError error;
  // toObject() turns a non-object into an empty object, and an absent "data" counts as empty.
  // Without this check a reply that is a list or a text would pass as a ledger with no lines.
  if (!body.isObject()) return JsonReadError{name, "data", "cannot be read: the reply is not an object", {}};
  QJsonObject data;
  if (!report_json::readMember(body.toObject(), "data", json::strictMap, data, error, name)) return error;
  QList<DebtReportDetailModel> lines;
  QJsonObject statistic;
  std::optional<DebtReportDetailAdditionalDataModel> additional;
  // The || chain stops at the first failure, so error describes that member and the later ones are
  // not read. With a bad line and a bad "additional_data", the line is reported.
  if (!report_json::readMember(data, "report_debt_list",
                               report_json::strictObjects(DebtReportDetailModel::fromJson), lines, error,
                               name) ||
      !report_json::readMember(data, "report_debt_statistic", json::strictMap, statistic, error, name) ||
      !report_json::readMember(data, "additional_data",
                               json::object(DebtReportDetailAdditionalDataModel::fromJson), additional, error,
                               name)) {
    return error;
  }
  DebtReportDetailResponseModel model;
  model.reportDebtList.reserve(lines.size());
  for (const DebtReportDetailModel& line : lines) model.reportDebtList.append(line.toEntity());
  model.reportDebtStatistic = DebtReportDetailStatisticModel::fromJson(statistic).toEntity();
  // Without additional data the entity keeps its defaults, customer id 0 and an empty name.
  if (additional) model.additionalData = additional->toEntity();
  return model;
}

}  // namespace report_detail
