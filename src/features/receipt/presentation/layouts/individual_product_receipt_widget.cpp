/*
 * Draws one order line as a large-type ticket, working from top to bottom. Each drawing call on
 * the canvas takes the current y and returns the height it used, which `build` adds to y along
 * with a gap, so a text that wraps pushes down what follows. The order of the calls is therefore
 * the order on paper. The height returned at the end includes the space below the table.
 */
#include "features/receipt/presentation/layouts/individual_product_receipt_widget.h"

#include "features/receipt/presentation/layouts/receipt_fonts.h"
#include "features/receipt/presentation/layouts/ticket_texts.h"

namespace {

using Weight = ReceiptFonts::Weight;

constexpr qreal kInset = 8;

// The text style used by most of the ticket; the title, the combo and note lines and the values in
// the unit and quantity columns choose their own fonts.
TextRun large(const QString& text) { return {text, ReceiptFonts::font(18, Weight::semiBold)}; }

}  // namespace

// Keeps the address of `tables`, not a copy, so the localizations must outlive the ticket. They
// are read only when it is drawn, for an order that is not table service.
IndividualProductReceiptWidget::IndividualProductReceiptWidget(MaterialReceiptOrderInfo order,
                                                               MaterialReceiptProduct product,
                                                               QString department,
                                                               const AppLocalizations& tables, int width,
                                                               QDateTime printedAt)
    : order_(std::move(order)),
      product_(std::move(product)),
      department_(std::move(department)),
      tables_(&tables),
      width_(width),
      printedAt_(std::move(printedAt)) {}

qreal IndividualProductReceiptWidget::build(TicketCanvas& canvas, qreal width) const {
  const qreal left = kInset;
  const qreal inner = width - 2 * kInset;
  qreal y = kInset;

  y += canvas.text(left, y, inner,
                   {TicketTexts::departmentTitle(department_, true), ReceiptFonts::font(24, Weight::bold)},
                   Qt::AlignHCenter);
  y += 12;

  const qreal half = inner / 2;
  const qreal codeHeight =
      canvas.text(left, y, half, large(QStringLiteral("Đơn: ") + TicketTexts::bounded(order_.code)));
  const qreal dateHeight =
      canvas.text(left + half, y, half, large(QStringLiteral("Ngày: ") + TicketTexts::dateTime(printedAt_)));
  // Code and date stand side by side and either may wrap, so the taller one decides where the next
  // line starts.
  y += std::max(codeHeight, dateHeight) + 8;

  if (TicketTexts::isTableService(order_.type)) {
    QString line = QStringLiteral("Slot: ") + QString::number(order_.slot);
    // The slot count is printed even when no table is assigned; only the table part is left out.
    if (!order_.table.isEmpty()) {
      line += QStringLiteral("    Bàn: ") + TicketTexts::tableNames(order_.table, QStringLiteral(" - "));
    }
    y += canvas.text(left, y, inner, large(line));
  } else {
    y += canvas.text(left, y, inner, large(TicketTexts::serviceTypeLine(order_.type, *tables_)));
  }
  y += 8;

  y += canvas.text(left, y, inner,
                   large(QStringLiteral("Nhân viên: ") + TicketTexts::bounded(order_.userName)));
  y += 12;

  TableRowStyle head;
  head.line = 2;
  head.topLine = true;
  head.topPadding = 8;
  head.bottomPadding = 8;
  const QList<TextRun> dish{large(QStringLiteral("Món ăn"))};
  y += canvas.tableRow(left, y, inner,
                       {{4, {{dish, Qt::AlignHCenter}}},
                        {1, {{{large(QStringLiteral("ĐVT"))}, Qt::AlignHCenter}}},
                        {1, {{{large(QStringLiteral("SL"))}, Qt::AlignHCenter}}}},
                       head);

  TableCell product{4, {{{large(TicketTexts::bounded(product_.productName).toUpper())}}}};
  // The name is optional and may also be present but empty. Testing for presence first keeps the
  // dereference valid.
  if (product_.parentName && !product_.parentName->isEmpty()) {
    product.paragraphs.append(
        {{{QStringLiteral("Thuộc combo: ") + TicketTexts::bounded(*product_.parentName).toUpper(),
           ReceiptFonts::font(15, Weight::medium)}},
         Qt::AlignLeft,
         4});
  }
  if (!product_.note.isEmpty()) {
    product.paragraphs.append(
        {{{QStringLiteral("Ghi chú: ") + TicketTexts::bounded(product_.note), ReceiptFonts::font(16)}},
         Qt::AlignLeft,
         4});
  }
  const QFont plain = ReceiptFonts::font(18);
  // The product row takes over the head's line width and paddings but drops the top line and the
  // vertical centring. Its cells repeat the 4, 1, 1 of the head so that the columns stay under
  // their titles.
  TableRowStyle row = head;
  row.topLine = false;
  row.centreVertically = false;
  y += canvas.tableRow(left, y, inner,
                       {product,
                        {1, {{{{TicketTexts::bounded(product_.productUnitName), plain}}, Qt::AlignHCenter}}},
                        {1, {{{{TicketTexts::quantity(product_.quantity), plain}}, Qt::AlignHCenter}}}},
                       row);
  return y + 20 + kInset;
}
