/*
 * Runs EnginePromotionsCubit against a scripted repository and checks the states it emits and the
 * calls it makes. Replies are queued before the cubit method that uses them, then the task is run
 * and the final state or the recorded ones are read. Apply and remove send nothing until an order
 * is loaded, so the tests on them go through a load first. Requests in flight are tracked as
 * target keys in the state, and held or delayed replies let a test look at that set midway.
 */
#include "features/order/presentation/cubit/engine_promotions_cubit.h"

#include <gtest/gtest.h>

#include "support/async_test.h"
#include "support/scripted_order_repository.h"
#include "support/state_recorder.h"

namespace {

// Expected action message when a failure arrives with nothing but whitespace as its text.
const QString kFallback = QStringLiteral("Không thực hiện được thao tác ưu đãi. Vui lòng thử lại.");

// The stage is what sets one reply apart from another when results are compared, since the tests
// use order 9 throughout.
EnginePromotionsResultEntity offers(qint64 orderId, const QString& stage) {
  EnginePromotionsResultEntity result;
  result.orderId = orderId;
  result.stage = stage;
  return result;
}

class EnginePromotionsCubitTest : public ::testing::Test {
 protected:
  // Clears the recorder after the load, so state counts in a test start from the action that
  // follows and leave out the load's own states.
  void loadOrder(qint64 orderId = 9) {
    repository_.getEnginePromotionsCall.reply(offers(orderId, QStringLiteral("read")));
    runTask(cubit_.load(orderId));
    recorder_.states.clear();
  }

