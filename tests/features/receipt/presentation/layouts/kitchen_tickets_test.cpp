/*
 * Checks the printed strings, the height and some rendered pixels of the cancel, transfer and
 * preview tickets, and the fonts they are set in. The builders in the anonymous namespace give one
 * fixed order, cancelled line and transfer; a test takes one, changes the field it is about and
 * builds a ticket 288 wide. Most checks compare texts(), which lists the strings in the order they
 * are laid out, so adding, dropping or moving one string fails the whole comparison. The last test
 * cuts a long transfer into pieces and puts the rows together again.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QJsonObject>

#include "core/services/widget_to_image_service.h"
#include "features/receipt/presentation/layouts/cancel_product_receipt_widget.h"
#include "features/receipt/presentation/layouts/kitchen_receipt.h"
#include "features/receipt/presentation/layouts/receipt_fonts.h"
#include "features/receipt/presentation/layouts/transfer_product_receipt_widget.h"
#include "l10n/app_localizations.h"

namespace {

// One day later than the times inside the sample events, so a printed date shows whether it came
// from the event or from this fallback.
const QDateTime kNow(QDate(2025, 3, 9), QTime(18, 5));

const AppLocalizations& vi() { return AppLocalizations::of(QStringLiteral("vi")); }

// Two tables, so that the separator between their names shows up in the printed line.
OrderDetailCancelOrderInfo cancelledOrder(qint64 type) {
  OrderDetailCancelOrderInfo order;
  order.code = "DH31";
  order.type = type;
  order.slot = 3;
  order.table = {QJsonObject{{"name", "Bàn 5"}}, QJsonObject{{"name", "Bàn 6"}}};
  return order;
}

// An empty reason is a valid input and drops the reason line. The time has a space between date
// and hour here and a T in transfer(); both forms have to parse.
OrderDetailCancelProductInfo cancelledLine(const QString& reason) {
  OrderDetailCancelProductInfo product;
  product.dateTimeCancel = "2025-03-08 21:40:00";
  product.productName = "Lẩu thái";
  product.productUnitName = "Nồi";
  product.quantity = 1;
  product.reasonCancel = reason;
  return product;
}

// The target has no table name, so the ticket has to fall back to its order code DH20. The second
// line has no unit and a fraction as its quantity.
OrderDetailTransferEvent transfer() {
  OrderDetailTransferEvent event;
  event.from = {5, "DH12", "Bàn 3"};
  event.to = {7, "DH20", ""};
  event.lines = {{"Phở bò", "Bát", 2.0, 3, "Đang làm"}, {"Trà đá", "", 0.5, 1, "Chờ"}};
  event.reasonDisplay = "Khách đổi bàn";
  event.transferredByName = "Lê Hoa";
  event.timestamp = "2025-03-08T21:40:00";
  return event;
}

}  // namespace

TEST(ReceiptFonts, TheBundledFacesHaveEveryVietnameseLetterAndTheArrow) {
  // Stops the test at once on failure, since the checks below would otherwise measure a substitute
  // font.
  ASSERT_TRUE(ReceiptFonts::ensureLoaded());
  for (ReceiptFonts::Weight weight : {ReceiptFonts::Weight::regular, ReceiptFonts::Weight::medium,
                                      ReceiptFonts::Weight::semiBold, ReceiptFonts::Weight::bold}) {
    const QFont font = ReceiptFonts::font(13, weight);
    // QFontInfo tells which face was really matched, where QFont would just repeat the request, so
    // a missing face shows up here as another family.
    EXPECT_EQ(QFontInfo(font).family(), ReceiptFonts::family());
    EXPECT_EQ(QFontInfo(font).pixelSize(), 13);
    const QFontMetricsF metrics(font);
    // The letters have to stay precomposed: the loop takes one QChar at a time, and a letter
    // written with a combining mark would be checked as two.
    for (QChar letter : QStringLiteral("ăâđêôơưẠẶẦỆỘỢỨỸỵữấờĐ")) {
      EXPECT_TRUE(metrics.inFont(letter)) << QString(letter).toStdString();
    }
  }
  // The arrow of the transfer ticket comes from the bundled symbols face.
  const QFontMetricsF symbols(QFont(QStringLiteral("Noto Sans Symbols")));
  EXPECT_TRUE(symbols.inFont(QChar(0x2192)));
  // Heavier weights are other faces, not the regular one made bold.
  const QFontMetricsF regular(ReceiptFonts::font(16));
  const QFontMetricsF bold(ReceiptFonts::font(16, ReceiptFonts::Weight::bold));
  EXPECT_GT(bold.horizontalAdvance("PHIẾU CHẾ BIẾN"), regular.horizontalAdvance("PHIẾU CHẾ BIẾN"));
}

TEST(CancelProductTicket, PrintsTheCancelledLineItsReasonAndRoomToSign) {
  const CancelProductReceiptWidget ticket(cancelledOrder(3), cancelledLine("Khách đổi món"), vi(), 288, kNow);
  // The line's own cancel time is printed and not kNow. The product name is put in capitals and
  // the quantity 1 gets two decimals.
  EXPECT_EQ(ticket.texts(), (QStringList{"PHIẾU HỦY MÓN", "Đơn: DH31", "Ngày: 08/03/2025 21:40",
                                         "SL khách: 3", "Bàn: Bàn 5, Bàn 6", "Món ăn", "ĐVT", "SL",
                                         "LẨU THÁI", "Lý do: Khách đổi món", "Nồi", "1.00", "CHỮ KÝ"}));
}

TEST(CancelProductTicket, TakeAwayPrintsItsServiceTypeAndNoReasonLineWithoutAReason) {
  OrderDetailCancelProductInfo product = cancelledLine("");
  // A time that can't be parsed falls back to the print time, hence 09/03/2025 18:05 below.
  product.dateTimeCancel = "not a time";
  const CancelProductReceiptWidget ticket(cancelledOrder(0), product, vi(), 288, kNow);
  const QStringList texts = ticket.texts();
  // Type 0 puts the service name where type 3 has the number of guests.
  EXPECT_EQ(texts.mid(0, 4),
            (QStringList{"PHIẾU HỦY MÓN", "Đơn: DH31", "Ngày: 09/03/2025 18:05", "MANG ĐI"}));
  EXPECT_FALSE(texts.join('\n').contains("Lý do"));
  EXPECT_FALSE(texts.join('\n').contains("SL khách"));
}

TEST(TransferProductTicket, PrintsBothSidesTheLinesAndTheServeNotice) {
  const TransferProductReceiptWidget ticket(transfer(), 288, kNow);
  // A line prints as quantity, name, unit and status. Trà đá has no unit and gives three strings
  // instead of four, with no empty one in between.
  EXPECT_EQ(ticket.texts(),
            (QStringList{"PHIẾU CHUYỂN MÓN", "Từ bàn: Bàn 3", "Đến bàn: DH20", "Đơn: DH12  →  DH20",
                         "Lúc: 08/03/2025 21:40", "Nhân viên: Lê Hoa", "2", "Phở bò", "Bát", "Đang làm",
                         "0.5", "Trà đá", "Chờ", "Lý do: Khách đổi bàn", "KHÔNG chế biến lại.",
                         "Món đang làm nay ra DH20."}));
}

TEST(TransferProductTicket, LeavesOutWhatItWasNotGiven) {
  OrderDetailTransferEvent event = transfer();
  event.transferredByName.clear();
  event.reasonDisplay.clear();
  // The baseline for the height check: dropping the staff and reason lines has to save more than
  // 25, which rounding alone could not explain.
  const TransferProductReceiptWidget full(transfer(), 288, kNow);
  const TransferProductReceiptWidget bare(event, 288, kNow);
  EXPECT_FALSE(bare.texts().join('\n').contains("Nhân viên"));
  EXPECT_FALSE(bare.texts().join('\n').contains("Lý do"));
  // No room is kept for what is left out.
  EXPECT_LT(bare.heightForWidth(288), full.heightForWidth(288) - 25);

  // A transfer without lines or timestamp still makes a ticket, and its time falls back to kNow.
  event.lines.clear();
  event.timestamp.clear();
  const TransferProductReceiptWidget empty(event, 288, kNow);
  EXPECT_TRUE(empty.texts().contains("Lúc: 09/03/2025 18:05"));
}

TEST(TransferProductTicket, QuantitiesAreWholeDigitsOrTheShortestDecimal) {
  struct Case {
    double quantity;
    const char* text;
  };
  // 0.1 has no exact binary value, so printing too many digits would show here as a long tail
  // instead of 0.1.
  for (const Case& c : QList<Case>{{2.0, "2"}, {0.5, "0.5"}, {1.25, "1.25"}, {0.1, "0.1"}, {12, "12"}}) {
    EXPECT_EQ(TransferProductReceiptWidget::quantityText(c.quantity), c.text) << c.quantity;
  }
}

TEST(PreviewTickets, KitchenAndBillReceiptsPrintTheirContentBetweenHeadingAndFooter) {
  const KitchenReceipt kitchen("Phiếu bếp", "Bàn 1\nPhở bò x2", 288,
                               QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 6)));
  // The first argument is not among the texts, as the heading is fixed. The content stays one
  // string with its line break, and the time is padded and goes down to milliseconds: 3:4:5 and 6
  // ms print as 03:04:05.006.
  EXPECT_EQ(kitchen.texts(),
            (QStringList{"PHIẾU CHẾ BIẾN", "Bàn 1\nPhở bò x2", "Thời gian:", "2025-01-02 03:04:05.006"}));
  const BillReceipt bill("Hóa đơn", "Tổng: 100,000");
  EXPECT_EQ(bill.texts(), (QStringList{"HÓA ĐƠN THANH TOÁN", "Tổng: 100,000", "Cảm ơn quý khách!"}));
  // The content's two lines take two lines of paper.
  const KitchenReceipt oneLine("Phiếu bếp", "Bàn 1", 288);
  EXPECT_GT(kitchen.heightForWidth(288), oneLine.heightForWidth(288) + 15);
}

TEST(PreviewTickets, TicketsRenderAtTheirNaturalHeight) {
  const TransferProductReceiptWidget ticket(transfer(), 288, kNow);
  const std::optional<QImage> image = WidgetToImageService::render(ticket);
  ASSERT_TRUE(image);
  // The image has two pixels for each unit of layout height, so pixel positions below are doubled:
  // row 8 is 4 units down the ticket.
  EXPECT_EQ(image->height(), ticket.heightForWidth(288) * 2);
  // The black band at the top and the notice box at the bottom are both on the image.
  EXPECT_EQ(qRed(image->pixel(288, 8)), 0);
  // Looks through the last 60 pixel rows, 30 units of the ticket, because the exact row of the box
  // line is not fixed. A red value under 100 counts as dark, so a softened line still passes.
  bool boxLine = false;
  for (int y = image->height() - 60; y < image->height(); ++y) boxLine |= qRed(image->pixel(288, y)) < 100;
  EXPECT_TRUE(boxLine);
}

TEST(TransferProductTicket, ALongTransferPrintsInNumberedPiecesEachWithTheServeNotice) {
  OrderDetailTransferEvent event = transfer();
  event.lines.clear();
  QStringList names;
  for (int i = 1; i <= 40; ++i) {
    names.append(QStringLiteral("Món %1").arg(i));
    event.lines.append(TransferLine{names.last(), "Bát", 1, 1, "Chờ"});
  }
  const TransferProductReceiptWidget ticket(event, 288, kNow);
  // Without a height limit the ticket comes back as one piece, with no numbering added to its
  // heading.
  ASSERT_EQ(ticket.pieces().size(), 1);
  EXPECT_EQ(ticket.pieces().first()->texts(), ticket.texts());

  const auto pieces = ticket.pieces(600);
  ASSERT_GE(pieces.size(), 3);
  QStringList printed;
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    const QStringList texts = pieces[i]->texts();
    EXPECT_EQ(texts.first(), QStringLiteral("PHIẾU CHUYỂN MÓN (%1/%2)").arg(i + 1).arg(pieces.size()));
    // The two sides are repeated on each piece, so that a piece torn off from the others can still
    // be served.
    EXPECT_EQ(texts.mid(1, 2), (QStringList{"Từ bàn: Bàn 3", "Đến bàn: DH20"}));
    EXPECT_EQ(texts.last(), "Món đang làm nay ra DH20.");
    EXPECT_LE(pieces[i]->heightForWidth(288), 600);
    for (const QString& text : texts) {
      // The serve notice starts with "Món " like the product names do, so it has to be kept out of
      // the list.
      if (text.startsWith("Món ") && !text.startsWith("Món đang")) printed.append(text);
    }
  }
  // Comparing the whole list catches a row that was lost, printed twice or moved where the ticket
  // was cut.
  EXPECT_EQ(printed, names);
}
