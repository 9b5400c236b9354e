#pragma once

#include <QString>

namespace report_detail {

// One product or combo line of one receipt.
struct ProductRevenueDetailEntity {
  QString receiptCode;
  qint64 orderId = 0;
  qint64 productUnitId = 0;
  QString productUnitName;
  QString date;
  QString startTime;
  QString endTime;
  qint64 quantity = 0;
  double price = 0;
  double totalPrice = 0;
  double discount = 0;
  double reTaxRevenue = 0;
  qint64 sellingUnitCount = 0;
  bool operator==(const ProductRevenueDetailEntity&) const = default;
};

// The server's totals of a revenue drill-down.
struct ProductRevenueStatisticEntity {
  qint64 quantity = 0;
  double price = 0;
  double totalPrice = 0;
  double discount = 0;
  double reTaxRevenue = 0;
  qint64 sellingUnitCount = 0;
  bool operator==(const ProductRevenueStatisticEntity&) const = default;
};

}  // namespace report_detail
