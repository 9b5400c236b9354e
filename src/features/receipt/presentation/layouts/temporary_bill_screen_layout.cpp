/*
 * Lays out the on-screen temporary bill from top to bottom: logo, branch, bill heading, order
 * details, products, amounts, note, optional QR box and thanks. One routine, layOut, serves both
 * drawing and finding the QR picture: build passes it the real canvas, while qrImageBox passes a
 * measuring one and a rectangle to fill in. That rectangle travels through footer to qrBlock,
 * which alone writes it. Sections return their height and layOut keeps the running y, so a change
 * of height in one moves all that follow.
 */
#include "features/receipt/presentation/layouts/temporary_bill_screen_layout.h"

#include <utility>

#include "core/services/image_loader.h"
#include "core/utils/formatters.h"
#include "features/order/domain/entities/order_item_combo_grouping.h"
#include "features/order/domain/entities/order_promotion_label.h"
#include "features/receipt/presentation/layouts/payment_qr.h"
#include "features/receipt/presentation/layouts/receipt_pieces.h"
#include "features/receipt/presentation/layouts/receipt_screen_pieces.h"

namespace {

using Weight = ReceiptFonts::Weight;
using ReceiptPieces::PriceRow;

constexpr qreal kSection = 20;
constexpr qreal kRule = 2;
constexpr int kBodySize = 14;

const ReceiptTextStyle kHeading{.size = 24, .weight = Weight::bold, .alignment = Qt::AlignHCenter};
const ReceiptTextStyle kLine{.size = 18, .weight = Weight::bold};

// Adds what was received, not what was asked for; an empty list gives 0.
double sumReceived(const QList<PaymentEntity>& payments) {
  double sum = 0;
  for (const PaymentEntity& payment : payments) sum += payment.receivedAmount;
  return sum;
}

}  // namespace

// Shares ownership, so the bill lives at least as long as this layout. The pointer must not be
// null, as the methods dereference it without a check.
TemporaryBillScreenLayout::TemporaryBillScreenLayout(std::shared_ptr<const OrderTemporaryReceiptWidget> bill)
    : bill_(std::move(bill)) {}

bool TemporaryBillScreenLayout::hasQrBlock() const { return PaymentQr::sepayEnabled(bill_->order()); }

QRectF TemporaryBillScreenLayout::qrImageBox(int width) const {
  QRectF box;
  ReceiptCanvas measuring;
  // A full layout pass, because the picture's place depends on the height of everything above it.
  // Without the QR box nothing writes to the rectangle and it stays empty. The width must be the
  // one used for drawing, or wrapping and the position will differ.
  layOut(measuring, width, &box);
  return box;
}

qreal TemporaryBillScreenLayout::build(ReceiptCanvas& canvas, qreal width) const {
  return layOut(canvas, width, nullptr);
}

qreal TemporaryBillScreenLayout::layOut(ReceiptCanvas& canvas, qreal width, QRectF* qrBox) const {
  const OrderDetailEntity& order = bill_->order();
  const qreal x = 0;
  qreal y = 0;
  y += ReceiptScreenPieces::logoSection(canvas, x, y, width) + kSection;

  // The order may come without a restaurant, or with one that has no name; both cases print the
  // default branch. The address has no such fallback and is passed on as empty text.
  const bool named = order.restaurant && !order.restaurant->name.isEmpty();
  y += canvas.text(x, y, width,
                   QStringLiteral("CN: ") + (named ? order.restaurant->name : ReceiptPieces::kDefaultBranch),
                   kHeading);
  y += 4;
  y += canvas.text(x, y, width, order.restaurant ? order.restaurant->address : QString(),
                   {.size = 18, .alignment = Qt::AlignHCenter});
  y += kSection;

  y += canvas.text(x, y, width, QStringLiteral("PHIẾU TẠM TÍNH"), kHeading);
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("MÃ ") + order.code, kLine.aligned(Qt::AlignHCenter));
  y += kSection;

  y += ReceiptPieces::spreadRow(canvas, x, y, width, ReceiptPieces::serviceTypeLabel(order.type),
                                ReceiptPieces::orderReference(order, order.type), kLine);
  y += 4;
  y += canvas.text(x, y, width,
                   QStringLiteral("Ngày tạo đơn: ") + ReceiptPieces::formatDateTime(bill_->createdAt()),
                   kLine);
  y += kSection;

  y += canvas.text(x, y, width, QStringLiteral("Đơn vị: VNĐ"), kLine.aligned(Qt::AlignRight));
  y += 10;
  // Order lines are grouped first, so the table receives combos with their children rather than
  // the raw details.
  y += ReceiptScreenPieces::productsTable(canvas, x, y, width, groupForReceipt(order.orderDetails),
                                          {.line = 1, .boldCells = true});
  y += kSection;
  y += priceSummary(canvas, x, y, width) + kSection;
  y += footer(canvas, x, y, width, qrBox);
  return y;
}

