/*
 * These plain value records form one receipt row of the sale drill-down: the row owns an optional
 * receipt, which owns its cashier, customer and order, and the order in turn owns its staff and
 * tables. Nothing here loads or checks data; the records are filled elsewhere and read by the sale
 * detail page and its grid.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

// The records of the drill-down pages. Several share their names with the
// order records; these are other, much smaller ones.
namespace report_detail {

struct StaffEntity {
  qint64 id = 0;
  QString name;
  bool operator==(const StaffEntity&) const = default;
};

struct TableEntity {
  qint64 id = 0;
  QString name;
  bool operator==(const TableEntity&) const = default;
};

struct CashierEntity {
  qint64 id = 0;
  QString name;
  bool operator==(const CashierEntity&) const = default;
};

struct CustomerEntity {
  qint64 id = 0;
  QString fullName;
  bool operator==(const CustomerEntity&) const = default;
};

// A missing staff is nullopt, while missing tables are simply an empty list, so tables can be
// looped over without a check.
struct OrderDetailEntity {
  qint64 id = 0;
  qint64 type = 0;  // service type id
  qint64 slot = 0;
  std::optional<StaffEntity> staff;
  QList<TableEntity> tables;
  bool operator==(const OrderDetailEntity&) const = default;
};

struct ReceiptDetailEntity {
  qint64 id = 0;
  QString code;
  // Stands apart from order, so the id stays readable when order is nullopt.
  qint64 orderId = 0;
  std::optional<CashierEntity> cashier;
  std::optional<CustomerEntity> customer;
  std::optional<OrderDetailEntity> order;
  bool operator==(const ReceiptDetailEntity&) const = default;
};

// One receipt of the sale drill-down.
struct SaleReportDetailEntity {
  qint64 id = 0;
  qint64 restaurantId = 0;
  qint64 receiptId = 0;
  double totalRevenue = 0;
  double productRevenue = 0;
  double feeRevenue = 0;
  double taxRevenue = 0;
  double discountRevenue = 0;
  double cashPayment = 0;
  double cardPayment = 0;
  double transferPayment = 0;
  double eWalletPayment = 0;
  double debt = 0;
  double reducedAmount = 0;
  double returnedAmount = 0;
  double tippedAmount = 0;
  double realMoney = 0;
  qint64 guestTotal = 0;
  double service0Amount = 0;
  double service1Amount = 0;
  double service2Amount = 0;
  double service3Amount = 0;
  double platform1Amount = 0;
  double platform2Amount = 0;
  double platform3Amount = 0;
  double createdByStaffAmount = 0;
  QString date;
  QString startTime;
  QString endTime;
  QString createdAt;
  QString updatedAt;
  // Each level may be absent, so check receipt first and then its cashier, customer or order
  // before reading them.
  std::optional<ReceiptDetailEntity> receipt;
  // Compares every field, nested records included and doubles exactly; the sale page relies on it
  // to decide whether its grid must be rebuilt.
  bool operator==(const SaleReportDetailEntity&) const = default;
};

}  // namespace report_detail
