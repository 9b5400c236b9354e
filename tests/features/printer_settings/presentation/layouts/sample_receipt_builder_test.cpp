/*
 * Builds each sample receipt form for a fixed time and compares its layout type, its texts and its
 * rendered size with what is expected. sampleTexts and textsOf reduce a form to a list of strings,
 * which lets tests compare whole forms, find the lines that differ between two of them, and see
 * which follow the clock. The last test checks the plain-text samples that PrintPreviewSamples
 * produces from the same time.
 */
#include "features/printer_settings/presentation/layouts/sample_receipt_builder.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

#include "core/services/widget_to_image_service.h"
#include "features/printer_settings/domain/entities/print_preview_samples.h"
#include "features/printer_settings/domain/entities/receipt_template_names.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "features/receipt/presentation/layouts/receipt_canvas.h"
#include "features/receipt/presentation/layouts/ticket_canvas.h"
#include "l10n/app_localizations.h"

namespace {

// The 42 seconds show that seconds are dropped: the sample order's createdAt is expected as
// 09:07:00. Sixty seconds later the minute goes from 07 to 08, which the clock test looks for.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 42));

QStringList textsOf(const PrintLayout& layout) {
  // A pointer dynamic_cast gives null on a mismatch, so the two canvas families are tried in turn.
  // Any other layout records a failure and yields an empty list instead of stopping the test.
  if (const auto* receipt = dynamic_cast<const ReceiptLayout*>(&layout)) return receipt->texts();
  if (const auto* ticket = dynamic_cast<const TicketLayout*>(&layout)) return ticket->texts();
  ADD_FAILURE() << "a layout without texts: " << layout.typeName().toStdString();
  return {};
}

QStringList sampleTexts(ReceiptTemplateType type, const QDateTime& now = kNow,
                        const AppLocalizations& tables = AppLocalizations::of(QStringLiteral("vi"))) {
  // The layout lives until the end of this full expression, and the texts are returned by value,
  // so the list outlasts it.
  return textsOf(*buildSampleReceipt(type, tables, now));
}

// Tickets print product names in capitals.
bool containsPiece(const QStringList& texts, const QString& piece) {
  // Matches within a single text, so a piece split over two texts is not found.
  for (const QString& text : texts) {
    if (text.contains(piece, Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace

TEST(SampleReceiptBuilder, EachFormIsItsLayoutFilledWithTheSamples) {
  const struct {
    ReceiptTemplateType type;
    const char* displayName;
    const char* layout;
    QList<const char*> shown;
  } cases[] = {
      {ReceiptTemplateType::temporary,
       "Phiếu tạm tính",
       "OrderTemporaryReceiptWidget",
       {"ORD-2024-001", "Phở Bò Tái - Ít bánh nhiều đầu hành", "Cà Phê Đen", "Nước Ngọt"}},
      {ReceiptTemplateType::bill,
       "Hóa đơn thanh toán",
       "BillReceipt",
       {"HÓA ĐƠN THANH TOÁN", "Đơn hàng: #ORD2024001", "TỔNG TIỀN:                         145,000đ"}},
      {ReceiptTemplateType::kitchen,
       "Phiếu chế biến (đơn giản)",
       "KitchenReceipt",
       {"PHIẾU CHẾ BIẾN", "Slot: 4 người", "   Ghi chú: Không cay"}},
      {ReceiptTemplateType::materialKitchen,
       "Phiếu chế biến bếp",
       "MaterialReceiptWidget",
       {"PHIẾU CHẾ BIẾN", "ORD2024001", "Bàn 5", "Phở Bò Tái", "Bún Bò Huế", "Ít hành", "Không cay"}},
      {ReceiptTemplateType::materialBar,
       "Phiếu chế biến bar",
       "MaterialReceiptWidget",
       {"PHIẾU CHẾ BIẾN", "Bún Bò Huế"}},
      {ReceiptTemplateType::materialIngredient,
       "Phiếu nguyên liệu",
       "MaterialReceiptWidget",
       {"PHIẾU NGUYÊN LIỆU", "Bún Bò Huế"}},
      {ReceiptTemplateType::individualProduct,
       "Phiếu từng sản phẩm",
       "IndividualProductReceiptWidget",
       {"PHIẾU CHẾ BIẾN", "Phở Bò Tái", "Ít hành"}},
      {ReceiptTemplateType::cancelProduct,
       "Phiếu hủy món",
       "CancelProductReceiptWidget",
       {"PHIẾU HỦY MÓN", "Phở Bò Tái - Ít bánh nhiều đầu hành", "Khách hủy", "ORD2024001"}},
  };
  // cases is indexed by position in the list below, so a size mismatch must stop the test before
  // it reads past the array.
  ASSERT_EQ(receiptTemplateTypes().size(), std::size(cases));
  for (int i = 0; i < receiptTemplateTypes().size(); ++i) {
    const auto& expected = cases[i];
    SCOPED_TRACE(expected.layout);
    // The list is the declaration order.
    EXPECT_EQ(receiptTemplateTypes().at(i), expected.type);
    // Enum values equal their list positions, which fixes the order of cases as well.
    EXPECT_EQ(static_cast<int>(receiptTemplateTypes().at(i)), i);
    EXPECT_EQ(receiptTemplateDisplayName(expected.type), QString::fromUtf8(expected.displayName));

    const std::shared_ptr<const PrintLayout> layout =
        buildSampleReceipt(expected.type, AppLocalizations::of(QStringLiteral("vi")), kNow);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->typeName(), QString::fromLatin1(expected.layout));
    const QStringList texts = textsOf(*layout);
    for (const char* piece : expected.shown) {
      EXPECT_TRUE(containsPiece(texts, QString::fromUtf8(piece))) << piece;
    }
    const std::optional<QImage> image = WidgetToImageService::render(*layout);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 576);
    // The form is laid out at a width of 288 and rendered at twice that scale: 576 pixels wide,
    // and twice heightForWidth(288) high.
    EXPECT_EQ(image->height(), 2 * layout->heightForWidth(288));
  }
}

TEST(SampleReceiptBuilder, TheTemporaryBillIsATakeAwayBillOf155000WithAQrWithoutTheAmount) {
  const auto layout = std::dynamic_pointer_cast<const OrderTemporaryReceiptWidget>(
      buildSampleReceipt(ReceiptTemplateType::temporary, AppLocalizations::of(QStringLiteral("vi")), kNow));
  ASSERT_NE(layout, nullptr);
  EXPECT_DOUBLE_EQ(layout->subtotal(), 155000);
  EXPECT_DOUBLE_EQ(layout->amountToPay(), 155000);
  EXPECT_TRUE(layout->hasQrBlock());
  const QUrlQuery query(layout->qrImageUrl());
  EXPECT_EQ(query.queryItemValue(QStringLiteral("acc")), PrintPreviewSamples::kBankAccount);
  // The account is in the link, but the amount must be absent, not merely empty.
  EXPECT_FALSE(query.hasQueryItem(QStringLiteral("amount")));

  const OrderDetailEntity order = PrintPreviewSamples::order(kNow);
  EXPECT_EQ(order.type, 0);
  EXPECT_EQ(order.orderType, 0);
  EXPECT_EQ(order.createdAt, QStringLiteral("2024-03-05 09:07:00"));
  QList<double> quantities;
  for (const OrderItemEntity& line : order.orderDetails) quantities.append(line.quantity);
  // Order matters here: the sample's lines come with quantities 2, 1 and 2.
  EXPECT_EQ(quantities, (QList<double>{2, 1, 2}));
}

TEST(SampleReceiptBuilder, TheThreeMaterialFormsDifferOnlyInTheirDepartment) {
  const QStringList kitchen = sampleTexts(ReceiptTemplateType::materialKitchen);
  const QStringList bar = sampleTexts(ReceiptTemplateType::materialBar);
  const QStringList ingredient = sampleTexts(ReceiptTemplateType::materialIngredient);
  // "kitchen" and "bar" both print the plain title.
  EXPECT_EQ(kitchen, bar);
  ASSERT_EQ(kitchen.size(), ingredient.size());
  // Collecting each difference as "old -> new" pins both the number of changes and their content:
  // one title changes and the rest matches position by position. The equal sizes asserted above
  // keep the index valid for both lists.
  QStringList changed;
  for (int i = 0; i < kitchen.size(); ++i) {
    if (kitchen[i] != ingredient[i]) changed << kitchen[i] + QStringLiteral(" -> ") + ingredient[i];
  }
  EXPECT_EQ(changed, QStringList{QStringLiteral("PHIẾU CHẾ BIẾN -> PHIẾU NGUYÊN LIỆU")});
}

TEST(SampleReceiptBuilder, EveryFormTakesItsTimesFromTheClockAndNothingElse) {
  const QDateTime later = kNow.addSecs(60);
  for (ReceiptTemplateType type : receiptTemplateTypes()) {
    SCOPED_TRACE(receiptTemplateTypeName(type).toStdString());
    const QStringList first = sampleTexts(type);
    EXPECT_EQ(sampleTexts(type), first);  // built afresh, alike
    // One minute later each form must differ somewhere, so a form that prints no time fails here;
    // the equal line count lets the loop pair old and new texts by index.
    const QStringList next = sampleTexts(type, later);
    ASSERT_EQ(next.size(), first.size());
    EXPECT_NE(next, first);
    for (int i = 0; i < first.size(); ++i) {
      if (first[i] == next[i]) continue;
      // Only texts holding the minute change.
      EXPECT_TRUE(first[i].contains(QStringLiteral("07")) && next[i].contains(QStringLiteral("08")))
          << first[i].toStdString() << " / " << next[i].toStdString();
    }
  }
}

TEST(PrintPreviewSamples, TheTextsCarryTheShortTimeAndEndWithALineBreak) {
  // Day and month carry no leading zero, hour and minute do.
  EXPECT_EQ(PrintPreviewSamples::shortTime(kNow), QStringLiteral("5/3/2024 09:07"));
  EXPECT_EQ(PrintPreviewSamples::shortTime(QDateTime(QDate(2024, 11, 25), QTime(18, 30))),
            QStringLiteral("25/11/2024 18:30"));
  // lines.count compares whole lines, so only a line of exactly 32 hyphens counts as a rule.
  const QString rule(32, QLatin1Char('-'));
  const struct {
    QString text;
    int rules;
    int lines;
  } cases[] = {{PrintPreviewSamples::billText(kNow), 3, 22}, {PrintPreviewSamples::kitchenText(kNow), 2, 14}};
  for (const auto& sample : cases) {
    EXPECT_TRUE(sample.text.endsWith(QLatin1Char('\n')));
    // Without dropping the final line break, split would add an empty last element and the bill
    // would count 23 lines instead of 22.
    const QStringList lines = sample.text.chopped(1).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), sample.lines);
    EXPECT_EQ(lines.count(rule), sample.rules);
    EXPECT_TRUE(lines.contains(QStringLiteral("Thời gian: 5/3/2024 09:07")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Nhân viên: ") + PrintPreviewSamples::kStaffName));
  }
}
