#pragma once

#include <QList>
#include <QString>
#include <optional>

// The records of the report feature. Some share their names with the order
// records; these are other, smaller ones.
namespace report {

struct StaffEntity {
  QString name;
  bool operator==(const StaffEntity&) const = default;
};

struct ConfirmedByEntity {
  QString name;
  bool operator==(const ConfirmedByEntity&) const = default;
};

struct TableEntity {
  QString name;
  bool operator==(const TableEntity&) const = default;
};

struct CustomerEntity {
  QString fullName;
  bool operator==(const CustomerEntity&) const = default;
};

// The order behind a sale row.
struct OrderDepositEntity {
  qint64 id = 0;
  QString code;
  qint64 type = 0;  // service type id
  qint64 slot = 0;
  std::optional<QList<TableEntity>> tables;
  std::optional<StaffEntity> staff;
  bool operator==(const OrderDepositEntity&) const = default;
};

// The receipt behind a sale row.
struct ReceiptEntity {
  QString code;
  qint64 orderId = 0;
  std::optional<OrderDepositEntity> order;
  std::optional<CustomerEntity> customer;
  std::optional<StaffEntity> cashier;
  bool operator==(const ReceiptEntity&) const = default;
};

// One row of the four sale reports (by date, product, product set, order
// deposit); each kind fills its own members and leaves the rest at their defaults.
struct SaleReportEntity {
  QString date;
  double totalRevenue = 0;
  double productRevenue = 0;
  double feeRevenue = 0;
  double taxRevenue = 0;
  double discountRevenue = 0;
  double cashPayment = 0;
  double cardPayment = 0;
  double transferPayment = 0;
  double debt = 0;
  double reducedAmount = 0;
  double returnedAmount = 0;
  double tippedAmount = 0;
  double realMoney = 0;
  qint64 totalReceiptCount = 0;
  qint64 guestTotal = 0;
  QString productId;
  QString productName;
  QString productUnitName;
  qint64 productUnitId = 0;
  double quantity = 0;
  double sellingUnitCount = 0;
  double averageUnitPrice = 0;
  QString productCategoryName;
  std::optional<OrderDepositEntity> order;
  double totalAmount = 0;
  qint64 orderServiceId = 0;
  QString paymentMethodName;
  std::optional<ConfirmedByEntity> confirmedBy;
  QString confirmedAt;
  QString startTime;
  QString endTime;
  std::optional<ReceiptEntity> receipt;
  double eWalletPayment = 0;
  double service0Amount = 0;
  double service1Amount = 0;
  double service2Amount = 0;
  double service3Amount = 0;
  double platform1Amount = 0;
  double platform2Amount = 0;
  double platform3Amount = 0;
  double createdByStaffAmount = 0;
  QString receiptCode;
  qint64 orderId = 0;
  double price = 0;
  double totalPrice = 0;
  double discount = 0;
  double reTaxRevenue = 0;
  bool operator==(const SaleReportEntity&) const = default;
};

}  // namespace report
