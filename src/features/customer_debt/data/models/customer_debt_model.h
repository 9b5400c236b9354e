#pragma once

#include <QJsonObject>

#include "features/customer_debt/domain/entities/customer_debt_entity.h"

namespace customer_debt {

struct CustomerDebtModel : CustomerDebtEntity {
  // Never fails. "total_receipts" is read when present; it is 1 otherwise.
  static CustomerDebtModel fromJson(const QJsonObject& json);
};

QJsonObject toJson(const CustomerDebtEntity& record);

}  // namespace customer_debt
