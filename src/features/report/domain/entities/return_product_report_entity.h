#pragma once

#include <QString>
#include <optional>

namespace report {

// One returned or cancelled product (the kinds ptt, returnProduct, cancelProduct).
struct ReturnProductReportEntity {
  QString date;
  QString userName;
  QString code;
  qint64 orderId = 0;
  double totalAmountBeforeReturn = 0;
  double totalAmountAfterReturn = 0;
  double totalAmountDifference = 0;
  QString reasonReturn;
  QString productName;
  QString productUnitName;
  double quantity = 0;
  double totalPrice = 0;
  QString productCategoryName;
  QString startTime;
  QString endTime;
  QString receiptCode;
  double price = 0;
  QString reason;
  bool operator==(const ReturnProductReportEntity&) const = default;
};

// The totals the server sent; a total it left out is none.
struct ReturnProductStatisticsEntity {
  std::optional<double> quantity;
  std::optional<double> totalPrice;
  std::optional<double> totalAmountDifference;
  std::optional<qint64> count;
  bool operator==(const ReturnProductStatisticsEntity&) const = default;
};

}  // namespace report
