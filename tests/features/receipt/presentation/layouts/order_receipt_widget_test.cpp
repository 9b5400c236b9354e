/*
 * Checks the customer's receipt through the strings it lays out. A test passes
 * ReceiptSamples::order a function that changes the sample's JSON, joins it with a record from
 * receipt() and reads the result from texts(). With after() it looks up what stands next to a
 * label, so a check does not depend on the rest of the list. The record's status, the debtPaid
 * flag and the money received together decide how the receipt closes.
 */
#include "features/receipt/presentation/layouts/order_receipt_widget.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include "support/receipt_samples.h"

namespace {

using ReceiptSamples::after;
using ReceiptSamples::payment;

// Status 2 is a debt as long as debtPaid is not set; the tests use 1 for a paid receipt.
ReceiptLiteEntity receipt(qint64 status, double total = 1245000) {
  ReceiptLiteEntity record;
  record.id = 3301;
  record.orderId = 52817;
  record.status = status;
  record.receiptCode = QStringLiteral("HD2612210042");
  record.totalAmount = total;
  record.createdAt = QDateTime(QDate(2026, 12, 21), QTime(19, 10));
  return record;
}

// The print time is two minutes after the creation time in receipt(), so a mix-up of the two
// printed dates is noticed.
QStringList texts(const OrderDetailEntity& order, const ReceiptLiteEntity& record, bool debtPaid = false) {
  return OrderReceiptWidget(order, record, 288, QDateTime(QDate(2026, 12, 21), QTime(19, 12)), debtPaid)
      .texts();
}

}  // namespace

TEST(OrderReceiptWidget, EndsWithWhatTheCustomerOwesOrTheChangeGivenBack) {
  // Both lists have to be emptied, since deposits count as money received just like payments.
  const auto noMoney = [](QJsonObject& json) {
    json["deposits"] = QJsonArray{};
    json["payments"] = QJsonArray{};
  };
  const struct {
    const char* what;
    std::function<void(QJsonObject&)> change;
    qint64 status;
    bool debtPaid;
    const char* label;  // the closing row, none when the section is left out
    const char* amount;
  } cases[] = {
      {"paid, change 5,000", {}, 1, false, "TRẢ LẠI KHÁCH", "5,000"},
      {"booked as a debt", {}, 2, false, "KHÁCH NỢ", "1,245,000"},
      {"a debt printed once it is paid", {}, 2, true, "TRẢ LẠI KHÁCH", "5,000"},
      {"debt without any payment", noMoney, 2, false, "KHÁCH NỢ", "1,245,000"},
      {"nothing received, not a debt", noMoney, 1, false, nullptr, nullptr},
      {"paid debt without any payment", noMoney, 2, true, nullptr, nullptr},
      {"two payments giving back 20,000 and 0",
       [](QJsonObject& json) {
         json["payments"] = QJsonArray{payment("Tiền mặt", 500000, 20000), payment("Thẻ", 765000, 0)};
       },
       1, false, "TRẢ LẠI KHÁCH", "20,000"},
  };
  // An open debt prints the full total, even when payments exist. Otherwise the change of the
  // payments is added up, 20,000 + 0 = 20,000 in the last case, and the row is left out if no
  // money came in at all.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList laid = texts(ReceiptSamples::order(c.change), receipt(c.status), c.debtPaid);
    // Has to come before the checks below, which need a label to look for.
    if (!c.label) {
      EXPECT_FALSE(laid.contains("TRẢ LẠI KHÁCH"));
      EXPECT_FALSE(laid.contains("KHÁCH NỢ"));
      // The price summary is followed by the footer.
      EXPECT_EQ(after(laid, "1,245,000"), QStringLiteral("Lưu ý:"));
      continue;
    }
    EXPECT_EQ(after(laid, QString::fromUtf8(c.label)), QString::fromUtf8(c.amount));
    EXPECT_EQ(laid.contains("KHÁCH NỢ"), QString::fromUtf8(c.label) == "KHÁCH NỢ");
    // The flag must agree with the printed row, also for a debt that has been paid since: its
    // status is still 2, but it is no longer a debt receipt.
    EXPECT_EQ(OrderReceiptWidget(ReceiptSamples::order(c.change), receipt(c.status), 288, {}, c.debtPaid)
                  .isDebtReceipt(),
              QString::fromUtf8(c.label) == "KHÁCH NỢ");
  }
}

