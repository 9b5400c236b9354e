// The demo back office's sample orders as the station reads, shows and prints them.
#include "support/demo_orders.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "features/order/presentation/pages/order_detail_page.h"
#include "features/order/presentation/widgets/products_table_model.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "support/async_test.h"
#include "support/demo_data.h"
#include "support/order_rest_stack.h"

namespace {

QString restaurantName(qint64 id) {
  for (const QJsonValue& restaurant : DemoData::staffProfile().value("restaurantList").toArray()) {
    if (restaurant["id"].toInteger() == id) return restaurant["name"].toString();
  }
  return {};
}

}  // namespace

TEST(DemoOrdersTest, EveryOrdersBillDetailAndReceiptAgreeToTheDong) {
  OrderRestStack rest;
  DemoOrders::serve(rest.server);
  int checked = 0;
  for (const qint64 restaurantId : {12, 27}) {
    for (const QJsonValue& value : DemoOrders::orders(restaurantId)) {
      const QJsonObject json = value.toObject();
      SCOPED_TRACE(json["code"].toString().toStdString());
      const OrderDetailEntity order =
          runTask(rest.repository.getOrderDetail(json["id"].toInteger())).value();

      // The detail's lines and the bill's rows add up to the order's subtotal.
      double shownLines = 0;
      for (const OrderItemEntity& line : order.orderDetails) {
        if (line.status != 6) shownLines += ProductsTableModel::lineAmount(line);
      }
      const OrderTemporaryReceiptWidget bill(order, false, true);
      EXPECT_EQ(shownLines, order.priceOriginal);
      EXPECT_EQ(bill.subtotal(), order.priceOriginal);
      // The bill's total before deposits, the order's total and its receipt's are one amount.
      double deposits = 0;
      for (const PaymentEntity& deposit : order.deposits) deposits += deposit.receivedAmount;
      EXPECT_EQ(bill.amountToPay() + deposits, order.totalPrice);
      if (order.receipt) {
        EXPECT_EQ(order.receipt->totalAmount, order.totalPrice);
      }

      // A paid order owes nothing; any other has something left to collect.
      const bool paid = order.statusId == 10 || order.statusId == 5;
      if (paid) {
        EXPECT_EQ(remainingAmountOf(order), 0);
      } else {
        EXPECT_GT(remainingAmountOf(order), 0);
      }

      // The restaurant is named alike everywhere.
      ASSERT_TRUE(order.restaurant);
      EXPECT_EQ(order.restaurant->id, restaurantId);
      EXPECT_EQ(order.restaurant->name, restaurantName(restaurantId));
      EXPECT_EQ(json["restaurant"]["configuration"]["name"].toString(), restaurantName(restaurantId));
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

TEST(DemoOrdersTest, OneRestaurantDrawsItsPaymentQrTheOtherAsksSePay) {
  const struct {
    qint64 restaurant;
    bool sepay;
  } cases[] = {{12, false}, {27, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.restaurant);
    for (const QJsonValue& value : DemoOrders::orders(c.restaurant)) {
      const QJsonObject configuration = value["restaurant"]["configuration"].toObject();
      EXPECT_EQ(configuration["enable_sepay_payment"].toInt() == 1, c.sepay);
      EXPECT_EQ(configuration["transfer_qr_code"].toString().isEmpty(), c.sepay);
    }
  }
}
