/*
 * Runs OrderRemoteDataSourceImpl through a real ApiClient against FakeBackOffice, checking the
 * requests it sends and what it makes of the replies: a model, a default value or a
 * ServerException. A test scripts a reply for a method and path with server_.on, runs the
 * coroutine with runTask, then compares the result or reads back the recorded request. Scripting
 * the same route again replaces its reply, so a test can take one endpoint through many shapes,
 * and the script must come before the call it is meant for. Requests pile up until clearRequests,
 * which matters wherever a test counts them. The last test swaps the hand-written replies for the
 * demo back office.
 */
#include "features/order/data/datasources/order_remote_data_source_impl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>

#include "core/errors/exceptions.h"
#include "core/network/api_client.h"
#include "support/async_test.h"
#include "support/demo_order_actions.h"
#include "support/demo_orders.h"
#include "support/fake_back_office.h"
#include "support/order_detail_fixture.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

using Query = QList<QPair<QString, QString>>;

// Ends in a slash so that an operation name can be appended directly. The customer, table and
// promotion routes lie outside this prefix and are written out in full.
const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");

// Starts from the complete fixture, so the reply parses as an order detail, and replaces its id,
// so a test can tell which order came back.
QJsonObject order(qint64 id) {
  QJsonObject json = orderDetailFixture();
  json.insert("id", id);
  return json;
}

// For example, customer(8) has id 8 and the full name "Khách 8".
QJsonObject customer(qint64 id) { return {{"id", id}, {"full_name", QStringLiteral("Khách %1").arg(id)}}; }

// Member order matters here: C++ builds members in declaration order and destroys them in reverse.
// client_ needs the address of server_ and a pointer to network_, and source_ points at client_,
// so each must stay below what it uses. The fixture is rebuilt for every test, so scripted replies
// and recorded requests don't carry over.
class OrderRemoteDataSourceTest : public ::testing::Test {
 protected:
  OrderRemoteDataSourceTest() : client_(&network_, server_.baseUrl().toString()), source_(&client_) {}

  // The message of the ServerException the call throws; fails the test when it succeeds.
  template <typename T>
  QString failureOf(QCoro::Task<T> call) {
    // Other exception types are deliberately not caught here: they leave the helper and GoogleTest
    // reports them, so a wrong exception type can't pass for the expected failure.
    try {
      runTask(std::move(call));
    } catch (const ServerException& e) {
      return e.message();
    }
    // ADD_FAILURE records the failure and carries on, whereas FAIL would not compile in a function
    // that returns a value. The null string returned next then normally fails the caller's
    // comparison as well.
    ADD_FAILURE() << "the call succeeded";
    return {};
  }

  // A missing request is recorded as a failure and an empty record is returned, so the caller's
  // field comparisons can run without dereferencing an empty optional.
  RecordedRequest last(const QString& method, const QString& path) {
    const auto request = server_.lastRequest(method, path);
    EXPECT_TRUE(request.has_value()) << method.toStdString() << " " << path.toStdString();
    return request.value_or(RecordedRequest());
  }

  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  OrderRemoteDataSourceImpl source_;
};

// One row of the request table: the scripted route and reply, the call to make, and the query and
// body it must produce. A row checks what is sent, and the value the call returns is dropped.
struct RequestCase {
  const char* name;
  QString method;
  QString path;
  QJsonValue data;  // answered as {"data": data}
  // Takes the abstract interface, so the generic lambdas in the table call the operations through
  // OrderRemoteDataSource and not through the implementation class.
  std::function<void(OrderRemoteDataSource&)> call;
  Query query;      // expected query, in order
  QJsonValue body;  // expected JSON body; null for none
};

}  // namespace

