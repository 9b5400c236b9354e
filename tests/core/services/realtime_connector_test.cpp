/*
 * Checks how a realtime connector keeps track of the order screens, using the variant that has no
 * live connection. Holders are registered, looked up, replaced and finally forgotten.
 */
#include "core/services/realtime_connector.h"

#include <gtest/gtest.h>

#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "support/async_test.h"

TEST(RealtimeConnectorTest, HoldersAreRegisteredReplacedForgottenOnLogoutAndWhenTheyGo) {
  NoopRealtimeConnector realtime;
  // A null repository will do, because the test compares pointers and never fetches.
  OrderListCubit list(nullptr);
  OrderCountCubit counts(nullptr);
  OrderDetailCubit first(nullptr);
  OrderDetailCubit second(nullptr);
  realtime.setOrderListCubit(&list);
  realtime.setOrderCountCubit(&counts);
  realtime.registerOrderDetailCubit(7, &first);
  realtime.registerOrderDetailCubit(7, &second);  // the later one wins
  EXPECT_EQ(realtime.orderListCubit(), &list);
  EXPECT_EQ(realtime.orderCountCubit(), &counts);
  EXPECT_EQ(realtime.orderDetailCubit(7), &second);
  EXPECT_EQ(realtime.orderDetailCubit(8), nullptr);

  {
    // Leaves the block without unregistering; the lookup must then give null, not a dangling
    // pointer.
    OrderDetailCubit gone(nullptr);
    realtime.registerOrderDetailCubit(9, &gone);
  }
  EXPECT_EQ(realtime.orderDetailCubit(9), nullptr);

  // The holders are still alive here, so the nulls below come from the logout itself.
  runTask(realtime.disconnectAll());
  EXPECT_EQ(realtime.orderListCubit(), nullptr);
  EXPECT_EQ(realtime.orderCountCubit(), nullptr);
  EXPECT_EQ(realtime.orderDetailCubit(7), nullptr);
}
