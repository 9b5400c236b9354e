/*
 * Lays out the ticket for dishes moved between tables, and splits it when it is too high for one
 * piece. build runs head, lines and tail from top to bottom, each part adding the heights that the
 * canvas returns. pieces runs the same three parts on a canvas without a painter, so measured and
 * drawn heights come from one code path. It then hands the row heights to pieceStarts and makes
 * one copy of the widget for each group of lines.
 */
#include "features/receipt/presentation/layouts/transfer_product_receipt_widget.h"

#include <QLocale>
#include <cmath>

#include "features/receipt/presentation/layouts/receipt_fonts.h"
#include "features/receipt/presentation/layouts/ticket_texts.h"

namespace {

using Weight = ReceiptFonts::Weight;

// Margin in logical pixels, kept free on all four sides: buildHead adds it at the top and
// buildTail at the bottom.
constexpr qreal kInset = 2;
constexpr qreal kQuantityColumn = 26;
constexpr qreal kStatusColumn = 74;

// A label, one space, and its value in bold.
QList<TextRun> keyValue(const QString& label, const QString& value, int valueSize = 13) {
  return {{label + QLatin1Char(' '), ReceiptFonts::font(12, Weight::medium)},
          {value, ReceiptFonts::font(valueSize, Weight::bold)}};
}

}  // namespace

// pieces measures with width_, while build uses the width it is given. The two must agree, or
// lines wrap differently and a piece can exceed its height limit.
TransferProductReceiptWidget::TransferProductReceiptWidget(OrderDetailTransferEvent transfer, int width,
                                                           QDateTime now)
    : transfer_(std::move(transfer)), width_(width), now_(std::move(now)) {}

QString TransferProductReceiptWidget::quantityText(double quantity) {
  // Casting NaN, an infinity or a number beyond qint64 is undefined, so these are kept from the
  // cast. Below 1e15 a double still holds whole numbers exactly. 2.0 gives "2", while 0.5 fails
  // the floor test and gives "0.5".
  if (std::isfinite(quantity) && quantity == std::floor(quantity) && std::abs(quantity) < 1e15) {
    return QString::number(static_cast<qint64>(quantity));
  }
  return QString::number(quantity, 'g', QLocale::FloatingPointShortest);
}

// Starts at the top of the ticket, so the y it returns is both the head's height and the place
// where the first line goes.
qreal TransferProductReceiptWidget::buildHead(TicketCanvas& canvas, qreal width) const {
  const qreal left = kInset;
  const qreal inner = width - 2 * kInset;
  qreal y = kInset;

  QString titleText = QStringLiteral("PHIẾU CHUYỂN MÓN");
  // A count of 0 or 1 means the ticket is not split, and the title carries no number.
  if (pieceCount_ > 1) titleText += QStringLiteral(" (%1/%2)").arg(piece_).arg(pieceCount_);
  const TextRun title{titleText, ReceiptFonts::font(24, Weight::bold)};
  // The title can wrap, so its height is measured before the band is filled. The fill has to come
  // first, as it would otherwise cover the white text.
  const qreal band = 8 + TicketCanvas::measure({title}, inner) + 8;
  canvas.fill(QRectF(left, y, inner, band), Qt::black);
  canvas.text(left, y + 8, inner, title, Qt::AlignHCenter, Qt::white);
  y += band + 12;

  y += canvas.text(left, y, inner,
                   keyValue(QStringLiteral("Từ bàn:"), TicketTexts::bounded(transfer_.from.label()), 18));
  y += 2;
  y += canvas.text(left, y, inner,
                   keyValue(QStringLiteral("Đến bàn:"), TicketTexts::bounded(transfer_.to.label()), 18));
  y += 6;
  y += canvas.text(left, y, inner,
                   keyValue(QStringLiteral("Đơn:"), TicketTexts::bounded(transfer_.from.orderCode) +
                                                        QStringLiteral("  →  ") +
                                                        TicketTexts::bounded(transfer_.to.orderCode)));
  y += canvas.text(left, y, inner,
                   keyValue(QStringLiteral("Lúc:"), TicketTexts::dateTimeOf(transfer_.timestamp, now_)));
  if (!transfer_.transferredByName.isEmpty()) {
    y += canvas.text(
        left, y, inner,
        keyValue(QStringLiteral("Nhân viên:"), TicketTexts::bounded(transfer_.transferredByName)));
  }
  y += 8;
  canvas.horizontal(left, y, inner);
  // One for the rule's own thickness and six of space below it.
  y += 1 + 6;
  return y;
}