// The scripted data in each row has to suit the operation's parser, because an exception from the
// call would end the test before the request is compared. That is why calls returning an order are
// answered with order(5) or order(42) and list calls with an array.
TEST_F(OrderRemoteDataSourceTest, EveryOperationSendsItsRequest) {
  // The first payment uses different received, total and tipped amounts (200000 = 180000 + 20000),
  // so mixing up those fields in the JSON would show.
  const QList<PaymentInputEntity> payments{{1, 200000, 180000, 20000, 0, 0}, {2, 50000, 50000, 0, 0, 0}};
  const QJsonArray paymentsJson{QJsonObject{{"payment_method_id", 1},
                                            {"received_amount", 200000},
                                            {"total_amount", 180000},
                                            {"tipped_amount", 20000},
                                            {"returned_amount", 0},
                                            {"reduced_for_customer_amount", 0}},
                                QJsonObject{{"payment_method_id", 2},
                                            {"received_amount", 50000},
                                            {"total_amount", 50000},
                                            {"tipped_amount", 0},
                                            {"returned_amount", 0},
                                            {"reduced_for_customer_amount", 0}}};
  // The quantity 0.5 checks that a fractional amount reaches the server without being rounded.
  const QJsonArray items{QJsonObject{{"order_detail_id", 9001}, {"quantity", 1}},
                         QJsonObject{{"order_detail_id", 9002}, {"quantity", 0.5}}};
  // Rows with [&] borrow payments and items, which outlive the table because they are locals
  // declared above it. The promotion rows fix a precedence: code "SALE10" with id 12 sends just
  // the code, while an empty or absent code with id 12 sends promotion_id 12. Optional texts
  // differ by endpoint: a missing cancel comment is sent as an explicit null, but a blank transfer
  // reason leaves reason_text out of the body.
  const QList<RequestCase> cases{
      {"orders without statuses",
       "GET",
       kOrder + "getOrderList",
       QJsonArray(),
       [](auto& s) { runTask(s.getOrders(3, std::nullopt, "3,2")); },
       {{"restaurantId", "3"}, {"type", "3,2"}},
       {}},
      {"orders with statuses",
       "GET",
       kOrder + "getOrderList",
       QJsonArray(),
       [](auto& s) { runTask(s.getOrders(3, QString("2"), "1")); },
       {{"restaurantId", "3"}, {"type", "1"}, {"status", "2"}},
       {}},
      {"counts",
       "GET",
       kOrder + "countOrderGroupByType",
       QJsonArray(),
       [](auto& s) { runTask(s.countOrdersByType(3)); },
       {{"restaurant_id", "3"}},
       {}},
      {"one order",
       "GET",
       kOrder + "getOrderList",
       order(42),
       [](auto& s) { runTask(s.getOrderDetail(42)); },
       {{"id", "42"}},
       {}},
      {"collect money",
       "POST",
       kOrder + "collectMoney",
       order(5),
       [&](auto& s) { runTask(s.collectMoneyNew(5, payments)); },
       {},
       QJsonObject{{"order_id", 5}, {"payments", paymentsJson}}},
      {"collect a debt",
       "POST",
       kOrder + "collectMoneyForDebt",
       QJsonValue(),
       [&](auto& s) { runTask(s.collectMoneyForDebtNew(payments, 77)); },
       {},
       QJsonObject{{"receipt_id", 77}, {"payments", paymentsJson}}},
      {"receipt",
       "GET",
       kOrder + "getReceiptDetail",
       QJsonObject{{"id", 1}},
       [](auto& s) { runTask(s.getReceiptDetail(7)); },
       {{"order_id", "7"}},
       {}},
      {"payment methods",
       "GET",
       kOrder + "getPaymentMethods",
       QJsonArray(),
       [](auto& s) { runTask(s.getPaymentMethods()); },
       {},
       {}},
      {"payment method",
       "POST",
       kOrder + "updatePaymentMethod",
       order(5),
       [](auto& s) { runTask(s.updatePaymentMethod(5, 2)); },
       {},
       QJsonObject{{"order_id", 5}, {"payment_method_id", 2}}},
      {"customer of the order",
       "POST",
       kOrder + "updateCustomerInfo",
       order(5),
       [](auto& s) { runTask(s.updateCustomerInfo(31, 5)); },
       {},
       QJsonObject{{"order_id", 5}, {"customer_id", 31}}},
      {"customer search",
       "GET",
       "/fnb/v1/admin/customer",
       QJsonArray(),
       [](auto& s) { runTask(s.searchCustomers(QString::fromUtf8("Nguyễn"))); },
       {{"keyword", QString::fromUtf8("Nguyễn")}, {"limit", "15"}},
       {}},
      {"new customer",
       "POST",
       "/fnb/v1/admin/customer",
       customer(8),
       [](auto& s) {
         // The arguments are first name, gender, last name, phone. full_name is built with the
         // last name in front: "Trần Văn" and "An" give "Trần Văn An".
         runTask(s.createCustomer(QString::fromUtf8("An"), 1, QString::fromUtf8("Trần Văn"), "0901"));
       },
       {},
       QJsonObject{{"first_name", QString::fromUtf8("An")},
                   {"last_name", QString::fromUtf8("Trần Văn")},
                   {"full_name", QString::fromUtf8("Trần Văn An")},
                   {"phone", "0901"},
                   {"gender", 1}}},
      {"confirm returns",
       "POST",
       kOrder + "confirmReturnedProducts",
       true,
       [](auto& s) {
         // The caller's fields are merged into the same object as order_id, not nested under a key
         // of their own.
         runTask(s.confirmReturnedProducts(QJsonObject{{"note", "ok"}}, 5));
       },
       {},
       QJsonObject{{"order_id", 5}, {"note", "ok"}}},
      {"confirm returns, order id replaced",
       "POST",
       kOrder + "confirmReturnedProducts",
       true,
       [](auto& s) {
         // An order_id in the caller's fields wins over the argument: 9 is sent although the call
         // passes 5.
         runTask(s.confirmReturnedProducts(QJsonObject{{"order_id", 9}}, 5));
       },
       {},
       QJsonObject{{"order_id", 9}}},
      {"reject returns",
       "POST",
       kOrder + "rejectReturnedProducts",
       true,
       [](auto& s) { runTask(s.rejectReturnedProducts(QJsonObject(), 5)); },
       {},
       QJsonObject{{"order_id", 5}}},
      {"book shipping",
       "POST",
       kOrder + "bookShip",
       order(5),
       [](auto& s) { runTask(s.bookShipping(5, 2)); },
       {},
       QJsonObject{{"order_id", 5}, {"shipping_partner_id", 2}}},
      {"cancel shipping",
       "POST",
       kOrder + "cancelShip",
       order(5),
       [](auto& s) { runTask(s.cancelShipping("C01", QString::fromUtf8("Khách hủy"), "TX-9")); },
       {},
       QJsonObject{{"shipping_partner_transaction_id", "TX-9"},
                   {"cancel_code", "C01"},
                   {"comment", QString::fromUtf8("Khách hủy")}}},
      {"cancel shipping without comment",
       "POST",
       kOrder + "cancelShip",
       order(5),
       [](auto& s) { runTask(s.cancelShipping("C02", std::nullopt, "TX-9")); },
       {},
       QJsonObject{
           {"shipping_partner_transaction_id", "TX-9"}, {"cancel_code", "C02"}, {"comment", QJsonValue()}}},
      {"table areas",
       "GET",
       "/fnb/v1/admin/table/getTableAreaList",
       QJsonArray(),
       [](auto& s) { runTask(s.getTransferTableAreas(3)); },
       {{"restaurant_id", "3"}},
       {}},
      {"tables",
       "GET",
       "/fnb/v1/admin/table/getTableList",
       QJsonArray(),
       [](auto& s) { runTask(s.getTransferTables(11)); },
       {{"table_area_id", "11"}},
       {}},
      {"transfer reasons",
       "GET",
       kOrder + "getTransferReasons",
       QJsonArray(),
       [](auto& s) { runTask(s.getTransferReasons()); },
       {{"channel", "POS"}},
       {}},
      {"transfer with trimmed reason",
       "POST",
       kOrder + "transferOrderDetail",
       QJsonObject(),
       [&](auto& s) {
         // Spaces and the newline around the reason are trimmed, while the space inside the text
         // stays. The request id is the caller's own value, passed through unchanged.
         runTask(s.transferOrderDetail(5, items, "OTHER", QString("  khách đổi bàn \n"), "req-1", 6));
       },
       {},
       QJsonObject{{"request_id", "req-1"},
                   {"from_order_id", 5},
                   {"to_order_id", 6},
                   {"reason_code", "OTHER"},
                   {"reason_text", QString::fromUtf8("khách đổi bàn")},
                   {"items", items}}},
      {"transfer with blank reason",
       "POST",
       kOrder + "transferOrderDetail",
       QJsonObject(),
       [&](auto& s) { runTask(s.transferOrderDetail(5, items, "MERGE", QString("   "), "req-2", 6)); },
       {},
       QJsonObject{{"request_id", "req-2"},
                   {"from_order_id", 5},
                   {"to_order_id", 6},
                   {"reason_code", "MERGE"},
                   {"items", items}}},
      {"engine promotions",
       "GET",
       "/fnb/v1/admin/customer/enginePromotions",
       QJsonObject(),
       [](auto& s) { runTask(s.getEnginePromotions(5)); },
       {{"order_id", "5"}},
       {}},
      {"apply by code",
       "POST",
       "/fnb/v1/admin/customer/applyEnginePromotion",
       QJsonObject(),
       [](auto& s) { runTask(s.applyEnginePromotion(QString("SALE10"), 5, 12)); },
       {},
       QJsonObject{{"order_id", 5}, {"code", "SALE10"}}},
      {"apply by id",
       "POST",
       "/fnb/v1/admin/customer/applyEnginePromotion",
       QJsonObject(),
       [](auto& s) { runTask(s.applyEnginePromotion(QString(""), 5, 12)); },
       {},
       QJsonObject{{"order_id", 5}, {"promotion_id", 12}}},
      {"remove by id",
       "POST",
       "/fnb/v1/admin/customer/removeEnginePromotion",
       QJsonObject(),
       [](auto& s) { runTask(s.removeEnginePromotion(std::nullopt, 5, 12)); },
       {},
       QJsonObject{{"order_id", 5}, {"promotion_id", 12}}},
  };
  for (const RequestCase& c : cases) {
    // Adds the row's name to failure messages, since all rows share the same assertions.
    SCOPED_TRACE(c.name);
    // Without this the requests of earlier rows would still be recorded, and both the count of one
    // and first() below would refer to the wrong row.
    server_.clearRequests();
    server_.on(c.method, c.path, FakeReply::ok(c.data));
    c.call(source_);
    // Exactly one request also rules out a repeated or additional call. It is an ASSERT because
    // first() on an empty list is undefined, and a failure here ends the whole test, so later rows
    // don't run.
    ASSERT_EQ(server_.requests().size(), 1);
    const RecordedRequest request = server_.requests().first();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.path, c.path);
    // The query is a list of pairs, so parameter order counts. The body below is a JSON object,
    // where the order of keys makes no difference.
    EXPECT_EQ(request.query, c.query);
    EXPECT_EQ(request.json, c.body);
  }
}

