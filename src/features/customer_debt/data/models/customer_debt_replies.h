#pragma once

#include <QJsonValue>
#include <QList>
#include <optional>

#include "core/utils/json_result.h"
#include "features/customer_debt/data/models/customer_debt_model.h"
#include "features/customer_debt/data/models/debt_receipt_model.h"

// Readers of the two customer-debt replies. A reply holds a list only when its
// status is exactly 200 and its body's "data" is not null; otherwise it is
// refused (none). An accepted "data" must be a list of objects, and a body that
// is not an object cannot be read: both are read errors.
namespace customer_debt {

template <typename Model>
struct DebtReply {
  bool accepted = false;
  QList<Model> items;
};

JsonResult<DebtReply<CustomerDebtModel>> readCustomerDebtList(int statusCode, const QJsonValue& body);
JsonResult<DebtReply<DebtReceiptModel>> readDebtReceiptList(int statusCode, const QJsonValue& body);

}  // namespace customer_debt
