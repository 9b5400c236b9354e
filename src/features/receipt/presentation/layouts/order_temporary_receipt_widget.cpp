/*
 * Supplies the head, rows and bottom inset that PiecedReceiptLayout::build stacks into a bill for
 * one order. The grouped order lines become table rows, followed by the price summary and the
 * footer as one row each. Row helpers take a y and return the height they used, so the same code
 * serves measuring and painting. The order, the creation time and the image loader are settled in
 * the constructor, and drawing only reads them. A SePay picture has to be in the image cache
 * before painting, because drawing only looks it up.
 */
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/services/image_loader.h"
#include "core/utils/json_readers.h"
#include "di/service_locator.h"
#include "features/order/domain/entities/order_item_combo_grouping.h"
#include "features/order/domain/entities/order_promotion_label.h"
#include "features/receipt/presentation/layouts/payment_qr.h"
#include "features/receipt/presentation/layouts/receipt_pieces.h"
#include "features/receipt/presentation/layouts/ticket_texts.h"

namespace {

using Weight = ReceiptFonts::Weight;
using ReceiptPieces::PriceRow;

// Left and right margin: at the default width of 288 the content is 284 wide.
constexpr qreal kSide = 2;
constexpr qreal kTopBottom = 4;
constexpr qreal kGap = 4;
constexpr qreal kQrBox = 100;

const ReceiptTextStyle kBold{.size = 11, .weight = Weight::bold};

// Counts what was received; an empty list gives 0, so amountToPay needs no special case for it.
double sumReceived(const QList<PaymentEntity>& payments) {
  double sum = 0;
  for (const PaymentEntity& payment : payments) sum += payment.receivedAmount;
  return sum;
}

}  // namespace

OrderTemporaryReceiptWidget::OrderTemporaryReceiptWidget(OrderDetailEntity order, bool centreNote,
                                                         bool qrIncludeAmount, int width,
                                                         const ImageLoader* images)
    : order_(std::move(order)),
      centreNote_(centreNote),
      qrIncludeAmount_(qrIncludeAmount),
      width_(width),
      images_(images) {
  // A loader given by the caller wins over the registered one. With neither, images_ stays null
  // and qrBlock leaves the SePay box empty. The pointer is not owned, so the loader must outlive
  // this layout and the copies that pieces() makes.
  if (!images_ && sl.isRegistered<ImageLoader>()) images_ = sl.get<ImageLoader>();
  // Read from order_, since the parameter has been moved from. The fallback to the current time is
  // taken once, so pieces copied from this object all carry the same time.
  const std::optional<QDateTime> created = parseIsoDateTime(order_.createdAt);
  createdAt_ = created ? *created : QDateTime::currentDateTime();
}

// A true result also means that order_.restaurant is set, which qrBlock relies on.
bool OrderTemporaryReceiptWidget::hasQrBlock() const {
  return order_.restaurant && (order_.restaurant->configuration.enableSepayPayment == 1 ||
                               !order_.restaurant->configuration.transferQrCode.isEmpty());
}

// qrBlock looks the picture up under this address, which varies with qrIncludeAmount_, so a
// picture loaded for the other setting is not the one it asks for.
QUrl OrderTemporaryReceiptWidget::qrImageUrl() const {
  return PaymentQr::sepayEnabled(order_) ? PaymentQr::sepayImageUrl(order_, qrIncludeAmount_) : QUrl();
}

// Sums the same grouping that rows() puts in the table.
double OrderTemporaryReceiptWidget::subtotal() const {
  double sum = 0;
  for (const GroupedOrderLine& line : groupForReceipt(order_.orderDetails)) sum += line.total;
  return sum;
}

// For example, a fee of 5000, lines of 100000, shipping of 15000, a coupon of 10000, no membership
// discount and deposits of 20000 leave 90000. Nothing clamps the result, so it goes below zero
// when discounts and deposits exceed the charges.
double OrderTemporaryReceiptWidget::amountToPay() const {
  return order_.totalVatExportFee + subtotal() + order_.priceShip - order_.discountCoupon -
         order_.discountMembership - sumReceived(order_.deposits);
}

