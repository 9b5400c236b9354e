/*
 * Draws the receipt for the screen: build stacks its sections by adding each piece's returned
 * height to one running y. The amounts and payments are laid out here with a screen look and
 * formatPrice, while the filters, labels and single rows come from the pieces shared with the
 * print form. The three private methods return the height they used, so build alone decides the
 * gaps between the sections.
 */
#include "features/receipt/presentation/layouts/receipt_detail_screen_layout.h"

#include <utility>

#include "features/order/domain/entities/order_item_combo_grouping.h"
#include "features/order/domain/entities/order_promotion_label.h"
#include "features/receipt/presentation/layouts/receipt_detail_print_layout.h"
#include "features/receipt/presentation/layouts/receipt_pieces.h"
#include "features/receipt/presentation/layouts/receipt_screen_pieces.h"

namespace {

using Weight = ReceiptFonts::Weight;
using ReceiptPieces::PriceRow;
using ReceiptScreenPieces::formatPrice;

constexpr qreal kSection = 20;
constexpr qreal kRule = 2;

const ReceiptTextStyle kHeading{.size = 24, .weight = Weight::bold, .alignment = Qt::AlignHCenter};
const ReceiptTextStyle kLine{.size = 18, .weight = Weight::bold};

}  // namespace

ReceiptDetailScreenLayout::ReceiptDetailScreenLayout(ReceiptDetailEntity receipt, OrderDetailEntity order,
                                                     QDateTime now)
    : receipt_(std::move(receipt)), order_(std::move(order)), now_(std::move(now)) {}

// Uses the full width from x 0 and adds no margin of its own, so the final y is the whole height.
qreal ReceiptDetailScreenLayout::build(ReceiptCanvas& canvas, qreal width) const {
  const qreal x = 0;
  qreal y = 0;
  y += ReceiptScreenPieces::logoSection(canvas, x, y, width) + kSection;

  const std::optional<RestaurantEntity>& branch = receipt_.restaurant;
  // Without a branch the line keeps its prefix and shows no name; there is no default name here.
  y += canvas.text(x, y, width, QStringLiteral("CN: ") + (branch ? branch->name : QString()), kHeading);
  y += 4;
  y += canvas.text(x, y, width, branch ? branch->address : QString(),
                   {.size = 18, .alignment = Qt::AlignHCenter});
  y += kSection;

  y += canvas.text(x, y, width, QStringLiteral("HÓA ĐƠN THANH TOÁN"), kHeading);
  y += 8;
  y += canvas.text(x, y, width, QStringLiteral("MÃ: ") + receipt_.code, kLine.aligned(Qt::AlignHCenter));
  y += kSection;

  y += ReceiptPieces::spreadRow(canvas, x, y, width, ReceiptPieces::serviceTypeLabel(order_.orderType),
                                ReceiptPieces::orderReference(order_, order_.type), kLine);
  // Shares the fallback of the print layout, so both forms name the same cashier when the receipt
  // has none or an empty name.
  const QString cashier = receipt_.cashier && !receipt_.cashier->name.isEmpty()
                              ? receipt_.cashier->name
                              : ReceiptDetailPrintLayout::kDefaultCashier;
  y += 8;
  y += canvas.text(x, y, width, QStringLiteral("Thu ngân: ") + cashier, kLine);
  y += 8;
  // Both dates fall back to the one now_ taken at construction, so drawing again does not shift
  // them.
  y += canvas.text(
      x, y, width,
      QStringLiteral("Ngày tạo đơn: ") + ReceiptPieces::formatDateTime(receipt_.createdAt.value_or(now_)),
      kLine);
  y += 8;
  y += canvas.text(
      x, y, width,
      QStringLiteral("Ngày thanh toán: ") + ReceiptPieces::formatDateTime(receipt_.paidAt.value_or(now_)),
      kLine);
  y += kSection;

  y += canvas.text(x, y, width, QStringLiteral("Đơn vị: VNĐ"), kLine.aligned(Qt::AlignRight));
  y += 10;
  y += ReceiptScreenPieces::productsTable(canvas, x, y, width, groupForReceipt(order_.orderDetails),
                                          {.line = kRule, .boldCells = true});
  y += kSection;
  y += priceSummary(canvas, x, y, width) + 10;
  y += paymentDetails(canvas, x, y, width) + kSection;
  y += footer(canvas, x, y, width);
  return y;
}

