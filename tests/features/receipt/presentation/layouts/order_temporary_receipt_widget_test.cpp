/*
 * Feeds edited sample orders to the temporary bill widget and checks what it lays out: totals, fee
 * and discount rows, the payment QR, the header and the product column lines. billOrder turns a
 * few JSON changes into an order entity, and the widget is built straight from that. Most checks
 * read texts(), the laid-out strings in order, where a label's value is the string that follows
 * it. The QR address and the column lines are checked apart from the texts.
 */
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QUrlQuery>

#include "support/receipt_samples.h"

namespace {

using ReceiptSamples::after;
using ReceiptSamples::payment;

// One line of two at 200,000: a bill total of 400,000 with no fees or discounts.
QJsonObject oneLine() {
  QJsonObject line = ReceiptSamples::orderJson()["order_details"].toArray().at(0).toObject();
  QJsonObject product = line["product"].toObject();
  product["price"] = 200000;
  // toObject() hands out a copy, so the changed product has to be stored back; without this the
  // line would keep the sample's price.
  line["product"] = product;
  line["quantity"] = 2;
  return line;
}

// Gives the order one 400,000 line but a total_price of 420,000. The gap is what lets a test tell
// a figure summed from the lines from one taken from total_price. Both discounts start at 0 so
// that the sample's own do not enter the sums.
OrderDetailEntity billOrder(const QJsonArray& deposits, const std::function<void(QJsonObject&)>& more = {}) {
  return ReceiptSamples::order([&](QJsonObject& json) {
    json["order_details"] = QJsonArray{oneLine()};
    json["total_price"] = 420000;
    json["discount_coupon"] = 0;
    json["discount_membership"] = 0;
    json["deposits"] = deposits;
    // Runs last so that a test can override the values set above. The check is needed because
    // calling an empty std::function throws.
    if (more) more(json);
  });
}

using ReceiptSamples::setConfiguration;

}  // namespace

TEST(OrderTemporaryReceiptWidget, TakesTheDepositsOffTheTotalToPay) {
  const OrderTemporaryReceiptWidget bill(
      billOrder({payment("Chuyển khoản", 100000, 0, 0, 1), payment("Tiền mặt", 50000, 0, 0, 1)}), false,
      true);
  const QStringList laid = bill.texts();
  // The lines give 400,000, the deposits 100,000 + 50,000 = 150,000, and the difference of 250,000
  // is the total. total_price has no part in it.
  EXPECT_EQ(after(laid, "Tiền hàng"), QStringLiteral("400,000"));
  EXPECT_EQ(after(laid, "Đã đặt cọc"), QStringLiteral("-150,000"));
  EXPECT_EQ(after(laid, "TỔNG CỘNG"), QStringLiteral("250,000"));
  // The QR asks for the total price less the deposits.
  EXPECT_EQ(QUrlQuery(bill.qrImageUrl()).queryItemValue("amount"), QStringLiteral("270000.0"));
}

