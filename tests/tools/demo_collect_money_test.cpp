/*
 * Checks how the demo back office takes money for an order, through the same repository calls the
 * station makes. Each test reads an order, sends a collection or a debt, then looks at the answer,
 * and often at a fresh read or the order list, to see that the change was kept. The demo's changes
 * live in static state shared by the tests, so the fixture clears it after each one.
 */
#include "support/demo_collect_money.h"

#include <gtest/gtest.h>

#include "features/order/presentation/cubit/collect_money_model.h"
#include "features/order/presentation/pages/order_detail_page.h"
#include "support/async_test.h"
#include "support/demo_order_actions.h"
#include "support/demo_orders.h"
#include "support/order_rest_stack.h"

namespace {

constexpr qint64 kWalkIn = 52816;   // take-away, no customer
constexpr qint64 kRegular = 52818;  // take-away, with a customer

class DemoCollectMoneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoOrders::serve(rest.server);
    DemoOrderActions::serve(rest.server);
    DemoCollectMoney::serve(rest.server);
  }
  // The collections and the live order changes are static and would outlast this fixture's server,
  // leaving the next test with orders already paid.
  void TearDown() override {
    DemoCollectMoney::reset();
    DemoOrders::resetLiveChanges();
  }

  OrderDetailEntity order(qint64 id) { return runTask(rest.repository.getOrderDetail(id)).value(); }
  // One cash line. The change is received minus due, so it turns negative when the customer gives
  // too little: 1000 short gives -1000.
  QList<PaymentInputEntity> cash(double received, double due) {
    return {{.paymentMethodId = 1,
             .receivedAmount = received,
             .totalAmount = due,
             .returnedAmount = received - due}};
  }
  // Looks for the order among those that restaurant 12 lists under the given status, so a paid
  // order should leave one list and appear in another.
  bool listed(qint64 id, const QString& status) {
    const Result<QList<BaseOrderEntity>> list =
        runTask(rest.repository.getOrders(12, status, QStringLiteral("0")));
    for (const BaseOrderEntity& entry : list.value()) {
      if (entry.id == id) return true;
    }
    return false;
  }

  OrderRestStack rest;
};

}  // namespace

TEST_F(DemoCollectMoneyTest, ACollectionPaysTheOrderForLaterReadsToo) {
  const OrderDetailEntity before = order(kWalkIn);
  const double due = remainingAmountOf(before);
  ASSERT_GT(due, 0);
  ASSERT_TRUE(listed(kWalkIn, QString::number(before.statusId)));

  // The short payment goes first: the collection after it succeeds only if this refusal left the
  // order open.
  const Result<OrderDetailEntity> shortBy =
      runTask(rest.repository.collectMoneyNew(kWalkIn, cash(due - 1000, due)));
  ASSERT_TRUE(shortBy.isFailure());
  EXPECT_EQ(shortBy.failure().message(), QStringLiteral("Số tiền thanh toán chưa đủ"));

  const Result<OrderDetailEntity> paid =
      runTask(rest.repository.collectMoneyNew(kWalkIn, cash(due + 3000, due)));
  ASSERT_TRUE(paid.isSuccess()) << paid.failure().message().toStdString();
  EXPECT_EQ(paid.value().statusId, 10);
  ASSERT_TRUE(paid.value().receipt);
  EXPECT_EQ(paid.value().receipt->status, 1);
  EXPECT_EQ(paid.value().payments.size(), before.payments.size() + 1);
  EXPECT_EQ(paid.value().payments.last().returnedAmount, 3000);
  // What was received counts in full, without taking off the change: due - (due + 3000) = -3000.
  EXPECT_EQ(remainingAmountOf(paid.value()), -3000);

  // Reads the order anew, since the answer to the collection alone would not show that the server
  // kept it.
  const OrderDetailEntity after = order(kWalkIn);
  EXPECT_EQ(after.statusId, 10);
  EXPECT_EQ(after.payments.size(), paid.value().payments.size());
  EXPECT_TRUE(listed(kWalkIn, QStringLiteral("10")));
  EXPECT_FALSE(listed(kWalkIn, QString::number(before.statusId)));

  const Result<OrderDetailEntity> again = runTask(rest.repository.collectMoneyNew(kWalkIn, cash(due, due)));
  ASSERT_TRUE(again.isFailure());
  EXPECT_EQ(again.failure().message(), QStringLiteral("Đơn hàng đã được thanh toán"));
}

