/*
 * Turns a status and a body into a list, a refusal or a read error. One template serves both
 * replies, so they follow the same rules and differ only in model and record name.
 */
#include "features/customer_debt/data/models/customer_debt_replies.h"

#include <QJsonArray>
#include <QJsonObject>

#include "features/report/data/models/report_json.h"

namespace customer_debt {

namespace {

template <typename Model>
JsonResult<DebtReply<Model>> readReply(int statusCode, const QJsonValue& body, const char* recordName) {
  DebtReply<Model> reply;
  if (statusCode != 200) return reply;
  if (!body.isObject())
    return JsonReadError{recordName, "data", "cannot be read: the reply is not an object", {}};
  const QJsonValue data = body.toObject().value(QLatin1String("data"));
  // A missing or null "data" is a refusal, not an error, while {"data": []} is accepted with an
  // empty list.
  if (data.isUndefined() || data.isNull()) return reply;
  if (!data.isArray()) return JsonReadError{recordName, "data", "must be a list of objects", {}};
  JsonReadError error;
  if (!report_json::strictObjects(Model::fromJson).read(data, reply.items, error)) {
    // An error without a record name gets the reply's name and key. Otherwise the inner record and
    // key stay and only the path is extended: "[2]", for example, would become "data[2]".
    if (error.record.isEmpty()) {
      error.record = QLatin1String(recordName);
      error.key = QStringLiteral("data");
    } else {
      error.path = QStringLiteral("data") + error.path;
    }
    return error;
  }
  reply.accepted = true;
  return reply;
}

}  // namespace

JsonResult<DebtReply<CustomerDebtModel>> readCustomerDebtList(int statusCode, const QJsonValue& body) {
  return readReply<CustomerDebtModel>(statusCode, body, "CustomerDebtReply");
}

JsonResult<DebtReply<DebtReceiptModel>> readDebtReceiptList(int statusCode, const QJsonValue& body) {
  return readReply<DebtReceiptModel>(statusCode, body, "DebtReceiptReply");
}

}  // namespace customer_debt
