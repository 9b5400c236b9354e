/*
 * Holds the drawing pieces and text helpers that the receipt layouts are put together from.
 * Drawing functions take the top left corner and a width, paint there and return the height used,
 * so callers can stack them by adding up y. Where texts stand side by side in a table, spread or
 * price row, they are measured first and painted after, because the tallest sets the row height
 * and the place of the others. A text must be painted with the width and style it was measured
 * with, or the returned height no longer fits.
 */
#include "features/receipt/presentation/layouts/receipt_pieces.h"

#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/config/app_assets.h"
#include "core/utils/formatters.h"
#include "features/order/domain/entities/order_promotion_label.h"
#include "features/receipt/presentation/layouts/receipt_note_document.h"
#include "features/receipt/presentation/layouts/ticket_texts.h"

namespace ReceiptPieces {

namespace {

using Weight = ReceiptFonts::Weight;

constexpr qreal kCellSide = 2;
constexpr qreal kCellTop = 4;
constexpr qreal kLine = 1;

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// One row of the table; the left border and each cell's right line are 1 px
// inside the columns, the row's bottom line inside the row.
qreal tableRow(ReceiptCanvas& canvas, qreal x, qreal y, const QList<qreal>& widths,
               const QList<TableCell>& cells) {
  QList<qreal> heights;
  qreal content = 0;
  qreal left = x;
  QList<std::pair<qreal, qreal>> inner;  // text x and width of each cell
  for (int i = 0; i < cells.size(); ++i) {
    const qreal start = left + (i == 0 ? kLine : 0) + kCellSide;
    // The text loses both side gaps and the column's right line, and in column 0 the left border
    // too: a first column of 20 leaves 20 - 1 - 1 - 4 = 14, starting 3 inside.
    const qreal textWidth = widths[i] - (i == 0 ? kLine : 0) - kLine - 2 * kCellSide;
    inner.append({start, textWidth});
    qreal height = 0;
    for (const CellText& paragraph : cells[i])
      height += ReceiptCanvas::measure(paragraph.text, textWidth, paragraph.style);
    heights.append(height);
    content = std::max(content, height);
    left += widths[i];
  }
  const qreal rowHeight = kCellTop + content + kCellTop + kLine;
  for (int i = 0; i < cells.size(); ++i) {
    // Centres each cell on the tallest: with content 28 and a cell of 14, its text starts 7 lower.
    qreal cellY = y + kCellTop + (content - heights[i]) / 2;
    for (const CellText& paragraph : cells[i]) {
      cellY += canvas.text(inner[i].first, cellY, inner[i].second, paragraph.text, paragraph.style);
    }
  }
  qreal width = 0;
  for (qreal column : widths) width += column;
  // A row draws no top line; the row above or head() has drawn it, so rows must be placed without
  // a gap.
  canvas.rule(x, y + rowHeight - kLine, width, kLine);
  canvas.vertical(x, y, rowHeight, kLine);
  left = x;
  for (qreal column : widths) {
    left += column;
    canvas.vertical(left - kLine, y, rowHeight, kLine);
  }
  return rowHeight;
}

QSvgRenderer& logo() {
  // Made on first use, after the assets are set up, and kept until the process ends.
  static QSvgRenderer* renderer = [] {
    initAppAssets();
    return new QSvgRenderer(kLogoPath);
  }();
  return *renderer;
}

}  // namespace

QString formatQty(double quantity) {
  // The limit keeps the cast within qint64; infinities and NaN take the last line. 3.0 gives "3",
  // 2.5 gives "2.5".
  if (std::isfinite(quantity) && quantity == std::floor(quantity) && std::abs(quantity) < 1e15) {
    return QString::number(static_cast<qint64>(quantity));
  }
  return QString::number(quantity, 'f', 1);
}

QString formatDateTime(const QDateTime& time) {
  const QDate date = time.date();
  const QTime clock = time.time();
  const int hour = clock.hour();
  // Hour 0 and hour 12 both show as 12, told apart by the suffix: 00:05 gives "12:05 SA", 15:05
  // gives "03:05 CH".
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month()) + QLatin1Char('/') +
         QString::number(date.year()) + QLatin1Char(' ') + twoDigits(twelve) + QLatin1Char(':') +
         twoDigits(clock.minute()) + (hour < 12 ? QStringLiteral(" SA") : QStringLiteral(" CH"));
}

