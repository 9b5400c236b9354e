#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include "core/utils/json_result.h"
#include "features/report/data/models/debt_report_model.h"
#include "features/report/data/models/marketing_report_model.h"
#include "features/report/data/models/return_product_report_model.h"
#include "features/report/data/models/sale_report_model.h"
#include "features/report/data/models/sepay_report_model.h"
#include "features/report/data/models/shipping_report_model.h"
#include "features/report/domain/entities/report_results.h"
#include "features/report/domain/enums/report_type.h"

// Readers of the report replies, one per load. Each takes the decoded reply
// body, which must be an object, and reads its "data"; none of them throws.
namespace report {

using DebtReportModels = ReportRows<DebtReportModel, DebtStatisticsModel>;
using ReturnProductReportModels =
    ReportRows<ReturnProductReportModel, std::optional<ReturnProductStatisticsModel>>;
using SePayReportModels = ReportRows<SePayReportModel, std::optional<SePayStatisticsModel>>;

// By date (and any kind without a shape of its own): "data" read leniently as a
// list of objects. By product and product set: "data" must be an object holding
// a strict "product_revenue_list". Order deposits: "data" must be an object; its
// "order_deposit_list" is read leniently.
JsonResult<QList<SaleReportModel>> readSaleReports(const QJsonValue& body, ReportType type);
// "data" absent is an empty object; a strict "report_debt_list"; an absent
// "report_debt_statistic" gives zeros.
JsonResult<DebtReportModels> readDebtReports(const QJsonValue& body);
// "data" absent is an empty object; the statistic keys follow the kind.
JsonResult<MarketingReportStatisticModel> readMarketingReports(const QJsonValue& body, ReportType type);
// Tolerant of the shape of "data": a bare list stands for its "product_list";
// an empty or missing "product_statistic" gives no statistic.
JsonResult<ReturnProductReportModels> readReturnProductReports(const QJsonValue& body);
// Like the returned products, with the rows from the first of "list",
// "sepay_list", "transaction_list" that is present, and the totals from "statistic".
JsonResult<SePayReportModels> readSePayReports(const QJsonValue& body);
// "data" absent gives no rows; otherwise a strict list of objects.
JsonResult<QList<ShippingReportModel>> readShippingReports(const QJsonValue& body);

// The JSON kind of a decoded body as the export log names it: "text", "object",
// "list", "number", "flag" or "null".
QString bodyKindName(const QJsonValue& body);

}  // namespace report
