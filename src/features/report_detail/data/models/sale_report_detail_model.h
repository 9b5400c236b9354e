#pragma once

#include <QJsonObject>

#include "core/utils/json_result.h"
#include "features/report_detail/domain/entities/sale_report_detail_entity.h"

// Texts of these records must be texts (or absent or null): any other value
// fails the record, and the reply with it.
namespace report_detail {

struct StaffModel : StaffEntity {
  static JsonResult<StaffModel> fromJson(const QJsonObject& json);
};

struct TableModel : TableEntity {
  static JsonResult<TableModel> fromJson(const QJsonObject& json);
};

struct CashierModel : CashierEntity {
  static JsonResult<CashierModel> fromJson(const QJsonObject& json);
};

struct CustomerModel : CustomerEntity {
  static JsonResult<CustomerModel> fromJson(const QJsonObject& json);
};

// "tables" is empty when absent; otherwise it must be a list of objects.
struct OrderDetailModel : OrderDetailEntity {
  static JsonResult<OrderDetailModel> fromJson(const QJsonObject& json);
};

// A nested record is none when absent and must be an object otherwise.
struct ReceiptDetailModel : ReceiptDetailEntity {
  static JsonResult<ReceiptDetailModel> fromJson(const QJsonObject& json);
};

struct SaleReportDetailModel : SaleReportDetailEntity {
  static JsonResult<SaleReportDetailModel> fromJson(const QJsonObject& json);
  SaleReportDetailEntity toEntity() const { return SaleReportDetailEntity(*this); }
};

}  // namespace report_detail
