// The demo back office's tables, transfers and customers, through the station's REST layer.
#include "support/demo_transfer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <memory>

#include "core/errors/exceptions.h"
#include "support/async_test.h"
#include "support/demo_customers.h"
#include "support/demo_order_actions.h"
#include "support/demo_orders.h"
#include "support/order_rest_stack.h"

namespace {

// Runs each test against its own server with the demo orders and order actions. The stack is held
// by pointer so that a test can swap in a new server halfway. Calls on rest->remote throw
// ServerException on a refusal, while those on rest->repository return a Result.
class DemoTransferTest : public ::testing::Test {
 protected:
  DemoTransferTest() : rest(std::make_unique<OrderRestStack>()) {
    DemoOrders::serve(rest->server);
    DemoOrderActions::serve(rest->server);
  }
  ~DemoTransferTest() override { DemoOrders::resetLiveChanges(); }

  OrderDetailEntity order(qint64 id) { return runTask(rest->repository.getOrderDetail(id)).value(); }
  // Returns a pointer into the order passed in, so that order must outlive its use; a temporary
  // lasts to the end of the full expression, which is enough for the checks below. Null when the
  // order has no such line.
  const OrderItemEntity* line(const OrderDetailEntity& order, qint64 id) {
    for (const OrderItemEntity& item : order.orderDetails) {
      if (item.id == id) return &item;
    }
    return nullptr;
  }
  // Tries a transfer out of order 52801 and returns the server's message, or an empty string when
  // the transfer goes through, which then fails the comparison with the expected message.
  QString refusal(QJsonArray items, QString reason, std::optional<QString> text, qint64 to,
                  QString requestId) {
    try {
      runTask(rest->remote.transferOrderDetail(52801, items, reason, text, requestId, to));
    } catch (const ServerException& e) {
      return e.message();
    }
    return {};
  }

  std::unique_ptr<OrderRestStack> rest;
};

// Builds the request's list of moves from pairs of order line id and quantity.
QJsonArray items(std::initializer_list<std::pair<qint64, double>> moves) {
  QJsonArray list;
  for (const auto& [id, quantity] : moves)
    list.append(QJsonObject{{"order_detail_id", id}, {"quantity", quantity}});
  return list;
}

}  // namespace

TEST_F(DemoTransferTest, TablesShowTheOrdersStillSeatedAtThem) {
  QList<QString> areas;
  for (const TransferTableAreaEntity& area : runTask(rest->remote.getTransferTableAreas(12)))
    areas.append(area.name);
  EXPECT_EQ(areas, (QList<QString>{"Tầng trệt", "Tầng 2", "Phòng VIP"}));
  EXPECT_TRUE(
      runTask(rest->remote.getTransferTables(32)).isEmpty());  // an area of the other restaurant, no tables

  QHash<QString, TransferTableEntity> tables;
  for (const TransferTableEntity& table : runTask(rest->remote.getTransferTables(11)))
    tables.insert(table.name, table);
  // A table carries its order's id and total; the total must equal what the order's own detail
  // gives.
  EXPECT_EQ(tables["A1"].currentOrderId, 52801);
  EXPECT_EQ(tables["A1"].currentOrderTotal, order(52801).totalPrice);
  EXPECT_FALSE(tables["A4"].currentOrderId);  // its order is complete
  EXPECT_FALSE(tables["A6"].currentOrderId);

  // The showcase order's total is sent as a number.
  for (const TransferTableEntity& table : runTask(rest->remote.getTransferTables(12))) {
    if (table.name == "B12") {
      EXPECT_EQ(table.currentOrderTotal, 1245000);
    }
  }
}

// Moves one unit of a line from order 52801 to 52805, then follows it through both orders:
// quantities, totals and the transfer records on each side. The numbers before the move are read
// first, as the checks compare against them.
TEST_F(DemoTransferTest, MovedLinesLeaveOneOrderForTheOther) {
  const OrderDetailEntity from = order(52801);
  const OrderDetailEntity to = order(52805);
  const qint64 soup = from.orderDetails.at(0).id;
  const double quantity = from.orderDetails.at(0).quantity;
  const double price = from.orderDetails.at(0).product.price;

  const TransferResultEntity result = runTask(rest->remote.transferOrderDetail(
      52801, items({{soup, 1}}), "OTHER", QString("  Khách muốn ngồi ngoài  "), "req-1", 52805));
  EXPECT_EQ(result.transferredCount, 1);
  EXPECT_TRUE(result.kitchenTicket);  // the soup is being cooked
  EXPECT_TRUE(result.fromPromoOk && result.toPromoOk);
  EXPECT_EQ(result.toOrderCode, to.code);

  const OrderDetailEntity fromAfter = order(52801);
  const OrderDetailEntity toAfter = order(52805);
  EXPECT_EQ(line(fromAfter, soup)->quantity, quantity - 1);
  // One unit moved, so exactly one unit price leaves this total and is added to the other order's
  // below.
  EXPECT_EQ(fromAfter.totalPrice, from.totalPrice - price);
  EXPECT_EQ(toAfter.orderDetails.size(), to.orderDetails.size() + 1);
  EXPECT_EQ(toAfter.orderDetails.last().quantity, 1);
  EXPECT_EQ(toAfter.totalPrice, to.totalPrice + price);
  ASSERT_EQ(fromAfter.transferredOut.size(), 1);
  EXPECT_EQ(fromAfter.transferredOut[0].toTableNames, "A3");
  // The free text was sent with two spaces on either side and comes back trimmed.
  EXPECT_EQ(fromAfter.transferredOut[0].reasonDisplay, "Khách muốn ngồi ngoài");
  // Partial, because part of the line's quantity stays on the first order.
  EXPECT_TRUE(fromAfter.transferredOut[0].lines.value(0).isPartial);
  ASSERT_EQ(toAfter.transferredIn.size(), 1);
  EXPECT_EQ(toAfter.transferredIn[0].fromTableNames, "A1, A2");

  // The same request id again: the first answer, nothing moves twice.
  EXPECT_EQ(runTask(rest->remote.transferOrderDetail(52801, items({{soup, 2}}), "CHANGE_TABLE", std::nullopt,
                                                     "req-1", 52805)),
            result);
  // The repeat asked for 2 units with another reason, yet the line is still just 1 below its first
  // quantity.
  EXPECT_EQ(line(order(52801), soup)->quantity, quantity - 1);

  // A new server remembers nothing.
  rest.reset();
  // The live changes are not reset here, so the full quantity below shows that the move went away
  // with the old server.
  rest = std::make_unique<OrderRestStack>();
  DemoOrders::serve(rest->server);
  DemoOrderActions::serve(rest->server);
  EXPECT_EQ(line(order(52801), soup)->quantity, quantity);
}