// Returns the y where the rows start, top margin included, not just the height of the texts.
qreal OrderTemporaryReceiptWidget::head(ReceiptCanvas& canvas, qreal fullWidth, bool continued) const {
  const qreal x = kSide;
  const qreal width = fullWidth - 2 * kSide;
  qreal y = kTopBottom;
  // Shared by both forms of the head; it advances the enclosing y, so it must run at the point
  // where the title belongs.
  const auto title = [&] {
    y += canvas.text(x, y, width, numbered(QStringLiteral("PHIẾU TẠM TÍNH")),
                     {.size = 16, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
    y += 2;
    y += canvas.text(x, y, width, QStringLiteral("MÃ ") + TicketTexts::bounded(order_.code),
                     {.size = 13, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
    y += kGap;
  };
  if (continued) {
    title();
    return y;
  }

  y += ReceiptPieces::logoSection(canvas, x, y, width) + kGap;

  // A missing restaurant and an empty field are treated alike: each text has its own fallback, so
  // a named branch without an address still prints its name.
  const bool named = order_.restaurant && !order_.restaurant->name.isEmpty();
  const bool located = order_.restaurant && !order_.restaurant->address.isEmpty();
  y += canvas.text(x, y, width,
                   QStringLiteral("CN: ") + (named ? TicketTexts::bounded(order_.restaurant->name)
                                                   : ReceiptPieces::kDefaultBranch),
                   {.size = 14, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  y += canvas.text(x, y, width, located ? TicketTexts::bounded(order_.restaurant->address) : kDefaultAddress,
                   kBold.aligned(Qt::AlignHCenter));
  y += kGap;

  title();

  y += ReceiptPieces::spreadRow(canvas, x, y, width, ReceiptPieces::serviceTypeLabel(order_.type),
                                ReceiptPieces::orderReference(order_, order_.type),
                                {.size = 12, .weight = Weight::bold});
  y += kGap;
  y += ReceiptPieces::spreadRow(canvas, x, y, width,
                                QStringLiteral("Ngày: ") + ReceiptPieces::formatDateTime(createdAt_),
                                QStringLiteral("Đơn vị: VNĐ"), kBold);
  y += kGap;
  return y;
}

// The row functions capture this, so they may be called only while this object is alive.
QList<PiecedReceiptLayout::Row> OrderTemporaryReceiptWidget::rows(qreal fullWidth) const {
  const qreal x = kSide;
  const qreal width = fullWidth - 2 * kSide;
  QList<Row> rows;
  // Shared ownership lets the row functions keep the table after this method returns.
  const auto table = std::make_shared<const ReceiptPieces::ProductTable>(
      groupForReceipt(order_.orderDetails),
      ReceiptPieces::ProductTableLook{.boldCells = true, .boldChildName = true}, width);
  appendTable(rows, table, x);
  // The summary is a single row, so a piece never breaks inside it. The gap above is added both to
  // the drawing position and to the returned height; leaving it out of either would make the next
  // row overlap or drift.
  rows.append({[this, x, width](ReceiptCanvas& canvas, qreal y) {
    return kGap + priceSummary(canvas, x, y + kGap, width) + kGap;
  }});
  rows.append({[this, x, width](ReceiptCanvas& canvas, qreal y) { return footer(canvas, x, y, width); }});
  return rows;
}

qreal OrderTemporaryReceiptWidget::bottomInset() const { return kTopBottom; }

qreal OrderTemporaryReceiptWidget::priceSummary(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const qreal top = y;
  // Each call moves y down by the height of its row, so the order of the calls is the printed
  // order.
  auto row = [&](const PriceRow& price) { y += ReceiptPieces::priceRow(canvas, x, y, width, price, true); };
  auto rule = [&] {
    canvas.rule(x, y, width);
    y += 1;
  };
  row({.label = QStringLiteral("Tiền hàng"), .amount = subtotal()});
  rule();
  row({.label = QStringLiteral("Phí giao hàng"), .amount = order_.priceShip});
  row({.label = QStringLiteral("Phí dịch vụ"), .amount = order_.totalVatExportFee});
  // A discount of zero gets no row. The amount is passed as a positive number and isDiscount marks
  // it as a deduction.
  if (order_.discountCoupon > 0) {
    row({.label = QStringLiteral("Mã ưu đãi"),
         .amount = order_.discountCoupon,
         .isDiscount = true,
         .subtitle = ReceiptPieces::boundedSubtitle(appliedPromotionSubtitle(order_))});
  }
  if (order_.discountMembership > 0) {
    row({.label = QStringLiteral("Ưu đãi thành viên"),
         .amount = order_.discountMembership,
         .isDiscount = true});
  }
  // Depends on the list, not on the sum: a deposit with nothing received still prints a row of 0.
  if (!order_.deposits.isEmpty()) {
    rule();
    row({.label = QStringLiteral("Đã đặt cọc"), .amount = sumReceived(order_.deposits), .isDiscount = true});
  }
  rule();
  row({.label = QStringLiteral("TỔNG CỘNG"), .amount = amountToPay(), .isTotal = true});
  return y - top;
}

qreal OrderTemporaryReceiptWidget::footer(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const qreal top = y;
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("Lưu ý:"), kBold);
  y += 4;
  // Without a restaurant the note is empty, but the heading above it is still printed.
  const QString note = order_.restaurant ? order_.restaurant->configuration.receiptNote : QString();
  y += ReceiptPieces::htmlNote(canvas, x, y, width, note, 11, Weight::bold,
                               centreNote_ ? Qt::AlignHCenter : Qt::AlignLeft, true);
  y += 4;
  // The check must come first, because qrBlock dereferences the restaurant without testing it.
  if (hasQrBlock()) y += qrBlock(canvas, x, y, width) + 4;
  y += canvas.text(x, y, width, QStringLiteral("Cảm ơn quý khách!"),
                   {.size = 13, .weight = Weight::bold, .italic = true, .alignment = Qt::AlignHCenter});
  y += 4;
  y += canvas.text(x, y, width, QStringLiteral("Sản phẩm của Altrix"),
                   {.size = 10, .weight = Weight::bold, .alignment = Qt::AlignHCenter});
  return y - top;
}

// Requires hasQrBlock(). SePay takes precedence when a fixed transfer code is configured as well.
qreal OrderTemporaryReceiptWidget::qrBlock(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) const {
  const RestaurantConfigurationEntity& configuration = order_.restaurant->configuration;
  const bool sepay = configuration.enableSepayPayment == 1;
  const qreal top = y;
  canvas.dashedRule(x, y, width);
  y += 1 + 4;

  const QRectF box(x, y, kQrBox, kQrBox);
  canvas.roundedBox(box, 4, Qt::white, QColor(0xBD, 0xBD, 0xBD));
  // Leaves 5 pixels of padding on each side, so the code gets 90 by 90 of the 100 by 100 box.
  const QRectF inside = box.adjusted(5, 5, -5, -5);
  if (sepay) {
    if (images_) {
      // A picture that is not cached leaves the frame empty, but the space is reserved either way,
      // so the measured height does not depend on the cache.
      if (const std::optional<QImage> picture = images_->cached(qrImageUrl())) canvas.image(inside, *picture);
    }
  } else {
    // Drawn sharp because the image has one pixel per module and is scaled to the box; smoothing
    // would blur the module edges.
    canvas.image(inside, PaymentQr::localCode(configuration.transferQrCode), true);
  }
  // With x at 2 and a width of 284, the text column starts at 110 and is 176 wide. The lower bound
  // of 1 keeps the width positive on very narrow paper.
  const qreal columnX = x + kQrBox + 8;
  const qreal columnWidth = std::max<qreal>(width - kQrBox - 8, 1);
  qreal columnY = y;
  columnY +=
      canvas.text(columnX, columnY, columnWidth,
                  sepay ? QStringLiteral("Mã QR chuyển khoản") : QStringLiteral("Mã QR thanh toán"), kBold);
  columnY += 4;
  columnY += canvas.text(
      columnX, columnY, columnWidth,
      QStringLiteral("Chủ TK: ") + TicketTexts::bounded(configuration.bankAccountHolderName), kBold);
  columnY += 4;
  columnY += canvas.text(columnX, columnY, columnWidth,
                         QStringLiteral("Ngân hàng: ") + TicketTexts::bounded(configuration.bankName), kBold);
  // Continues below the taller of the box and the text column, since long bank or holder names can
  // wrap past the box.
  y = std::max(y + kQrBox, columnY) + 4;
  if (sepay) {
    y += canvas.text(
        x, y, width,
        QStringLiteral("Vui lòng không thay đổi nội dung chuyển khoản để đảm bảo chuyển khoản được "
                       "ghi thành công."),
        {.size = 10, .weight = Weight::bold});
    y += 4;
  }
  canvas.dashedRule(x, y, width);
  y += 1;
  return y - top;
}
