#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "features/product/domain/entities/base_product_entity.h"

class ApiClient;

// The back office's product list. Throws what the REST client throws, and a
// reading error when the reply has the wrong shape.
class ProductRemoteDataSource {
 public:
  virtual ~ProductRemoteDataSource() = default;
  virtual QCoro::Task<QList<BaseProductEntity>> getProducts(int page, int limit, QString sortKey,
                                                            QString sortValue) = 0;
};

class ProductRemoteDataSourceImpl : public ProductRemoteDataSource {
 public:
  static inline const QString path = QStringLiteral("/api/v1/admin/products");

  // client is not owned.
  explicit ProductRemoteDataSourceImpl(ApiClient* client) : client_(client) {}

  // The list under the reply's "data"."data"; every element must be an object.
  QCoro::Task<QList<BaseProductEntity>> getProducts(int page, int limit, QString sortKey,
                                                    QString sortValue) override;

 private:
  ApiClient* client_;
};
