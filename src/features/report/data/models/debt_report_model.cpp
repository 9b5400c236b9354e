/*
 * Reads the debt report's rows and totals from JSON. Each fromJson pairs JSON keys with entity
 * members and converters in a table, and json::read fills a model from it. A new field needs a
 * member in the entity and an entry here.
 */
#include "features/report/data/models/debt_report_model.h"

#include "core/utils/json_fields.h"

namespace report {

DebtReportModel DebtReportModel::fromJson(const QJsonObject& json) {
  using E = DebtReportEntity;
  // Static, so the table is built once, on the first call, and shared by later ones. The member
  // pointers name the entity's fields, which the model inherits.
  static const auto table = json::fields(json::field("customer_id", &E::customerId, json::text),
                                         json::field("customer_full_name", &E::customerFullName, json::text),
                                         json::field("debt_begin", &E::debtBegin, json::decimal),
                                         json::field("debt_increase", &E::debtIncrease, json::decimal),
                                         json::field("debt_decrease", &E::debtDecrease, json::decimal),
                                         json::field("debt_end", &E::debtEnd, json::decimal));
  return json::read<DebtReportModel>("DebtReportModel", json, table).value();
}

DebtStatisticsModel DebtStatisticsModel::fromJson(const QJsonObject& json) {
  using E = DebtStatisticsEntity;
  // Amounts go through json::decimal, as in the rows above.
  static const auto table =
      json::fields(json::field("total_debt_begin", &E::totalDebtBegin, json::decimal),
                   json::field("total_debt_increase", &E::totalDebtIncrease, json::decimal),
                   json::field("total_debt_decrease", &E::totalDebtDecrease, json::decimal),
                   json::field("total_debt_end", &E::totalDebtEnd, json::decimal));
  return json::read<DebtStatisticsModel>("DebtStatisticsModel", json, table).value();
}

}  // namespace report
