/*
 * Checks how OrderDetailCubit loads, reloads and replaces the one order it shows. The scripted
 * tests follow the states of a single call: loading with the id, then the order or a message, with
 * the former order kept on failure. The rest are about overlap: a newer load, or an order handed
 * in through updateOrderDetail, makes a load already under way obsolete, and its reply must be
 * dropped. The HTTP tests repeat this with delayed server replies and with an OrderActionCubit
 * wired to the detail cubit through its stateChanged signal.
 */
#include "features/order/presentation/cubit/order_detail_cubit.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include "features/order/presentation/cubit/order_action_cubit.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_rest_stack.h"
#include "support/scripted_order_repository.h"
#include "support/state_recorder.h"

namespace {

// Two calls with the same arguments give equal entities, which the comparisons below rely on. The
// code follows the id, so 42 becomes DH42, and the note is what tells two versions of one order
// apart.
OrderDetailEntity order(qint64 id, const QString& note = {}) {
  OrderDetailEntity detail;
  detail.id = id;
  detail.code = QStringLiteral("DH%1").arg(id);
  detail.note = note;
  return detail;
}

class OrderDetailCubitTest : public ::testing::Test {
 protected:
  ScriptedOrderRepository repository_;
  // Declared after the repository it points to and before the recorder that watches it, so
  // destruction runs in the right order.
  OrderDetailCubit cubit_{&repository_};
  StateRecorder<OrderDetailCubit> recorder_{&cubit_};
};

TEST_F(OrderDetailCubitTest, LoadEmitsLoadingWithTheIdThenTheOrder) {
  repository_.getOrderDetailCall.reply(order(42));
  runTask(cubit_.getOrderDetail(42));
  EXPECT_EQ(repository_.getOrderDetailCall.calls, (QList<QVariantList>{{qint64(42)}}));
  ASSERT_EQ(recorder_.states.size(), 2);
  EXPECT_EQ(recorder_.states[0].status, BaseStatus::loading);
  EXPECT_EQ(recorder_.states[0].orderId, 42);
  // On a first load there is no earlier order to keep, so the loading state has none.
  EXPECT_FALSE(recorder_.states[0].orderDetail.has_value());
  EXPECT_EQ(recorder_.states[1].status, BaseStatus::success);
  EXPECT_EQ(recorder_.states[1].orderDetail, order(42));
}

TEST_F(OrderDetailCubitTest, AFailedReloadKeepsTheOrderWithTheMessageAsItCame) {
  // The scripted answers are used in order: the load gets the order and the refresh gets the
  // failure.
  repository_.getOrderDetailCall.reply(order(42)).fail(QStringLiteral("Không tìm thấy đơn"));
  runTask(cubit_.getOrderDetail(42));
  runTask(cubit_.refreshOrderDetail());
  // Indexes 0 and 1 are the first load's loading and success, so index 2 is the loading state of
  // the refresh. It still carries the order, which lets the screen keep showing it.
  EXPECT_EQ(recorder_.states[2].status, BaseStatus::loading);
  EXPECT_EQ(recorder_.states[2].orderDetail, order(42));
  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Không tìm thấy đơn"));
  EXPECT_EQ(cubit_.state().orderDetail, order(42));
}

TEST_F(OrderDetailCubitTest, AnUnexpectedErrorBecomesAFailure) {
  repository_.getOrderDetailCall.throws(QStringLiteral("lỗi đọc"));
  runTask(cubit_.getOrderDetail(42));
  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Lỗi không mong muốn: lỗi đọc"));
}

TEST_F(OrderDetailCubitTest, RefreshReloadsTheIdOfTheLastLoadAndNothingBeforeOne) {
  // Without an earlier load there is no id to repeat, so the refresh sends no request and emits no
  // state.
  runTask(cubit_.refreshOrderDetail());
  EXPECT_EQ(repository_.getOrderDetailCall.count(), 0);
  EXPECT_TRUE(recorder_.states.isEmpty());

  // This one scripted failure answers all three calls below. The id is remembered when a load
  // starts, not when it succeeds, so the refresh asks for 2 although neither load delivered an
  // order.
  repository_.getOrderDetailCall.fail(QStringLiteral("x"));
  runTask(cubit_.getOrderDetail(1));
  runTask(cubit_.getOrderDetail(2));
  runTask(cubit_.refreshOrderDetail());
  EXPECT_EQ(repository_.getOrderDetailCall.calls.last(), QVariantList{qint64(2)});
  EXPECT_EQ(cubit_.state().orderId, 2);
}

TEST_F(OrderDetailCubitTest, UpdateShowsTheGivenOrderAndAnEqualOneDeliversNothing) {
  repository_.getOrderDetailCall.fail(QStringLiteral("Lỗi cũ"));
  runTask(cubit_.getOrderDetail(42));
  // Handing in an order turns the failure into success but leaves the old message in the state, so
  // a message means something only together with the failure status.
  cubit_.updateOrderDetail(order(42, QStringLiteral("mới")));
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  EXPECT_EQ(cubit_.state().orderDetail, order(42, QStringLiteral("mới")));
  EXPECT_EQ(cubit_.state().orderId, 42);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Lỗi cũ"));
  // The second update produces a state equal to the current one, and equal states are not
  // delivered again. The count taken here must therefore not grow.
  const qsizetype delivered = recorder_.states.size();
  cubit_.updateOrderDetail(order(42, QStringLiteral("mới")));
  EXPECT_EQ(recorder_.states.size(), delivered);
}

// A reload started before an action finished never replaces the order the action returned.
TEST_F(OrderDetailCubitTest, AReloadOvertakenByAnActionsOrderIsDropped) {
  // The delay keeps the reload pending while the update below is applied at once, so the older
  // order arrives after the newer one.
  repository_.getOrderDetailCall.reply(order(42, QStringLiteral("trước khi thu tiền")), 60);
  auto reload = cubit_.getOrderDetail(42);
  cubit_.updateOrderDetail(order(42, QStringLiteral("đã thu tiền")));
  runTask(std::move(reload));
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  EXPECT_EQ(cubit_.state().orderDetail, order(42, QStringLiteral("đã thu tiền")));
}

TEST_F(OrderDetailCubitTest, ClosedOrDeletedMidLoadStopsWithoutAState) {
  repository_.getOrderDetailCall.reply(order(42), 50);
  // The call emits loading before it returns. That is the single state recorded, since close()
  // comes before the reply.
  auto load = cubit_.getOrderDetail(42);
  cubit_.close();
  runTask(std::move(load));
  EXPECT_EQ(recorder_.states.size(), 1);

  auto* doomed = new OrderDetailCubit(&repository_);
  auto pending = doomed->getOrderDetail(42);
  // The pending task must come to its end without touching the cubit deleted here; there is no
  // state left to check.
  delete doomed;
  runTask(std::move(pending));
}

// Changes only the id and note of the shared fixture, so the rest stays a complete order for the
// parser.
QJsonObject orderJson(qint64 id, const QString& note) {
  QJsonObject json = orderDetailFixture();
  json.insert("id", id);
  json.insert("note", note);
  return json;
}

class OrderDetailHttpTest : public ::testing::Test {
 protected:
  const QString path_ = QStringLiteral("/fnb/v1/admin/order/getOrderList");
  OrderRestStack stack_;
  // Points into stack_, so it has to be declared after it.
  OrderDetailCubit cubit_{&stack_.repository};
};

TEST_F(OrderDetailHttpTest, TheLoadStartedLastWins) {
  stack_.server.onRequest("GET", path_, [](const RecordedRequest& request) {
    // A request without an id would be read as 0 and answered at once. Only id 1 is slow, which
    // makes the older load finish last.
    const qint64 id = request.queryValue("id").value_or(QString()).toLongLong();
    const FakeReply reply = FakeReply::ok(orderJson(id, QString()));
    return id == 1 ? reply.after(150) : reply;
  });
  auto older = cubit_.getOrderDetail(1);
  auto newer = cubit_.getOrderDetail(2);
  runTask(std::move(newer));
  runTask(std::move(older));
  EXPECT_EQ(cubit_.state().orderId, 2);
  EXPECT_EQ(cubit_.state().orderDetail->id, 2);
}

// The detail screen copies an action's order into the detail holder; an event
// reload that was already on its way when the action finished must not undo it.
TEST_F(OrderDetailHttpTest, AnActionsOrderIsNotOverwrittenByAReloadStartedBeforeIt) {
  // The reload's answer is delayed and the action's is not, so the outdated note reaches the cubit
  // after the collected one.
  stack_.server.on("GET", path_, FakeReply::ok(orderJson(9, QStringLiteral("chưa thu"))).after(150));
  stack_.server.on("POST", QStringLiteral("/fnb/v1/admin/order/collectMoney"),
                   FakeReply::ok(orderJson(9, QStringLiteral("đã thu"))));
  OrderActionCubit action(&stack_.repository);
  // Plays the part of the detail screen. Only a success that carries an order is copied; the check
  // for its presence also guards the dereference.
  QObject::connect(&action, &CubitBase::stateChanged, [&] {
    if (action.state().isSuccess() && action.state().orderDetail)
      cubit_.updateOrderDetail(*action.state().orderDetail);
  });
  // The reload has to be started before the action, as only a load already under way is made
  // obsolete by the update.
  auto reload = cubit_.getOrderDetail(9);
  runTask(action.collectMoneyNew(9, {}));
  runTask(std::move(reload));
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  EXPECT_EQ(cubit_.state().orderDetail->note, QStringLiteral("đã thu"));
}

}  // namespace
