/*
 * Checks how OrderListCubit fetches a filtered order list, stores the filter in its state and
 * repeats it on refresh. A fetch first emits loading with the restaurant, statuses and types, then
 * success with the orders or failure with a prefixed message. The scripted tests look at the
 * arguments and states of fetches made one after another. The HTTP tests check the server's error
 * text and let slow replies arrive after those of newer fetches, which must win.
 */
#include "features/order/presentation/cubit/order_list_cubit.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "support/async_test.h"
#include "support/order_rest_stack.h"
#include "support/scripted_order_repository.h"
#include "support/state_recorder.h"

namespace {

// Equal ids give equal entities, so tests can compare whole lists of orders.
BaseOrderEntity order(qint64 id) {
  BaseOrderEntity entry;
  entry.id = id;
  entry.code = QStringLiteral("DH%1").arg(id);
  return entry;
}

class OrderListCubitTest : public ::testing::Test {
 protected:
  ScriptedOrderRepository repository_;
  // Holds a pointer to repository_ and is watched by recorder_, so the three members must keep
  // this order.
  OrderListCubit cubit_{&repository_};
  StateRecorder<OrderListCubit> recorder_{&cubit_};
};

TEST_F(OrderListCubitTest, FetchEmitsLoadingWithTheFilterThenTheOrders) {
  repository_.getOrdersCall.reply(QList<BaseOrderEntity>{order(1), order(2)});
  // The arguments are restaurant, statuses and types. Both filters are strings and easily swapped,
  // which is why the test checks them in the request as well as in the state.
  runTask(cubit_.fetchOrders(5, QStringLiteral("2"), QStringLiteral("3,2")));

  ASSERT_EQ(repository_.getOrdersCall.calls,
            (QList<QVariantList>{{qint64(5), QStringLiteral("2"), QStringLiteral("3,2")}}));
  ASSERT_EQ(recorder_.states.size(), 2);
  const OrderListState& loading = recorder_.states[0];
  EXPECT_EQ(loading.status, BaseStatus::loading);
  EXPECT_EQ(loading.restaurantId, 5);
  EXPECT_EQ(loading.types, QStringLiteral("3,2"));
  EXPECT_EQ(loading.statuses, QStringLiteral("2"));
  EXPECT_TRUE(loading.orders.isEmpty());
  const OrderListState& success = recorder_.states[1];
  EXPECT_EQ(success.status, BaseStatus::success);
  EXPECT_EQ(success.orders, (QList<BaseOrderEntity>{order(1), order(2)}));
  EXPECT_EQ(success.restaurantId, 5);
  EXPECT_EQ(success.statuses, QStringLiteral("2"));
  EXPECT_TRUE(success.message.isEmpty());
}

TEST_F(OrderListCubitTest, StatusesGivenAsNoneKeepTheStoredOnes) {
  repository_.getOrdersCall.reply(QList<BaseOrderEntity>{});
  runTask(cubit_.fetchOrders(5, QStringLiteral("8"), QStringLiteral("1")));
  // The state keeps 8 from the first fetch when no statuses are given, while the types are
  // replaced by those of this fetch.
  runTask(cubit_.fetchOrders(5, std::nullopt, QStringLiteral("0")));
  EXPECT_EQ(cubit_.state().statuses, QStringLiteral("8"));
  EXPECT_EQ(cubit_.state().types, QStringLiteral("0"));
  // The request itself goes without statuses.
  EXPECT_FALSE(repository_.getOrdersCall.calls.last()[1].isValid());
}

TEST_F(OrderListCubitTest, InvalidRestaurantFailsWithoutARequest) {
  // Zero is the boundary case and -3 stands for negative ids. Both still pass through loading and
  // then fail locally, so the repository is never called.
  for (qint64 id : {qint64(0), qint64(-3)}) {
    recorder_.states.clear();
    runTask(cubit_.fetchOrders(id, std::nullopt, QStringLiteral("1")));
    ASSERT_EQ(recorder_.states.size(), 2) << id;
    EXPECT_EQ(recorder_.states[0].status, BaseStatus::loading);
    EXPECT_EQ(recorder_.states[0].restaurantId, id);
    EXPECT_EQ(recorder_.states[1].status, BaseStatus::failure);
    EXPECT_EQ(recorder_.states[1].message, QStringLiteral("ID nhà hàng không hợp lệ"));
  }
  EXPECT_EQ(repository_.getOrdersCall.count(), 0);
}

TEST_F(OrderListCubitTest, FailureKeepsTheOrdersAndARetryKeepsTheOldMessage) {
  // The first fetch takes the reply and the second the failure. The orders of the first must
  // survive the second.
  repository_.getOrdersCall.reply(QList<BaseOrderEntity>{order(1)}).fail(QStringLiteral("Mất kết nối"));
  runTask(cubit_.fetchOrders(5, std::nullopt, QStringLiteral("1")));
  runTask(cubit_.fetchOrders(5, std::nullopt, QStringLiteral("1")));
  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  // A repository failure gets the prefix of the list, with the original text after it.
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Không thể tải danh sách đơn hàng: Mất kết nối"));
  EXPECT_EQ(cubit_.state().orders, QList<BaseOrderEntity>{order(1)});

  repository_.getOrdersCall.reply(QList<BaseOrderEntity>{order(2)});
  runTask(cubit_.fetchOrders(5, std::nullopt, QStringLiteral("1")));
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  EXPECT_EQ(cubit_.state().orders, QList<BaseOrderEntity>{order(2)});
  // Success does not clear the message, so a reader has to check the status before showing it.
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Không thể tải danh sách đơn hàng: Mất kết nối"));
}

TEST_F(OrderListCubitTest, AnUnexpectedErrorBecomesAFailure) {
  // The leading "Exception: " is cut off before the prefix for unexpected errors is added, so only
  // the last word of the thrown text remains.
  repository_.getOrdersCall.throws(QStringLiteral("Exception: hỏng"));
  runTask(cubit_.fetchOrders(5, std::nullopt, QStringLiteral("1")));
  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Lỗi không mong muốn: hỏng"));
}

TEST_F(OrderListCubitTest, RefreshRepeatsTheLastFetchAndDoesNothingBeforeOne) {
  // Before a first fetch there is no restaurant to ask for, so nothing is requested or emitted.
  runTask(cubit_.refreshOrders());
  EXPECT_EQ(repository_.getOrdersCall.count(), 0);
  EXPECT_TRUE(recorder_.states.isEmpty());

  repository_.getOrdersCall.reply(QList<BaseOrderEntity>{order(1)});
  runTask(cubit_.fetchOrders(7, QStringLiteral("1,11"), QStringLiteral("3,2")));
  runTask(cubit_.refreshOrders());
  ASSERT_EQ(repository_.getOrdersCall.count(), 2);
  // Comparing the whole argument lists covers restaurant, statuses and types at once.
  EXPECT_EQ(repository_.getOrdersCall.calls[1], repository_.getOrdersCall.calls[0]);
}

TEST_F(OrderListCubitTest, ClosedOrDeletedMidRequestStopsWithoutAState) {
  repository_.getOrdersCall.reply(QList<BaseOrderEntity>{order(1)}, 50);
  // Loading is emitted within this call. After close() the reply changes nothing, so the cubit
  // stays in loading for good.
  auto fetch = cubit_.fetchOrders(5, std::nullopt, QStringLiteral("1"));
  cubit_.close();
  runTask(std::move(fetch));
  EXPECT_EQ(recorder_.states.size(), 1);
  EXPECT_EQ(cubit_.state().status, BaseStatus::loading);

  auto* doomed = new OrderListCubit(&repository_);
  auto pending = doomed->fetchOrders(5, std::nullopt, QStringLiteral("1"));
  // Unlike close(), this destroys the cubit while its task is suspended; the task must still
  // finish without using it.
  delete doomed;
  runTask(std::move(pending));
}

class OrderListHttpTest : public ::testing::Test {
 protected:
  const QString path_ = QStringLiteral("/fnb/v1/admin/order/getOrderList");
  OrderRestStack stack_;
  // Built after stack_, whose repository it points to, and destroyed before it.
  OrderListCubit cubit_{&stack_.repository};
  StateRecorder<OrderListCubit> recorder_{&cubit_};
};

TEST_F(OrderListHttpTest, AFailedRequestCarriesTheServerMessageBehindThePrefix) {
  stack_.server.on("GET", path_, FakeReply::error(500, QStringLiteral("Máy chủ bảo trì")));
  runTask(cubit_.fetchOrders(5, std::nullopt, QStringLiteral("1")));
  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Không thể tải danh sách đơn hàng: Máy chủ bảo trì"));
}

// A slow reply for an earlier restaurant or tab never replaces the list of the latest fetch.
TEST_F(OrderListHttpTest, AReplyOvertakenByANewerFetchIsDropped) {
  stack_.server.onRequest("GET", path_, [](const RecordedRequest& request) {
    const QString restaurant = request.queryValue("restaurantId").value_or(QString());
    const QString type = request.queryValue("type").value_or(QString());
    // Encodes the request in the order id: restaurant 1 with type 1 gives 101, restaurant 2 with
    // type 1 gives 201, and restaurant 1 with type 0 gives 100. The id in the state thus shows
    // which request it came from, and only 101 is slow.
    const qint64 id = restaurant.toLongLong() * 100 + type.toLongLong();
    const FakeReply reply = FakeReply::ok(QJsonArray{QJsonObject{{"id", id}, {"code", "DH"}}});
    return id == 101 ? reply.after(150) : reply;
  });
  auto older = cubit_.fetchOrders(1, std::nullopt, QStringLiteral("1"));
  auto newer = cubit_.fetchOrders(2, std::nullopt, QStringLiteral("1"));
  // The task's result tells whether the fetch delivered its outcome: true for the newer one, false
  // for the one it overtook.
  EXPECT_TRUE(runTask(std::move(newer)));
  EXPECT_FALSE(runTask(std::move(older)));  // overtaken: nothing emitted
  EXPECT_EQ(cubit_.state().restaurantId, 2);
  ASSERT_EQ(cubit_.state().orders.size(), 1);
  EXPECT_EQ(cubit_.state().orders[0].id, 201);

  // The same race with the restaurant unchanged and only the type differing, so comparing
  // restaurants alone would not be enough to drop the old reply.
  auto slowTab = cubit_.fetchOrders(1, std::nullopt, QStringLiteral("1"));
  auto fastTab = cubit_.fetchOrders(1, std::nullopt, QStringLiteral("0"));
  runTask(std::move(fastTab));
  runTask(std::move(slowTab));
  EXPECT_EQ(cubit_.state().types, QStringLiteral("0"));
  EXPECT_EQ(cubit_.state().orders[0].id, 100);

  // Looks through every recorded state, not just the last, so an outdated list that appeared for a
  // moment would also fail the test.
  for (const OrderListState& state : recorder_.states) {
    for (const BaseOrderEntity& entry : state.orders) EXPECT_NE(entry.id, 101);
  }
  // Two requests per race: the overtaken fetches did reach the server and were dropped afterwards.
  EXPECT_EQ(stack_.server.count("GET", path_), 4);
}

}  // namespace
