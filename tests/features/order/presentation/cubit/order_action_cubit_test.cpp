/*
 * Checks OrderActionCubit mostly over a REST stack with a fake server, so the request sent and the
 * states that follow are covered together. A route gets its reply before the action runs, and
 * setting the route again replaces that reply, which is how a test moves from success to failure.
 * The actions share one state object but report in separate fields: general actions in status,
 * shipping, receipt and customer creation in fields of their own, and the tests check that an
 * action leaves the others' fields alone. The closing tests use a scripted repository instead, to
 * throw an error and to close or delete the cubit while requests are in flight.
 */
#include "features/order/presentation/cubit/order_action_cubit.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <functional>

#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_rest_stack.h"
#include "support/scripted_order_repository.h"
#include "support/state_recorder.h"

namespace {

// Ends in a slash, so an action name can be appended directly to form the path.
const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");

// The insert overwrites the fixture's id, so a test can tell by id which order reached the state.
QJsonObject orderJson(qint64 id) {
  QJsonObject json = orderDetailFixture();
  json.insert("id", id);
  return json;
}

// Received and total are equal, so nothing is due back. The amounts not set here keep their
// defaults, which the collect money case expects to be sent as 0.
PaymentInputEntity cash(double amount) {
  PaymentInputEntity payment;
  payment.paymentMethodId = 1;
  payment.receivedAmount = amount;
  payment.totalAmount = amount;
  return payment;
}

class OrderActionHttpTest : public ::testing::Test {
 protected:
  // A missing request is recorded as a test failure, but an empty request is returned so the
  // caller can carry on without reading an empty optional.
  RecordedRequest last(const QString& method, const QString& path) {
    const auto request = stack_.server.lastRequest(method, path);
    EXPECT_TRUE(request.has_value()) << path.toStdString();
    return request.value_or(RecordedRequest());
  }

