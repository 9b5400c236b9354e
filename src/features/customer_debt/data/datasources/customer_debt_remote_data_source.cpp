/*
 * Fetches the customers who owe money and the debt receipts of one customer. Each call awaits the
 * client, gives status and body to the matching reader, and ends in one of three ways: a list, a
 * throw from valueOrThrow() when the body cannot be read, or a runtime_error when the reader did
 * not accept the reply. The list call also logs the body, refused or not.
 */
#include "features/customer_debt/data/datasources/customer_debt_remote_data_source.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#include "core/logs/talker_service.h"
#include "core/network/api_client.h"
#include "features/customer_debt/data/models/customer_debt_replies.h"

namespace {

const QString kLogName = QStringLiteral("CustomerDebtDataSource");

// Objects and lists need a QJsonDocument to become text; other values go through QVariant, so true
// gives "true". Null and undefined are tested before that, as their variant text would be empty.
QString bodyText(const QJsonValue& body) {
  if (body.isObject())
    return QString::fromUtf8(QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact));
  if (body.isArray()) return QString::fromUtf8(QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact));
  if (body.isNull() || body.isUndefined()) return QStringLiteral("null");
  return body.toVariant().toString();
}

}  // namespace

// Errors of the REST client pass unchanged; a refused reply throws a plain error.
QCoro::Task<QList<customer_debt::CustomerDebtModel>> CustomerDebtRemoteDataSourceImpl::getCustomerDebtList(
    std::optional<QString> keyword) {
  ApiClient::Query query{{QStringLiteral("limit"), QStringLiteral("50")},
                         {QStringLiteral("page"), QStringLiteral("0")}};
  if (keyword && !keyword->isEmpty()) query.append({QStringLiteral("keyword"), *keyword});
  const ApiResponse response = co_await client_->get(listPath, query);
  auto reply = customer_debt::readCustomerDebtList(response.statusCode, response.data).valueOrThrow();
  // The flag is needed because the list alone is ambiguous: it is empty for a refused reply and
  // also for an accepted one with no debtors.
  if (!reply.accepted) {
    TalkerService::log(QStringLiteral("Customer Debt API Error: ") + QString::number(response.statusCode) +
                           QStringLiteral(" - ") + bodyText(response.data),
                       kLogName);
    throw std::runtime_error(listRefusedMessage.toStdString());
  }
  TalkerService::log(QStringLiteral("Customer Debt API Response: ") + bodyText(response.data), kLogName);
  TalkerService::log(QStringLiteral("Parsed data length: ") + QString::number(reply.items.size()), kLogName);
  co_return reply.items;
}

QCoro::Task<QList<customer_debt::DebtReceiptModel>> CustomerDebtRemoteDataSourceImpl::getCustomerDebtDetail(
    qint64 customerId) {
  const ApiClient::Query query{{QStringLiteral("customer_id"), QString::number(customerId)}};
  const ApiResponse response = co_await client_->get(detailPath, query);
  auto reply = customer_debt::readDebtReceiptList(response.statusCode, response.data).valueOrThrow();
  if (!reply.accepted) throw std::runtime_error(detailRefusedMessage.toStdString());
  co_return reply.items;
}
