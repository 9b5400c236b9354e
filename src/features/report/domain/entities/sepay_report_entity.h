/*
 * Plain value records for SePay reports, compared member by member.
 */
#pragma once

#include <QString>

namespace report {

// One SePay bank transaction.
struct SePayReportEntity {
  QString transactionDate;
  QString receiptCode;
  qint64 orderId = 0;
  QString transactionId;
  QString transactionGateway;
  QString accountNumber;
  QString transactionType;
  double amount = 0;
  double accumulated = 0;
  QString transactionContent;
  bool operator==(const SePayReportEntity&) const = default;
};

// SePayReports holds this as an optional, so zeros here are real totals and not a sign of missing
// ones.
struct SePayStatisticsEntity {
  qint64 totalCount = 0;
  double totalAmount = 0;
  bool operator==(const SePayStatisticsEntity&) const = default;
};

}  // namespace report