  // The cubit points into the stack and the recorder at the cubit, so this order keeps each one
  // alive until its user is gone.
  OrderRestStack stack_;
  OrderActionCubit cubit_{&stack_.repository};
  StateRecorder<OrderActionCubit> recorder_{&cubit_};
};

// One row of the table for actions that report in status. The test runs the same row twice, first
// with a success reply and then with an error.
struct GeneralCase {
  const char* name;
  QString path;
  QJsonValue data;  // the success reply's "data"
  // Takes the cubit as an argument, so the rows are built once and each is run on a cubit of its
  // own.
  std::function<QCoro::Task<void>(OrderActionCubit&)> call;
  QJsonObject body;  // the JSON body sent; empty for the multipart form
  // False where the reply's data is only true: with no order in it, orderDetail stays empty on a
  // new cubit.
  bool returnsOrder;
};

QList<GeneralCase> generalCases() {
  return {
      {"collect money", kOrder + "collectMoney", orderJson(9),
       [](OrderActionCubit& c) -> QCoro::Task<void> {
         // As a local of this coroutine the list lives in its frame until collectMoneyNew has
         // finished, even across suspensions.
         const QList<PaymentInputEntity> payments{cash(50000)};
         co_await c.collectMoneyNew(9, payments);
       },
       QJsonObject{{"order_id", 9},
                   {"payments", QJsonArray{QJsonObject{{"payment_method_id", 1},
                                                       {"received_amount", 50000},
                                                       {"total_amount", 50000},
                                                       {"tipped_amount", 0},
                                                       {"returned_amount", 0},
                                                       {"reduced_for_customer_amount", 0}}}}},
       true},
      {"payment method", kOrder + "updatePaymentMethod", orderJson(9),
       [](OrderActionCubit& c) { return c.updatePaymentMethod(9, 2); },
       QJsonObject{{"order_id", 9}, {"payment_method_id", 2}}, true},
      {"customer", kOrder + "updateCustomerInfo", orderJson(9),
       [](OrderActionCubit& c) { return c.updateCustomerInfo(33, 9); },
       QJsonObject{{"order_id", 9}, {"customer_id", 33}}, true},
      {"invoice", kOrder + "updateReturnedProduct", QJsonObject{{"order", orderJson(9)}},
       [](OrderActionCubit& c) { return c.updateInvoiceInfo(1, std::nullopt, 9); }, QJsonObject(), true},
      {"confirm returned", kOrder + "confirmReturnedProducts", true,
       [](OrderActionCubit& c) { return c.confirmReturnedProducts({}, 9); }, QJsonObject{{"order_id", 9}},
       false},
      {"reject returned", kOrder + "rejectReturnedProducts", true,
       [](OrderActionCubit& c) {
         // The given entries are sent beside order_id at the top level of the body, not nested
         // under a key.
         return c.rejectReturnedProducts({{"note", "sai món"}}, 9);
       },
       QJsonObject{{"order_id", 9}, {"note", "sai món"}}, false},
  };
}

TEST_F(OrderActionHttpTest, GeneralActionsSendTheirRequestAndReportInStatus) {
  for (const GeneralCase& c : generalCases()) {
    SCOPED_TRACE(c.name);
    // A new cubit for each row keeps an order or message left by the row before from satisfying
    // the checks.
    OrderActionCubit cubit(&stack_.repository);
    StateRecorder<OrderActionCubit> recorder(&cubit);
    stack_.server.on("POST", c.path, FakeReply::ok(c.data));
    runTask(c.call(cubit));

    const RecordedRequest request = last("POST", c.path);
    // Only the invoice row has an empty body. It goes out as form parts, where the numbers are
    // read as text, and the photo passed as nullopt must produce no part.
    if (c.body.isEmpty()) {
      ASSERT_NE(request.part("order_id"), nullptr);
      EXPECT_EQ(request.part("order_id")->text(), "9");
      ASSERT_NE(request.part("invoice"), nullptr);
      EXPECT_EQ(request.part("invoice")->text(), "1");
      EXPECT_EQ(request.part("invoice_info_photo"), nullptr);
    } else {
      EXPECT_EQ(request.json, c.body);
    }
    ASSERT_EQ(recorder.states.size(), 2);
    EXPECT_EQ(recorder.states[0].status, BaseStatus::loading);
    EXPECT_EQ(recorder.states[0].orderId, 9);
    // This refers to an element of the recorder's list, which grows when the action runs again
    // below, so it must not be read after that point.
    const OrderActionState& done = recorder.states[1];
    EXPECT_EQ(done.status, BaseStatus::success);
    EXPECT_EQ(done.orderDetail.has_value(), c.returnsOrder);
    if (c.returnsOrder) {
      EXPECT_EQ(done.orderDetail->id, 9);
    }
    // A general action leaves the fields of the other action groups at their initial value.
    EXPECT_EQ(done.shippingStatus, BaseStatus::initial);
    EXPECT_EQ(done.receiptStatus, BaseStatus::initial);
    EXPECT_EQ(done.createCustomerStatus, BaseStatus::initial);

    // The same cubit now gets an error on the same route, so status has to go from success to
    // failure, with the server's message copied into the state.
    stack_.server.on("POST", c.path, FakeReply::error(500, QStringLiteral("Lỗi máy chủ")));
    runTask(c.call(cubit));
    EXPECT_EQ(cubit.state().status, BaseStatus::failure);
    EXPECT_EQ(cubit.state().message, QStringLiteral("Lỗi máy chủ"));
  }
}

// The confirmation reply carries no order, so the one stored by the payment method change has to
// survive it. A cubit that cleared orderDetail on every new action would fail here.
TEST_F(OrderActionHttpTest, ReturnedProductsKeepTheOrderOfAnEarlierAction) {
  stack_.server.on("POST", kOrder + "updatePaymentMethod", FakeReply::ok(orderJson(9)));
  stack_.server.on("POST", kOrder + "confirmReturnedProducts", FakeReply::ok(true));
  runTask(cubit_.updatePaymentMethod(9, 2));
  runTask(cubit_.confirmReturnedProducts({}, 9));
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  ASSERT_TRUE(cubit_.state().orderDetail.has_value());
  EXPECT_EQ(cubit_.state().orderDetail->id, 9);
}

TEST_F(OrderActionHttpTest, DebtThenCollectionKeepsTheDebtFailureMessage) {
  stack_.server.on("POST", kOrder + "debtMoney",
                   FakeReply::error(422, QStringLiteral("Khách chưa có hạn mức")));
  stack_.server.on("POST", kOrder + "collectMoney", FakeReply::ok(orderJson(9)));
  runTask(cubit_.createDebt(9));
  EXPECT_EQ(cubit_.state().status, BaseStatus::failure);
  // Collecting succeeds but does not clear the message, so the text of the failed debt remains
  // beside a success status. A reader has to look at status before showing message.
  runTask(cubit_.collectMoneyNew(9, {cash(10000)}));
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  EXPECT_EQ(cubit_.state().orderDetail->id, 9);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Khách chưa có hạn mức"));
  // The order is read back only once a debt is recorded, so the failed debt causes no read, and
  // the collection takes its order from its own reply.
  EXPECT_EQ(stack_.server.count("GET", kOrder + "getOrderList"), 0);
}

// A recorded debt is reported as recorded even when reading the order back fails.
TEST_F(OrderActionHttpTest, ARecordedDebtSucceedsAndTheOrderIsReadOnceMoreWhenTheReadBackFails) {
  stack_.server.on("POST", kOrder + "debtMoney", FakeReply::ok());
  // The debt reply brings no order, so the cubit fetches it with this second request before it
  // reports success.
  stack_.server.on("GET", kOrder + "getOrderList", FakeReply::ok(orderJson(9)));
  runTask(cubit_.createDebt(9));
  EXPECT_EQ(recorder_.states[0].status, BaseStatus::loading);
  EXPECT_EQ(recorder_.states[0].orderId, 9);
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  EXPECT_EQ(cubit_.state().orderDetail->id, 9);
  EXPECT_EQ(last("POST", kOrder + "debtMoney").json, QJsonObject({{"order_id", 9}}));

  // A new cubit starts without an order, so id 10 can only come from the second read, after the
  // first one failed.
  OrderActionCubit second(&stack_.repository);
  stack_.server.onSequence(
      "GET", kOrder + "getOrderList",
      {FakeReply::error(500, QStringLiteral("Lỗi đọc đơn")), FakeReply::ok(orderJson(10))});
  runTask(second.createDebt(10));
  EXPECT_EQ(second.state().status, BaseStatus::success);
  EXPECT_EQ(second.state().orderDetail->id, 10);

  OrderActionCubit third(&stack_.repository);
  // Now the reads keep failing. The debt itself was recorded, so status is still success, just
  // without an order.
  stack_.server.on("GET", kOrder + "getOrderList", FakeReply::error(500, QStringLiteral("Lỗi đọc đơn")));
  runTask(third.createDebt(11));
  EXPECT_EQ(third.state().status, BaseStatus::success);
  EXPECT_FALSE(third.state().orderDetail.has_value());
  // One post for each of orders 9, 10 and 11: a failed read repeats the read only. Repeating the
  // post would record the debt twice.
  EXPECT_EQ(stack_.server.count("POST", kOrder + "debtMoney"), 3);
}

TEST_F(OrderActionHttpTest, BookingReportsInShippingFieldsOnly) {
  stack_.server.on("POST", kOrder + "bookShip", FakeReply::ok(orderJson(9)));
  runTask(cubit_.bookShipping(9, 4));
  EXPECT_EQ(last("POST", kOrder + "bookShip").json,
            QJsonObject({{"order_id", 9}, {"shipping_partner_id", 4}}));
  // The loading state already carries the order id and the action type, so a listener knows what
  // is running before the reply comes.
  ASSERT_EQ(recorder_.states.size(), 2);
  EXPECT_EQ(recorder_.states[0].orderId, 9);
  EXPECT_EQ(recorder_.states[0].shippingStatus, BaseStatus::loading);
  EXPECT_EQ(recorder_.states[0].shippingActionType, ShippingActionType::book);
  EXPECT_EQ(cubit_.state().shippingStatus, BaseStatus::success);
  EXPECT_EQ(cubit_.state().orderDetail->id, 9);
  // Booking stores the order it gets back, yet status stays initial, since the outcome belongs to
  // shippingStatus.
  EXPECT_EQ(cubit_.state().status, BaseStatus::initial);

  stack_.server.on("POST", kOrder + "bookShip", FakeReply::error(400, QStringLiteral("Đối tác từ chối")));
  runTask(cubit_.bookShipping(9, 4));
  EXPECT_EQ(cubit_.state().shippingStatus, BaseStatus::failure);
  // The action type outlives the failure, which lets a listener tell a failed booking from a
  // failed cancel.
  EXPECT_EQ(cubit_.state().shippingActionType, ShippingActionType::book);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Đối tác từ chối"));
  EXPECT_EQ(cubit_.state().status, BaseStatus::initial);
}

TEST_F(OrderActionHttpTest, CancellingKeepsTheOrderIdAndStatusAndSaysSo) {
  // Prepares a state with order id 9 and status failure, so that the checks below can show that
  // cancelling changes neither.
  stack_.server.on("POST", kOrder + "updatePaymentMethod", FakeReply::error(500, QStringLiteral("x")));
  runTask(cubit_.updatePaymentMethod(9, 2));
  stack_.server.on("POST", kOrder + "cancelShip", FakeReply::ok(orderJson(9)));
  // Drops the states of the payment action, leaving only the two that the cancel emits to be
  // counted.
  recorder_.states.clear();
  // Takes no order id, only a transaction id, so the 9 checked below can only be left over from
  // the earlier action.
  runTask(cubit_.cancelShipping(QStringLiteral("C1"), std::nullopt, QStringLiteral("TX-1")));

  // A comment that is not given is sent as an explicit null, not left out of the body.
  EXPECT_EQ(
      last("POST", kOrder + "cancelShip").json,
      QJsonObject(
          {{"shipping_partner_transaction_id", "TX-1"}, {"cancel_code", "C1"}, {"comment", QJsonValue()}}));
  ASSERT_EQ(recorder_.states.size(), 2);
  EXPECT_EQ(recorder_.states[0].shippingStatus, BaseStatus::loading);
  EXPECT_EQ(recorder_.states[0].shippingActionType, ShippingActionType::cancel);
  const OrderActionState& done = cubit_.state();
  EXPECT_EQ(done.shippingStatus, BaseStatus::success);
  EXPECT_EQ(done.shippingActionType, ShippingActionType::cancel);
  // A successful cancel sets a message too, and it replaces the "x" left by the failed payment
  // action.
  EXPECT_EQ(done.message, QStringLiteral("Hủy vận chuyển thành công"));
  EXPECT_EQ(done.orderDetail->id, 9);
  EXPECT_EQ(done.orderId, 9);
  // Still the failure of the payment method change: the cancel's success shows in shippingStatus
  // alone.
  EXPECT_EQ(done.status, BaseStatus::failure);

  stack_.server.on("POST", kOrder + "cancelShip", FakeReply::error(400, QStringLiteral("Đơn đã lấy hàng")));
  runTask(cubit_.cancelShipping(QStringLiteral("C1"), QStringLiteral("khách đổi ý"), QStringLiteral("TX-1")));
  EXPECT_EQ(cubit_.state().shippingStatus, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().shippingActionType, ShippingActionType::cancel);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Đơn đã lấy hàng"));
}

TEST_F(OrderActionHttpTest, ReceiptLoadReportsInReceiptStatusOnly) {
  const QString path = kOrder + "getReceiptDetail";
  stack_.server.on("GET", path, FakeReply::ok(QJsonObject{{"id", 81}, {"order_id", 9}, {"code", "HD81"}}));
  runTask(cubit_.getReceiptDetail(9));
  EXPECT_EQ(last("GET", path).queryValue("order_id"), QStringLiteral("9"));
  ASSERT_EQ(recorder_.states.size(), 2);
  EXPECT_EQ(recorder_.states[0].receiptStatus, BaseStatus::loading);
  EXPECT_EQ(cubit_.state().receiptStatus, BaseStatus::success);
  EXPECT_EQ(cubit_.state().receiptDetail->code, QStringLiteral("HD81"));
  // The receipt load sends order id 9 but does not store it in the state, which keeps its default
  // of 0.
  EXPECT_EQ(cubit_.state().orderId, 0);
  EXPECT_EQ(cubit_.state().status, BaseStatus::initial);

  // An HTTP 200 whose data is null counts as a failure, and the message in the reply becomes the
  // state's message.
  stack_.server.on(
      "GET", path,
      FakeReply::withJson(200, QJsonObject{{"data", QJsonValue()}, {"message", "Chưa có hóa đơn"}}));
  runTask(cubit_.getReceiptDetail(9));
  EXPECT_EQ(cubit_.state().receiptStatus, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Chưa có hóa đơn"));
  // The failed load keeps the receipt of the earlier one, so receiptStatus has to be checked
  // before receiptDetail is taken as current.
  EXPECT_EQ(cubit_.state().receiptDetail->code, QStringLiteral("HD81"));
}

TEST_F(OrderActionHttpTest, CustomerCreationGivesTheCustomerOrNone) {
  const QString path = QStringLiteral("/fnb/v1/admin/customer");
  stack_.server.on("POST", path, FakeReply::ok(QJsonObject{{"id", 70}, {"full_name", "Nguyễn An"}}));
  // The task also returns the new customer, so a caller need not look for it in the state.
  const std::optional<CustomerEntity> created = runTask(
      cubit_.createCustomer(QStringLiteral("An"), 1, QStringLiteral("Nguyễn"), QStringLiteral("0901")));
  ASSERT_TRUE(created.has_value());
  EXPECT_EQ(created->id, 70);
  // The third argument goes in front of the first, joined by a space: "An" and "Nguyễn" are sent
  // as "Nguyễn An".
  EXPECT_EQ(last("POST", path).json.toObject().value("full_name"), QStringLiteral("Nguyễn An"));
  ASSERT_EQ(recorder_.states.size(), 2);
  EXPECT_EQ(recorder_.states[0].createCustomerStatus, BaseStatus::loading);
  EXPECT_EQ(cubit_.state().createCustomerStatus, BaseStatus::success);
  EXPECT_EQ(cubit_.state().status, BaseStatus::initial);

  stack_.server.on("POST", path, FakeReply::error(422, QStringLiteral("Số điện thoại đã tồn tại")));
  // On failure the caller gets an empty optional, and the reason is found only in the state's
  // message.
  EXPECT_FALSE(runTask(cubit_.createCustomer(QStringLiteral("An"), 1, QStringLiteral("Nguyễn"),
                                             QStringLiteral("0901")))
                   .has_value());
  EXPECT_EQ(cubit_.state().createCustomerStatus, BaseStatus::failure);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Số điện thoại đã tồn tại"));
}

// These two actions hand their Result straight to the caller. Nothing is emitted, not even a
// loading state, so a caller has to track progress and errors itself.
TEST_F(OrderActionHttpTest, PassThroughActionsGiveTheRepositoryResultWithoutAState) {
  stack_.server.on("GET", kOrder + "getPaymentMethods",
                   FakeReply::ok(QJsonArray{QJsonObject{{"id", 1}, {"type", 1}, {"name", "Tiền mặt"}}}));
  stack_.server.on("POST", kOrder + "collectMoneyForDebt", FakeReply::ok(QJsonObject{{"id", 77}}));
  const Result<QList<PaymentMethodEntity>> methods = runTask(cubit_.getPaymentMethods());
  ASSERT_TRUE(methods.isSuccess());
  EXPECT_EQ(methods.value().size(), 1);
  const Result<QJsonValue> debt = runTask(cubit_.collectMoneyForDebtNew({cash(5000)}, 77));
  ASSERT_TRUE(debt.isSuccess());
  EXPECT_EQ(debt.value(), QJsonObject({{"id", 77}}));
  // The second argument, 77, is sent as receipt_id, unlike the order_id used by the other
  // collection.
  EXPECT_EQ(last("POST", kOrder + "collectMoneyForDebt").json.toObject().value("receipt_id"), 77);
  EXPECT_TRUE(recorder_.states.isEmpty());
}

TEST(OrderActionCubitScriptedTest, AnUnexpectedErrorInTheReceiptLoadGivesItsWholeText) {
  ScriptedOrderRepository repository;
  OrderActionCubit cubit(&repository);
  // Thrown, not returned as a failed result. The cubit has to catch it and put a fixed prefix
  // before the full text, keeping the "Exception: " part.
  repository.getReceiptDetailCall.throws(QStringLiteral("Exception: hỏng"));
  runTask(cubit.getReceiptDetail(9));
  EXPECT_EQ(cubit.state().receiptStatus, BaseStatus::failure);
  EXPECT_EQ(cubit.state().message, QStringLiteral("Lỗi không mong muốn: Exception: hỏng"));
}

TEST(OrderActionCubitScriptedTest, ActionsInFlightWhenClosedOrDeletedStopWithoutAState) {
  ScriptedOrderRepository repository;
  OrderDetailEntity order;
  order.id = 9;
  // The delays keep all three requests open long enough for the cubit to be closed or deleted
  // before a reply arrives.
  repository.collectMoneyNewCall.reply(order, 40);
  repository.createCustomerCall.reply(CustomerEntity{}, 40);
  repository.cancelShippingCall.reply(order, 40);

  OrderActionCubit cubit(&repository);
  StateRecorder<OrderActionCubit> recorder(&cubit);
  // Both tasks run up to their delayed reply at once, so each has emitted its loading state before
  // close is called.
  auto collect = cubit.collectMoneyNew(9, {});
  auto create = cubit.createCustomer("A", 1, "B", "0");
  cubit.close();
  runTask(std::move(collect));
  // A reply with a customer does arrive, but after close the task gives none.
  EXPECT_FALSE(runTask(std::move(create)).has_value());
  // The two loading states from before close; neither reply added another.
  EXPECT_EQ(recorder.states.size(), 2);

  auto* doomed = new OrderActionCubit(&repository);
  auto cancel = doomed->cancelShipping("C", std::nullopt, "T");
  auto collectAgain = doomed->collectMoneyNew(9, {});
  // Both tasks are suspended here and resume after the cubit is gone. The check is that they run
  // to their end without using it, so anything they need after the wait must not be read through
  // the cubit.
  delete doomed;
  runTask(std::move(cancel));
  runTask(std::move(collectAgain));
}

}  // namespace