// createDebt makes two calls, a POST that records the debt and a GET that reads the order, and the
// outcome depends on which of them fails. A failed POST throws, while a failed GET yields an empty
// optional.
TEST_F(OrderRemoteDataSourceTest, DebtIsRecordedThenTheOrderReadAgain) {
  server_.on("POST", kOrder + "debtMoney", FakeReply::ok(QJsonValue()));
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(order(5)));
  // The POST was answered with null data and the call still goes on, so the returned order comes
  // from the second request.
  const std::optional<OrderDetailModel> reloaded = runTask(source_.createDebt(5));
  ASSERT_TRUE(reloaded.has_value());
  EXPECT_EQ(reloaded->id, 5);
  EXPECT_EQ(last("POST", kOrder + "debtMoney").json, QJsonObject({{"order_id", 5}}));
  EXPECT_EQ(last("GET", kOrder + "getOrderList").query, Query({{"id", "5"}}));

  // The debt stands even when only the re-read fails.
  server_.on("GET", kOrder + "getOrderList", FakeReply::error(500, "Lỗi đọc đơn"));
  // The POST route still has its successful reply from above, so just the second step fails. The
  // caller sees no value instead of an exception and can't mistake this for a debt that was
  // refused.
  EXPECT_FALSE(runTask(source_.createDebt(5)).has_value());

  server_.on("POST", kOrder + "debtMoney", FakeReply::error(422, "Đơn đã thanh toán"));
  // Drops the two reads made by the calls above; otherwise the zero count below could not hold.
  server_.clearRequests();
  EXPECT_EQ(failureOf(source_.createDebt(5)), "Đơn đã thanh toán");
  // A refused debt stops the operation before the order is read again.
  EXPECT_EQ(server_.count("GET", kOrder + "getOrderList"), 0);
}