// Unlike the shared ReceiptPieces::priceSummary, this one prints the delivery and service fees
// even when they are 0; only discounts and deposits depend on the order.
qreal TemporaryBillScreenLayout::priceSummary(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const OrderDetailEntity& order = bill_->order();
  const ReceiptPieces::PriceRowLook look = ReceiptScreenPieces::priceRowLook(true, formatCurrency);
  const qreal top = y;
  // Captures y by reference, so each call draws at the current position and moves it down. The
  // rule below does the same, which makes the order of the calls the order on screen.
  auto row = [&](const PriceRow& price) { y += ReceiptPieces::priceRow(canvas, x, y, width, price, look); };
  auto rule = [&] {
    canvas.rule(x, y, width, kRule);
    y += kRule;
  };
  row({.label = QStringLiteral("Tiền hàng"), .amount = bill_->subtotal()});
  rule();
  row({.label = QStringLiteral("Phí giao hàng"), .amount = order.priceShip});
  row({.label = QStringLiteral("Phí dịch vụ"), .amount = order.totalVatExportFee});
  // Discounts are held as positive amounts; isDiscount puts the minus sign before them. At 0 the
  // row is left out altogether.
  if (order.discountCoupon > 0) {
    row({.label = QStringLiteral("Mã ưu đãi"),
         .amount = order.discountCoupon,
         .isDiscount = true,
         .subtitle = appliedPromotionSubtitle(order)});
  }
  if (order.discountMembership > 0) {
    row({.label = QStringLiteral("Ưu đãi thành viên"),
         .amount = order.discountMembership,
         .isDiscount = true});
  }
  // Depends on the order having deposits, not on their sum.
  if (!order.deposits.isEmpty()) {
    row({.label = QStringLiteral("Đã đặt cọc"), .amount = sumReceived(order.deposits), .isDiscount = true});
  }
  rule();
  // The total comes from the bill and is not added up from the rows above, so a new row here does
  // not change it.
  row({.label = QStringLiteral("TỔNG CỘNG"), .amount = bill_->amountToPay(), .isTotal = true});
  return y - top;
}

qreal TemporaryBillScreenLayout::footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width,
                                        QRectF* qrBox) const {
  const OrderDetailEntity& order = bill_->order();
  const Qt::Alignment alignment = bill_->centreNote() ? Qt::AlignHCenter : Qt::AlignLeft;
  const qreal top = y;
  y += kSection;
  y += canvas.text(x, y, width, QStringLiteral("Lưu ý:"),
                   {.size = 20, .weight = Weight::bold, .alignment = alignment});
  y += 4;
  // Without a restaurant the note is empty and adds no text, but its heading and the gaps around
  // it remain. The note is not cut to a length here, as bounded keeps its default of false.
  const QString note = order.restaurant ? order.restaurant->configuration.receiptNote : QString();
  y += ReceiptPieces::htmlNote(canvas, x, y, width, note, kBodySize, Weight::regular, alignment);
  y += kSection;
  // The gap below belongs to the box, so a bill without SePay leaves no hole here.
  if (hasQrBlock()) y += qrBlock(canvas, x, y, width, qrBox) + kSection;
  y += canvas.text(x, y, width, QStringLiteral("Cảm ơn quý khách!"),
                   {.size = 24, .weight = Weight::bold, .italic = true, .alignment = Qt::AlignHCenter});
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("Sản phẩm của Altrix"),
                   {.size = 16, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  return y - top;
}

qreal TemporaryBillScreenLayout::qrBlock(ReceiptCanvas& canvas, qreal x, qreal y, qreal width,
                                         QRectF* qrBox) const {
  const qreal inset = 16;
  const qreal innerWidth = width - 2 * inset;
  const ReceiptTextStyle heading{.size = 20, .weight = Weight::bold, .alignment = Qt::AlignHCenter};
  const ReceiptTextStyle code{.size = 16, .weight = Weight::bold, .alignment = Qt::AlignHCenter};
  const QString title = QStringLiteral("Chuyển khoản tự động");
  const QString transfer = QStringLiteral("Mã chuyển khoản đơn hàng ") + bill_->order().code;
  // The box is painted before its contents, so its height has to be worked out in advance.
  // Margins, gaps and the 200 picture frame come to 264, plus the two measured texts. Any step
  // added below must be added to this sum too.
  const qreal height = inset + ReceiptCanvas::measure(title, innerWidth, heading) + 16 +
                       ReceiptCanvas::measure(transfer, innerWidth, code) + 16 + kQrSide + inset;
  canvas.roundedBox(QRectF(x, y, width, height), 8, Qt::white, ReceiptScreenPieces::kBoxGrey);
  qreal at = y + inset;
  at += canvas.text(x + inset, at, innerWidth, title, heading) + 16;
  at += canvas.text(x + inset, at, innerWidth, transfer, code) + 16;
  const QRectF box(x + (width - kQrSide) / 2, at, kQrSide, kQrSide);
  canvas.roundedBox(box, 8, Qt::white, ReceiptScreenPieces::kQrGrey);
  // Leaves 8 inside the frame on each side, so the picture is 184 square. This inner square, not
  // the frame, is what qrImageBox reports.
  const QRectF picture = box.adjusted(8, 8, -8, -8);
  if (qrBox) *qrBox = picture;
  if (const ImageLoader* images = bill_->images()) {
    // With no loader or no cached picture the white frame is left empty. The height stays the same
    // either way, so a picture that turns up later moves nothing.
    if (const std::optional<QImage> qr = images->cached(bill_->qrImageUrl())) canvas.image(picture, *qr);
  }
  return height;
}