// Optional rows appear only when their amount is above 0; the goods amount and the total are drawn
// even at 0.
qreal ReceiptDetailScreenLayout::priceSummary(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const ReceiptPieces::PriceRowLook look = ReceiptScreenPieces::priceRowLook(false, formatPrice);
  const qreal top = y;
  auto row = [&](const PriceRow& price) { y += ReceiptPieces::priceRow(canvas, x, y, width, price, look); };
  row({.label = QStringLiteral("Tiền hàng"), .amount = order_.priceOriginal});
  if (order_.priceShip > 0) row({.label = QStringLiteral("Phí giao hàng"), .amount = order_.priceShip});
  if (order_.discountCoupon > 0) {
    // The discount is passed as a positive number: isDiscount makes priceRow put the minus sign
    // before it and set it in red.
    row({.label = QStringLiteral("Mã ưu đãi"),
         .amount = order_.discountCoupon,
         .isDiscount = true,
         .subtitle = appliedPromotionSubtitle(order_)});
  }
  if (order_.discountMembership > 0) {
    row({.label = QStringLiteral("Ưu đãi thành viên"),
         .amount = order_.discountMembership,
         .isDiscount = true});
  }
  if (order_.totalVatExportFee > 0)
    row({.label = QStringLiteral("Phí dịch vụ"), .amount = order_.totalVatExportFee});
  if (order_.codCommissionFee > 0)
    row({.label = QStringLiteral("Phí COD"), .amount = order_.codCommissionFee});
  // Taken from the receipt and not added up, so the rows above have no effect on it.
  row({.label = QStringLiteral("TỔNG THANH TOÁN"), .amount = receipt_.totalAmount, .isTotal = true});
  return y - top;
}

// Lists received deposits, then received payments, then the tip, and closes with the debt or the
// change. Even with nothing received, the closing row and the last rule are drawn, so the returned
// height is above 0.
qreal ReceiptDetailScreenLayout::paymentDetails(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const bool debt = receipt_.status == 2;
  double tip = 0;
  double returned = 0;
  if (!debt) {
    // Sums the payments of the receipt before filtering: returned amounts of 15000 and 5000 give
    // one change row of 20000.
    for (const PaymentEntity& payment : receipt_.payments) {
      tip += payment.tippedAmount;
      returned += payment.returnedAmount;
    }
  }
  const QList<PaymentEntity> deposits = ReceiptPieces::receivedDeposits(order_.deposits);
  const QList<PaymentEntity> payments = ReceiptPieces::receivedPayments(receipt_.payments);

  const ReceiptPieces::PriceRowLook look = ReceiptScreenPieces::priceRowLook(false, formatPrice);
  const qreal top = y;
  auto row = [&](const PriceRow& price) { y += ReceiptPieces::priceRow(canvas, x, y, width, price, look); };
  // Draws and advances by the same thickness, so the next row starts right under the line.
  auto rule = [&] {
    canvas.rule(x, y, width, kRule);
    y += kRule;
  };
  if (!deposits.isEmpty()) {
    rule();
    for (const PaymentEntity& deposit : deposits) {
      row({.label = deposit.paymentMethodName + QStringLiteral(" (Đặt cọc)"),
           .amount = deposit.receivedAmount});
    }
  }
  if (!payments.isEmpty()) {
    // Deposits and payments form one block under one rule, so payments draw it only when no
    // deposit did.
    if (deposits.isEmpty()) rule();
    for (const PaymentEntity& payment : payments) {
      row({.label = payment.paymentMethodName, .amount = payment.receivedAmount});
    }
  }
  // For a debt the sums above were skipped, so tip is still 0 and this row is left out.
  if (tip > 0) {
    y += 10;
    row({.label = QStringLiteral("Tiền tip"), .amount = tip});
  }
  y += 10;
  if (debt) {
    row({.label = QStringLiteral("KHÁCH NỢ"), .amount = receipt_.totalAmount, .isTotal = true});
  } else {
    row({.label = QStringLiteral("TRẢ LẠI KHÁCH"), .amount = returned, .isTotal = true});
  }
  rule();
  return y - top;
}

qreal ReceiptDetailScreenLayout::footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const qreal top = y;
  // The order's branch note only, centred.
  const QString note = order_.restaurant ? order_.restaurant->configuration.receiptNote : QString();
  y += canvas.text(x, y, width, QStringLiteral("Lưu ý:"),
                   {.size = 20, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  y += 8;
  // The test covers a missing restaurant as well as a blank note; both give the default text.
  if (!note.trimmed().isEmpty()) {
    y += ReceiptPieces::htmlNote(canvas, x, y, width, note, 16, Weight::regular, Qt::AlignHCenter);
  } else {
    y += canvas.text(x, y, width, ReceiptPieces::defaultNote(), {.size = 16, .alignment = Qt::AlignHCenter});
  }
  y += kSection;
  y += canvas.text(x, y, width, QStringLiteral("Cảm ơn quý khách!"),
                   {.size = 24, .weight = Weight::bold, .italic = true, .alignment = Qt::AlignHCenter});
  y += 8;
  y += canvas.text(x, y, width, QStringLiteral("Sản phẩm của Altrix"),
                   {.size = 16, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  return y - top;
}
