/*
 * Draws a receipt from top to bottom on a canvas and returns the height it took. build keeps one
 * running y: each piece is drawn at y and returns its own height, which is added before the next
 * is drawn, so the order of the statements is the order on the paper. paymentDetails and footer
 * keep the same contract. Receipt, order and fallback time are taken at construction and only read
 * while drawing.
 */
#include "features/receipt/presentation/layouts/receipt_detail_print_layout.h"

#include <utility>

#include "features/order/domain/entities/order_item_combo_grouping.h"
#include "features/receipt/presentation/layouts/receipt_pieces.h"

namespace {

using Weight = ReceiptFonts::Weight;
using ReceiptPieces::PriceRow;

// Kept free on both the left and the right, so a 288-pixel column leaves 288 - 2 * 8 = 272 for the
// content.
constexpr qreal kSide = 8;
constexpr qreal kTopBottom = 12;

const ReceiptTextStyle kBold{.size = 11, .weight = Weight::bold};

}  // namespace

ReceiptDetailPrintLayout::ReceiptDetailPrintLayout(ReceiptDetailEntity receipt, OrderDetailEntity order,
                                                   QDateTime now)
    : receipt_(std::move(receipt)), order_(std::move(order)), now_(std::move(now)) {}

qreal ReceiptDetailPrintLayout::build(ReceiptCanvas& canvas, qreal fullWidth) const {
  const qreal x = kSide;
  const qreal width = fullWidth - 2 * kSide;
  qreal y = kTopBottom;

  y += ReceiptPieces::logoSection(canvas, x, y, width) + 8;

  const std::optional<RestaurantEntity>& branch = receipt_.restaurant;
  // A missing branch and a branch with an empty name both end at the default name; the address
  // below has no such fallback and is drawn as an empty text.
  const QString name = branch && !branch->name.isEmpty() ? branch->name : ReceiptPieces::kDefaultBranch;
  y += canvas.text(x, y, width, QStringLiteral("CN: ") + name,
                   {.size = 14, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  y += 2;
  y += canvas.text(x, y, width, branch ? branch->address : QString(), kBold.aligned(Qt::AlignHCenter));
  y += 8;

  y += canvas.text(x, y, width, QStringLiteral("HÓA ĐƠN THANH TOÁN"),
                   {.size = 16, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("MÃ: ") + receipt_.code,
                   {.size = 13, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  y += 8;

  y += ReceiptPieces::wrappingRow(
      canvas, x, y, width,
      {ReceiptPieces::serviceTypeLabel(order_.orderType), ReceiptPieces::orderReference(order_, order_.type)},
      {.size = 12, .weight = Weight::bold});
  y += 4;
  const QString cashier =
      receipt_.cashier && !receipt_.cashier->name.isEmpty() ? receipt_.cashier->name : kDefaultCashier;
  y += canvas.text(x, y, width, QStringLiteral("Thu ngân: ") + cashier, kBold);
  y += 4;
  y += canvas.text(
      x, y, width,
      QStringLiteral("Ngày tạo: ") + ReceiptPieces::formatDateTime(receipt_.createdAt.value_or(now_)), kBold);
  y += 4;
  y += canvas.text(
      x, y, width,
      QStringLiteral("Ngày thanh toán: ") + ReceiptPieces::formatDateTime(receipt_.paidAt.value_or(now_)),
      kBold);
  y += 8;

  y += canvas.text(x, y, width, QStringLiteral("Đơn vị: VNĐ"), kBold.aligned(Qt::AlignRight));
  y += 4;
  y += ReceiptPieces::productsTable(canvas, x, y, width, groupForReceipt(order_.orderDetails),
                                    {.boldCells = true});
  y += 8;
  // The total is the receipt's own figure, passed in beside the order's amounts and not summed
  // from the rows above it.
  y += ReceiptPieces::priceSummary(canvas, x, y, width, order_, receipt_.totalAmount, true) + 10;
  y += paymentDetails(canvas, x, y, width) + 8;
  y += footer(canvas, x, y, width);
  return y + kTopBottom;
}

qreal ReceiptDetailPrintLayout::paymentDetails(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  // In debt the sums stay 0, so no tip row appears and the closing row shows the receipt's total
  // as owed instead of the change.
  const bool debt = receipt_.status == 2;
  double tip = 0;
  double returned = 0;
  if (!debt) {
    // The sums run over the receipt's full payment list, not the filtered one below, so the change
    // of an entry that received nothing still counts.
    for (const PaymentEntity& payment : receipt_.payments) {
      tip += payment.tippedAmount;
      returned += payment.returnedAmount;
    }
  }
  const QList<PaymentEntity> deposits = ReceiptPieces::receivedDeposits(order_.deposits);
  const QList<PaymentEntity> payments = ReceiptPieces::receivedPayments(receipt_.payments);
  // Leaves before the first rule is drawn, so a receipt with no received money and no debt gets no
  // empty frame here.
  if (deposits.isEmpty() && payments.isEmpty() && !debt) return 0;

  const qreal top = y;
  auto row = [&](const PriceRow& price) { y += ReceiptPieces::priceRow(canvas, x, y, width, price, true); };
  if (!deposits.isEmpty()) {
    canvas.rule(x, y, width);
    y += 1;
    for (const PaymentEntity& deposit : deposits) {
      row({.label = deposit.paymentMethodName + QStringLiteral(" (Đặt cọc)"),
           .amount = deposit.receivedAmount});
    }
  }
  if (!payments.isEmpty()) {
    if (deposits.isEmpty()) {
      canvas.rule(x, y, width);
      y += 1;
    }
    for (const PaymentEntity& payment : payments) {
      row({.label = payment.paymentMethodName, .amount = payment.receivedAmount});
    }
  }
  if (tip > 0) {
    y += 4;
    row({.label = QStringLiteral("Tiền tip"), .amount = tip});
  }
  y += 4;
  if (debt) {
    row({.label = QStringLiteral("KHÁCH NỢ"), .amount = receipt_.totalAmount, .isTotal = true});
  } else {
    row({.label = QStringLiteral("TRẢ LẠI KHÁCH"), .amount = returned, .isTotal = true});
  }
  canvas.rule(x, y, width);
  y += 1;
  return y - top;
}

qreal ReceiptDetailPrintLayout::footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const qreal top = y;
  // The receipt's branch note first; the order's branch only when the receipt names none.
  QString note;
  // The presence of a restaurant decides, not its note: a receipt restaurant with an empty note
  // leads to the default text below, not to the order's note.
  if (receipt_.restaurant) {
    note = receipt_.restaurant->configuration.receiptNote;
  } else if (order_.restaurant) {
    note = order_.restaurant->configuration.receiptNote;
  }
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("Lưu ý:"), kBold);
  y += 4;
  // Trimmed only for the test: a note of blanks counts as none, while a real one goes to the HTML
  // renderer unchanged.
  if (!note.trimmed().isEmpty()) {
    y += ReceiptPieces::htmlNote(canvas, x, y, width, note, 10, Weight::regular, Qt::AlignLeft);
  } else {
    y += canvas.text(x, y, width, ReceiptPieces::defaultNote(), {.size = 10});
  }
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("Cảm ơn quý khách!"),
                   {.size = 13, .weight = Weight::bold, .italic = true, .alignment = Qt::AlignHCenter});
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("Sản phẩm của Altrix"),
                   {.size = 10, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  return y - top;
}
