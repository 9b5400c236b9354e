/*
 * A plain value record, compared member by member, that ShippingReportModel inherits and fills
 * from JSON; numbers start at zero.
 */
#pragma once

#include <QString>

namespace report {

// One shipping-partner transaction.
struct ShippingReportEntity {
  QString transactionDate;
  QString receiptCode;
  qint64 orderId = 0;
  QString shippingPartner;
  QString transactionType;
  double amount = 0;
  QString status;
  QString trackingNumber;
  QString shippingAddress;
  bool operator==(const ShippingReportEntity&) const = default;
};

}  // namespace report
