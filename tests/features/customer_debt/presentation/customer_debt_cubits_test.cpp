/*
 * Exercises the list and detail cubits of customer debt on a stack with a fake server, watching
 * the states they publish. The main concern is overlapping loads: a delayed reply must not
 * overwrite the state of a load begun after it, and the overtaken call returns false. Further
 * tests cover what a refresh keeps, how failures are worded, and that the service locator hands
 * out separate cubits.
 */
#include <gtest/gtest.h>

#include <memory>

#include "di/injection.h"
#include "di/service_locator.h"
#include "support/async_test.h"
#include "support/customer_debt_stack.h"
#include "support/state_recorder.h"

namespace {

using customer_debt::DebtReceiptEntity;

// Customer 1's receipts arrive late, customer 2's at once.
void serveLateFirstCustomer(FakeBackOffice& server) {
  // The code of each receipt carries its customer, as in "HD2-1" for customer 2, so a test can
  // tell from the code whose reply ended up in the state.
  server.onRequest("GET", CustomerDebtStack::detailPath, [](const RecordedRequest& request) {
    const QString id = request.queryValue("customer_id").value_or(QString());
    const qint64 customer = id.toLongLong();
    FakeReply reply = FakeReply::ok(QJsonArray{CustomerDebtStack::receipt(customer, 1, 100000)});
    return customer == 1 ? reply.after(300) : reply;
  });
}

QStringList codes(const QList<DebtReceiptEntity>& receipts) {
  QStringList shown;
  for (const DebtReceiptEntity& receipt : receipts) shown.append(receipt.code);
  return shown;
}

}  // namespace

TEST(CustomerDebtDetailCubitTest, AReplyOvertakenByANewerLoadIsDropped) {
  CustomerDebtStack stack;
  serveLateFirstCustomer(stack.server());
  // Attached before the loads start, so that the loop at the end can check the states passed
  // through on the way as well as the last one.
  StateRecorder recorder(&stack.detail);

  // A QCoro::Task starts running when it is created, so customer 1's request is already under way
  // when customer 2's load begins, although neither has been awaited.
  QCoro::Task<bool> first = stack.detail.fetchDebtDetail(1, QStringLiteral("An"));
  QCoro::Task<bool> second = stack.detail.fetchDebtDetail(2, QStringLiteral("Bình"));
  EXPECT_TRUE(runTask(std::move(second)));
  // Its delayed reply belongs to a load that is no longer the newest, so the call reports false
  // and leaves customer 2's state alone.
  EXPECT_FALSE(runTask(std::move(first)));

  const CustomerDebtDetailState& state = stack.detail.state();
  EXPECT_TRUE(state.isSuccess());
  EXPECT_EQ(state.customerId, 2);
  EXPECT_EQ(state.customerName, QStringLiteral("Bình"));
  EXPECT_EQ(codes(state.receipts), QStringList{"HD2-1"});
  // No state ever paired a customer with another customer's receipts.
  for (const CustomerDebtDetailState& seen : recorder.states) {
    // Loading and failure states can carry receipts kept from an earlier load, so the pairing is
    // checked on success states, where customerId must be set.
    if (!seen.isSuccess()) continue;
    for (const DebtReceiptEntity& receipt : seen.receipts)
      EXPECT_TRUE(receipt.code.startsWith(QStringLiteral("HD%1-").arg(*seen.customerId)));
  }
}

TEST(CustomerDebtDetailCubitTest, LoadsKeepTheNameWhenNoneIsGivenAndRefreshNeedsACustomer) {
  CustomerDebtStack stack;
  serveLateFirstCustomer(stack.server());
  // With no customer loaded there is nothing to refresh: no request goes out and the state stays
  // initial.
  runTask(stack.detail.refreshDebtDetail());
  EXPECT_EQ(stack.server().count("GET", CustomerDebtStack::detailPath), 0);
  EXPECT_TRUE(stack.detail.state().isInitial());

  EXPECT_TRUE(runTask(stack.detail.fetchDebtDetail(2, QStringLiteral("Bình"))));
  // Created after the first load, so that it records just the two states of the refresh.
  StateRecorder recorder(&stack.detail);
  runTask(stack.detail.refreshDebtDetail());
  ASSERT_EQ(recorder.states.size(), 2);
  // Back through loading with the receipts kept, then success.
  EXPECT_TRUE(recorder.states[0].isLoading());
  EXPECT_EQ(codes(recorder.states[0].receipts), QStringList{"HD2-1"});
  EXPECT_TRUE(recorder.states[1].isSuccess());
  EXPECT_EQ(recorder.states[1].customerName, QStringLiteral("Bình"));
  EXPECT_EQ(stack.server().lastRequest("GET", CustomerDebtStack::detailPath)->queryValue("customer_id"), "2");
}

