/*
 * Takes a decoded reply body, unwraps its "data" and hands the parts to the row and total models.
 * How much a malformed shape is forgiven differs by report: some readers demand an object or a
 * strict list, others skip bad elements or turn an unexpected "data" into an empty object. Each
 * call starts with its own error and result, so a failed read returns the error alone and never
 * half-filled rows.
 */
#include "features/report/data/models/report_replies.h"

#include <QJsonArray>
#include <QJsonObject>

#include "core/utils/json_fields.h"
#include "features/report/data/models/report_json.h"

namespace report {

namespace {

// Record name put in errors found at the level of the reply itself, before a row or total model is
// involved.
constexpr const char* kReply = "ReportReply";

JsonReadError readError(const char* key, const char* reason) {
  return JsonReadError{QLatin1String(kReply), QLatin1String(key), QLatin1String(reason), {}};
}

// The reply's "data"; fails when the body is not an object.
bool dataOf(const QJsonValue& body, QJsonValue& data, JsonReadError& error) {
  // Checked first because toObject() on a value that is not an object gives an empty one, which
  // would make a list body look like a reply without "data".
  if (!body.isObject()) {
    error = readError("data", "cannot be read: the reply is not an object");
    return false;
  }
  // A missing key gives an undefined value, not a failure; each caller decides what absence means.
  data = body.toObject().value(QLatin1String("data"));
  return true;
}

// "data" as an object: absent gives an empty one when allowed; anything else fails.
bool dataObject(const QJsonValue& body, bool absentIsEmpty, QJsonObject& out, JsonReadError& error) {
  QJsonValue data;
  if (!dataOf(body, data, error)) return false;
  // With absentIsEmpty false, a missing or null "data" falls through to the object check and fails
  // there.
  if (json::detail::absent(data) && absentIsEmpty) {
    out = {};
    return true;
  }
  if (!data.isObject()) {
    error = readError("data", absentIsEmpty ? "must be an object or null" : "must be an object");
    return false;
  }
  out = data.toObject();
  return true;
}

// Each object of a lenient list, in order; anything else in it is skipped.
template <typename Model>
bool looseRows(const QJsonValue& list, QList<Model>& out, JsonReadError& error, const char* key) {
  if (json::objects(Model::fromJson).read(list, out, error)) return true;
  // Joined without a dot because the path of a list element starts with its index: "[2]" under
  // "data" becomes "data[2]".
  error.path = error.path.isEmpty() ? QLatin1String(key) : QLatin1String(key) + error.path;
  return false;
}

// For models whose fromJson returns the model itself, so there is no error to pass on. A list of
// object, 5, object gives two rows.
template <typename Model>
QList<Model> looseRows(const QJsonValue& list) {
  QList<Model> rows;
  for (const QJsonValue& element : toList(list)) {
    if (element.isObject()) rows.append(Model::fromJson(element.toObject()));
  }
  return rows;
}

// A tolerant "data": absent is an empty object, a bare list stands for `listKey`,
// anything else that is not an object is an empty object.
QJsonObject tolerantData(const QJsonValue& data, const char* listKey) {
  if (data.isObject()) return data.toObject();
  // Wrapping a bare list lets the caller look up its keys in one way for both shapes; the total is
  // then simply missing.
  if (data.isArray()) return QJsonObject{{QLatin1String(listKey), data}};
  return {};
}

}  // namespace

JsonResult<QList<SaleReportModel>> readSaleReports(const QJsonValue& body, ReportType type) {
  JsonReadError error;
  QList<SaleReportModel> rows;
  switch (type) {
    case ReportType::saleProduct:
    case ReportType::saleProductSet: {
      QJsonObject data;
      if (!dataObject(body, false, data, error)) return error;
      auto envelope = SaleReportStatisticModel::fromJson(data);
      if (!envelope.ok()) {
        error = envelope.error();
        // Prefixes the envelope's path so that it starts at the reply: "product_revenue_list[2]"
        // becomes "data.product_revenue_list[2]".
        error.path = error.path.isEmpty() ? QStringLiteral("data") : QStringLiteral("data.") + error.path;
        return error;
      }
      return std::move(envelope).value().rows;
    }
    case ReportType::saleOrderDeposit: {
      QJsonObject data;
      if (!dataObject(body, false, data, error)) return error;
      if (!looseRows(data.value(QLatin1String("order_deposit_list")), rows, error, "data.order_deposit_list"))
        return error;
      return rows;
    }
    // A report type added later lands here without notice and is read as a plain list until it
    // gets its own case.
    default: {
      QJsonValue data;
      if (!dataOf(body, data, error)) return error;
      if (!looseRows(data, rows, error, "data")) return error;
      return rows;
    }
  }
}

JsonResult<DebtReportModels> readDebtReports(const QJsonValue& body) {
  JsonReadError error;
  QJsonObject data;
  if (!dataObject(body, true, data, error)) return error;
  DebtReportModels result;
  if (!report_json::readMember(data, "report_debt_list",
                               report_json::strictObjects(DebtReportModel::fromJson), result.rows, error,
                               "DebtReportReply")) {
    return error;
  }
  QJsonObject statistic;
  if (!report_json::readMember(data, "report_debt_statistic", json::strictMap, statistic, error,
                               "DebtReportReply")) {
    return error;
  }
  // Runs even when no statistic came, on the empty object, because this result holds a plain model
  // and not an optional one.
  result.statistics = DebtStatisticsModel::fromJson(statistic);
  return result;
}

JsonResult<MarketingReportStatisticModel> readMarketingReports(const QJsonValue& body, ReportType type) {
  JsonReadError error;
  QJsonObject data;
  if (!dataObject(body, true, data, error)) return error;
  return MarketingReportStatisticModel::fromJson(data, type == ReportType::flashSale);
}

JsonResult<ReturnProductReportModels> readReturnProductReports(const QJsonValue& body) {
  JsonReadError error;
  QJsonValue raw;
  if (!dataOf(body, raw, error)) return error;
  ReturnProductReportModels result;
  if (json::detail::absent(raw)) return result;
  const QJsonObject data = tolerantData(raw, "product_list");
  const QJsonObject statistic = toMap(data.value(QLatin1String("product_statistic")));
  // An empty statistic object counts as none, so the total stays unset instead of being filled
  // from nothing.
  if (!statistic.isEmpty()) result.statistics = ReturnProductStatisticsModel::fromJson(statistic);
  // This form of looseRows cannot fail, so a body that is not an object is the only error this
  // reader returns.
  result.rows = looseRows<ReturnProductReportModel>(data.value(QLatin1String("product_list")));
  return result;
}

JsonResult<SePayReportModels> readSePayReports(const QJsonValue& body) {
  JsonReadError error;
  QJsonValue raw;
  if (!dataOf(body, raw, error)) return error;
  SePayReportModels result;
  if (json::detail::absent(raw)) return result;
  const QJsonObject data = tolerantData(raw, "list");
  const QJsonObject statistic = toMap(data.value(QLatin1String("statistic")));
  if (!statistic.isEmpty()) result.statistics = SePayStatisticsModel::fromJson(statistic);
  // Order matters: the first key present wins even if its list is empty. With "list": [] and a
  // filled "sepay_list" there are no rows, while "list": null moves on to "sepay_list".
  for (const char* key : {"list", "sepay_list", "transaction_list"}) {
    const QJsonValue list = data.value(QLatin1String(key));
    if (json::detail::absent(list)) continue;
    result.rows = looseRows<SePayReportModel>(list);
    break;
  }
  return result;
}

JsonResult<QList<ShippingReportModel>> readShippingReports(const QJsonValue& body) {
  JsonReadError error;
  if (!body.isObject()) return readError("data", "cannot be read: the reply is not an object");
  QList<ShippingReportModel> rows;
  // readMember looks "data" up itself and treats missing and null alike, so dataOf is not needed
  // here.
  if (!report_json::readMember(body.toObject(), "data",
                               report_json::strictObjects(ShippingReportModel::fromJson), rows, error,
                               kReply)) {
    return error;
  }
  return rows;
}

QString bodyKindName(const QJsonValue& body) {
  switch (body.type()) {
    case QJsonValue::String: return QStringLiteral("text");
    case QJsonValue::Object: return QStringLiteral("object");
    case QJsonValue::Array: return QStringLiteral("list");
    case QJsonValue::Double: return QStringLiteral("number");
    case QJsonValue::Bool: return QStringLiteral("flag");
    case QJsonValue::Null:
    case QJsonValue::Undefined: return QStringLiteral("null");
  }
  // Keeps a defined return for a type value outside the cases above.
  return QStringLiteral("null");
}

}  // namespace report
