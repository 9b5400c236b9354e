/*
 * Lays out the same receipt and order for the screen, 568 wide, and for paper, 288 wide, and
 * compares whether the final payment line appears. A second test pins the amount format that the
 * screen pieces use.
 */
#include "features/receipt/presentation/layouts/receipt_detail_screen_layout.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include "features/receipt/presentation/layouts/receipt_detail_print_layout.h"
#include "features/receipt/presentation/layouts/receipt_screen_pieces.h"
#include "support/receipt_samples.h"

TEST(ReceiptDetailScreenLayout, TheScreenAlwaysShowsThePaymentDetailsThePaperOnlyWhenThereAreAny) {
  const QJsonArray none;
  // Without payments the screen still reports change of 0 while the paper leaves the line out. A
  // debt is shown on both, since the 1,245,000 is owed whether or not something was paid.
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
      {"a split payment", {ReceiptSamples::payment("Tiền mặt", 1000000, 5000), ReceiptSamples::payment("Chuyển khoản", 250000)},
       1, "TRẢ LẠI KHÁCH", "5,000", true},
  };
  // Clears the sample order's deposits, so that only the receipt's payments and status differ
  // between the cases.
  const OrderDetailEntity order = ReceiptSamples::order([](QJsonObject& json) { json["deposits"] = QJsonArray(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReceiptDetailEntity receipt = ReceiptSamples::receiptDetail([&](QJsonObject& json) {
      json["payments"] = c.payments;
      json["status"] = c.status;
    });
    const QString label = QString::fromUtf8(c.finalLabel);
    const QStringList screen = ReceiptDetailScreenLayout(receipt, order).texts(568);
    EXPECT_EQ(ReceiptSamples::after(screen, label), QString::fromUtf8(c.screenAmount));
    const QStringList paper = ReceiptDetailPrintLayout(receipt, order).texts(288);
    EXPECT_EQ(paper.contains(label), c.onPaper);
  }
}

TEST(ReceiptDetailScreenLayout, AmountsAreFormatPriceTexts) {
  // Amounts are rounded to whole numbers before grouping: 1234.5 becomes 1,235 and -999.4 becomes
  // -999.
  const struct {
    double amount;
    const char* text;
  } cases[] = {{1234567, "1,234,567"}, {-1234, "-1,234"}, {0, "0"},       {999, "999"},
               {1000, "1,000"},        {1234.5, "1,235"}, {-999.4, "-999"}, {100000000, "100,000,000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(ReceiptScreenPieces::formatPrice(c.amount), QString::fromUtf8(c.text));
  }
}
