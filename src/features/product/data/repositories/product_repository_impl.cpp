/*
 * Forwards the product request to the remote source and turns anything it throws into a failure
 * value, so callers handle errors as data.
 */
#include "features/product/data/repositories/product_repository_impl.h"

#include <exception>

#include "core/errors/error_message.h"

QCoro::Task<Result<QList<BaseProductEntity>>> ProductRepositoryImpl::getProducts(int page, int limit,
                                                                                 QString sortKey,
                                                                                 QString sortValue) {
  QList<BaseProductEntity> products;
  try {
    products = co_await remote_->getProducts(page, limit, std::move(sortKey), std::move(sortValue));
  } catch (...) {
    // std::current_exception refers to the caught error only inside this handler, so the message
    // must be built here.
    co_return Result<QList<BaseProductEntity>>(ServerFailure(errorMessage(std::current_exception())));
  }
  co_return Result<QList<BaseProductEntity>>(std::move(products));
}
