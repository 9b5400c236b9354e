/*
 * Fetches one page of products over REST and turns the JSON reply into entities. getProducts sends
 * paging and sorting as query parameters, unwraps two nested "data" members, checks the shape and
 * hands each element to BaseProductModel::fromJson. The first bad element throws out of the
 * coroutine, so a caller gets the whole page or an error, not part of a list.
 */
#include "features/product/data/datasources/product_remote_data_source.h"

#include <QJsonArray>
#include <QJsonObject>

#include "core/network/api_client.h"
#include "core/utils/json_result.h"
#include "features/product/data/models/base_product_model.h"

namespace {
[[noreturn]] void failRead(const QString& key, const QString& reason) {
  throw JsonReadException(JsonReadError{QStringLiteral("BaseProductModel"), key, reason, {}});
}
}  // namespace

QCoro::Task<QList<BaseProductEntity>> ProductRemoteDataSourceImpl::getProducts(int page, int limit,
                                                                               QString sortKey,
                                                                               QString sortValue) {
  const ApiClient::Query query{{QStringLiteral("page"), QString::number(page)},
                               {QStringLiteral("limit"), QString::number(limit)},
                               {QStringLiteral("sort_key"), sortKey},
                               {QStringLiteral("sort_value"), sortValue}};
  const ApiResponse reply = co_await client_->get(path, query);
  // A missing key or a level that is not an object gives an undefined value or an empty object
  // here, not an error, so the isArray check below catches all these wrong shapes at once.
  const QJsonValue data = reply.data.toObject().value(QStringLiteral("data"));
  const QJsonValue list = data.toObject().value(QStringLiteral("data"));
  if (!list.isArray()) failRead(QStringLiteral("data.data"), QStringLiteral("must be a list"));
  const QJsonArray array = list.toArray();
  QList<BaseProductEntity> products;
  products.reserve(array.size());
  for (qsizetype i = 0; i < array.size(); ++i) {
    // The index goes into the reported key: a bad third element is named data.data[2].
    if (!array.at(i).isObject())
      failRead(QStringLiteral("data.data[%1]").arg(i), QStringLiteral("must be an object"));
    products.append(BaseProductModel::fromJson(array.at(i).toObject()).valueOrThrow());
  }
  co_return products;
}
