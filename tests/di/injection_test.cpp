/*
 * Checks the application's own registrations in the shared locator: which types are kept as one
 * instance, which are built per request, and which classes stand behind the interfaces.
 * InjectedLocator fills the locator for the test and clears it at the end of the scope.
 */
#include "di/injection.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/services/image_loader.h"
#include "di/service_locator.h"
#include "features/order/data/datasources/order_remote_data_source_impl.h"
#include "features/order/data/repositories/order_repository_impl.h"
#include "features/product/data/datasources/product_remote_data_source.h"
#include "features/product/data/repositories/product_repository_impl.h"
#include "features/product/presentation/cubit/product_cubit.h"

namespace {
struct InjectedLocator {
  // The locator is global, so what an earlier test registered is cleared before init() fills it.
  InjectedLocator() {
    sl.reset();
    init();
  }
  ~InjectedLocator() { sl.reset(); }
};
}  // namespace

TEST(InjectionTest, OrderAndProductServicesAreSingleInstances) {
  InjectedLocator locator;
  EXPECT_FALSE(sl.isFactory<OrderRemoteDataSource>());
  EXPECT_FALSE(sl.isFactory<OrderRepository>());
  EXPECT_FALSE(sl.isFactory<ProductRemoteDataSource>());
  EXPECT_FALSE(sl.isFactory<ProductRepository>());
  EXPECT_FALSE(sl.isFactory<ImageLoader>());
  EXPECT_EQ(sl.get<OrderRepository>(), sl.get<OrderRepository>());
  EXPECT_NE(dynamic_cast<OrderRemoteDataSourceImpl*>(sl.get<OrderRemoteDataSource>()), nullptr);
  EXPECT_NE(dynamic_cast<OrderRepositoryImpl*>(sl.get<OrderRepository>()), nullptr);
  EXPECT_NE(dynamic_cast<ProductRepositoryImpl*>(sl.get<ProductRepository>()), nullptr);
  EXPECT_EQ(sl.get<ImageLoader>(), sl.get<ImageLoader>());

  EXPECT_TRUE(sl.isFactory<ProductCubit>());
  // The caller owns what a factory builds. Declared after the locator guard, both cubits are
  // destroyed before the services are reset.
  std::unique_ptr<ProductCubit> first(sl.get<ProductCubit>());
  std::unique_ptr<ProductCubit> second(sl.get<ProductCubit>());
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->state(), ProductState());
}
