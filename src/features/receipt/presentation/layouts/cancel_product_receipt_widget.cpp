/*
 * Lays out the ticket for a cancelled dish: a title band, order code and cancellation time, table
 * or service details, the dish with its reason, and room for a signature. build works from top to
 * bottom with one running y, which each block advances by the height the canvas reports. The
 * blocks therefore depend on their order, and the final y becomes the returned ticket height.
 */
#include "features/receipt/presentation/layouts/cancel_product_receipt_widget.h"

#include "features/receipt/presentation/layouts/receipt_fonts.h"
#include "features/receipt/presentation/layouts/ticket_texts.h"

namespace {

using Weight = ReceiptFonts::Weight;

constexpr qreal kInset = 2;

TextRun label(const QString& text) { return {text, ReceiptFonts::font(12, Weight::medium)}; }
TextRun value(const QString& text, int size) { return {text, ReceiptFonts::font(size, Weight::bold)}; }

}  // namespace

// Only the address of the localisation tables is kept, so they must outlive this object; the
// order, product and time are held by value.
CancelProductReceiptWidget::CancelProductReceiptWidget(OrderDetailCancelOrderInfo order,
                                                       OrderDetailCancelProductInfo product,
                                                       const AppLocalizations& tables, int width,
                                                       QDateTime now)
    : order_(std::move(order)),
      product_(std::move(product)),
      tables_(&tables),
      width_(width),
      now_(std::move(now)) {}

qreal CancelProductReceiptWidget::build(TicketCanvas& canvas, qreal width) const {
  const qreal left = kInset;
  const qreal inner = width - 2 * kInset;
  qreal y = kInset;

  const TextRun title = value(QStringLiteral("PHIẾU HỦY MÓN"), 24);
  // The title is measured before it is drawn because the black band must be filled first; filling
  // it afterwards would cover the white text. A title 30 high gives a band of 46.
  const qreal band = 8 + TicketCanvas::measure({title}, inner) + 8;
  canvas.fill(QRectF(left, y, inner, band), Qt::black);
  canvas.text(left, y + 8, inner, title, Qt::AlignHCenter, Qt::white);
  y += band + 12;

  // Three parts of seven, then four.
  const qreal first = inner * 3 / 7;
  // Taking the remainder makes the two columns fill the inner width exactly: a width of 284 leaves
  // 280 inside, split into 120 and 160.
  const qreal second = inner - first;
  const qreal codeHeight = canvas.text(
      left, y, first, {label(QStringLiteral("Đơn: ")), value(TicketTexts::bounded(order_.code), 12)});
  const qreal dateHeight = canvas.text(
      left + first, y, second,
      {label(QStringLiteral("Ngày: ")), value(TicketTexts::dateTimeOf(product_.dateTimeCancel, now_), 12)});
  // Either column may wrap, so the taller one sets the row height: 15 and 30 move y down by 38,
  // gap included.
  y += std::max(codeHeight, dateHeight) + 8;

  if (TicketTexts::isTableService(order_.type)) {
    qreal rowHeight = canvas.text(
        left, y, first, {label(QStringLiteral("SL khách: ")), value(QString::number(order_.slot), 14)});
    // Without a table the right column stays blank, and the guest count alone decides the row
    // height.
    if (!order_.table.isEmpty()) {
      rowHeight = std::max(
          rowHeight, canvas.text(left + first, y, second,
                                 {label(QStringLiteral("Bàn: ")),
                                  value(TicketTexts::tableNames(order_.table, QStringLiteral(", ")), 14)}));
    }
    y += rowHeight;
  } else {
    // Orders that are not table service have no guest or table row; one line across the full width
    // names the service type instead.
    y += canvas.text(left, y, inner, value(TicketTexts::serviceTypeLine(order_.type, *tables_), 12));
  }
  y += 8;

  const QFont head = ReceiptFonts::font(13, Weight::medium);
  TableRowStyle headStyle;
  // Only the heading row asks for a top line; the dish row below uses the default style.
  headStyle.topLine = true;
  y += canvas.tableRow(left, y, inner,
                       {{4, {{{{QStringLiteral("Món ăn"), head}}, Qt::AlignHCenter}}},
                        {1, {{{{QStringLiteral("ĐVT"), head}}, Qt::AlignHCenter}}},
                        {1, {{{{QStringLiteral("SL"), head}}, Qt::AlignHCenter}}}},
                       headStyle);

  TableCell product{4, {{{value(TicketTexts::bounded(product_.productName).toUpper(), 13)}}}};
  // The reason becomes a second paragraph in the dish's own cell, so it sits under the name and
  // the row grows with it. An empty reason adds no paragraph.
  if (!product_.reasonCancel.isEmpty()) {
    product.paragraphs.append({{{QStringLiteral("Lý do: ") + TicketTexts::bounded(product_.reasonCancel),
                                 ReceiptFonts::font(14)}}});
  }
  const QFont plain = ReceiptFonts::font(13);
  // The column shares 4, 1 and 1 must match the heading row, or the cells no longer line up under
  // their titles.
  y += canvas.tableRow(left, y, inner,
                       {product,
                        {1, {{{{TicketTexts::bounded(product_.productUnitName), plain}}, Qt::AlignHCenter}}},
                        {1, {{{{TicketTexts::quantity(product_.quantity), plain}}, Qt::AlignHCenter}}}});

  y += 20;
  y += canvas.text(left, y, inner, value(QStringLiteral("CHỮ KÝ"), 12));
  // The 60 keeps blank space under the signature heading, and kInset adds the bottom margin. Both
  // must be part of the returned height, since nothing is drawn there to extend it.
  return y + 60 + kInset;
}
