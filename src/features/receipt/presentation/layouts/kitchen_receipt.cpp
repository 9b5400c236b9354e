/*
 * Draws two simple tickets that share a heading, centred content and a rule, and differ only in
 * the footer. `headAndContent` starts at y 0 and returns the y just below the rule, from which
 * each `build` goes on and returns its total height.
 */
#include "features/receipt/presentation/layouts/kitchen_receipt.h"

#include "features/receipt/presentation/layouts/receipt_fonts.h"

namespace {

using Weight = ReceiptFonts::Weight;

// The heading, the content and the rule below it; gives the height so far.
qreal headAndContent(TicketCanvas& canvas, qreal width, const QString& heading, const QString& content) {
  qreal y = canvas.text(0, 0, width, {heading, ReceiptFonts::font(24, Weight::bold)}, Qt::AlignHCenter);
  y += 20;
  y += canvas.text(0, y, width, {content, ReceiptFonts::font(16)}, Qt::AlignHCenter);
  y += 20;
  canvas.horizontal(0, y, width);
  // The extra 1 steps past the rule, so the footer does not start on it.
  return y + 1;
}

}  // namespace

KitchenReceipt::KitchenReceipt(QString title, QString content, int width, QDateTime printedAt)
    : title_(std::move(title)),
      content_(std::move(content)),
      width_(width),
      printedAt_(std::move(printedAt)) {}

qreal KitchenReceipt::build(TicketCanvas& canvas, qreal width) const {
  qreal y = headAndContent(canvas, width, QStringLiteral("PHIẾU CHẾ BIẾN"), content_);
  const TextRun label{QStringLiteral("Thời gian:"), ReceiptFonts::font(14)};
  // The default date-time text: year-month-day, 24-hour time with fractions.
  const TextRun time{printedAt_.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), ReceiptFonts::font(14)};
  // Label and time get half the width each, 144 of 288. They start at the same y, so only the
  // taller one adds to the height.
  const qreal half = width / 2;
  const qreal labelHeight = canvas.text(0, y, half, label);
  const qreal timeHeight = canvas.text(half, y, half, time, Qt::AlignRight);
  return y + std::max(labelHeight, timeHeight);
}

BillReceipt::BillReceipt(QString title, QString content, int width)
    : title_(std::move(title)), content_(std::move(content)), width_(width) {}

qreal BillReceipt::build(TicketCanvas& canvas, qreal width) const {
  const qreal y = headAndContent(canvas, width, QStringLiteral("HÓA ĐƠN THANH TOÁN"), content_);
  return y + canvas.text(0, y, width, {QStringLiteral("Cảm ơn quý khách!"), ReceiptFonts::font(16)},
                         Qt::AlignHCenter);
}