QString serviceTypeLabel(qint64 type) {
  switch (type) {
    case 1: return QStringLiteral("Giao hàng");
    case 2: return QStringLiteral("Đặt bàn");
    case 3: return QStringLiteral("Phục vụ tại chỗ");
    default: return QStringLiteral("Mang đi");
  }
}

QString orderReference(const OrderDetailEntity& order, qint64 type) {
  // Types 2 and 3 are named by their tables, joined with commas and then bounded as one text;
  // other types by the order id.
  if (type == 2 || type == 3) {
    QStringList names;
    for (const TableEntity& table : order.tables) names.append(table.name);
    return QStringLiteral("Bàn: ") + TicketTexts::bounded(names.join(QStringLiteral(", ")));
  }
  return QStringLiteral("Đơn hàng: ") + QString::number(order.id);
}

std::optional<QString> boundedSubtitle(const std::optional<QString>& subtitle) {
  // No subtitle stays no subtitle and does not become an empty one, since priceRow chooses its
  // layout by whether one is set.
  if (!subtitle) return std::nullopt;
  return TicketTexts::bounded(*subtitle);
}

QString defaultNote() {
  return QStringLiteral("Phiếu này chỉ có giá trị xuất HĐ trực tiếp trong ngày. Vui lòng liên hệ hotline: ") +
         kHotline + QStringLiteral(" để báo xuất HĐ trực tiếp.");
}

QList<PaymentEntity> receivedDeposits(const QList<PaymentEntity>& deposits) {
  QList<PaymentEntity> rows;
  for (const PaymentEntity& deposit : deposits) {
    if (deposit.receivedAmount > 0) rows.append(deposit);
  }
  return rows;
}

QList<PaymentEntity> receivedPayments(const QList<PaymentEntity>& payments) {
  QList<PaymentEntity> rows;
  for (const PaymentEntity& payment : payments) {
    // Deposits are left out because the layouts list those from the order; without this test one
    // could be shown twice.
    if (payment.isDeposit == 0 && payment.receivedAmount > 0) rows.append(payment);
  }
  return rows;
}

// Places the parts left to right with 8 between them and starts a new line when the next one does
// not fit.
qreal wrappingRow(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const QStringList& parts,
                  const ReceiptTextStyle& style) {
  const qreal top = y;
  qreal lineHeight = 0;
  qreal at = 0;
  for (const QString& part : parts) {
    const qreal natural = std::ceil(ReceiptCanvas::naturalWidth(part, style)) + 1;
    // With a width of 272, parts of 100 and 180 break: the second would end at 108 + 180 = 288. A
    // part at the start of a line is not moved; one too wide is narrowed to the line's width
    // instead.
    if (at > 0 && at + natural > width) {
      y += lineHeight;
      at = 0;
      lineHeight = 0;
    }
    const qreal partWidth = std::min(natural, width - at);
    lineHeight = std::max(lineHeight, canvas.text(x + at, y, partWidth, part, style));
    at += partWidth + 8;
  }
  return y + lineHeight - top;
}

qreal spreadRow(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const QString& left,
                const QString& right, const ReceiptTextStyle& style) {
  // The right text takes its own width up to half the row; the left gets the rest less a gap of 8.
  // In 272, a right text of 90.3 gets 92 and leaves 172.
  const qreal rightWidth = std::min(std::ceil(ReceiptCanvas::naturalWidth(right, style)) + 1, width / 2);
  const qreal leftWidth = std::max<qreal>(width - rightWidth - 8, 1);
  const qreal leftHeight = ReceiptCanvas::measure(left, leftWidth, style);
  const qreal rightHeight = ReceiptCanvas::measure(right, rightWidth, style.aligned(Qt::AlignRight));
  const qreal height = std::max(leftHeight, rightHeight);
  canvas.text(x, y + (height - leftHeight) / 2, leftWidth, left, style);
  canvas.text(x + width - rightWidth, y + (height - rightHeight) / 2, rightWidth, right,
              style.aligned(Qt::AlignRight));
  return height;
}

qreal logoSection(ReceiptCanvas& canvas, qreal x, qreal y, qreal width) {
  const qreal top = y;
  canvas.svg(QRectF(x + (width - 50) / 2, y, 50, 50), logo());
  y += 50 + 4;
  const ReceiptTextStyle banner{
      .size = 12, .weight = Weight::bold, .alignment = Qt::AlignHCenter, .color = Qt::white};
  // Measured before the box is painted, as the box has to lie under the white text and be 8 taller
  // than it.
  const qreal textHeight = ReceiptCanvas::measure(kChainName, width - 16, banner);
  canvas.roundedBox(QRectF(x, y, width, textHeight + 8), 4, Qt::black);
  canvas.text(x + 8, y + 4, width - 16, kChainName, banner);
  y += textHeight + 8;
  return y - top;
}

