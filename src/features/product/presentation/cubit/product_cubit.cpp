/*
 * Loads the fixed first page through the repository and publishes each stage as a ProductState for
 * listeners to render.
 */
#include "features/product/presentation/cubit/product_cubit.h"

#include <QPointer>

#include "features/product/domain/repositories/product_repository.h"

ProductCubit::ProductCubit(ProductRepository* repository, QObject* parent)
    : Cubit<ProductState>(ProductState(), parent), repository_(repository) {}

QCoro::Task<void> ProductCubit::getProducts() {
  QPointer<ProductCubit> self(this);
  emit(state().copyWith(BaseStatus::loading));
  const Result<QList<BaseProductEntity>> result =
      co_await repository_->getProducts(kPage, kLimit, kSortKey, kSortValue);
  // The cubit may be destroyed or closed while the request is pending. This check must precede
  // every use of state() or emit() after the await.
  if (!self || isClosed()) co_return;
  if (result.isFailure()) {
    emit(state().copyWith(BaseStatus::failure, result.failure().message()));
  } else {
    emit(state().copyWith(BaseStatus::success, std::nullopt, result.value()));
  }
}
