/*
 * Declares the abstract product source that ProductCubit calls and the data layer implements,
 * which keeps network and JSON reading code out of the presentation layer.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "core/errors/result.h"
#include "features/product/domain/entities/base_product_entity.h"

// The product list as a failure-or-value result; never throws.
class ProductRepository {
 public:
  virtual ~ProductRepository() = default;
  virtual QCoro::Task<Result<QList<BaseProductEntity>>> getProducts(int page, int limit, QString sortKey,
                                                                    QString sortValue) = 0;
};
