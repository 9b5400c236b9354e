#pragma once

#include <QString>

namespace customer_debt {

// A customer who owes money.
struct CustomerDebtEntity {
  qint64 id = 0;
  QString fullName;
  QString phone;
  double totalAmountSum = 0;  // dong owed over every unpaid receipt
  qint64 totalReceipts = 1;   // no screen shows it
  bool collectable = false;
  bool operator==(const CustomerDebtEntity&) const = default;
};

}  // namespace customer_debt
