#pragma once

#include <QJsonObject>
#include <QList>

#include "core/utils/json_result.h"
#include "features/report/domain/entities/sale_report_entity.h"

namespace report {

struct StaffModel : StaffEntity {
  static StaffModel fromJson(const QJsonObject& json);
};

struct ConfirmedByModel : ConfirmedByEntity {
  static ConfirmedByModel fromJson(const QJsonObject& json);
};

struct TableModel : TableEntity {
  static TableModel fromJson(const QJsonObject& json);
};

struct CustomerModel : CustomerEntity {
  static CustomerModel fromJson(const QJsonObject& json);
};

struct OrderDepositModel : OrderDepositEntity {
  // Fails when "tables" is present but not a list of objects, or "staff" is
  // present but not an object.
  static JsonResult<OrderDepositModel> fromJson(const QJsonObject& json);
};

struct ReceiptModel : ReceiptEntity {
  // Fails only where its order fails.
  static JsonResult<ReceiptModel> fromJson(const QJsonObject& json);
};

struct SaleReportModel : SaleReportEntity {
  // Every field is read leniently; "order", "confirmed_by" and "receipt" are
  // none when absent and read as empty objects when they are not objects. Fails
  // only where an order fails.
  static JsonResult<SaleReportModel> fromJson(const QJsonObject& json);
  SaleReportEntity toEntity() const { return SaleReportEntity(*this); }
};

// The "data" of a sale-by-product or sale-by-product-set reply: its rows. Fails
// when "product_revenue_list" is not a list of objects (absent is empty), or
// "product_revenue_statistic" is present but not an object (its content is not used).
struct SaleReportStatisticModel {
  QList<SaleReportModel> rows;
  static JsonResult<SaleReportStatisticModel> fromJson(const QJsonObject& json);
};

}  // namespace report
