#pragma once

#include <QJsonValue>
#include <QList>

#include "core/utils/json_result.h"
#include "features/report/data/models/export_file_reply.h"
#include "features/report_detail/data/models/sale_report_detail_model.h"

namespace report_detail {

// The receipts of a sale drill-down reply: the body's "data" (absent is empty)
// must be a list of objects.
JsonResult<QList<SaleReportDetailModel>> readSaleReportDetails(const QJsonValue& body);

// The file of a drill-down export reply: the Base64 text under the body's "data".
ExportFileReply readReportDetailExport(const QJsonValue& body);

}  // namespace report_detail
