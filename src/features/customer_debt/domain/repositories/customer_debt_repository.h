#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/errors/result.h"
#include "features/customer_debt/domain/entities/customer_debt_entity.h"
#include "features/customer_debt/domain/entities/debt_receipt_entity.h"

// The customer debts as failure-or-value results; never throws.
class CustomerDebtRepository {
 public:
  virtual ~CustomerDebtRepository() = default;

  // A given keyword is searched folded: lower case, Vietnamese marks removed.
  virtual QCoro::Task<Result<QList<customer_debt::CustomerDebtEntity>>> getCustomerDebtList(
      std::optional<QString> keyword) = 0;
  // In the server's order.
  virtual QCoro::Task<Result<QList<customer_debt::DebtReceiptEntity>>> getCustomerDebtDetail(
      qint64 customerId) = 0;
};