qreal TransferProductReceiptWidget::buildLine(TicketCanvas& canvas, qreal y, qreal width,
                                              const TransferLine& line) const {
  const qreal left = kInset;
  const qreal inner = width - 2 * kInset;
  const QFont strong = ReceiptFonts::font(16, Weight::bold);
  const QFont small = ReceiptFonts::font(11);
  // The name gets what the fixed columns leave: at width 288 the inner width is 284, and 284 - 26
  // - 74 = 184.
  const qreal nameWidth = inner - kQuantityColumn - kStatusColumn;
  const qreal quantityHeight =
      canvas.text(left, y, kQuantityColumn, {TicketTexts::bounded(quantityText(line.quantity)), strong});
  qreal nameHeight =
      canvas.text(left + kQuantityColumn, y, nameWidth, {TicketTexts::bounded(line.productName), strong});
  if (!line.unitName.isEmpty()) {
    // The unit goes under the name, however many lines the name took, and in the same column.
    nameHeight += canvas.text(left + kQuantityColumn, y + nameHeight, nameWidth,
                              {TicketTexts::bounded(line.unitName), small});
  }
  const qreal statusHeight =
      canvas.text(left + kQuantityColumn + nameWidth, y, kStatusColumn,
                  {TicketTexts::bounded(line.statusAtTransferName), small}, Qt::AlignRight);
  // The three columns start at the same y and wrap on their own, so the tallest sets the row's
  // height; 6 is the gap to the next row.
  return std::max({quantityHeight, nameHeight, statusHeight}) + 6;
}

// Draws from top but returns a height, not a position. That lets pieces measure it from 0 and
// build add it to y.
qreal TransferProductReceiptWidget::buildTail(TicketCanvas& canvas, qreal top, qreal width) const {
  const qreal left = kInset;
  const qreal inner = width - 2 * kInset;
  qreal y = top;
  canvas.horizontal(left, y, inner);
  y += 1 + 6;

  if (!transfer_.reasonDisplay.isEmpty()) {
    y += canvas.text(left, y, inner,
                     {{QStringLiteral("Lý do: "), ReceiptFonts::font(12, Weight::medium)},
                      {TicketTexts::bounded(transfer_.reasonDisplay), ReceiptFonts::font(13, Weight::bold)}});
    y += 8;
  }

  constexpr qreal border = 1.5;
  const QFont boxed = ReceiptFonts::font(13, Weight::bold);
  const TextRun first{QStringLiteral("KHÔNG chế biến lại."), boxed};
  const TextRun second{QStringLiteral("Món đang làm nay ra ") +
                           TicketTexts::bounded(transfer_.to.label()).toUpper() + QLatin1Char('.'),
                       boxed};
  // Leaves the border and 4 of padding on each side: 284 - 2 * 5.5 = 273 at width 288. Measuring
  // and drawing must share this width, or the box would not fit its text.
  const qreal textWidth = inner - 2 * (border + 4);
  const qreal box = border + 6 + TicketCanvas::measure({first}, textWidth) +
                    TicketCanvas::measure({second}, textWidth) + 6 + border;
  canvas.frame(QRectF(left, y, inner, box), border);
  const qreal firstHeight =
      canvas.text(left + border + 4, y + border + 6, textWidth, first, Qt::AlignHCenter);
  canvas.text(left + border + 4, y + border + 6 + firstHeight, textWidth, second, Qt::AlignHCenter);
  y += box + 10;
  // Adds the bottom margin, then takes off the starting point to leave the height alone.
  return y + kInset - top;
}

qreal TransferProductReceiptWidget::build(TicketCanvas& canvas, qreal width) const {
  qreal y = buildHead(canvas, width);
  for (const TransferLine& line : transfer_.lines) y += buildLine(canvas, y, width, line);
  return y + buildTail(canvas, y, width);
}

QList<std::shared_ptr<const TransferProductReceiptWidget>> TransferProductReceiptWidget::pieces(
    int maxHeight) const {
  TicketCanvas measuring;
  // Measured with the widest number a piece can get.
  TransferProductReceiptWidget numbered(*this);
  // "(12/12)" is wider than "(1/2)" and could wrap the title onto another line. Using the line
  // count for both numbers keeps the measured head from being too low; the minimum of 2 makes the
  // number appear at all.
  numbered.piece_ = numbered.pieceCount_ = static_cast<int>(std::max<qsizetype>(transfer_.lines.size(), 2));
  const qreal head = numbered.buildHead(measuring, width_);
  const qreal foot = buildTail(measuring, 0, width_);

  QList<PieceRow> layout;
  layout.reserve(transfer_.lines.size());
  for (const TransferLine& line : transfer_.lines)
    layout.append(PieceRow{buildLine(measuring, 0, width_, line)});
  // build repeats the full head on each piece, so both head heights are the same.
  const QList<qsizetype> starts = pieceStarts(layout, head, head, foot, maxHeight);

  QList<QList<TransferLine>> groups;
  for (qsizetype i = 0; i < starts.size(); ++i) {
    const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : transfer_.lines.size();
    groups.append(transfer_.lines.mid(starts[i], end - starts[i]));
  }

  // The copy keeps its piece_ and pieceCount_ as they are, so a ticket that was never split stays
  // without a number.
  if (groups.size() == 1) return {std::make_shared<TransferProductReceiptWidget>(*this)};
  QList<std::shared_ptr<const TransferProductReceiptWidget>> result;
  for (qsizetype i = 0; i < groups.size(); ++i) {
    // Copying the whole widget gives each piece the sides, reason, time and fallback time, so it
    // prints without the others.
    auto piece = std::make_shared<TransferProductReceiptWidget>(*this);
    piece->transfer_.lines = groups[i];
    piece->piece_ = static_cast<int>(i + 1);
    piece->pieceCount_ = static_cast<int>(groups.size());
    result.append(std::move(piece));
  }
  return result;
}
