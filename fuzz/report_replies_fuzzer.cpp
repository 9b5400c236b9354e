// Feeds arbitrary bytes to the readers of the report, drill-down and
// customer-debt replies: whatever the bytes, they must never crash; a debt
// record they read is also written and read again.

#include <QJsonDocument>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

#include "features/customer_debt/data/models/customer_debt_replies.h"
#include "features/report/data/models/export_file_reply.h"
#include "features/report/data/models/report_replies.h"
#include "features/report/domain/enums/export_format.h"
#include "features/report_detail/data/models/debt_report_detail_model.h"
#include "features/report_detail/data/models/product_revenue_detail_model.h"
#include "features/report_detail/data/models/report_detail_replies.h"

namespace {

// Asks a failed result for its text, so the wording of failures is run on the input as well. A
// result that read well is dropped without looking at its value.
template <typename T>
void touch(const JsonResult<T>& result) {
  if (!result.ok()) (void)result.error().text();
}

void readReports(const QJsonValue& body) {
  // The sale and marketing readers take the report type as an argument, so the same body is read
  // once under each type listed.
  for (ReportType type : reportTypes()) {
    touch(report::readSaleReports(body, type));
    touch(report::readMarketingReports(body, type));
  }
  touch(report::readDebtReports(body));
  touch(report::readReturnProductReports(body));
  touch(report::readSePayReports(body));
  touch(report::readShippingReports(body));
  (void)report::bodyKindName(body);
  (void)readExportFile(body);
}

void readDrillDowns(const QJsonValue& body) {
  touch(report_detail::readSaleReportDetails(body));
  touch(report_detail::ProductRevenueDetailResponseModel::fromJson(body));
  // Kept in a variable instead of going through touch, because the conversion to an entity needs
  // the value and may run only after a successful read.
  const auto debts = report_detail::DebtReportDetailResponseModel::fromJson(body);
  if (debts.ok()) (void)debts->toEntity();
  (void)report_detail::readReportDetailExport(body);
}

void readCustomerDebts(const QJsonValue& body) {
  const auto customers = customer_debt::readCustomerDebtList(200, body);
  if (customers.ok()) {
    // Each record is written and read again on its own. The second result is discarded, so a
    // record that fails to read back does not stop the run.
    for (const auto& customer : customers->items)
      (void)customer_debt::CustomerDebtModel::fromJson(toJson(customer));
  } else {
    (void)customers.error().text();
  }
  const auto receipts = customer_debt::readDebtReceiptList(200, body);
  if (receipts.ok()) {
    for (const auto& receipt : receipts->items)
      (void)customer_debt::DebtReceiptModel::fromJson(toJson(receipt));
  } else {
    (void)receipts.error().text();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Wraps the caller's buffer without copying it, so these bytes may be used only while this call
  // lasts.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  QJsonValue body;
  // Empty or malformed input gives a null document, which is neither object nor array and so takes
  // the text branch.
  if (document.isObject()) {
    body = document.object();
  } else if (document.isArray()) {
    body = document.array();
  } else {
    // Not JSON: the REST client hands such a body on as text.
    body = QString::fromUtf8(bytes);
    (void)decodeExportFile(body.toString());
  }
  // All three groups get the same body whatever its shape, so readers also meet bodies meant for
  // others.
  readReports(body);
  readDrillDowns(body);
  readCustomerDebts(body);
  return 0;
}