// Both cases collect with a method other than the one the order had, 2 to 1 and 1 to 2, so an
// order left unchanged cannot pass.
TEST_F(DemoCollectMoneyTest, TheOrderIsPaidTheWayItsFirstPaymentWas) {
  const struct {
    const char* what;
    qint64 order;
    int before;  // the order's payment method before the collection
    int method;  // of the first payment
  } cases[] = {
      {"a delivery paid in cash", 52811, 2, 1},
      {"a take-away paid by transfer", kWalkIn, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OrderDetailEntity before = order(c.order);
    ASSERT_EQ(before.paymentMethod, c.before);
    const double due = remainingAmountOf(before);
    QList<PaymentInputEntity> payments = cash(due, due);
    payments.first().paymentMethodId = c.method;
    const Result<OrderDetailEntity> paid = runTask(rest.repository.collectMoneyNew(c.order, payments));
    ASSERT_TRUE(paid.isSuccess()) << paid.failure().message().toStdString();
    EXPECT_EQ(paid.value().paymentMethod, c.method);
    EXPECT_EQ(order(c.order).paymentMethod, c.method);
  }
}

// The body the dialog sends for two lines: the order's tip and change repeated on each; they count once.
TEST_F(DemoCollectMoneyTest, TotalsRepeatedOnEveryLineCountOnce) {
  const auto method = [](qint64 id, const char* name) {
    // The model works on these entities directly; id and type get the same number, matching the
    // payment method ids sent elsewhere in these tests.
    PaymentMethodEntity m;
    m.id = m.type = id;
    m.name = QString::fromUtf8(name);
    return m;
  };
  const PaymentMethodEntity cashMethod = method(1, "Tiền mặt");
  const PaymentMethodEntity transfer = method(2, "Chuyển khoản");
  const struct {
    const char* name;
    bool tip;
    double returned, tipped;
  } cases[] = {{"change", false, 30000, 0}, {"tip", true, 0, 30000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases pay the same order, so the second needs it unpaid again.
    DemoCollectMoney::reset();
    DemoOrders::resetLiveChanges();
    const OrderDetailEntity before = order(kWalkIn);
    const double due = remainingAmountOf(before);
    CollectMoneyModel model(due, std::nullopt, false);
    model.setPaymentMethods({cashMethod, transfer});
    // The model starts with a payment line of its own; it is removed so that just the two lines
    // entered below are sent.
    model.onRemovePayment(model.payments().first());
    // An amount is typed before its method is tapped. Cash of due - 100000 and a transfer of
    // 130000 make due + 30000, so 30000 is left over, as change in the first case and as tip in
    // the second.
    model.onAmountChanged(QString::number(due - 100000));
    model.onPaymentMethodTap(cashMethod);
    model.onAmountChanged(QStringLiteral("130000"));
    model.onPaymentMethodTap(transfer);
    model.onTipChanged(c.tip);

    const Result<OrderDetailEntity> paid =
        runTask(rest.repository.collectMoneyNew(kWalkIn, model.paymentInputs()));
    ASSERT_TRUE(paid.isSuccess()) << paid.failure().message().toStdString();
    double returned = 0;
    double tipped = 0;
    ASSERT_EQ(paid.value().payments.size(), before.payments.size() + 2);
    // Skips the payments the order already had and adds up the two new ones. Were the repeated
    // totals stored on both lines, the sum would be 60000 instead of 30000.
    for (const PaymentEntity& payment : paid.value().payments.mid(before.payments.size())) {
      returned += payment.returnedAmount;
      tipped += payment.tippedAmount;
    }
    EXPECT_EQ(returned, c.returned);
    EXPECT_EQ(tipped, c.tipped);
  }
}

TEST_F(DemoCollectMoneyTest, ADebtNeedsACustomerAndLeavesTheReceiptOwed) {
  const Result<std::optional<OrderDetailEntity>> walkIn = runTask(rest.repository.createDebt(kWalkIn));
  ASSERT_TRUE(walkIn.isFailure());
  EXPECT_EQ(walkIn.failure().message(), QStringLiteral("Đơn hàng chưa có khách hàng"));

  const Result<std::optional<OrderDetailEntity>> owed = runTask(rest.repository.createDebt(kRegular));
  ASSERT_TRUE(owed.isSuccess());
  ASSERT_TRUE(owed.value());
  // A debt closes the order with the same status 10 as a payment; the receipt tells them apart,
  // with 2 here against 1 for a paid one.
  EXPECT_EQ(owed.value()->statusId, 10);
  ASSERT_TRUE(owed.value()->receipt);
  EXPECT_EQ(owed.value()->receipt->status, 2);
  EXPECT_TRUE(listed(kRegular, QStringLiteral("10")));
}

TEST_F(DemoCollectMoneyTest, APaidDebtReceiptReadsAsTheReceiptToPrint) {
  const Result<QJsonValue> paid = runTask(rest.repository.collectMoneyForDebtNew(cash(450000, 450000), 77));
  ASSERT_TRUE(paid.isSuccess());
  // The answer is raw JSON, so the order id, receipt id and amount are passed along with it to
  // build the record; the code checked below is receipt 77 padded to six digits.
  const ReceiptLiteEntity record = debtReceiptRecord(paid.value(), kRegular, 77, 450000);
  EXPECT_EQ(record.id, 77);
  EXPECT_EQ(record.receiptCode, QStringLiteral("CN000077"));
  EXPECT_EQ(record.status, 2);
  EXPECT_EQ(record.totalAmount, 450000);
  EXPECT_TRUE(record.createdAt);

  // A collection without any payment line is refused even though the receipt id is the same as
  // above.
  const Result<QJsonValue> empty = runTask(rest.repository.collectMoneyForDebtNew({}, 77));
  ASSERT_TRUE(empty.isFailure());
  EXPECT_EQ(empty.failure().message(), QStringLiteral("Vui lòng chọn hình thức thanh toán"));
}
