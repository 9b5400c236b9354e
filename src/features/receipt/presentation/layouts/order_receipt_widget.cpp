/*
 * Supplies the parts of a payment receipt: `head` draws the top, `rows` lists what follows as
 * drawing functions, and `bottomInset` gives the margin below. A row function draws at the y it is
 * given and returns the height it used, including its own gaps, so rows can be placed on different
 * pieces. Amounts, payments and the footer are rows of their own after the product table.
 */
#include "features/receipt/presentation/layouts/order_receipt_widget.h"

#include <memory>
#include <utility>

#include "features/order/domain/entities/order_item_combo_grouping.h"
#include "features/receipt/presentation/layouts/receipt_pieces.h"
#include "features/receipt/presentation/layouts/ticket_texts.h"

namespace {

using Weight = ReceiptFonts::Weight;
using ReceiptPieces::PriceRow;

constexpr qreal kSide = 8;
constexpr qreal kTopBottom = 12;

}  // namespace

OrderReceiptWidget::OrderReceiptWidget(OrderDetailEntity order, ReceiptLiteEntity receipt, int width,
                                       QDateTime paidAt, bool debtPaid)
    : order_(std::move(order)),
      receipt_(std::move(receipt)),
      width_(width),
      paidAt_(std::move(paidAt)),
      debtPaid_(debtPaid) {}

// Decides both whether the payment block appears without any payments and whether it closes with
// the debt or with the change.
bool OrderReceiptWidget::isDebtReceipt() const { return receipt_.status == 2 && !debtPaid_; }

