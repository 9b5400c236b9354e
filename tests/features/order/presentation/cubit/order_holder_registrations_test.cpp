/*
 * Checks the dependency injection setup of the order cubits. Every test of the fixture starts from
 * an emptied service locator filled by init(), then asks it for each cubit type twice and expects
 * separate, unused instances. The last test needs no locator and pins the type names.
 */
#include <gtest/gtest.h>

#include <memory>

#include "di/injection.h"
#include "di/service_locator.h"
#include "features/order/domain/repositories/order_repository.h"
#include "features/order/presentation/cubit/engine_promotions_cubit.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "support/test_prefs.h"

namespace {

class OrderHolderRegistrationsTest : public ::testing::Test {
 protected:
  OrderHolderRegistrationsTest() {
    // Clears whatever an earlier test registered, so that init() starts from an empty locator. The
    // destructor clears it again for the tests that follow.
    sl.reset();
    init();
  }
  ~OrderHolderRegistrationsTest() override { sl.reset(); }

  // The locator gives up ownership of what a factory makes, so the caller deletes it. Both
  // instances are alive at the comparison, which rules out equal addresses through reused memory.
  template <typename Holder>
  void expectAFreshHolderEachTime() {
    SCOPED_TRACE(typeid(Holder).name());
    EXPECT_TRUE(sl.isFactory<Holder>());
    std::unique_ptr<Holder> first(sl.get<Holder>());
    std::unique_ptr<Holder> second(sl.get<Holder>());
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(first->state().isInitial());
  }

  // Members are built before the constructor body runs, so the test preferences are already in
  // place when init() is called.
  TestPrefs prefs_;
};

TEST_F(OrderHolderRegistrationsTest, EveryOrderHolderIsANewInstanceOnTheSharedRepository) {
  expectAFreshHolderEachTime<OrderListCubit>();
  expectAFreshHolderEachTime<OrderCountCubit>();
  expectAFreshHolderEachTime<OrderDetailCubit>();
  expectAFreshHolderEachTime<OrderActionCubit>();
  expectAFreshHolderEachTime<EnginePromotionsCubit>();
  std::unique_ptr<OrderActionCubit> action(sl.get<OrderActionCubit>());
  // The cubit is new each time, but its repository must be the very instance the locator returns.
  EXPECT_EQ(action->repository(), sl.get<OrderRepository>());
}

TEST(OrderHolderTypeNameTest, CrashReportsNameTheHolder) {
  // The name does not depend on a repository, so null is enough here.
  EXPECT_EQ(OrderListCubit(nullptr).typeName(), "OrderListCubit");
  EXPECT_EQ(OrderCountCubit(nullptr).typeName(), "OrderCountCubit");
  EXPECT_EQ(OrderDetailCubit(nullptr).typeName(), "OrderDetailCubit");
  EXPECT_EQ(OrderActionCubit(nullptr).typeName(), "OrderActionCubit");
  EXPECT_EQ(EnginePromotionsCubit(nullptr).typeName(), "EnginePromotionsCubit");
}

}  // namespace
