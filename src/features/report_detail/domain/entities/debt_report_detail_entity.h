#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace report_detail {

// One line of a customer's debt ledger.
struct DebtReportDetailEntity {
  std::optional<QString> date;
  std::optional<QString> code;
  std::optional<QString> modelType;
  std::optional<qint64> modelId;  // always read, 0 when missing
  QString description;
  double debtIncrease = 0;
  double debtDecrease = 0;
  double debtEnd = 0;
  bool operator==(const DebtReportDetailEntity&) const = default;
};

// The ledger totals.
struct DebtReportDetailStatisticEntity {
  double totalDebtStart = 0;
  double totalDebtIncrease = 0;
  double totalDebtDecrease = 0;
  double totalDebtEnd = 0;
  bool operator==(const DebtReportDetailStatisticEntity&) const = default;
};

struct DebtReportDetailAdditionalDataEntity {
  qint64 customerId = 0;
  QString customerName;
  bool operator==(const DebtReportDetailAdditionalDataEntity&) const = default;
};

// A customer's ledger with its totals and whose ledger it is.
struct DebtReportDetailResponseEntity {
  QList<DebtReportDetailEntity> reportDebtList;
  DebtReportDetailStatisticEntity reportDebtStatistic;
  DebtReportDetailAdditionalDataEntity additionalData;
  bool operator==(const DebtReportDetailResponseEntity&) const = default;
};

}  // namespace report_detail
