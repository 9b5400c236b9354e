#pragma once

#include <QString>

namespace report {

// One customer's debt over the period.
struct DebtReportEntity {
  QString customerId;
  QString customerFullName;
  double debtBegin = 0;
  double debtIncrease = 0;
  double debtDecrease = 0;
  double debtEnd = 0;
  bool operator==(const DebtReportEntity&) const = default;
};

// The debt totals of the period.
struct DebtStatisticsEntity {
  double totalDebtBegin = 0;
  double totalDebtIncrease = 0;
  double totalDebtDecrease = 0;
  double totalDebtEnd = 0;
  bool operator==(const DebtStatisticsEntity&) const = default;
};

}  // namespace report
