/*
 * Runs the customer debt repository and its remote data source through an ApiClient against a fake
 * back office, so requests and replies cross the whole data layer. A test sets the reply for a
 * path, runs the repository's coroutine to its end with runTask, then inspects the Result, the
 * recorded request or the log. The replies cover accepted data, refused statuses, malformed shapes
 * and tolerated gaps in a receipt.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include "core/network/api_client.h"
#include "features/customer_debt/data/datasources/customer_debt_remote_data_source.h"
#include "features/customer_debt/data/repositories/customer_debt_repository_impl.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/log_scope.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

using Query = QList<QPair<QString, QString>>;
using namespace customer_debt;

const QString kList = CustomerDebtRemoteDataSourceImpl::listPath;
const QString kDetail = CustomerDebtRemoteDataSourceImpl::detailPath;

// total is a QJsonValue so that a caller can send a number or text with commas.
QJsonObject customer(qint64 id, const QString& name, const QJsonValue& total) {
  return {{"id", id},
          {"full_name", name},
          {"phone", "0912345678"},
          {"total_amount_sum", total},
          {"collectable", 1}};
}

// The order id follows from the receipt id and is repeated in the nested order: receipt(2) belongs
// to order 52802.
QJsonObject receipt(qint64 id) {
  return {{"id", id},
          {"order_id", 52800 + id},
          {"code", QStringLiteral("HD2603-%1").arg(id)},
          {"total_amount", "485,000"},
          {"debt_at", "2026-03-04 20:12:40"},
          {"created_at", "2026-03-04T13:12:40.000000Z"},
          {"collectable", true},
          {"order", QJsonObject{{"id", 52800 + id},
                                {"restaurant", QJsonObject{{"id", 12},
                                                           {"name", "Kimo Phở - Nguyễn Huệ"},
                                                           {"address", "68 Nguyễn Huệ, Quận 1"}}}}}};
}

class CustomerDebtRestTest : public ::testing::Test {
 protected:
  CustomerDebtRestTest()
      : client_(&network_, server_.baseUrl().toString()), remote_(&client_), repository_(&remote_) {}

  // Runs a call that has to fail and returns its message. An unexpected success is recorded as a
  // test failure and yields an empty string, so failure() isn't read from a successful result.
  template <typename T>
  QString failureOf(QCoro::Task<Result<T>> call) {
    const Result<T> result = runTask(std::move(call));
    if (!result.isFailure()) {
      ADD_FAILURE() << "the call succeeded";
      return {};
    }
    EXPECT_TRUE(result.failure().isServer());
    return result.failure().message();
  }

  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  // Members are built in this order and destroyed in reverse. The client needs the server's
  // address and the network manager, the data source needs the client, and the repository needs
  // the data source, so keep the order.
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  CustomerDebtRemoteDataSourceImpl remote_;
  CustomerDebtRepositoryImpl repository_;
};

}  // namespace

TEST_F(CustomerDebtRestTest, TheListAsksForTheFirstFiftyWithAFoldedKeyword) {
  // No keyword and an empty one both leave the parameter out. Other text is lower-cased and loses
  // its Vietnamese marks, while & and + must survive URL encoding: "Đặng & Võ+1" arrives as "dang
  // & vo+1".
  const QList<QPair<std::optional<QString>, Query>> cases{
      {std::nullopt, {{"limit", "50"}, {"page", "0"}}},
      {QString(), {{"limit", "50"}, {"page", "0"}}},
      {QStringLiteral("Nguyễn Thị LAN"), {{"limit", "50"}, {"page", "0"}, {"keyword", "nguyen thi lan"}}},
      {QStringLiteral("Đặng & Võ+1"), {{"limit", "50"}, {"page", "0"}, {"keyword", "dang & vo+1"}}},
  };
  server_.on("GET", kList, FakeReply::ok(QJsonArray()));
  for (const auto& [keyword, query] : cases) {
    SCOPED_TRACE(keyword.value_or("none").toStdString());
    // Without this, lastRequest could return the request of the previous case and hide a call that
    // sent nothing.
    server_.clearRequests();
    EXPECT_TRUE(runTask(repository_.getCustomerDebtList(keyword)).isSuccess());
    const auto request = server_.lastRequest("GET", kList);
    ASSERT_TRUE(request.has_value());
    // The comparison is ordered and complete, so an extra parameter or a changed sequence fails
    // too.
    EXPECT_EQ(request->query, query);
  }
}

TEST_F(CustomerDebtRestTest, TheCustomersOfAnAcceptedReply) {
  LogScope log;
  server_.on("GET", kList,
             FakeReply::ok(QJsonArray{customer(8801, "Nguyễn Thị Lan", "1,250,000"),
                                      customer(8805, "Trần Quốc Bảo", 485000)}));
  const Result<QList<CustomerDebtEntity>> result = runTask(repository_.getCustomerDebtList(std::nullopt));
  ASSERT_TRUE(result.isSuccess()) << result.failure().message().toStdString();
  ASSERT_EQ(result.value().size(), 2);
  EXPECT_EQ(result.value()[0], (CustomerDebtEntity{8801, "Nguyễn Thị Lan", "0912345678", 1250000, 1, true}));
  EXPECT_EQ(result.value()[1].totalAmountSum, 485000);
  EXPECT_TRUE(log.has("CustomerDebtDataSource: Parsed data length: 2"));
}

TEST_F(CustomerDebtRestTest, OnlyA200WithDataIsAccepted) {
  // An empty listMessage also means that the detail call must succeed, so detailMessage isn't read
  // for that case.
  struct Case {
    const char* name;
    FakeReply reply;
    QString listMessage;  // empty: an empty list
    QString detailMessage;
  };
  const QString list = CustomerDebtRemoteDataSourceImpl::listRefusedMessage;
  const QString detail = CustomerDebtRemoteDataSourceImpl::detailRefusedMessage;
  // Status 200 and non-null data are both needed: 201 is refused even though its empty array would
  // be a valid list. A server error passes on the message from the reply in place of the fixed
  // refusal text.
  const QList<Case> cases{
      {"an empty list", FakeReply::ok(QJsonArray()), {}, {}},
      {"null data", FakeReply::ok(), list, detail},
      {"no data", FakeReply::withJson(200, QJsonObject{{"message", "OK"}}), list, detail},
      {"201 with data", FakeReply::withJson(201, QJsonObject{{"data", QJsonArray()}}), list, detail},
      {"202 as text", FakeReply::withRaw(202, "accepted"), list, detail},
      {"a server error", FakeReply::error(500, "Lỗi máy chủ, vui lòng thử lại"),
       "Lỗi máy chủ, vui lòng thử lại", "Lỗi máy chủ, vui lòng thử lại"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.on("GET", kList, c.reply);
    server_.on("GET", kDetail, c.reply);
    if (c.listMessage.isEmpty()) {
      EXPECT_TRUE(runTask(repository_.getCustomerDebtList(std::nullopt)).isSuccess());
      EXPECT_TRUE(runTask(repository_.getCustomerDebtDetail(8801)).isSuccess());
    } else {
      EXPECT_EQ(failureOf(repository_.getCustomerDebtList(std::nullopt)), c.listMessage);
      EXPECT_EQ(failureOf(repository_.getCustomerDebtDetail(8801)), c.detailMessage);
    }
  }
}

TEST_F(CustomerDebtRestTest, ARefusedListIsLoggedWithItsStatus) {
  LogScope log;
  // The log line holds the status and the compact JSON body, which is why the null data is visible
  // in the expected text.
  server_.on("GET", kList, FakeReply::withJson(201, QJsonObject{{"data", QJsonValue()}}));
  EXPECT_FALSE(runTask(repository_.getCustomerDebtList(std::nullopt)).isSuccess());
  EXPECT_TRUE(log.has(R"(CustomerDebtDataSource: Customer Debt API Error: 201 - {"data":null})"));
}

TEST_F(CustomerDebtRestTest, WrongShapesFailWithATypeError) {
  // Four replies with status 200 but the wrong shape: a bare array, an object where the list
  // belongs, a number among the customers, and plain text. One bad row fails the whole list
  // instead of being skipped.
  for (const FakeReply& reply :
       {FakeReply::withJson(200, QJsonArray{customer(1, "A", 1)}),
        FakeReply::ok(QJsonObject{{"0", customer(1, "A", 1)}}),
        FakeReply::ok(QJsonArray{customer(1, "A", 1), 5}), FakeReply::withRaw(200, "ok")}) {
    server_.on("GET", kList, reply);
    const QString message = failureOf(repository_.getCustomerDebtList(std::nullopt));
    EXPECT_FALSE(message.isEmpty());
    // A malformed body must stay distinguishable from a refused reply, so its message may not be
    // the refusal text.
    EXPECT_NE(message, CustomerDebtRemoteDataSourceImpl::listRefusedMessage);
  }
}

TEST_F(CustomerDebtRestTest, OneCustomersReceipts) {
  QJsonObject bare = receipt(3);
  bare.remove("order");
  // A number is read as milliseconds since the epoch, so 0 is a real date, not a missing one.
  bare["created_at"] = 0;
  QJsonObject noDate = receipt(4);
  // Text that is no date leaves createdAt empty without failing the receipt.
  noDate["created_at"] = "hôm qua";
  server_.on("GET", kDetail, FakeReply::ok(QJsonArray{receipt(2), bare, noDate}));
  const Result<QList<DebtReceiptEntity>> result = runTask(repository_.getCustomerDebtDetail(8801));
  ASSERT_TRUE(result.isSuccess()) << result.failure().message().toStdString();
  EXPECT_EQ(server_.lastRequest("GET", kDetail)->query, (Query{{"customer_id", "8801"}}));
  const QList<DebtReceiptEntity>& receipts = result.value();
  ASSERT_EQ(receipts.size(), 3);
  EXPECT_EQ(receipts[0].id, 2);
  EXPECT_EQ(receipts[0].orderId, 52802);
  EXPECT_EQ(receipts[0].totalAmount, 485000);
  EXPECT_EQ(receipts[0].debtAt, "2026-03-04 20:12:40");
  // debtAt stays the text that was sent, while createdAt becomes an instant: 13:12:40Z must match
  // 13:12:40 UTC in whatever zone the test runs.
  EXPECT_EQ(receipts[0].createdAt, QDateTime(QDate(2026, 3, 4), QTime(13, 12, 40), Qt::UTC));
  EXPECT_EQ(receipts[0].restaurant.name, "Kimo Phở - Nguyễn Huệ");
  // A receipt without an order still loads, with a default restaurant whose id is 0.
  EXPECT_EQ(receipts[1].restaurant.id, 0);
  EXPECT_EQ(receipts[1].createdAt, QDateTime::fromMSecsSinceEpoch(0));
  EXPECT_EQ(receipts[2].createdAt, std::nullopt);

  // An order given as a string, or a restaurant given as an array, fails the whole reply even
  // though receipt 2 before it is valid.
  for (const QJsonValue& order : {QJsonValue("DH1"), QJsonValue(QJsonObject{{"restaurant", QJsonArray{}}})}) {
    QJsonObject broken = receipt(5);
    broken["order"] = order;
    server_.on("GET", kDetail, FakeReply::ok(QJsonArray{receipt(2), broken}));
    EXPECT_FALSE(failureOf(repository_.getCustomerDebtDetail(8801)).isEmpty());
  }
}