TEST_F(OrderRemoteDataSourceTest, QueryValuesCannotChangeTheQuery) {
  // Pasted into a URL unescaped, this value would change its meaning: "&status=6" would become
  // another parameter, "#" would start the fragment, and "+" could be read as a space.
  const QString tricky = QStringLiteral("3,2&status=6#x+y =z");
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(QJsonArray()));
  runTask(source_.getOrders(3, std::nullopt, tricky));
  // Comparing the entire list shows two things: the value arrives character for character, and no
  // additional status pair has appeared.
  EXPECT_EQ(last("GET", kOrder + "getOrderList").query, Query({{"restaurantId", "3"}, {"type", tricky}}));

  server_.on("GET", "/fnb/v1/admin/customer", FakeReply::ok(QJsonArray()));
  runTask(source_.searchCustomers(tricky));
  EXPECT_EQ(last("GET", "/fnb/v1/admin/customer").query, Query({{"keyword", tricky}, {"limit", "15"}}));
}

TEST_F(OrderRemoteDataSourceTest, ListRepliesAndTheirWrongShapes) {
  // For the order list, null data, a missing "data" key and an empty array all give an empty list
  // without an error.
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(QJsonValue()));
  EXPECT_TRUE(runTask(source_.getOrders(1, std::nullopt, "0")).isEmpty());
  server_.on("GET", kOrder + "getOrderList", FakeReply::withJson(200, QJsonObject{{"message", "ok"}}));
  EXPECT_TRUE(runTask(source_.getOrders(1, std::nullopt, "0")).isEmpty());
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(QJsonArray()));
  EXPECT_TRUE(runTask(source_.getOrders(1, std::nullopt, "0")).isEmpty());
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(orderListEntries(3)));
  const QList<BaseOrderModel> orders = runTask(source_.getOrders(1, std::nullopt, "0"));
  ASSERT_EQ(orders.size(), 3);
  // The fixture is called again for the expected id, so this check holds whatever ids the fixture
  // uses.
  EXPECT_EQ(orders[0].id, orderListEntries(3)[0].toObject().value("id").toInteger());

  // An object is not taken for an empty list, even when it has no fields. The error names the
  // model and the JSON path that failed.
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(QJsonObject()));
  EXPECT_EQ(failureOf(source_.getOrders(1, std::nullopt, "0")), "BaseOrderModel: \"data\" must be a list");
  // One bad entry rejects the whole reply; the valid entry before it is not returned. The index
  // counts from zero, so the 5 in second place is reported as "data[1]".
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(QJsonArray{QJsonObject{{"id", 1}}, 5}));
  EXPECT_EQ(failureOf(source_.getOrders(1, std::nullopt, "0")),
            "BaseOrderModel: \"data[1]\" must be an object");

  // Only the order list reads a null data as empty.
  server_.on("GET", kOrder + "countOrderGroupByType", FakeReply::ok(QJsonValue()));
  EXPECT_EQ(failureOf(source_.countOrdersByType(1)), "OrderCountModel: \"data\" must be a list");
  server_.on("GET", kOrder + "getPaymentMethods", FakeReply::ok(QJsonValue()));
  EXPECT_EQ(failureOf(source_.getPaymentMethods()), "PaymentMethodModel: \"data\" must be a list");

  // The types are sent as 3 then 1, so the checks below also show that the server's order is kept
  // and not sorted.
  server_.on("GET", kOrder + "countOrderGroupByType",
             FakeReply::ok(
                 QJsonArray{QJsonObject{{"type", 3}, {"total", 4}}, QJsonObject{{"type", 1}, {"total", 2}}}));
  const QList<OrderCountModel> counts = runTask(source_.countOrdersByType(1));
  ASSERT_EQ(counts.size(), 2);
  EXPECT_EQ(counts[0].type, 3);
  EXPECT_EQ(counts[1].total, 2);
  server_.on("GET", kOrder + "getPaymentMethods",
             FakeReply::ok(QJsonArray{QJsonObject{{"id", 1}, {"name", "Tiền mặt"}}}));
  // value(0) gives a default model when the list is empty, so a parsing mistake shows as a failed
  // comparison and not as an out-of-range access.
  EXPECT_EQ(runTask(source_.getPaymentMethods()).value(0).name, "Tiền mặt");
}

TEST_F(OrderRemoteDataSourceTest, OrderRepliesAndTheirWrongShapes) {
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(order(42)));
  EXPECT_EQ(runTask(source_.getOrderDetail(42)).id, 42);
  // getOrderDetail and getOrders share this route but expect different shapes. A list is refused
  // here even when it holds just the wanted order.
  server_.on("GET", kOrder + "getOrderList", FakeReply::ok(QJsonArray{order(42)}));
  EXPECT_EQ(failureOf(source_.getOrderDetail(42)), "OrderDetailModel: \"data\" must be an object");
  // A 200 reply with null data is an error for calls that must return an order, so the caller
  // never gets an empty order in its place.
  server_.on("POST", kOrder + "bookShip", FakeReply::ok(QJsonValue()));
  EXPECT_EQ(failureOf(source_.bookShipping(1, 2)), "OrderDetailModel: \"data\" must be an object");
  server_.on("POST", kOrder + "collectMoney", FakeReply::error(500, "Số tiền không hợp lệ"));
  EXPECT_EQ(failureOf(source_.collectMoneyNew(1, {})), "Số tiền không hợp lệ");
  // With no body there is no server message to show, so the client's general message is used. The
  // 500 above carries a message, and that text is passed on unchanged.
  server_.on("POST", kOrder + "updatePaymentMethod", FakeReply::empty(500));
  EXPECT_EQ(failureOf(source_.updatePaymentMethod(1, 2)), ApiClient::fallbackMessage());
  server_.on("POST", "/fnb/v1/admin/customer", FakeReply::ok(QJsonArray()));
  EXPECT_EQ(failureOf(source_.createCustomer("a", 0, "b", "c")), "CustomerModel: \"data\" must be an object");
}

