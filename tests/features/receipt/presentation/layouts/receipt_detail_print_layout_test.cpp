/*
 * Checks the paper form of a paid or owed receipt, which is built from two sources: the receipt
 * itself and the order behind it. The tests edit one or both JSON samples, lay the result out
 * through the texts helper and look at the strings in order. Much of what they pin down is which
 * source wins for a figure, a date or a note, and what is printed when that source has nothing.
 */
#include "features/receipt/presentation/layouts/receipt_detail_print_layout.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include "support/receipt_samples.h"

namespace {

using ReceiptSamples::after;
using ReceiptSamples::payment;

// Lays out with a fixed clock of 22/12/2026 09:00, so that dates filled in for missing ones can be
// compared exactly. An empty function leaves that sample as it is.
QStringList texts(const std::function<void(QJsonObject&)>& receipt,
                  const std::function<void(QJsonObject&)>& order = {}) {
  return ReceiptDetailPrintLayout(ReceiptSamples::receiptDetail(receipt), ReceiptSamples::order(order),
                                  QDateTime(QDate(2026, 12, 22), QTime(9, 0)))
      .texts();
}

}  // namespace

TEST(ReceiptDetailPrintLayout, ReadsTipsAndChangeFromTheReceiptsPayments) {
  // The sample order has a deposit of its own that gets a payment row. Clearing it leaves the
  // receipt's payments alone to decide what is shown.
  const auto noDeposits = [](QJsonObject& order) { order["deposits"] = QJsonArray{}; };
  // In the first case the tips are 10,000 + 5,000 = 15,000 and the change is 20,000: 1,265,000
  // received less the 1,245,000 total. With status 2 the whole 1,245,000 is shown as owed,
  // although 100,000 was paid, and the tip row is dropped. A null label marks the case without a
  // payment block.
  const struct {
    const char* what;
    QJsonArray payments;
    qint64 status;
    std::optional<QString> tip;
    const char* label;
    const char* amount;
  } cases[] = {
      {"tips and change",
       {payment("Tiền mặt", 1000000, 20000, 10000), payment("Thẻ", 265000, 0, 5000)},
       1,
       QStringLiteral("15,000"),
       "TRẢ LẠI KHÁCH",
       "20,000"},
      {"no tips",
       {payment("Tiền mặt", 1000000, 20000), payment("Thẻ", 265000)},
       1,
       std::nullopt,
       "TRẢ LẠI KHÁCH",
       "20,000"},
      {"a debt", {payment("Tiền mặt", 100000, 20000, 10000)}, 2, std::nullopt, "KHÁCH NỢ", "1,245,000"},
      {"deposits and nothing received only",
       {payment("Ví", 100000, 7000, 3000, 1), payment("Thẻ", 0)},
       1,
       std::nullopt,
       nullptr,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList laid = texts(
        [&](QJsonObject& receipt) {
          receipt["payments"] = c.payments;
          receipt["status"] = c.status;
        },
        noDeposits);
    EXPECT_EQ(after(laid, "Tiền tip"), c.tip);
    if (!c.label) {
      EXPECT_FALSE(laid.contains("TRẢ LẠI KHÁCH"));
      // The note heading following the total directly proves that nothing was laid out between
      // them, neither a payment nor a tip nor a final amount.
      EXPECT_EQ(after(laid, "1,245,000"), QStringLiteral("Lưu ý:"));
      continue;
    }
    EXPECT_EQ(after(laid, QString::fromUtf8(c.label)), QString::fromUtf8(c.amount));
  }
}

// The deposit payment's row is left out, but its other figures still count. The tip of 3,000 comes
// from it alone, and the change is 7,000 + 13,000 = 20,000.
TEST(ReceiptDetailPrintLayout, ADepositPaymentIsNotListedButCountsInTheSums) {
  const QStringList laid = texts([](QJsonObject& receipt) {
    receipt["payments"] =
        QJsonArray{payment("Ví", 100000, 7000, 3000, 1), payment("Tiền mặt", 1200000, 13000)};
  });
  EXPECT_FALSE(laid.contains("Ví"));
  EXPECT_EQ(after(laid, "Tiền mặt"), QStringLiteral("1,200,000"));
  EXPECT_EQ(after(laid, "Chuyển khoản (Đặt cọc)"), QStringLiteral("200,000"));  // the order's deposit
  EXPECT_EQ(after(laid, "Tiền tip"), QStringLiteral("3,000"));
  EXPECT_EQ(after(laid, "TRẢ LẠI KHÁCH"), QStringLiteral("20,000"));
}

TEST(ReceiptDetailPrintLayout, LabelsTheServiceByTheOrderType) {
  // Types 3 and 2 refer to the tables, the others to the order number. Type 7 stands for a value
  // with no label of its own and reads like type 0.
  const struct {
    int type;
    const char* label;
    const char* reference;
  } cases[] = {{3, "Phục vụ tại chỗ", "Bàn: B12, B13"},
               {2, "Đặt bàn", "Bàn: B12, B13"},
               {1, "Giao hàng", "Đơn hàng: 52817"},
               {0, "Mang đi", "Đơn hàng: 52817"},
               {7, "Mang đi", "Đơn hàng: 52817"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const QStringList laid = texts({}, [&](QJsonObject& order) { order["type"] = c.type; });
    EXPECT_EQ(after(laid, QString::fromUtf8(c.label)), QString::fromUtf8(c.reference));
  }
}

TEST(ReceiptDetailPrintLayout, TheReceiptsBranchCashierAndDatesWithTheirStandIns) {
  QStringList laid = texts({});
  EXPECT_TRUE(laid.contains("CN: Kimo Quận 1"));
  EXPECT_TRUE(laid.contains("MÃ: HD2612210042"));
  EXPECT_TRUE(laid.contains("Thu ngân: Trần Thu Hà"));
  EXPECT_TRUE(laid.contains("Ngày tạo: 21/12/2026 11:32 SA"));
  EXPECT_TRUE(laid.contains("Ngày thanh toán: 21/12/2026 12:10 CH"));
  EXPECT_EQ(after(laid, "TỔNG THANH TOÁN"), QStringLiteral("1,245,000"));

  // Sets the fields to JSON null rather than removing them. Both dates then fall back to the
  // helper's fixed clock. The order keeps its own total, so 999,000 can come only from the
  // receipt.
  laid = texts([](QJsonObject& receipt) {
    receipt["restaurant"] = QJsonValue::Null;
    receipt["cashier"] = QJsonValue::Null;
    receipt["created_at"] = QJsonValue::Null;
    receipt["paid_at"] = QJsonValue::Null;
    receipt["total_amount"] = 999000;
  });
  EXPECT_TRUE(laid.contains("CN: SAFFIRA"));
  EXPECT_TRUE(laid.contains("Thu ngân: VERUZ UDAV"));
  EXPECT_TRUE(laid.contains("Ngày tạo: 22/12/2026 09:00 SA"));
  EXPECT_TRUE(laid.contains("Ngày thanh toán: 22/12/2026 09:00 SA"));
  EXPECT_EQ(after(laid, "TỔNG THANH TOÁN"), QStringLiteral("999,000"));  // the receipt's, not the order's
}

TEST(ReceiptDetailPrintLayout, TheNoteIsTheReceiptBranchsThenTheOrders) {
  // Receipt and order keep the note at the same path, so one helper edits either. The nested
  // objects are copies and are stored back from the inside out. The inner lambda takes the pointer
  // by value because the parameter is gone once withNote returns.
  const auto withNote = [](const char* note) {
    return [note](QJsonObject& json) {
      QJsonObject restaurant = json["restaurant"].toObject();
      QJsonObject configuration = restaurant["configuration"].toObject();
      configuration["receipt_note"] = QString::fromUtf8(note);
      restaurant["configuration"] = configuration;
      json["restaurant"] = restaurant;
    };
  };
  const auto orderNote = withNote("<p>Của đơn</p>");
  QStringList laid = texts(withNote("<p>Của hóa đơn</p><p>Dòng <b>hai</b></p>"), orderNote);
  // Two paragraphs become one string joined by a line break, and the bold markup leaves only its
  // word.
  EXPECT_TRUE(laid.contains("Của hóa đơn\nDòng hai"));

  laid = texts(withNote(""), orderNote);  // empty, not absent: the default note
  EXPECT_FALSE(laid.contains("Của đơn"));
  // filter() matches part of a string, so the check does not depend on the number printed after
  // the words.
  EXPECT_TRUE(laid.filter("Vui lòng liên hệ hotline: ").size());

  // The order's note is used once the receipt has no restaurant at all; an empty note, as above,
  // does not lead to it.
  laid = texts([](QJsonObject& receipt) { receipt["restaurant"] = QJsonValue::Null; }, orderNote);
  EXPECT_TRUE(laid.contains("Của đơn"));
}

TEST(ReceiptDetailPrintLayout, ProductColumnsAre20TheRest25And60And60) {
  const ReceiptDetailPrintLayout layout(ReceiptSamples::receiptDetail(), ReceiptSamples::order());
  // With insets of 8 the table is 288 - 16 = 272 wide, and the product column gets 272 - 20 - 25 -
  // 60 - 60 = 107. Closing lines are on the last pixel of a column: 8 + 20 - 1 = 27, then 27 + 107
  // = 134.
  EXPECT_EQ(ReceiptSamples::tableColumnLines(layout), (QList<int>{8, 27, 134, 159, 219, 279}));
}
