/*
 * Maps a customer's debt record to and from JSON. Reading and writing share one table of keys and
 * members, so a field added there takes part in both.
 */
#include "features/customer_debt/data/models/customer_debt_model.h"

#include "core/utils/json_fields.h"

namespace customer_debt {

namespace {

using E = CustomerDebtEntity;

// Built on the first call and then reused by reference.
const auto& fields() {
  static const auto table = json::fields(json::field("id", &E::id, json::integer),
                                         json::field("full_name", &E::fullName, json::text),
                                         json::field("phone", &E::phone, json::text),
                                         json::field("total_amount_sum", &E::totalAmountSum, json::decimal),
                                         json::field("total_receipts", &E::totalReceipts, json::integerOr(1)),
                                         json::field("collectable", &E::collectable, json::flag));
  return table;
}

}  // namespace

CustomerDebtModel CustomerDebtModel::fromJson(const QJsonObject& json) {
  // value() is taken without testing for an error, which relies on the readers in the table
  // accepting whatever they are given. A field whose reader can fail would need fromJson to return
  // a result.
  return json::read<CustomerDebtModel>("CustomerDebtModel", json, fields()).value();
}

QJsonObject toJson(const CustomerDebtEntity& record) { return json::write(record, fields()); }

}  // namespace customer_debt
