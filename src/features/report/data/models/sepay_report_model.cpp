/*
 * Reads one SePay transaction row and the totals over such rows from JSON objects. Both readers
 * work alike: a static table pairs each key with an entity member, and the shared field reader
 * fills a new model from it. Neither returns an error to its caller.
 */
#include "features/report/data/models/sepay_report_model.h"

#include "core/utils/json_fields.h"

namespace report {

SePayReportModel SePayReportModel::fromJson(const QJsonObject& json) {
  using E = SePayReportEntity;
  static const auto table =
      json::fields(json::field("transaction_date", &E::transactionDate, json::text),
                   json::field("receipt_code", &E::receiptCode, json::text),
                   json::field("order_id", &E::orderId, json::integer),
                   json::field("transaction_id", &E::transactionId, json::text),
                   json::field("transaction_gateway", &E::transactionGateway, json::text),
                   json::field("account_number", &E::accountNumber, json::text),
                   json::field("transaction_type", &E::transactionType, json::text),
                   json::field("amount", &E::amount, json::decimal),
                   json::field("accumulated", &E::accumulated, json::decimal),
                   json::field("transaction_content", &E::transactionContent, json::text));
  // Opened without asking ok(), so a rule that can fail must not be added to the table above.
  return json::read<SePayReportModel>("SePayReportModel", json, table).value();
}

SePayStatisticsModel SePayStatisticsModel::fromJson(const QJsonObject& json) {
  using E = SePayStatisticsEntity;
  // Called by readSePayReports only for a statistic object that is not empty.
  static const auto table = json::fields(json::field("total_count", &E::totalCount, json::integer),
                                         json::field("total_amount", &E::totalAmount, json::decimal));
  return json::read<SePayStatisticsModel>("SePayStatisticsModel", json, table).value();
}

}  // namespace report