TEST(OrderReceiptWidget, ListsReceivedDepositsAndPaymentsOnly) {
  const OrderDetailEntity order = ReceiptSamples::order([](QJsonObject& json) {
    // The last argument of 1 keeps the e-wallet payment off the receipt but not the bank transfer
    // deposit. Entries with an amount of 0 are dropped from both lists.
    json["deposits"] = QJsonArray{payment("Chuyển khoản", 200000, 0, 0, 1), payment("Tiền mặt", 0, 0, 0, 1)};
    json["payments"] = QJsonArray{payment("Ví điện tử", 100000, 0, 0, 1), payment("Tiền mặt", 950000, 5000),
                                  payment("Thẻ", 0)};
  });
  const QStringList laid = texts(order, receipt(1));
  EXPECT_EQ(after(laid, "Chuyển khoản (Đặt cọc)"), QStringLiteral("200,000"));
  // Cash is in both lists; the suffix tells the deposit from the payment, and only the payment has
  // an amount.
  EXPECT_FALSE(laid.contains("Tiền mặt (Đặt cọc)"));
  EXPECT_FALSE(laid.contains("Ví điện tử"));
  EXPECT_FALSE(laid.contains("Thẻ"));
  EXPECT_EQ(after(laid, "Tiền mặt"), QStringLiteral("950,000"));
}

TEST(OrderReceiptWidget, HeadsTheReceiptWithTheBranchTheCodeTheOrderAndItsDates) {
  QStringList laid = texts(ReceiptSamples::order(), receipt(1));
  EXPECT_TRUE(laid.contains("CN: Kimo Quận 1"));
  EXPECT_TRUE(laid.contains("12 Lê Lợi, Quận 1, TP.HCM"));
  EXPECT_TRUE(laid.contains("MÃ: HD2612210042"));
  EXPECT_EQ(after(laid, "Phục vụ tại chỗ"), QStringLiteral("Bàn: B12, B13"));
  EXPECT_TRUE(laid.contains("Ngày tạo: 21/12/2026 07:10 CH"));
  EXPECT_TRUE(laid.contains("Ngày thanh toán: 21/12/2026 07:12 CH"));
  // A gift of one on a product without a unit; the combo's contents under it.
  EXPECT_TRUE(laid.contains("- Tặng x1 "));
  EXPECT_TRUE(laid.contains("- Ba chỉ bò Mỹ"));
  EXPECT_EQ(after(laid, "- Mực trứng nướng"), QStringLiteral("1.5"));
  // The restaurant's HTML note as its text.
  EXPECT_TRUE(laid.contains("Hẹn gặp lại!"));

  // Without a code the receipt prints N/A, while a missing creation time removes its whole line.
  ReceiptLiteEntity bare = receipt(1);
  bare.receiptCode.clear();
  bare.createdAt.reset();
  laid = texts(ReceiptSamples::order([](QJsonObject& json) {
                 json["type"] = 0;
                 json["restaurant"] = QJsonValue::Null;
               }),
               bare);
  EXPECT_TRUE(laid.contains("CN: SAFFIRA"));
  EXPECT_TRUE(laid.contains("MÃ: N/A"));
  // A take-away order has no table to show, so the order number takes that place.
  EXPECT_EQ(after(laid, "Mang đi"), QStringLiteral("Đơn hàng: 52817"));
  EXPECT_FALSE(laid.filter("Ngày tạo: ").size());
  EXPECT_TRUE(laid.filter("Vui lòng liên hệ hotline: ").size());  // the default note
}

TEST(OrderReceiptWidget, LeavesOutSummaryRowsThatAreZero) {
  QStringList laid = texts(ReceiptSamples::order(), receipt(1));
  EXPECT_EQ(after(laid, "Tiền hàng"), QStringLiteral("1,410,000"));
  EXPECT_FALSE(laid.contains("Phí giao hàng"));
  EXPECT_FALSE(laid.contains("Phí dịch vụ"));
  EXPECT_FALSE(laid.contains("Phí COD"));
  // The coupon with the names of the promotions under it, then the membership.
  const qsizetype coupon = laid.indexOf("Mã ưu đãi");
  // A missing label gives -1, and the lookups after it would then read unrelated strings, so the
  // test stops here.
  ASSERT_GE(coupon, 0);
  EXPECT_TRUE(laid.at(coupon + 1).contains("Giảm 100K cuối tuần"));
  EXPECT_EQ(laid.at(coupon + 2), QStringLiteral("-100,000"));
  EXPECT_EQ(after(laid, "Ưu đãi thành viên"), QStringLiteral("-65,001"));
  // These rows alone give 1,410,000 - 100,000 - 65,001 = 1,244,999, so the total can't be checked
  // by adding them up.
  EXPECT_EQ(after(laid, "TỔNG THANH TOÁN"), QStringLiteral("1,245,000"));
}

TEST(OrderReceiptWidget, ProductColumnsAre20TheRest25And60And60) {
  const OrderReceiptWidget layout(ReceiptSamples::order(), receipt(1));
  // 8 px insets: the table spans 8 to 280.
  EXPECT_EQ(ReceiptSamples::tableColumnLines(layout), (QList<int>{8, 27, 134, 159, 219, 279}));
}
