/*
 * Fixes the contract of ServiceLocator on small local types: a lazy singleton is built at the
 * first get and then shared, a factory builds anew per get, an unregistered type throws, and
 * reset() destroys singletons in reverse order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "di/service_locator.h"

namespace {
struct Repository {
  int id;
};
struct Holder {
  Repository* repository;
};
struct Unregistered {};
}  // namespace

TEST(ServiceLocator, LazySingletonsAndFactories) {
  ServiceLocator locator;
  int built = 0;
  locator.registerLazySingleton<Repository>([&] { return new Repository{++built}; });
  // The factory fetches its dependency while it builds, so a get nested in another get has to
  // work.
  locator.registerFactory<Holder>([&] { return new Holder{locator.get<Repository>()}; });
  EXPECT_EQ(built, 0) << "registration builds nothing";

  std::unique_ptr<Holder> first(locator.get<Holder>());
  std::unique_ptr<Holder> second(locator.get<Holder>());
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->repository, second->repository);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(locator.isFactory<Holder>());
  EXPECT_FALSE(locator.isFactory<Repository>());
}

TEST(ServiceLocator, UnregisteredTypeFailsLoudly) {
  ServiceLocator locator;
  EXPECT_THROW(locator.get<Unregistered>(), std::logic_error);
}

TEST(ServiceLocator, ResetDestroysSingletonsNewestFirst) {
  ServiceLocator locator;
  std::vector<int> destroyed;
  struct Tracked {
    std::vector<int>* log;
    int id;
    ~Tracked() { log->push_back(id); }
  };
  struct A : Tracked {};
  struct B : Tracked {};
  locator.registerLazySingleton<A>([&] { return new A{{&destroyed, 1}}; });
  locator.registerLazySingleton<B>([&] { return new B{{&destroyed, 2}}; });
  // Lazy singletons do not exist until asked for; without these two calls reset() would have
  // nothing to destroy.
  locator.get<A>();
  locator.get<B>();
  locator.reset();
  EXPECT_EQ(destroyed, (std::vector<int>{2, 1}));
  EXPECT_FALSE(locator.isRegistered<A>());
}
