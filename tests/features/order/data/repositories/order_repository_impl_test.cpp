/*
 * Runs the order repository against a fake back office and checks that each outcome arrives as a
 * `Result`, either a success with its value or a server failure with its message. Calls go from
 * the repository through the remote data source and the API client over HTTP, so a test first
 * registers a reply with `server_.on` and then runs the task. For errors that a reply cannot
 * produce, a data source that throws takes the place of the real one.
 */
#include "features/order/data/repositories/order_repository_impl.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <stdexcept>

#include "core/errors/exceptions.h"
#include "core/network/api_client.h"
#include "features/order/data/datasources/order_remote_data_source_impl.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/order_detail_fixture.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");

// Throws the given error from getOrderDetail; everything else goes over HTTP.
class ThrowingDataSource : public OrderRemoteDataSourceImpl {
 public:
  using OrderRemoteDataSourceImpl::OrderRemoteDataSourceImpl;
  // Must be set before `getOrderDetail` runs, since calling an empty `std::function` throws
  // `std::bad_function_call` instead of the error under test.
  std::function<void()> raise;

  QCoro::Task<OrderDetailModel> getOrderDetail(qint64) override {
    raise();
    // The `co_return` makes this function a coroutine, so what `raise` throws is held by the task
    // and comes out where the task is awaited.
    co_return OrderDetailModel();
  }
};

class OrderRepositoryTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, not in the order of this list. The
  // client needs the network manager and the server's address, the source needs the client and the
  // repository needs the source, so the declarations below must keep that order.
  OrderRepositoryTest()
      : client_(&network_, server_.baseUrl().toString()), source_(&client_), repository_(&source_) {}

  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  OrderRemoteDataSourceImpl source_;
  OrderRepositoryImpl repository_;
};

}  // namespace

TEST_F(OrderRepositoryTest, ValuesComeThroughAsSuccess) {
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(orderDetailFixture()));
  const Result<OrderDetailEntity> order = runTask(repository_.getOrderDetail(52817));
  ASSERT_TRUE(order.isSuccess());
  EXPECT_EQ(order.value().id, 52817);
  EXPECT_EQ(order.value().code, "DH2612210042");
  EXPECT_EQ(order.value().madeBy, MadeBy::model);

  // Registering the same method and path again changes what the next call receives. The order
  // detail and the order list share this endpoint.
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(orderListEntries(2)));
  const Result<QList<BaseOrderEntity>> orders = runTask(repository_.getOrders(1, QString("2"), "3,2"));
  ASSERT_TRUE(orders.isSuccess());
  EXPECT_EQ(orders.value().size(), 2);
  EXPECT_EQ(orders.value()[0].madeBy, MadeBy::model);

  // The reply has a message but no `data`, which still counts as success and gives a null value.
  server_.on("POST", kOrder + "collectMoneyForDebt",
             FakeReply::withJson(200, QJsonObject{{"message", "ok"}}));
  const Result<QJsonValue> debt = runTask(repository_.collectMoneyForDebtNew({}, 3));
  ASSERT_TRUE(debt.isSuccess());
  EXPECT_TRUE(debt.value().isNull());
}

TEST_F(OrderRepositoryTest, FailuresKeepTheServerMessage) {
  server_.on("GET", kOrder + "getPaymentMethods", FakeReply::error(500, "Máy chủ bận"));
  const Result<QList<PaymentMethodEntity>> methods = runTask(repository_.getPaymentMethods());
  ASSERT_TRUE(methods.isFailure());
  EXPECT_TRUE(methods.failure().isServer());
  EXPECT_EQ(methods.failure().message(), "Máy chủ bận");

  // The request itself succeeds, but an empty array is not an acceptable promotions body, so the
  // failure carries the data source's own message.
  server_.on("GET", "/fnb/v1/admin/customer/enginePromotions", FakeReply::ok(QJsonArray()));
  const auto promotions = runTask(repository_.getEnginePromotions(5));
  ASSERT_TRUE(promotions.isFailure());
  EXPECT_EQ(promotions.failure().message(), OrderRemoteDataSourceImpl::malformedPromotionsMessage);
}