QList<qreal> productColumnWidths(qreal tableWidth) {
  // The name column takes what the fixed 165 leave: 107 of a 272 table. Below 165 it is 0 and the
  // table is wider than asked.
  const qreal fixed = 20 + 25 + 60 + 60;
  return {20, std::max<qreal>(tableWidth - fixed, 0), 25, 60, 60};
}

// Row 0 is the header and each row has five cells, matching the five widths by index. Combo
// children get rows of their own without number or price, so the number counts products alone.
QList<QList<TableCell>> productTableRows(const QList<GroupedOrderLine>& lines,
                                         const ProductTableStyles& styles) {
  QList<QList<TableCell>> rows;
  QList<TableCell> header;
  for (const char* title : {"#", "Sản phẩm", "SL", "ĐG", "TT"})
    header.append({{QString::fromUtf8(title), styles.head}});
  rows.append(header);
  int number = 0;
  for (const GroupedOrderLine& line : lines) {
    TableCell name{{TicketTexts::bounded(line.product.name), styles.cell}};
    // The gift is a second paragraph of the name cell, so it adds height but no row.
    if (line.giftQuantity > 0) {
      const QString unit =
          line.product.productUnit ? TicketTexts::bounded(line.product.productUnit->name) : QString();
      name.append(
          {QStringLiteral("- Tặng x") + formatQty(line.giftQuantity) + QLatin1Char(' ') + unit, styles.gift});
    }
    rows.append({{{QString::number(++number), styles.cell.aligned(Qt::AlignHCenter)}},
                 name,
                 {{formatQty(line.quantity), styles.cell.aligned(Qt::AlignHCenter)}},
                 {{formatCurrency(line.unitPrice), styles.cell.aligned(Qt::AlignRight)}},
                 {{formatCurrency(line.total), styles.cell.aligned(Qt::AlignRight)}}});
    for (const GroupedComboChild& combo : line.children) {
      rows.append({{},
                   {{QStringLiteral("- ") + TicketTexts::bounded(combo.product.name), styles.child}},
                   {{formatQty(combo.quantity), styles.cell.aligned(Qt::AlignHCenter)}},
                   {},
                   {}});
    }
  }
  return rows;
}

ProductTable::ProductTable(const QList<GroupedOrderLine>& lines, const ProductTableLook& look, qreal width)
    : width_(width), widths_(productColumnWidths(width)) {
  const ProductTableStyles styles{
      .head = {.size = 10, .weight = Weight::bold, .alignment = Qt::AlignHCenter, .maxLines = 2},
      .cell = {.size = 11, .weight = look.boldCells ? Weight::bold : Weight::regular, .maxLines = 2},
      .gift = {.size = 10, .italic = true, .maxLines = 1},
      .child = {.size = 10,
                .weight = look.boldChildName ? Weight::bold : Weight::regular,
                .italic = true,
                .maxLines = 2}};
  // Built once here, so the header and single rows can be drawn in separate calls from the same
  // data.
  rows_ = productTableRows(lines, styles);
}

qreal ProductTable::head(ReceiptCanvas& canvas, qreal x, qreal y) const {
  canvas.rule(x, y, width_, kLine);
  return kLine + tableRow(canvas, x, y + kLine, widths_, rows_.first());
}

qreal ProductTable::row(ReceiptCanvas& canvas, qreal x, qreal y, qsizetype index) const {
  // Callers count body rows from 0; the + 1 steps over the header.
  return tableRow(canvas, x, y, widths_, rows_[index + 1]);
}

qreal productsTable(ReceiptCanvas& canvas, qreal x, qreal y, qreal width,
                    const QList<GroupedOrderLine>& lines, const ProductTableLook& look) {
  const ProductTable table(lines, look, width);
  const qreal top = y;
  y += table.head(canvas, x, y);
  for (qsizetype i = 0; i < table.rowCount(); ++i) y += table.row(canvas, x, y, i);
  return y - top;
}

