/*
 * Keeps the texts of the report kinds in one table and answers the public lookups from it. Going
 * from a kind to its text is an index access through infoOf, while going from a text code to a
 * kind is a search. Both the list of kinds and the lookups follow the table's order.
 */
#include "features/report/domain/enums/report_type.h"

namespace {

struct Info {
  ReportType type;
  const char* value;
  const char* name;
  const char* title;
};

// Rows must stand in the order of the ReportType enumerators, one per kind, because infoOf uses
// the enum value as the index.
const QList<Info>& infos() {
  static const QList<Info> all{
      {ReportType::saleDate, "sale_date", "saleDate", "Báo cáo doanh thu theo ngày"},
      {ReportType::saleProduct, "sale_product", "saleProduct", "Báo cáo doanh thu theo mặt hàng"},
      {ReportType::saleProductSet, "sale_product_set", "saleProductSet", "Báo cáo doanh thu combo"},
      {ReportType::saleOrderDeposit, "sale_order_deposit", "saleOrderDeposit", "Báo cáo đặt cọc đơn hàng"},
      {ReportType::customer, "customer", "customer", "Báo cáo công nợ khách hàng"},
      {ReportType::campaign, "campaign", "campaign", "Báo cáo chương trình ưu đãi"},
      {ReportType::flashSale, "flashsale", "flashSale", "Báo cáo flash sale"},
      {ReportType::ptt, "ptt", "ptt", "Báo cáo trả hàng trong quá trình thanh toán"},
      {ReportType::returnProduct, "return_product", "returnProduct", "Báo cáo trả hàng sau thanh toán"},
      {ReportType::cancelProduct, "cancel_product", "cancelProduct", "Báo cáo hủy món"},
      {ReportType::sePay, "sepay", "sePay", "Báo cáo giao dịch SePay"},
      {ReportType::shipping, "shipping", "shipping", "Báo cáo giao dịch đối tác vận chuyển"},
  };
  return all;
}

// For example, sePay has the value 10 and so picks the eleventh row. A row inserted out of order
// would give later kinds the wrong texts.
const Info& infoOf(ReportType type) { return infos().at(static_cast<qsizetype>(type)); }

}  // namespace

const QList<ReportType>& reportTypes() {
  static const QList<ReportType> all = [] {
    QList<ReportType> types;
    for (const Info& info : infos()) types.append(info.type);
    return types;
  }();
  return all;
}

QString reportTypeValue(ReportType type) { return QLatin1String(infoOf(type).value); }

// The match is exact and case-sensitive: "flashsale" is found, "flashSale" is not.
std::optional<ReportType> reportTypeFromValue(const QString& value) {
  for (const Info& info : infos()) {
    if (value == QLatin1String(info.value)) return info.type;
  }
  return std::nullopt;
}

QString reportTypeName(ReportType type) { return QLatin1String(infoOf(type).name); }

// Titles hold Vietnamese letters in UTF-8, so Latin-1 decoding, enough for the ASCII codes and
// names, would garble them.
QString reportTypeTitle(ReportType type) { return QString::fromUtf8(infoOf(type).title); }