TEST_F(DemoTransferTest, TransfersThatCannotBeAreRefused) {
  const qint64 soup = order(52801).orderDetails.at(0).id;
  struct Case {
    const char* name;
    QJsonArray items;
    QString reason;
    std::optional<QString> text;
    qint64 to;
    QString message;
  };
  // Each case spoils one part of a transfer that is otherwise like the accepted one, such as 99
  // units of the soup or a line id that is not on the order, so the message points to a single
  // rule.
  const QList<Case> cases{
      {"free text missing", items({{soup, 1}}), "OTHER", QString("  "), 52805, "Vui lòng nhập lý do cụ thể"},
      {"unknown reason", items({{soup, 1}}), "NAP", std::nullopt, 52805, "Lý do chuyển món không hợp lệ"},
      {"too many", items({{soup, 99}}), "CHANGE_TABLE", std::nullopt, 52805,
       "Số lượng chuyển vượt quá số lượng món"},
      {"foreign line", items({{9001, 1}}), "CHANGE_TABLE", std::nullopt, 52805,
       "Món không thuộc đơn hoặc không chuyển được"},
      {"nothing", QJsonArray(), "CHANGE_TABLE", std::nullopt, 52805, "Chưa chọn món để chuyển"},
      {"itself", items({{soup, 1}}), "CHANGE_TABLE", std::nullopt, 52801,
       "Không thể chuyển món sang chính đơn này"},
      {"billing target", items({{soup, 1}}), "CHANGE_TABLE", std::nullopt, 52817,
       "Đơn " + order(52817).code + " đang thanh toán, không nhận thêm món"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every attempt gets its own id, bad-1, bad-2 and so on, since a used id can bring back an
    // earlier answer instead of a new check.
    EXPECT_EQ(refusal(c.items, c.reason, c.text, c.to, QString("bad-%1").arg(++n)), c.message);
  }
  // No refused attempt may leave a transfer record on the order.
  EXPECT_TRUE(order(52801).transferredOut.isEmpty());
}

TEST_F(DemoTransferTest, ABookingPaidInAdvanceKeepsItsPromotionsUnsynced) {
  const qint64 soup = order(52801).orderDetails.at(0).id;
  const TransferResultEntity result = runTask(rest->remote.transferOrderDetail(
      52801, items({{soup, 1}}), "MERGE_TABLE", std::nullopt, "req-2", 52808));
  // The transfer itself succeeds; the flags report the promotions of each order separately, and
  // only the target's is false.
  EXPECT_TRUE(result.fromPromoOk);
  EXPECT_FALSE(result.toPromoOk);
}

TEST_F(DemoTransferTest, ACreatedCustomerIsFoundAndStaysOnTheOrder) {
  const CustomerModel created =
      runTask(rest->remote.createCustomer("Vy", 2, QString::fromUtf8("Trần"), "0977000111"));
  EXPECT_EQ(created.fullName, "Trần Vy");
  // The search ignores case and Vietnamese accents: "tran vy" finds "Trần Vy".
  const QList<CustomerModel> found = runTask(rest->remote.searchCustomers("tran vy"));
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0].id, created.id);
  // Part of a phone number is enough. value(0) gives a default customer when nothing is found, so
  // the check fails on the id rather than reading past the end.
  EXPECT_EQ(runTask(rest->remote.searchCustomers("0977000")).value(0).id, created.id);
  EXPECT_EQ(runTask(rest->remote.searchCustomers("")).value(0).id, created.id);  // newest first

  EXPECT_EQ(runTask(rest->remote.updateCustomerInfo(created.id, 52802)).customerId, created.id);
  // Reads the order again to see that the customer was stored with it, phone included, and not
  // just echoed in the answer.
  const OrderDetailEntity later = order(52802);
  EXPECT_EQ(later.customerId, created.id);
  ASSERT_TRUE(later.customer);
  EXPECT_EQ(later.customer->phone, "0977000111");

  try {
    runTask(rest->remote.createCustomer("Vy", 2, QString::fromUtf8("Trần"), "097700011"));
    // Reached only when no exception was thrown; without it, an accepted phone number would let
    // the test pass.
    ADD_FAILURE() << "created with a nine-digit phone";
  } catch (const ServerException& e) {
    EXPECT_EQ(e.message(), "Số điện thoại không hợp lệ");
  }
}
