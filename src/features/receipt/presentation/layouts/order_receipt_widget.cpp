#include "features/receipt/presentation/layouts/order_receipt_widget.h"

#include <utility>

#include "features/order/domain/entities/order_item_combo_grouping.h"
#include "features/receipt/presentation/layouts/receipt_pieces.h"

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

bool OrderReceiptWidget::isDebtReceipt() const { return receipt_.status == 2 && !debtPaid_; }

qreal OrderReceiptWidget::build(ReceiptCanvas& canvas, qreal fullWidth) const {
  const qreal x = kSide;
  const qreal width = fullWidth - 2 * kSide;
  qreal y = kTopBottom;

  y += ReceiptPieces::logoSection(canvas, x, y, width) + 8;

  const QString name = order_.restaurant && !order_.restaurant->name.isEmpty()
                           ? order_.restaurant->name
                           : ReceiptPieces::kDefaultBranch;
  y += canvas.text(x, y, width, QStringLiteral("CN: ") + name,
                   {.size = 14, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  y += 2;
  y += canvas.text(x, y, width, order_.restaurant ? order_.restaurant->address : QString(),
                   {.size = 11, .alignment = Qt::AlignHCenter});
  y += 8;

  y += canvas.text(x, y, width, QStringLiteral("HÓA ĐƠN THANH TOÁN"),
                   {.size = 16, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  y += 4;
  const QString code = receipt_.receiptCode.isEmpty() ? QStringLiteral("N/A") : receipt_.receiptCode;
  y += canvas.text(x, y, width, QStringLiteral("MÃ: ") + code,
                   {.size = 13, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  y += 8;

  y += ReceiptPieces::wrappingRow(
      canvas, x, y, width,
      {ReceiptPieces::serviceTypeLabel(order_.type), ReceiptPieces::orderReference(order_, order_.type)},
      {.size = 12, .weight = Weight::bold});
  y += 4;
  const ReceiptTextStyle dates{.size = 11, .weight = Weight::medium};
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
  y += ReceiptPieces::productsTable(canvas, x, y, width, groupForReceipt(order_.orderDetails), {});
  y += 8;
  y += ReceiptPieces::priceSummary(canvas, x, y, width, order_, receipt_.totalAmount, false) + 10;
  y += paymentDetails(canvas, x, y, width) + 8;
  y += footer(canvas, x, y, width);
  return y + kTopBottom;
}

qreal OrderReceiptWidget::paymentDetails(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const QList<PaymentEntity> deposits = ReceiptPieces::receivedDeposits(order_.deposits);
  const QList<PaymentEntity> payments = ReceiptPieces::receivedPayments(order_.payments);
  const bool debt = isDebtReceipt();
  if (deposits.isEmpty() && payments.isEmpty() && !debt) return 0;

  const qreal top = y;
  auto row = [&](const PriceRow& price) { y += ReceiptPieces::priceRow(canvas, x, y, width, price, false); };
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
  y += 4;
  if (debt) {
    row({.label = QStringLiteral("KHÁCH NỢ"), .amount = receipt_.totalAmount, .isTotal = true});
  } else {
    double returned = 0;
    for (const PaymentEntity& payment : order_.payments) returned += payment.returnedAmount;
    row({.label = QStringLiteral("TRẢ LẠI KHÁCH"), .amount = returned, .isTotal = true});
  }
  canvas.rule(x, y, width);
  y += 1;
  return y - top;
}

qreal OrderReceiptWidget::footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const qreal top = y;
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("Lưu ý:"), {.size = 11, .weight = Weight::medium});
  y += 4;
  const QString note = order_.restaurant ? order_.restaurant->configuration.receiptNote : QString();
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
                   {.size = 10, .weight = Weight::medium, .alignment = Qt::AlignHCenter});
  return y - top;
}