qreal priceRow(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const PriceRow& row,
               const PriceRowLook& look) {
  const int size = row.isTotal ? look.totalSize : look.size;
  const Weight weight = look.bold || row.isTotal ? Weight::bold : Weight::regular;
  const ReceiptTextStyle label{.size = size, .weight = weight, .maxLines = 1};
  ReceiptTextStyle amount{.size = size, .weight = weight, .alignment = Qt::AlignRight};
  if (row.isDiscount) amount.color = kDiscountRed;
  const QString amountText = (row.isDiscount ? QStringLiteral("-") : QString()) + look.amountText(row.amount);
  const qreal amountWidth = std::ceil(ReceiptCanvas::naturalWidth(amountText, amount)) + 1;
  // The amount gets its full width first and the label what is left, at least 1: in 272, an amount
  // of 69.2 takes 70 + 1 = 71 and the label 193.
  const qreal labelWidth = std::max<qreal>(width - amountWidth - 8, 1);

  const ReceiptTextStyle subtitle{.size = look.subtitleSize, .italic = true, .maxLines = 4};
  const qreal labelHeight = ReceiptCanvas::measure(row.label, labelWidth, label);
  // The indent is taken off the width here as in the painting below; otherwise the text could wrap
  // to more lines than were measured.
  const qreal subtitleHeight =
      row.subtitle ? ReceiptCanvas::measure(*row.subtitle, labelWidth - look.subtitleIndent, subtitle) : 0;
  const qreal amountHeight = ReceiptCanvas::measure(amountText, amountWidth, amount);
  const qreal left = labelHeight + subtitleHeight;
  const qreal content = std::max(left, amountHeight);

  const qreal top = y + look.padding;
  // With a subtitle both sides start at the top; otherwise they are centred.
  const qreal labelTop = row.subtitle ? top : top + (content - left) / 2;
  const qreal amountTop = row.subtitle ? top : top + (content - amountHeight) / 2;
  canvas.text(x, labelTop, labelWidth, row.label, label);
  if (row.subtitle) {
    canvas.text(x + look.subtitleIndent, labelTop + labelHeight, labelWidth - look.subtitleIndent,
                *row.subtitle, subtitle);
  }
  canvas.text(x + width - amountWidth, amountTop, amountWidth, amountText, amount);
  return content + 2 * look.padding;
}

qreal priceRow(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const PriceRow& row, bool bold) {
  return priceRow(canvas, x, y, width, row, PriceRowLook{.bold = bold});
}

// Draws the order's amounts and then the passed total under a rule. Optional amounts need to be
// above 0, so a negative one is left out too.
qreal priceSummary(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const OrderDetailEntity& order,
                   double totalAmount, bool bold) {
  const qreal top = y;
  auto row = [&](const PriceRow& price) { y += priceRow(canvas, x, y, width, price, bold); };
  row({.label = QStringLiteral("Tiền hàng"), .amount = order.priceOriginal});
  if (order.priceShip > 0) row({.label = QStringLiteral("Phí giao hàng"), .amount = order.priceShip});
  if (order.discountCoupon > 0) {
    row({.label = QStringLiteral("Mã ưu đãi"),
         .amount = order.discountCoupon,
         .isDiscount = true,
         .subtitle = boundedSubtitle(appliedPromotionSubtitle(order))});
  }
  if (order.discountMembership > 0) {
    row({.label = QStringLiteral("Ưu đãi thành viên"),
         .amount = order.discountMembership,
         .isDiscount = true});
  }
  if (order.totalVatExportFee > 0)
    row({.label = QStringLiteral("Phí dịch vụ"), .amount = order.totalVatExportFee});
  if (order.codCommissionFee > 0) row({.label = QStringLiteral("Phí COD"), .amount = order.codCommissionFee});
  canvas.rule(x, y, width);
  y += 1;
  row({.label = QStringLiteral("TỔNG THANH TOÁN"), .amount = totalAmount, .isTotal = true});
  return y - top;
}

qreal htmlNote(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const QString& html, int size,
               ReceiptFonts::Weight paragraphWeight, Qt::Alignment alignment, bool bounded) {
  // Nothing to draw takes no height; tags without text are not blank here and go on to the
  // document.
  if (html.trimmed().isEmpty()) return 0;
  ReceiptNoteDocument note(html, ReceiptFonts::font(size), ReceiptFonts::font(size, paragraphWeight),
                           alignment);
  // Has to come before drawing, because the cut changes the text whose height is returned.
  if (bounded) note.bound();
  return canvas.document(x, y, width, note);
}

}  // namespace ReceiptPieces