qreal OrderReceiptWidget::head(ReceiptCanvas& canvas, qreal fullWidth, bool continued) const {
  const qreal x = kSide;
  const qreal width = fullWidth - 2 * kSide;
  qreal y = kTopBottom;
  // Advances the outer y by reference, so the full head and the continued one draw the same title
  // and code.
  const auto title = [&] {
    y += canvas.text(x, y, width, numbered(QStringLiteral("HÓA ĐƠN THANH TOÁN")),
                     {.size = 16, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
    y += 4;
    const QString code =
        receipt_.receiptCode.isEmpty() ? QStringLiteral("N/A") : TicketTexts::bounded(receipt_.receiptCode);
    y += canvas.text(x, y, width, QStringLiteral("MÃ: ") + code,
                     {.size = 13, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
    y += 8;
  };
  // A later piece stops after the title and code; the logo, branch, order and dates appear on the
  // first piece only.
  if (continued) {
    title();
    return y;
  }

  y += ReceiptPieces::logoSection(canvas, x, y, width) + 8;

  // A missing restaurant and one with an empty name both print the default branch.
  const QString name = order_.restaurant && !order_.restaurant->name.isEmpty()
                           ? TicketTexts::bounded(order_.restaurant->name)
                           : ReceiptPieces::kDefaultBranch;
  y += canvas.text(x, y, width, QStringLiteral("CN: ") + name,
                   {.size = 14, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  y += 2;
  y += canvas.text(x, y, width,
                   order_.restaurant ? TicketTexts::bounded(order_.restaurant->address) : QString(),
                   {.size = 11, .alignment = Qt::AlignHCenter});
  y += 8;

  title();

  y += ReceiptPieces::wrappingRow(
      canvas, x, y, width,
      {ReceiptPieces::serviceTypeLabel(order_.type), ReceiptPieces::orderReference(order_, order_.type)},
      {.size = 12, .weight = Weight::bold});
  y += 4;
  const ReceiptTextStyle dates{.size = 11, .weight = Weight::medium};
  // An unknown creation time drops the line together with its gap, while the payment time is
  // printed regardless.
  if (receipt_.createdAt) {
    y +=
        canvas.text(x, y, width,
                    QStringLiteral("Ngày tạo: ") + ReceiptPieces::formatDateTime(*receipt_.createdAt), dates);
    y += 4;
  }
  y += canvas.text(x, y, width, QStringLiteral("Ngày thanh toán: ") + ReceiptPieces::formatDateTime(paidAt_),
                   dates);
  y += 8;

  y += canvas.text(x, y, width, QStringLiteral("Đơn vị: VNĐ"),
                   {.size = 11, .weight = Weight::bold, .alignment = Qt::AlignRight});
  y += 4;
  return y;
}

// The row functions added here capture `this`, so they may be called only while this receipt
// exists.
QList<PiecedReceiptLayout::Row> OrderReceiptWidget::rows(qreal fullWidth) const {
  const qreal x = kSide;
  const qreal width = fullWidth - 2 * kSide;
  QList<Row> rows;
  // Built once for the inner width and held by a shared pointer, so it can outlive this call along
  // with the rows that draw it.
  const auto table = std::make_shared<const ReceiptPieces::ProductTable>(
      groupForReceipt(order_.orderDetails), ReceiptPieces::ProductTableLook{}, width);
  appendTable(rows, table, x);
  // The gaps of 8 above and 10 below are part of the returned height. Left out, the next row would
  // overlap this one and the measured height would be too small.
  rows.append({[this, x, width](ReceiptCanvas& canvas, qreal y) {
    return 8 + ReceiptPieces::priceSummary(canvas, x, y + 8, width, order_, receipt_.totalAmount, false) + 10;
  }});
  paymentRows(rows, x, width);
  rows.append(
      {[this, x, width](ReceiptCanvas& canvas, qreal y) { return 8 + footer(canvas, x, y + 8, width); }});
  return rows;
}

qreal OrderReceiptWidget::bottomInset() const { return kTopBottom; }

void OrderReceiptWidget::paymentRows(QList<Row>& rows, qreal x, qreal width) const {
  const QList<PaymentEntity> deposits = ReceiptPieces::receivedDeposits(order_.deposits);
  const QList<PaymentEntity> payments = ReceiptPieces::receivedPayments(order_.payments);
  const bool debt = isDebtReceipt();
  // With nothing received and no debt the whole block is skipped, including the closing line for
  // the change.
  if (deposits.isEmpty() && payments.isEmpty() && !debt) return;

  // A rule above the first row listed.
  bool ruled = false;
  // Whether to draw the rule is settled when the row is added and copied into it. The drawing
  // function runs later, when `ruled` has already changed, and may run more than once.
  const auto listed = [&](const PriceRow& price) {
    const bool rule = !ruled;
    ruled = true;
    rows.append({[x, width, rule, price](ReceiptCanvas& canvas, qreal y) {
      if (rule) canvas.rule(x, y, width);
      const qreal above = rule ? 1 : 0;
      return above + ReceiptPieces::priceRow(canvas, x, y + above, width, price, false);
    }});
  };
  for (const PaymentEntity& deposit : deposits) {
    listed({.label = TicketTexts::bounded(deposit.paymentMethodName) + QStringLiteral(" (Đặt cọc)"),
            .amount = deposit.receivedAmount});
  }
  for (const PaymentEntity& payment : payments) {
    listed({.label = TicketTexts::bounded(payment.paymentMethodName), .amount = payment.receivedAmount});
  }
  // A debt closes with the receipt's total. Otherwise the line shows the sum of the returned
  // amounts: 20000 and 0 give 20000. It is printed even when that sum is 0.
  PriceRow closing{.label = QStringLiteral("KHÁCH NỢ"), .amount = receipt_.totalAmount, .isTotal = true};
  if (!debt) {
    double returned = 0;
    for (const PaymentEntity& payment : order_.payments) returned += payment.returnedAmount;
    closing = {.label = QStringLiteral("TRẢ LẠI KHÁCH"), .amount = returned, .isTotal = true};
  }
  rows.append({[x, width, closing](ReceiptCanvas& canvas, qreal y) {
    const qreal height = 4 + ReceiptPieces::priceRow(canvas, x, y + 4, width, closing, false);
    canvas.rule(x, y + height, width);
    return height + 1;
  }});
}

// Returns only the height used below the given y, which is why the starting value is kept in
// `top`.
qreal OrderReceiptWidget::footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const qreal top = y;
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("Lưu ý:"), {.size = 11, .weight = Weight::medium});
  y += 4;
  const QString note = order_.restaurant ? order_.restaurant->configuration.receiptNote : QString();
  // A note made only of spaces counts as missing, and the default note is printed instead.
  if (!note.trimmed().isEmpty()) {
    y += ReceiptPieces::htmlNote(canvas, x, y, width, note, 10, Weight::regular, Qt::AlignLeft, true);
  } else {
    y += canvas.text(x, y, width, ReceiptPieces::defaultNote(), {.size = 10});
  }
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("Cảm ơn quý khách!"),
                   {.size = 13, .weight = Weight::bold, .italic = true, .alignment = Qt::AlignHCenter});
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("Sản phẩm của Altrix"),
                   {.size = 10, .weight = Weight::medium, .alignment = Qt::AlignHCenter});
  return y - top;
}
