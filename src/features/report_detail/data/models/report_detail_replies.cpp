/*
 * Unpacks the bodies of the sale drill-down and export replies, passing what lies under "data" to
 * the row or file reader.
 */
#include "features/report_detail/data/models/report_detail_replies.h"

#include "features/report/data/models/report_json.h"

namespace report_detail {

JsonResult<QList<SaleReportDetailModel>> readSaleReportDetails(const QJsonValue& body) {
  constexpr const char* name = "SaleReportDetailReply";
  if (!body.isObject()) return JsonReadError{name, "data", "cannot be read: the reply is not an object", {}};
  QList<SaleReportDetailModel> rows;
  JsonReadError error;
  if (!report_json::readMember(body.toObject(), "data",
                               report_json::strictObjects(SaleReportDetailModel::fromJson), rows, error,
                               name)) {
    return error;
  }
  return rows;
}

ExportFileReply readReportDetailExport(const QJsonValue& body) {
  // A null or undefined body goes on as an empty object, so readExportFile sees an undefined
  // "data" and settles the outcome; a list, number or text stops here.
  if (!body.isObject() && !body.isNull() && !body.isUndefined()) return {{}, ExportFileReply::notTextMessage};
  return readExportFile(body.toObject().value(QLatin1String("data")));
}

}  // namespace report_detail