TEST_F(OrderRemoteDataSourceTest, ReceiptAndDebtCollectionReplies) {
  const QString path = kOrder + "getReceiptDetail";
  server_.on("GET", path, FakeReply::ok(QJsonObject{{"id", 81}, {"order_id", 7}, {"code", "HD81"}}));
  const ReceiptDetailModel receipt = runTask(source_.getReceiptDetail(7));
  EXPECT_EQ(receipt.id, 81);
  EXPECT_EQ(receipt.code, "HD81");
  // The status is 200, yet null data counts as a failure, and the server's message is preferred to
  // the parser's text because it tells the user why there is no receipt.
  server_.on("GET", path,
             FakeReply::withJson(200, QJsonObject{{"data", QJsonValue()}, {"message", "Chưa có hóa đơn"}}));
  EXPECT_EQ(failureOf(source_.getReceiptDetail(7)), "Chưa có hóa đơn");
  // A message that is not a string is ignored, which leaves the parser's own error.
  server_.on("GET", path, FakeReply::withJson(200, QJsonObject{{"data", QJsonValue()}, {"message", 3}}));
  EXPECT_EQ(failureOf(source_.getReceiptDetail(7)), "ReceiptDetailModel: \"data\" must be an object");

  const QString debt = kOrder + "collectMoneyForDebt";
  // This operation hands back "data" as it is, without a model, so null, object, array, text and
  // boolean must all survive. Even false is a result here and not a failure.
  const QList<QJsonValue> shapes{QJsonValue(), QJsonObject{{"receipt_id", 77}}, QJsonArray{1, 2}, "done",
                                 false};
  for (const QJsonValue& data : shapes) {
    server_.on("POST", debt, FakeReply::ok(data));
    EXPECT_EQ(runTask(source_.collectMoneyForDebtNew({}, 77)), data);
  }
  server_.on("POST", debt, FakeReply::withJson(200, QJsonObject{{"message", "ok"}}));
  // isNull() is false for an undefined QJsonValue, so a missing "data" key has to come back as a
  // real null.
  EXPECT_TRUE(runTask(source_.collectMoneyForDebtNew({}, 77)).isNull());
}