  // Declaration order matters: the cubit holds a pointer to the repository and the recorder one to
  // the cubit, so they are destroyed in reverse, the recorder first.
  ScriptedOrderRepository repository_;
  EnginePromotionsCubit cubit_{&repository_};
  StateRecorder<EnginePromotionsCubit> recorder_{&cubit_};
};

TEST(EnginePromotionsKeyTest, TheCodeWinsOverThePromotionId) {
  struct Case {
    std::optional<QString> code;
    std::optional<qint64> promotionId;
    std::optional<QString> key;
  };
  // An empty code counts as no code: an empty string with id 12 gives "promotion:12", and with no
  // id either there is no key at all.
  const Case cases[] = {
      {QStringLiteral("SALE10"), 12, QStringLiteral("code:SALE10")},
      {QStringLiteral("SALE10"), std::nullopt, QStringLiteral("code:SALE10")},
      {QString(), 12, QStringLiteral("promotion:12")},
      {std::nullopt, 12, QStringLiteral("promotion:12")},
      {QString(), std::nullopt, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnginePromotionsCubit::targetKey(c.code, c.promotionId), c.key)
        << c.code.value_or("<none>").toStdString();
  }
  ScriptedOrderRepository repository;
  EnginePromotionsCubit cubit(&repository);
  EnginePromotionEntity promotion;
  // keyOf follows the same rule as targetKey, so setting a code on the same promotion changes its
  // key.
  promotion.promotionId = 7;
  EXPECT_EQ(cubit.keyOf(promotion), QStringLiteral("promotion:7"));
  promotion.code = QStringLiteral("VIP");
  EXPECT_EQ(cubit.keyOf(promotion), QStringLiteral("code:VIP"));
}

TEST_F(EnginePromotionsCubitTest, LoadEmitsLoadingWithTheOrderThenTheOffers) {
  // Scripted replies are used up in order: the first load gets the failure, the second the offers.
  repository_.getEnginePromotionsCall.fail(QStringLiteral("Phản hồi khuyến mãi không đúng định dạng"))
      .reply(offers(9, QStringLiteral("read")));
  runTask(cubit_.load(9));
  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Phản hồi khuyến mãi không đúng định dạng"));
  EXPECT_FALSE(cubit_.state().isPending(QStringLiteral("code:x")));
  EXPECT_TRUE(cubit_.state().isSettled());

  runTask(cubit_.load(9));
  // Two loads, each emitting loading and then its outcome, make four states.
  ASSERT_EQ(recorder_.states.size(), 4);
  EXPECT_EQ(recorder_.states[0].status, BaseStatus::loading);
  EXPECT_EQ(recorder_.states[0].orderId, 9);
  EXPECT_FALSE(recorder_.states[0].isSettled());
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  EXPECT_TRUE(cubit_.state().message.isEmpty());
  EXPECT_EQ(cubit_.state().result, offers(9, QStringLiteral("read")));
  EXPECT_EQ(repository_.getEnginePromotionsCall.calls.last(), QVariantList{qint64(9)});
}

TEST_F(EnginePromotionsCubitTest, NothingIsSentWithoutAnOrderOrATarget) {
  // No order is loaded yet, so even a valid code is not sent. The two calls after loadOrder have
  // an order but no target key.
  runTask(cubit_.apply(QStringLiteral("SALE10")));
  loadOrder();
  runTask(cubit_.apply(QString()));
  runTask(cubit_.remove(std::nullopt, std::nullopt));
  EXPECT_EQ(repository_.applyEnginePromotionCall.count(), 0);
  EXPECT_EQ(repository_.removeEnginePromotionCall.count(), 0);
  EXPECT_TRUE(recorder_.states.isEmpty());
}

TEST_F(EnginePromotionsCubitTest, ApplyMarksItsTargetPendingThenSettlesAsMutated) {
  loadOrder();
  repository_.applyEnginePromotionCall.reply(offers(9, QStringLiteral("quote")), 30);
  // The task starts running when it is called and stops at the delayed reply, so the pending key
  // can be read before runTask waits for the end.
  auto apply = cubit_.apply(QString(), 12);
  EXPECT_EQ(cubit_.state().pendingTargets, QSet<QString>{QStringLiteral("promotion:12")});
  EXPECT_TRUE(cubit_.state().isPending(QStringLiteral("promotion:12")));
  runTask(std::move(apply));

  EXPECT_EQ(repository_.applyEnginePromotionCall.calls,
            (QList<QVariantList>{{QString(), qint64(9), qint64(12)}}));
  const EnginePromotionsState& state = cubit_.state();
  EXPECT_EQ(state.status, BaseStatus::success);
  EXPECT_TRUE(state.pendingTargets.isEmpty());
  EXPECT_TRUE(state.mutated);
  EXPECT_EQ(state.result, offers(9, QStringLiteral("quote")));
  // One state marks the target pending, the other carries the result and clears it.
  EXPECT_EQ(recorder_.states.size(), 2);
}

TEST_F(EnginePromotionsCubitTest, ASecondRequestForAPendingTargetIsIgnoredWhileOthersRun) {
  loadOrder();
  repository_.applyEnginePromotionCall.reply(offers(9, QStringLiteral("quote")));
  repository_.removeEnginePromotionCall.reply(offers(9, QStringLiteral("write")));
  repository_.applyEnginePromotionCall.hold();
  repository_.removeEnginePromotionCall.hold();
  auto first = cubit_.apply(QStringLiteral("SALE10"), 12);
  // Has no promotion id, yet its key is "code:SALE10" like the first request's, because the code
  // wins over id 12.
  auto repeat = cubit_.apply(QStringLiteral("SALE10"));
  auto other = cubit_.remove(QString(), 5);
  EXPECT_EQ(cubit_.state().pendingTargets,
            (QSet<QString>{QStringLiteral("code:SALE10"), QStringLiteral("promotion:5")}));
  runTask(std::move(repeat));
  // Releasing the removal first makes its "write" reply land before the "quote" reply of the apply
  // still held.
  repository_.removeEnginePromotionCall.release();
  runTask(std::move(other));
  EXPECT_EQ(cubit_.state().pendingTargets, QSet<QString>{QStringLiteral("code:SALE10")});
  EXPECT_EQ(repository_.applyEnginePromotionCall.waiting(), 1);
  repository_.applyEnginePromotionCall.release();
  runTask(std::move(first));
  EXPECT_TRUE(cubit_.state().pendingTargets.isEmpty());
  EXPECT_EQ(repository_.applyEnginePromotionCall.count(), 1);
  EXPECT_EQ(repository_.removeEnginePromotionCall.calls,
            (QList<QVariantList>{{QString(), qint64(9), qint64(5)}}));
  // The reply that completed last decides the result.
  EXPECT_EQ(cubit_.state().result, offers(9, QStringLiteral("quote")));
}

TEST_F(EnginePromotionsCubitTest, AFailureOnlySetsTheActionMessageAndANewRequestClearsIt) {
  loadOrder();
  // One reply for each request in turn: A succeeds, B fails with a blank text, C fails with a real
  // one, D succeeds after a delay.
  repository_.applyEnginePromotionCall.reply(offers(9, QStringLiteral("quote")))
      .fail(QStringLiteral("  "))
      .fail(QStringLiteral(" Mã đã hết hạn "))
      .reply(offers(9, QStringLiteral("write")), 30);
  runTask(cubit_.apply(QStringLiteral("A")));
  runTask(cubit_.apply(QStringLiteral("B")));
  // The blank text is replaced by the fallback, while status, mutated and result still hold what A
  // left.
  EXPECT_EQ(cubit_.state().actionMessage, kFallback);
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  EXPECT_TRUE(cubit_.state().mutated);
  EXPECT_EQ(cubit_.state().result, offers(9, QStringLiteral("quote")));

  runTask(cubit_.apply(QStringLiteral("C")));
  // A text that is not blank is passed on with its outer spaces intact.
  EXPECT_EQ(cubit_.state().actionMessage, QStringLiteral(" Mã đã hết hạn "));
  EXPECT_TRUE(cubit_.state().pendingTargets.isEmpty());

  auto next = cubit_.apply(QStringLiteral("D"));
  // D is still waiting for its delayed reply, so the message was cleared by starting the request,
  // not by its success.
  EXPECT_TRUE(cubit_.state().actionMessage.isEmpty());
  runTask(std::move(next));
}

TEST_F(EnginePromotionsCubitTest, RepliesAfterCloseAreDropped) {
  repository_.getEnginePromotionsCall.reply(offers(9, QStringLiteral("read")), 40);
  auto load = cubit_.load(9);
  cubit_.close();
  runTask(std::move(load));
  // The late reply changes nothing, so the state stays at the loading emitted before close.
  EXPECT_EQ(cubit_.state().status, BaseStatus::loading);

  EnginePromotionsCubit* doomed = new EnginePromotionsCubit(&repository_);
  repository_.getEnginePromotionsCall.reply(offers(9, QStringLiteral("read")));
  runTask(doomed->load(9));
  repository_.applyEnginePromotionCall.reply(offers(9, QStringLiteral("quote")), 40);
  auto apply = doomed->apply(QStringLiteral("A"));
  // Deleted while apply is suspended: on resuming, the task must finish without touching the
  // cubit. The repository belongs to the fixture and outlives both.
  delete doomed;
  runTask(std::move(apply));
  EXPECT_EQ(repository_.applyEnginePromotionCall.count(), 1);
}

}  // namespace
