#pragma once

#include "features/product/data/datasources/product_remote_data_source.h"
#include "features/product/domain/repositories/product_repository.h"

class ProductRepositoryImpl : public ProductRepository {
 public:
  // remote is not owned.
  explicit ProductRepositoryImpl(ProductRemoteDataSource* remote) : remote_(remote) {}

  // Any error becomes a ServerFailure with its user-facing text.
  QCoro::Task<Result<QList<BaseProductEntity>>> getProducts(int page, int limit, QString sortKey,
                                                            QString sortValue) override;

 private:
  ProductRemoteDataSource* remote_;
};
