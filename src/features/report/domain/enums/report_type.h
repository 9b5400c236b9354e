#pragma once

#include <QList>
#include <QString>
#include <optional>

// The report kinds, in the order of the filter's drop-down.
enum class ReportType {
  saleDate,
  saleProduct,
  saleProductSet,
  saleOrderDeposit,
  customer,
  campaign,
  flashSale,
  ptt,
  returnProduct,
  cancelProduct,
  sePay,
  shipping,
};

// Every kind, in declaration order.
const QList<ReportType>& reportTypes();
// The kind's text code: "sale_date", "sale_product", …, "flashsale", "sepay", "shipping".
QString reportTypeValue(ReportType type);
// The kind with that text code, or none.
std::optional<ReportType> reportTypeFromValue(const QString& value);
// The member name, part of an exported file's name: "saleDate", …, "sePay", "shipping".
QString reportTypeName(ReportType type);
// The kind as the filter names it: "Báo cáo doanh thu theo ngày", ….
QString reportTypeTitle(ReportType type);