// Confirming and rejecting share the same rule: success requires the JSON boolean true, and
// anything else throws. The message comes from the server if it has a usable one, otherwise from
// the operation's own constant.
TEST_F(OrderRemoteDataSourceTest, ReturnedProductsSucceedOnlyOnTrue) {
  struct Case {
    const char* name;
    FakeReply reply;
    // The word "fallback" is a marker, not expected text. It stands for the operation's own
    // refusal message, which differs between confirm and reject.
    QString failure;  // empty: succeeds
  };
  const QString confirmPath = kOrder + "confirmReturnedProducts";
  const QString rejectPath = kOrder + "rejectReturnedProducts";
  // The text "true" and the number 1 are not converted to a boolean. A message of a single space
  // counts as no message, so that row expects the fallback.
  const QList<Case> cases{
      {"true", FakeReply::ok(true), {}},
      {"false with a message",
       FakeReply::withJson(200, QJsonObject{{"data", false}, {"message", "Đơn đã khóa"}}), "Đơn đã khóa"},
      {"the text true", FakeReply::ok("true"), "fallback"},
      {"the number 1", FakeReply::ok(1), "fallback"},
      {"null with a blank message",
       FakeReply::withJson(200, QJsonObject{{"data", QJsonValue()}, {"message", " "}}), "fallback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both routes get the same reply, so one row checks the two operations together.
    server_.on("POST", confirmPath, c.reply);
    server_.on("POST", rejectPath, c.reply);
    if (c.failure.isEmpty()) {
      EXPECT_TRUE(runTask(source_.confirmReturnedProducts({}, 5)));
      EXPECT_TRUE(runTask(source_.rejectReturnedProducts({}, 5)));
    } else {
      const bool fallback = c.failure == "fallback";
      EXPECT_EQ(failureOf(source_.confirmReturnedProducts({}, 5)),
                fallback ? OrderRemoteDataSourceImpl::confirmRefusedMessage : c.failure);
      EXPECT_EQ(failureOf(source_.rejectReturnedProducts({}, 5)),
                fallback ? OrderRemoteDataSourceImpl::rejectRefusedMessage : c.failure);
    }
  }
}

// The form has the order id and the invoice flag as text parts, and gains a third part when a
// photo path is given. The reply differs from the other order calls too, as the order sits under
// "data.order".
TEST_F(OrderRemoteDataSourceTest, InvoiceUpdateIsAMultipartForm) {
  const QString path = kOrder + "updateReturnedProduct";
  server_.on("POST", path, FakeReply::ok(QJsonObject{{"order", order(5)}}));
  EXPECT_EQ(runTask(source_.updateInvoiceInfo(0, std::nullopt, 5)).id, 5);
  RecordedRequest request = last("POST", path);
  // Without a photo path the photo part is left out altogether, not sent empty. The ASSERT guards
  // the indexed reads that follow.
  ASSERT_EQ(request.parts.size(), 2);
  EXPECT_EQ(request.parts[0].name, "order_id");
  EXPECT_EQ(request.parts[0].text(), "5");
  EXPECT_EQ(request.parts[1].name, "invoice");
  EXPECT_EQ(request.parts[1].text(), "0");

  QTemporaryDir dir;
  // The quotes and the tab are there to be removed from the uploaded name. A file system that
  // doesn't allow them in names stops the test at the open() below.
  const QString filePath = QDir(dir.path()).filePath(QString::fromUtf8("hoá \"đơn\"\t.png"));
  QFile file(filePath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The first byte, 0x89, is not valid UTF-8 on its own, so a photo that went through a text
  // conversion would no longer match the check below.
  file.write("\x89PNG-bytes");
  // Closing flushes the buffered bytes, so the upload reads a complete file.
  file.close();
  runTask(source_.updateInvoiceInfo(1, filePath, 5));
  request = last("POST", path);
  ASSERT_EQ(request.parts.size(), 3);
  EXPECT_EQ(request.parts[1].text(), "1");
  const ReceivedPart* photo = request.part("invoice_info_photo");
  // A null pointer means the form has no such part, so the test has to stop before photo is
  // dereferenced.
  ASSERT_NE(photo, nullptr);
  // The directory is gone, as are the quotes and the tab, while the accented letters and the inner
  // space remain.
  EXPECT_EQ(photo->fileName, QString::fromUtf8("hoá đơn.png"));
  EXPECT_EQ(photo->contentType, "image/png");
  EXPECT_EQ(photo->data, QByteArray("\x89PNG-bytes"));

  // The order placed directly in "data", which other order calls accept, is refused here.
  server_.on("POST", path, FakeReply::ok(order(5)));
  EXPECT_EQ(failureOf(source_.updateInvoiceInfo(0, std::nullopt, 5)),
            "OrderDetailModel: \"data.order\" must be an object");
  EXPECT_FALSE(failureOf(source_.updateInvoiceInfo(1, dir.path() + "/missing.png", 5)).isEmpty());
}

TEST_F(OrderRemoteDataSourceTest, UploadNamesKeepOnlyTheBareFileName) {
  // Both slash styles count as separators on every platform, so a Windows path is cut correctly
  // elsewhere too. Quotes and line breaks are removed since they would break the quoted file name
  // in a multipart header. U+202E goes because it reverses how the text after it is displayed. A
  // path ending in a slash leaves an empty name.
  const QList<QPair<QString, QString>> cases{
      {"/home/lan/Pictures/invoice.jpg", "invoice.jpg"},
      {"C:\\Users\\lan\\Desktop\\hoa don.jpg", "hoa don.jpg"},
      {"invoice.jpg", "invoice.jpg"},
      {"/tmp/a\"b\".png", "ab.png"},
      {QString("/tmp/x\r\ny\x01.png"), "xy.png"},
      {QString::fromUtf8("/tmp/evil\u202Egnp.exe"), "evilgnp.exe"},
      {"/tmp/", ""},
  };
  for (const auto& [path, name] : cases)
    EXPECT_EQ(OrderRemoteDataSourceImpl::uploadFileName(path), name) << path.toStdString();
}

TEST_F(OrderRemoteDataSourceTest, CustomerSearchFindsItsList) {
  const QJsonArray two{customer(1), customer(2)};
  // A decoy with id 3: where a reply holds both lists, getting 1 and 2 back shows which key takes
  // precedence.
  const QJsonArray one{customer(3)};
  struct Case {
    const char* name;
    // The complete reply body, not just its "data", since some rows have no such key or are not
    // objects at all.
    QJsonValue reply;
    QList<qint64> ids;
  };
  // The rows fix the search order. A "data" key decides the result when present, even if null, so
  // a "customers" list beside it is ignored. Inside an object, "data" comes before "customers",
  // and at the top level "customers" comes before "results". Failing those names, an object's
  // single list is used whatever its key. If nothing is found, the result is empty, not an error.
  const QList<Case> cases{
      {"data is a list", QJsonObject{{"data", two}}, {1, 2}},
      {"data.data", QJsonObject{{"data", QJsonObject{{"data", two}, {"customers", one}}}}, {1, 2}},
      {"data.customers", QJsonObject{{"data", QJsonObject{{"customers", two}, {"all", one}}}}, {1, 2}},
      {"data's only list", QJsonObject{{"data", QJsonObject{{"total", 2}, {"rows", two}}}}, {1, 2}},
      {"data without a list", QJsonObject{{"data", QJsonObject{{"total", 0}}}}, {}},
      {"data is a text", QJsonObject{{"data", "none"}}, {}},
      {"data is null", QJsonObject{{"data", QJsonValue()}, {"customers", two}}, {}},
      {"customers", QJsonObject{{"customers", two}, {"results", one}}, {1, 2}},
      {"results", QJsonObject{{"results", two}}, {1, 2}},
      {"the object's only list", QJsonObject{{"page", 1}, {"items", two}}, {1, 2}},
      {"a bare list", two, {1, 2}},
      {"a number", 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.on("GET", "/fnb/v1/admin/customer", FakeReply::withJson(200, c.reply));
    QList<qint64> ids;
    for (const CustomerModel& found : runTask(source_.searchCustomers("an"))) ids.append(found.id);
    EXPECT_EQ(ids, c.ids);
  }
  // Finding the list is lenient, but reading it is strict: one entry that isn't an object fails
  // the whole search.
  server_.on("GET", "/fnb/v1/admin/customer", FakeReply::ok(QJsonArray{customer(1), "x"}));
  EXPECT_EQ(failureOf(source_.searchCustomers("an")), "CustomerModel: \"data[1]\" must be an object");
}

// Unlike the customer and order lists, the transfer lists skip entries that aren't objects and
// answer an unexpected shape with an empty list. Where the list may sit differs by operation.
TEST_F(OrderRemoteDataSourceTest, TransferListsAndResult) {
  const QJsonObject table{{"id", 4}, {"name", "B4"}, {"status", 2}, {"current_order_id", 77}};
  // Tables may come wrapped in "tableList" or as a plain array. The 3 is skipped, which leaves one
  // table.
  server_.on("GET", "/fnb/v1/admin/table/getTableList",
             FakeReply::ok(QJsonObject{{"tableList", QJsonArray{table, 3}}}));
  const QList<TransferTableEntity> tables = runTask(source_.getTransferTables(1));
  ASSERT_EQ(tables.size(), 1);
  EXPECT_EQ(tables[0].id, 4);
  server_.on("GET", "/fnb/v1/admin/table/getTableList", FakeReply::ok(QJsonArray{table}));
  EXPECT_EQ(runTask(source_.getTransferTables(1)).size(), 1);
  server_.on("GET", "/fnb/v1/admin/table/getTableList", FakeReply::ok(12));
  EXPECT_TRUE(runTask(source_.getTransferTables(1)).isEmpty());

  const QJsonObject area{{"id", 2}, {"name", "Tầng 2"}};
  // The text entry is dropped and the repeated area is kept, so three entries give two.
  server_.on("GET", "/fnb/v1/admin/table/getTableAreaList", FakeReply::ok(QJsonArray{area, "x", area}));
  EXPECT_EQ(runTask(source_.getTransferTableAreas(1)).size(), 2);
  // Areas are not looked for inside a nested "data" object, though the transfer reasons below are.
  server_.on("GET", "/fnb/v1/admin/table/getTableAreaList",
             FakeReply::ok(QJsonObject{{"data", QJsonArray{area}}}));
  EXPECT_TRUE(runTask(source_.getTransferTableAreas(1)).isEmpty());

  const QJsonObject reason{{"id", 1}, {"code", "MERGE"}, {"name", "Gộp bàn"}};
  server_.on("GET", kOrder + "getTransferReasons", FakeReply::ok(QJsonObject{{"data", QJsonArray{reason}}}));
  EXPECT_EQ(runTask(source_.getTransferReasons()).value(0).code, "MERGE");
  server_.on("GET", kOrder + "getTransferReasons", FakeReply::ok(QJsonArray{reason, reason}));
  EXPECT_EQ(runTask(source_.getTransferReasons()).size(), 2);

  // Two entries in "transferred" give a count of 2.
  server_.on("POST", kOrder + "transferOrderDetail",
             FakeReply::ok(QJsonObject{{"transferred", QJsonArray{1, 2}}}));
  EXPECT_EQ(runTask(source_.transferOrderDetail(1, {}, "A", std::nullopt, "r", 2)).transferredCount, 2);
  // A reply that isn't an object is treated like an empty one and does not throw, so a transfer
  // the server accepted is not reported as failed.
  server_.on("POST", kOrder + "transferOrderDetail", FakeReply::ok(QJsonArray()));
  EXPECT_EQ(runTask(source_.transferOrderDetail(1, {}, "A", std::nullopt, "r", 2)),
            TransferResultEntity::fromJson(QJsonObject()));
}

// A 401 or 403 from the promotion calls reaches the caller as an ordinary error with the server's
// message, without the client announcing that the session has expired.
TEST_F(OrderRemoteDataSourceTest, EnginePromotionsSkipTheSessionSignal) {
  QSignalSpy expired(&client_, &ApiClient::sessionExpired);
  server_.on("GET", "/fnb/v1/admin/customer/enginePromotions", FakeReply::error(403, "Không có quyền"));
  server_.on("POST", "/fnb/v1/admin/customer/applyEnginePromotion", FakeReply::error(401, "Hết phiên"));
  server_.on("POST", "/fnb/v1/admin/customer/removeEnginePromotion", FakeReply::error(401, "Hết phiên"));
  EXPECT_EQ(failureOf(source_.getEnginePromotions(5)), "Không có quyền");
  EXPECT_EQ(failureOf(source_.applyEnginePromotion(QString("A"), 5, std::nullopt)), "Hết phiên");
  EXPECT_EQ(failureOf(source_.removeEnginePromotion(QString("A"), 5, std::nullopt)), "Hết phiên");
  // Gives queued events a chance to run, so that a count of zero doesn't merely mean the signal is
  // still waiting.
  QCoreApplication::processEvents();
  EXPECT_EQ(expired.count(), 0);
  // Other order calls do raise it.
  server_.on("GET", kOrder + "getOrderList", FakeReply::error(401, "Hết phiên"));
  failureOf(source_.getOrderDetail(5));
  // Serves as the control: the same spy does catch the signal from an ordinary call, so the zero
  // above means something. The wait allows for the signal arriving after the call has failed.
  EXPECT_TRUE(waitUntil([&] { return expired.count() == 1; }));
}

TEST_F(OrderRemoteDataSourceTest, EnginePromotionRepliesAndTargets) {
  const QString path = "/fnb/v1/admin/customer/applyEnginePromotion";
  const QJsonObject result{{"order_id", 5}, {"stage", "write"}, {"promotions", QJsonArray()}};
  server_.on("POST", path, FakeReply::ok(result));
  EXPECT_EQ(runTask(source_.applyEnginePromotion(QString("A"), 5, std::nullopt)),
            EnginePromotionsResultEntity::fromJson(result));

  // The last reply has the array as its entire body, whereas the others have a wrong "data". All
  // four give the same fixed message.
  for (const FakeReply& reply : {FakeReply::ok(QJsonValue()), FakeReply::ok(QJsonArray()), FakeReply::ok("x"),
                                 FakeReply::withJson(200, QJsonArray{result})}) {
    server_.on("POST", path, reply);
    EXPECT_EQ(failureOf(source_.applyEnginePromotion(QString("A"), 5, std::nullopt)),
              OrderRemoteDataSourceImpl::malformedPromotionsMessage);
  }

  // The calls above have left requests behind, and the final check needs an empty record.
  server_.clearRequests();
  // An empty code counts as no code, so with no id either there is nothing to apply. The error is
  // raised before anything is sent, as the empty request list below confirms.
  EXPECT_EQ(failureOf(source_.applyEnginePromotion(QString(""), 5, std::nullopt)),
            OrderRemoteDataSourceImpl::missingPromotionTargetMessage);
  EXPECT_EQ(failureOf(source_.removeEnginePromotion(std::nullopt, 5, std::nullopt)),
            OrderRemoteDataSourceImpl::missingPromotionTargetMessage);
  EXPECT_TRUE(server_.requests().isEmpty());
}

// Checks that the demo replies satisfy the same parsers as the real data source. The ids, counts
// and totals expected here belong to the demo data, so changing that data means changing these
// values too.
TEST_F(OrderRemoteDataSourceTest, DemoBackOfficeAnswersEveryOperation) {
  DemoOrders::serve(server_);
  DemoOrderActions::serve(server_);
  const qint64 id = 52817;
  const QList<PaymentInputEntity> cash{{1, 1245000, 1245000, 0, 0, 0}};
  EXPECT_FALSE(runTask(source_.getOrders(12, std::nullopt, "3,2")).isEmpty());
  EXPECT_FALSE(runTask(source_.countOrdersByType(12)).isEmpty());
  EXPECT_EQ(runTask(source_.getOrderDetail(id)).id, id);
  EXPECT_TRUE(runTask(source_.createDebt(id)).has_value());
  EXPECT_EQ(runTask(source_.collectMoneyNew(52816, cash)).statusId, 10);
  EXPECT_TRUE(runTask(source_.collectMoneyForDebtNew(cash, 3804)).isObject());
  EXPECT_EQ(runTask(source_.getReceiptDetail(52804)).orderId, 52804);
  // This demo order has no receipt, so the call fails with the server's message, while 52804 above
  // does have one.
  EXPECT_EQ(failureOf(source_.getReceiptDetail(52801)), "Đơn hàng chưa có hóa đơn");
  EXPECT_EQ(runTask(source_.getPaymentMethods()).size(), 4);
  EXPECT_EQ(runTask(source_.updatePaymentMethod(52810, 1)).paymentMethod, 1);
  EXPECT_EQ(runTask(source_.updateCustomerInfo(8830, 52802)).customerId, 8830);
  EXPECT_EQ(runTask(source_.updateInvoiceInfo(0, std::nullopt, id)).id, id);
  EXPECT_FALSE(runTask(source_.searchCustomers(QString::fromUtf8("Lan"))).isEmpty());
  EXPECT_EQ(runTask(source_.createCustomer("Vy", 2, QString::fromUtf8("Trần"), "0988123456")).fullName,
            QString::fromUtf8("Trần Vy"));
  EXPECT_TRUE(runTask(source_.confirmReturnedProducts({}, id)));
  EXPECT_TRUE(runTask(source_.rejectReturnedProducts({}, id)));
  EXPECT_FALSE(runTask(source_.bookShipping(52811, 2)).shippingOrders.isEmpty());
  EXPECT_EQ(runTask(source_.cancelShipping("C01", std::nullopt, "AHM-88810")).shippingOrders.value(0).status,
            "CANCELLED");
  const QList<TransferTableAreaEntity> areas = runTask(source_.getTransferTableAreas(12));
  // Stops the test before areas[0] is read from an empty list. The area's id then feeds the table
  // request, so the two demo answers have to fit together.
  ASSERT_FALSE(areas.isEmpty());
  EXPECT_FALSE(runTask(source_.getTransferTables(areas[0].id)).isEmpty());
  EXPECT_EQ(runTask(source_.getTransferReasons()).size(), 4);
  const QJsonArray items{QJsonObject{{"order_detail_id", 528010}, {"quantity", 1}}};
  EXPECT_EQ(runTask(source_.transferOrderDetail(52801, items, "CHANGE_TABLE", std::nullopt, "r-1", 52805))
                .transferredCount,
            1);
  EXPECT_FALSE(runTask(source_.getEnginePromotions(id)).promotions.isEmpty());
  EXPECT_EQ(runTask(source_.applyEnginePromotion(QString("KIMO50K"), id, std::nullopt)).discountTotal, 95000);
  // With no code given, the promotion is removed by its id, and the total goes back to zero.
  EXPECT_EQ(runTask(source_.removeEnginePromotion(std::nullopt, id, 21)).discountTotal, 0);
}