TEST(OrderTemporaryReceiptWidget, ADepositRowShowsWheneverTheOrderHasDeposits) {
  // The row depends on the deposit list having an entry, not on its sum: one deposit of 0 prints
  // "-0", while an empty list gives no row, which after() reports as nullopt. The total is 400,000
  // in both cases.
  const struct {
    const char* what;
    QJsonArray deposits;
    std::optional<QString> deposited;
    const char* total;
  } cases[] = {
      {"nothing received", {payment("Chuyển khoản", 0, 0, 0, 1)}, QStringLiteral("-0"), "400,000"},
      {"no deposits", {}, std::nullopt, "400,000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList laid = OrderTemporaryReceiptWidget(billOrder(c.deposits), false, false).texts();
    EXPECT_EQ(after(laid, "Đã đặt cọc"), c.deposited);
    EXPECT_EQ(after(laid, "TỔNG CỘNG"), QString::fromUtf8(c.total));
    // Fees always show, discounts only above 0.
    EXPECT_EQ(after(laid, "Phí giao hàng"), QStringLiteral("0"));
    EXPECT_EQ(after(laid, "Phí dịch vụ"), QStringLiteral("0"));
    EXPECT_FALSE(laid.contains("Mã ưu đãi"));
    EXPECT_FALSE(laid.contains("Ưu đãi thành viên"));
  }
}

// total_price is still 420,000 here, so an expected total of 390,000 shows that the bill adds up
// its own parts.
TEST(OrderTemporaryReceiptWidget, FeesAndDiscountsMakeTheBillTotal) {
  const OrderTemporaryReceiptWidget bill(billOrder({payment("Tiền mặt", 50000, 0, 0, 1)},
                                                   [](QJsonObject& json) {
                                                     json["price_ship"] = 30000;
                                                     json["total_vat_export_fee"] = 40000;
                                                     json["discount_coupon"] = 20000;
                                                     json["discount_membership"] = 10000;
                                                   }),
                                         false, false);
  const QStringList laid = bill.texts();
  EXPECT_EQ(after(laid, "Phí giao hàng"), QStringLiteral("30,000"));
  EXPECT_EQ(after(laid, "Phí dịch vụ"), QStringLiteral("40,000"));
  EXPECT_EQ(after(laid, "Ưu đãi thành viên"), QStringLiteral("-10,000"));
  // 400,000 + 30,000 + 40,000 - 20,000 - 10,000 - 50,000
  EXPECT_EQ(after(laid, "TỔNG CỘNG"), QStringLiteral("390,000"));
}

TEST(OrderTemporaryReceiptWidget, ShowsTheSepayQrOrTheLocalCodeOrNone) {
  // SePay wins when both sources are configured; the fixed code counts only with SePay off. A null
  // caption marks the case where no QR block may appear.
  const struct {
    const char* what;
    int sepay;
    const char* transferCode;
    const char* caption;  // none: no QR block
  } cases[] = {
      {"SePay on", 1, "", "Mã QR chuyển khoản"},
      {"SePay on, a fixed code too", 1, "00020101", "Mã QR chuyển khoản"},
      {"fixed code only", 0, "00020101", "Mã QR thanh toán"},
      {"neither", 0, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OrderTemporaryReceiptWidget bill(
        billOrder({},
                  [&](QJsonObject& json) {
                    setConfiguration(json, "enable_sepay_payment", c.sepay);
                    setConfiguration(json, "transfer_qr_code", c.transferCode);
                  }),
        false, false);
    const QStringList laid = bill.texts();
    // The two checks differ on purpose: with only a fixed code the block is there but the address
    // is empty, because that code does not come from a web address.
    EXPECT_EQ(bill.hasQrBlock(), c.caption != nullptr);
    EXPECT_EQ(bill.qrImageUrl().isEmpty(), c.sepay == 0);
    if (c.caption) {
      EXPECT_TRUE(laid.contains(QString::fromUtf8(c.caption)));
      EXPECT_TRUE(laid.contains("Chủ TK: CONG TY KIMO"));
      EXPECT_TRUE(laid.contains("Ngân hàng: Vietcombank"));
    }
    // The request to leave the transfer text unchanged belongs to the SePay QR, so it must appear
    // exactly once there and not at all beside a fixed code.
    EXPECT_EQ(laid.filter("Vui lòng không thay đổi nội dung chuyển khoản").size(), c.sepay == 1 ? 1 : 0);
    EXPECT_FALSE(laid.contains("Mã QR thanh toán") && laid.contains("Mã QR chuyển khoản"));
  }
}

TEST(OrderTemporaryReceiptWidget, HeadsTheBillWithTheOrderCodeTablesAndTime) {
  const QStringList laid = OrderTemporaryReceiptWidget(billOrder({}), false, false).texts();
  EXPECT_TRUE(laid.contains("PHIẾU TẠM TÍNH"));
  EXPECT_TRUE(laid.contains("MÃ DH2612210042"));
  EXPECT_EQ(after(laid, "Phục vụ tại chỗ"), QStringLiteral("Bàn: B12, B13"));
  // The unit text comes right after the time, which ties the two together in the layout order.
  EXPECT_EQ(after(laid, "Ngày: 21/12/2026 11:32 SA"), QStringLiteral("Đơn vị: VNĐ"));
}

TEST(OrderTemporaryReceiptWidget, ProductColumnsSpanTheBillsNarrowerInsets) {
  const OrderTemporaryReceiptWidget bill(billOrder({}), false, false);
  // 2 px insets: 284 wide, "Sản phẩm" takes 119.
  EXPECT_EQ(ReceiptSamples::tableColumnLines(bill), (QList<int>{2, 21, 140, 165, 225, 285}));
}