TEST(CustomerDebtDetailCubitTest, AFailureCarriesItsPrefixAndKeepsTheReceipts) {
  CustomerDebtStack stack;
  // Replies are used up in order: one receipt, a server error, then a 200 without data. The second
  // and third answer the two refreshes.
  stack.server().onSequence(
      "GET", CustomerDebtStack::detailPath,
      {FakeReply::ok(QJsonArray{CustomerDebtStack::receipt(3, 1, 50000)}),
       FakeReply::error(500, QStringLiteral("Máy chủ bận")), FakeReply::ok(QJsonValue())});
  runTask(stack.detail.fetchDebtDetail(3, QStringLiteral("Cường")));
  runTask(stack.detail.refreshDebtDetail());
  EXPECT_TRUE(stack.detail.state().isFailure());
  EXPECT_EQ(stack.detail.state().message, QStringLiteral("Không thể tải chi tiết công nợ: Máy chủ bận"));
  // The failed refresh replaces the message but keeps the receipts of the last good load.
  EXPECT_EQ(codes(stack.detail.state().receipts), QStringList{"HD3-1"});
  runTask(stack.detail.refreshDebtDetail());
  // A reply without data has no server message, so the data source's fixed text follows the same
  // prefix.
  EXPECT_EQ(stack.detail.state().message,
            QStringLiteral("Không thể tải chi tiết công nợ: Failed to load customer debt detail"));
}

TEST(CustomerDebtListCubitTest, AnOvertakenSearchIsDroppedAndTheKeywordFollowsTheLastLoad) {
  CustomerDebtStack stack;
  stack.server().onRequest("GET", CustomerDebtStack::listPath, [](const RecordedRequest& request) {
    // A search gets row 7 late and the whole list gets row 8 at once, so the id in the state shows
    // which load won.
    const std::optional<QString> keyword = request.queryValue("keyword");
    QJsonArray rows{CustomerDebtStack::customer(keyword ? 7 : 8, keyword.value_or("all"), 1000)};
    FakeReply reply = FakeReply::ok(rows);
    return keyword ? reply.after(300) : reply;
  });
  QCoro::Task<bool> search = stack.list.fetchCustomerDebts(QStringLiteral("Lan"));
  QCoro::Task<bool> whole = stack.list.fetchCustomerDebts();
  EXPECT_TRUE(runTask(std::move(whole)));
  EXPECT_FALSE(runTask(std::move(search)));
  // The keyword belongs to the newest load, so the late answer for "Lan" brings back neither its
  // row nor its keyword.
  EXPECT_EQ(stack.list.state().keyword, std::nullopt);
  ASSERT_EQ(stack.list.state().debts.size(), 1);
  EXPECT_EQ(stack.list.state().debts.first().id, 8);
}

TEST(CustomerDebtListCubitTest, SearchAndRefreshFollowTheKeptKeyword) {
  CustomerDebtStack stack;
  stack.server().on("GET", CustomerDebtStack::listPath, FakeReply::ok(QJsonArray{}));
  const auto lastKeyword = [&] {
    return stack.server().lastRequest("GET", CustomerDebtStack::listPath)->queryValue("keyword");
  };
  // The steps depend on their order, since a refresh repeats the keyword left by the step before.
  // They hold lambdas rather than tasks because a task would start its load as soon as the table
  // was built.
  const struct {
    const char* step;
    std::function<QCoro::Task<void>()> run;
    std::optional<QString> sent;
  } steps[] = {
      {"search", [&] { return stack.list.searchDebts(QStringLiteral("Trần Văn")); }, "tran van"},
      {"refresh keeps it", [&] { return stack.list.refreshDebts(); }, "tran van"},
      {"spaces are a keyword", [&] { return stack.list.searchDebts(QStringLiteral("  ")); }, "  "},
      {"empty clears it", [&] { return stack.list.searchDebts(QString()); }, std::nullopt},
      {"refresh stays whole", [&] { return stack.list.refreshDebts(); }, std::nullopt},
  };
  for (const auto& s : steps) {
    runTask(s.run());
    EXPECT_EQ(lastKeyword(), s.sent) << s.step;
    EXPECT_TRUE(stack.list.state().isSuccess()) << s.step;
  }
}

TEST(CustomerDebtHolderRegistrationsTest, TheLocatorMakesANewHolderOnEveryRequest) {
  TestPrefs prefs;
  // Clears registrations left by an earlier test, so that init() fills an empty locator.
  sl.reset();
  init();
  std::unique_ptr<CustomerDebtListCubit> list(sl.get<CustomerDebtListCubit>());
  // Both cubits are alive when their addresses are compared, so a reused address can't pass for a
  // shared object.
  std::unique_ptr<CustomerDebtListCubit> otherList(sl.get<CustomerDebtListCubit>());
  std::unique_ptr<CustomerDebtDetailCubit> detail(sl.get<CustomerDebtDetailCubit>());
  std::unique_ptr<CustomerDebtDetailCubit> otherDetail(sl.get<CustomerDebtDetailCubit>());
  EXPECT_NE(list.get(), otherList.get());
  EXPECT_NE(detail.get(), otherDetail.get());
  EXPECT_EQ(list->typeName(), "CustomerDebtListCubit");
  EXPECT_EQ(detail->typeName(), "CustomerDebtDetailCubit");
  // The test owns these cubits and destroys them before the locator that made them is emptied.
  list.reset();
  otherList.reset();
  detail.reset();
  otherDetail.reset();
  sl.reset();
}
