/*
 * Compares the on-screen bill and receipt at 568 wide, mainly in what they show when data is
 * missing. The bill layout wraps the widget that is used for paper, while the receipt layout takes
 * the receipt, the order and a clock. The tests remove or blank JSON fields and look for whole
 * strings in the result. Two of them also cover the final payment line, with paper as the
 * counterpart, and the amount format.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <memory>

#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "features/receipt/presentation/layouts/receipt_detail_print_layout.h"
#include "features/receipt/presentation/layouts/receipt_detail_screen_layout.h"
#include "features/receipt/presentation/layouts/receipt_screen_pieces.h"
#include "features/receipt/presentation/layouts/temporary_bill_screen_layout.h"
#include "support/receipt_samples.h"

namespace {

// The screen layout is given the paper widget itself, through a shared pointer, so both draw on
// one order.
std::shared_ptr<TemporaryBillScreenLayout> billOnScreen(const OrderDetailEntity& order) {
  return std::make_shared<TemporaryBillScreenLayout>(
      std::make_shared<OrderTemporaryReceiptWidget>(order, false, false));
}

}  // namespace

TEST(ScreenLayouts, TheBranchLineFallsBackAsEachDocumentSays) {
  const auto withoutRestaurant = [](QJsonObject& json) { json.remove("restaurant"); };
  const auto unnamed = [](QJsonObject& json) {
    // An order reads its restaurant from the configuration, a receipt from the restaurant itself.
    QJsonObject restaurant = json["restaurant"].toObject();
    QJsonObject configuration = restaurant["configuration"].toObject();
    // Clears the name in both places, so the same edit works for an order and for a receipt. The
    // restaurant itself stays, which sets this case apart from the one where it is removed.
    restaurant["name"] = QJsonValue::Null;
    configuration["name"] = QJsonValue::Null;
    restaurant["configuration"] = configuration;
    json["restaurant"] = restaurant;
  };
  const OrderDetailEntity order = ReceiptSamples::order();
  const QDateTime now(QDate(2026, 12, 22), QTime(8, 5));
  // A bill without a name falls back to a fixed one, whether the restaurant or just its name is
  // missing. A receipt on screen leaves the space after "CN: " empty instead. The texts are
  // collected while the table is built, so the temporary layouts need not live on.
  const struct {
    const char* what;
    QStringList texts;
    const char* branch;
  } cases[] = {
      {"a bill of a named restaurant", billOnScreen(order)->texts(568), "CN: Kimo Quận 1"},
      {"a bill without restaurant", billOnScreen(ReceiptSamples::order(withoutRestaurant))->texts(568),
       "CN: SAFFIRA"},
      {"a bill of a restaurant without name", billOnScreen(ReceiptSamples::order(unnamed))->texts(568),
       "CN: SAFFIRA"},
      {"a receipt of a named restaurant",
       ReceiptDetailScreenLayout(ReceiptSamples::receiptDetail(), order, now).texts(568), "CN: Kimo Quận 1"},
      {"a receipt without restaurant",
       ReceiptDetailScreenLayout(ReceiptSamples::receiptDetail(withoutRestaurant), order, now).texts(568),
       "CN: "},
      {"a receipt of a restaurant without name",
       ReceiptDetailScreenLayout(ReceiptSamples::receiptDetail(unnamed), order, now).texts(568), "CN: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // contains() compares whole strings, so "CN: " is not satisfied by a line that goes on with a
    // name.
    EXPECT_TRUE(c.texts.contains(QString::fromUtf8(c.branch))) << c.texts.join(" | ").toStdString();
  }
}

TEST(ScreenLayouts, TheReceiptGivesCashierCreationAndPaymentARowEach) {
  const QDateTime now(QDate(2026, 12, 22), QTime(8, 5));
  const ReceiptDetailEntity paid = ReceiptSamples::receiptDetail();
  const ReceiptDetailEntity bare = ReceiptSamples::receiptDetail([](QJsonObject& json) {
    json.remove("cashier");
    json["created_at"] = QJsonValue::Null;
    json["paid_at"] = QJsonValue::Null;
  });
  const struct {
    const char* what;
    ReceiptDetailEntity receipt;
    QStringList rows;
  } cases[] = {
      {"a paid receipt",
       paid,
       {"Thu ngân: Trần Thu Hà", "Ngày tạo đơn: 21/12/2026 11:32 SA",
        "Ngày thanh toán: 21/12/2026 12:10 CH"}},
      {"no cashier, no dates",
       bare,
       {"Thu ngân: VERUZ UDAV", "Ngày tạo đơn: 22/12/2026 08:05 SA", "Ngày thanh toán: 22/12/2026 08:05 SA"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList texts = ReceiptDetailScreenLayout(c.receipt, ReceiptSamples::order(), now).texts(568);
    const qsizetype at = texts.indexOf(c.rows.first());
    // Stops when the first row is missing. Otherwise mid() would start from -1 and the comparison
    // below would fail with an unrelated list.
    ASSERT_GE(at, 0) << texts.join(" | ").toStdString();
    // Taking three strings in a row checks the order as well, and that nothing stands between the
    // cashier and the dates.
    EXPECT_EQ(texts.mid(at, 3), c.rows);
  }
}

TEST(ReceiptDetailScreenLayout, TheScreenAlwaysShowsThePaymentDetailsThePaperOnlyWhenThereAreAny) {
  const QJsonArray none;
  // In the split payment 1,000,000 + 250,000 exceeds the total of 1,245,000 by the 5,000 given
  // back. The flag applies to the paper alone; the screen amount is expected in all three cases.
  const struct {
    const char* what;
    QJsonArray payments;
    int status;
    const char* finalLabel;
    const char* screenAmount;
    bool onPaper;
  } cases[] = {
      {"no payments", none, 1, "TRẢ LẠI KHÁCH", "0", false},
      {"a debt without payments", none, 2, "KHÁCH NỢ", "1,245,000", true},
      {"a split payment",
       {ReceiptSamples::payment("Tiền mặt", 1000000, 5000), ReceiptSamples::payment("Chuyển khoản", 250000)},
       1,
       "TRẢ LẠI KHÁCH",
       "5,000",
       true},
  };
  // A deposit on the order could add payment details of its own, which would blur the case without
  // payments.
  const OrderDetailEntity order =
      ReceiptSamples::order([](QJsonObject& json) { json["deposits"] = QJsonArray(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReceiptDetailEntity receipt = ReceiptSamples::receiptDetail([&](QJsonObject& json) {
      json["payments"] = c.payments;
      json["status"] = c.status;
    });
    const QString label = QString::fromUtf8(c.finalLabel);
    // Neither layout gets a clock here, as no date is looked at.
    const QStringList screen = ReceiptDetailScreenLayout(receipt, order).texts(568);
    EXPECT_EQ(ReceiptSamples::after(screen, label), QString::fromUtf8(c.screenAmount));
    const QStringList paper = ReceiptDetailPrintLayout(receipt, order).texts(288);
    EXPECT_EQ(paper.contains(label), c.onPaper);
  }
}

TEST(ReceiptDetailScreenLayout, AmountsAreFormatPriceTexts) {
  // Covers both sides of the first separator, 999 and 1,000, and negative amounts, where the sign
  // stands before the grouped digits.
  const struct {
    double amount;
    const char* text;
  } cases[] = {{1234567, "1,234,567"}, {-1234, "-1,234"}, {0, "0"},         {999, "999"},
               {1000, "1,000"},        {1234.5, "1,235"}, {-999.4, "-999"}, {100000000, "100,000,000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(ReceiptScreenPieces::formatPrice(c.amount), QString::fromUtf8(c.text));
  }
}