TEST_F(OrderRepositoryTest, AnyErrorBecomesAServerFailureWithItsText) {
  ThrowingDataSource throwing(&client_);
  OrderRepositoryImpl repository(&throwing);
  // A `ServerException` keeps its text untouched, even when empty or starting with "Exception: ".
  // Another exception loses that prefix and the surrounding space: "Exception: socket closed "
  // becomes "socket closed".
  const QList<std::pair<std::function<void()>, QString>> cases{
      {[] { throw ServerException(QString()); }, QString()},
      {[] { throw ServerException("Exception: kept as sent"); }, "Exception: kept as sent"},
      {[] { throw std::runtime_error("Exception: socket closed "); }, "socket closed"},
  };
  for (const auto& [raise, message] : cases) {
    // The repository holds a pointer to `throwing`, so changing `raise` is enough to switch the
    // error for the next call.
    throwing.raise = raise;
    const Result<OrderDetailEntity> result = runTask(repository.getOrderDetail(1));
    ASSERT_TRUE(result.isFailure());
    EXPECT_TRUE(result.failure().isServer());
    EXPECT_EQ(result.failure().message(), message);
  }
}

TEST_F(OrderRepositoryTest, RecordedDebtIsNeverReportedFailed) {
  server_.on("POST", kOrder + "debtMoney", FakeReply::ok());
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(orderDetailFixture()));
  Result<std::optional<OrderDetailEntity>> debt = runTask(repository_.createDebt(52817));
  ASSERT_TRUE(debt.isSuccess());
  ASSERT_TRUE(debt.value().has_value());
  EXPECT_EQ(debt.value()->id, 52817);

  // The debt is still accepted, and only reading the order back fails. The result must stay a
  // success, without an order, because a failure would invite the user to record the same debt
  // twice.
  server_.on("GET", kOrder + "getOrderList", FakeReply::error(504, "Hết thời gian chờ"));
  debt = runTask(repository_.createDebt(52817));
  ASSERT_TRUE(debt.isSuccess());
  EXPECT_FALSE(debt.value().has_value());

  // Here the debt itself is refused, so the call fails with the server's text.
  server_.on("POST", kOrder + "debtMoney", FakeReply::error(422, "Khách chưa có hạn mức"));
  debt = runTask(repository_.createDebt(52817));
  ASSERT_TRUE(debt.isFailure());
  EXPECT_EQ(debt.failure().message(), "Khách chưa có hạn mức");
}

TEST_F(OrderRepositoryTest, ReturnedProductsSucceedOnlyWhenTheServerSaysTrue) {
  const QString confirm = kOrder + "confirmReturnedProducts";
  const QString reject = kOrder + "rejectReturnedProducts";
  server_.on("POST", confirm, FakeReply::ok(true));
  server_.on("POST", reject, FakeReply::ok(true));
  EXPECT_TRUE(runTask(repository_.confirmReturnedProducts({}, 5)).isSuccess());
  EXPECT_TRUE(runTask(repository_.rejectReturnedProducts({}, 5)).isSuccess());

  // Status 200 with `false` as data is a refusal. The confirm call reports the data source's fixed
  // text, while the reject call passes on the message that came with the reply.
  server_.on("POST", confirm, FakeReply::ok(false));
  server_.on("POST", reject,
             FakeReply::withJson(200, QJsonObject{{"data", false}, {"message", "Đã quá hạn trả"}}));
  const Result<bool> confirmed = runTask(repository_.confirmReturnedProducts({}, 5));
  ASSERT_TRUE(confirmed.isFailure());
  EXPECT_TRUE(confirmed.failure().isServer());
  EXPECT_EQ(confirmed.failure().message(), OrderRemoteDataSourceImpl::confirmRefusedMessage);
  const Result<bool> rejected = runTask(repository_.rejectReturnedProducts({}, 5));
  ASSERT_TRUE(rejected.isFailure());
  EXPECT_EQ(rejected.failure().message(), "Đã quá hạn trả");
}
