/*
 * Checks that OrderCountCubit turns a repository answer into a per-type map of totals and reports
 * each step as a state. The fixture tests script the repository call by call and read the emitted
 * states from a recorder. The HTTP tests go through an OrderRestStack whose fake server delays one
 * reply, so that two counts overlap and the older answer arrives last. In those tests both tasks
 * are started before either is run to its end, because the overlap depends on that order.
 */
#include "features/order/presentation/cubit/order_count_cubit.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "support/async_test.h"
#include "support/order_rest_stack.h"
#include "support/scripted_order_repository.h"
#include "support/state_recorder.h"

namespace {

// Builds the repository's answer as a list, not a map, so that a test can include the same type
// twice.
QList<OrderCountModel> counts(std::initializer_list<std::pair<qint64, qint64>> entries) {
  QList<OrderCountModel> list;
  for (const auto& [type, total] : entries) list.append(OrderCountModel{type, total});
  return list;
}

// Members are built in this order and destroyed in reverse: the cubit holds a pointer to the
// repository and the recorder one to the cubit, so neither outlives what it points to.
class OrderCountCubitTest : public ::testing::Test {
 protected:
  ScriptedOrderRepository repository_;
  OrderCountCubit cubit_{&repository_};
  StateRecorder<OrderCountCubit> recorder_{&cubit_};
};

TEST(OrderCountStateTest, TabCountsAddUpTheirServiceTypes) {
  OrderCountState state;
  // Tab 0 adds types 3 and 2, here 4 + 1 = 5. Tab 1 reads type 1, which is 0, and tab 2 reads type
  // 0, which is absent and so counts as 0. Tab indexes outside the known ones, 5 and -1, also give
  // 0.
  state.counts = {{3, 4}, {2, 1}, {1, 0}};
  EXPECT_EQ(state.getCountForTab(0), 5);
  EXPECT_EQ(state.getCountForTab(1), 0);
  EXPECT_EQ(state.getCountForTab(2), 0);
  EXPECT_EQ(state.getCountForTab(5), 0);
  EXPECT_EQ(state.getCountForTab(-1), 0);
  state.counts = {{0, 6}, {1, 2}};
  EXPECT_EQ(state.getCountForTab(0), 0);
  EXPECT_EQ(state.getCountForTab(1), 2);
  EXPECT_EQ(state.getCountForTab(2), 6);
}

TEST_F(OrderCountCubitTest, CountEmitsLoadingThenTheMapWithTheLaterTotalOfARepeatedType) {
  // Type 1 comes twice. The later total replaces the earlier one, so the map holds 7 and not 2 + 7
  // = 9.
  repository_.countOrdersByTypeCall.reply(counts({{1, 2}, {3, 4}, {1, 7}}));
  runTask(cubit_.countOrders(5));
  EXPECT_EQ(repository_.countOrdersByTypeCall.calls, (QList<QVariantList>{{qint64(5)}}));
  ASSERT_EQ(recorder_.states.size(), 2);
  EXPECT_EQ(recorder_.states[0].status, BaseStatus::loading);
  EXPECT_EQ(recorder_.states[0].restaurantId, 5);
  EXPECT_EQ(recorder_.states[1].status, BaseStatus::success);
  EXPECT_EQ(recorder_.states[1].counts, (QMap<qint64, qint64>{{1, 7}, {3, 4}}));
}

TEST_F(OrderCountCubitTest, FailureKeepsThePreviousCountsAndTheMessageAsItCame) {
  repository_.countOrdersByTypeCall.reply(counts({{1, 2}})).fail(QStringLiteral("Máy chủ bận"));
  runTask(cubit_.countOrders(5));
  // Drops the two states of the successful count, so that indexes 0 and 1 below belong to the
  // failing one.
  recorder_.states.clear();
  runTask(cubit_.countOrders(5));
  ASSERT_EQ(recorder_.states.size(), 2);
  EXPECT_EQ(recorder_.states[0].status, BaseStatus::loading);
  EXPECT_EQ(recorder_.states[0].counts, (QMap<qint64, qint64>{{1, 2}}));
  EXPECT_EQ(recorder_.states[1].status, BaseStatus::failure);
  EXPECT_EQ(recorder_.states[1].message, QStringLiteral("Máy chủ bận"));
  EXPECT_EQ(recorder_.states[1].counts, (QMap<qint64, qint64>{{1, 2}}));
}

TEST_F(OrderCountCubitTest, AnUnexpectedErrorBecomesAFailure) {
  // A thrown error gets a prefix in front of its text, while a failure returned by the repository
  // is shown unchanged.
  repository_.countOrdersByTypeCall.throws(QStringLiteral("bad count"));
  runTask(cubit_.countOrders(5));
  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Lỗi không mong muốn: bad count"));
}

TEST_F(OrderCountCubitTest, ClosedMidCountStopsWithoutAState) {
  repository_.countOrdersByTypeCall.reply(counts({{1, 2}}), 50);
  // Loading is emitted during this call, before close(), which is why one state is recorded in the
  // end.
  auto count = cubit_.countOrders(5);
  cubit_.close();
  runTask(std::move(count));
  EXPECT_EQ(recorder_.states.size(), 1);

  // Here the task outlives its cubit. Running it to the end must finish without using the deleted
  // object.
  auto* doomed = new OrderCountCubit(&repository_);
  auto pending = doomed->countOrders(5);
  delete doomed;
  runTask(std::move(pending));
}

// A restaurant switch while a count is in flight reaches the screen at once,
// and the counts shown are those of the new restaurant.
TEST(OrderCountHttpTest, ARestaurantSwitchMidCountIsDeliveredAndTheOldReplyDropped) {
  OrderRestStack stack;
  OrderCountCubit cubit(&stack.repository);
  StateRecorder<OrderCountCubit> recorder(&cubit);
  const QString path = QStringLiteral("/fnb/v1/admin/order/countOrderGroupByType");
  stack.server.onRequest("GET", path, [](const RecordedRequest& request) {
    // Restaurant 5 answers 9 after a delay and restaurant 6 answers 3 at once, so the outdated
    // reply is the last to arrive.
    const bool first = request.queryValue("restaurant_id") == QStringLiteral("5");
    const FakeReply reply = FakeReply::ok(QJsonArray{QJsonObject{{"type", 1}, {"total", first ? 9 : 3}}});
    return first ? reply.after(150) : reply;
  });
  auto first = cubit.countOrders(5);
  auto second = cubit.countOrders(6);
  runTask(std::move(second));
  // The overtaken task is also run to its end, otherwise its late reply would have had no chance
  // to overwrite the state.
  runTask(std::move(first));
  // The three states are loading for 5, loading for 6 and success for 6; the first count adds
  // nothing after its loading.
  ASSERT_EQ(recorder.states.size(), 3);
  EXPECT_EQ(recorder.states[1].status, BaseStatus::loading);
  EXPECT_EQ(recorder.states[1].restaurantId, 6);
  EXPECT_EQ(cubit.state().status, BaseStatus::success);
  EXPECT_EQ(cubit.state().restaurantId, 6);
  EXPECT_EQ(cubit.state().counts, (QMap<qint64, qint64>{{1, 3}}));
  EXPECT_EQ(stack.server.count("GET", path), 2);
}

// Of two overlapping counts for one restaurant, the later one stays.
TEST(OrderCountHttpTest, AnOverlappedCountReplyNeverReplacesTheLatest) {
  OrderRestStack stack;
  OrderCountCubit cubit(&stack.repository);
  const QString path = QStringLiteral("/fnb/v1/admin/order/countOrderGroupByType");
  // Both requests carry the same restaurant id, so the id cannot tell the replies apart. The first
  // gets total 1 late and the second gets 4 at once; type 2 belongs to tab 0, which must end at 4.
  stack.server.onSequence("GET", path,
                          {FakeReply::ok(QJsonArray{QJsonObject{{"type", 2}, {"total", 1}}}).after(100),
                           FakeReply::ok(QJsonArray{QJsonObject{{"type", 2}, {"total", 4}}})});
  auto first = cubit.countOrders(5);
  auto second = cubit.countOrders(5);
  runTask(std::move(second));
  runTask(std::move(first));
  EXPECT_EQ(cubit.state().getCountForTab(0), 4);
}

}  // namespace
