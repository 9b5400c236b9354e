/*
 * Turns order lines into merged table rows and draws them under a head, either as one ticket or as
 * several numbered ones. `buildDisplayRows` sorts the lines into plain items and combos, and
 * `mergeItems` adds up repeated ones within each of those groups. `pieces` measures the head and
 * the rows with the same functions that `build` draws with, so a change to the drawing also moves
 * the breaks. Each piece is a copy of the ticket that holds its own slice of rows, which `rows()`
 * then returns instead of working them out again.
 */
#include "features/receipt/presentation/layouts/material_receipt_widget.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include "features/receipt/presentation/layouts/receipt_fonts.h"
#include "features/receipt/presentation/layouts/ticket_texts.h"

namespace {

using Weight = ReceiptFonts::Weight;

constexpr qreal kInset = 2;
// The space below the table and the inset under it.
constexpr qreal kFoot = 20 + kInset;
const QColor kComboBand(0xEE, 0xEE, 0xEE);

TextRun label(const QString& text) { return {text, ReceiptFonts::font(12, Weight::medium)}; }
TextRun value(const QString& text, int size) { return {text, ReceiptFonts::font(size, Weight::bold)}; }

QVariantMap itemRow(const QString& rowType, const QVariantMap& merged) {
  QVariantMap row = merged;
  row.insert(QStringLiteral("rowType"), rowType);
  return row;
}

}  // namespace

// Only the address of `tables` is kept, and copies made by `pieces` share it, so the localizations
// must outlive this ticket and its pieces.
MaterialReceiptWidget::MaterialReceiptWidget(MaterialReceiptOrderInfo order,
                                             QList<MaterialReceiptProduct> products, QString department,
                                             const AppLocalizations& tables, int width, QDateTime printedAt)
    : order_(std::move(order)),
      products_(std::move(products)),
      department_(std::move(department)),
      tables_(&tables),
      width_(width),
      printedAt_(std::move(printedAt)) {}

// `index` maps a line's key to its position in `rows`, and `notes` runs parallel to `rows`. Two
// lines of one product with quantities 2 and 1.5 and notes "A" and "A" give one row with quantity
// 3.5 and note "A".
QList<QVariantMap> MaterialReceiptWidget::mergeItems(const QList<MaterialReceiptProduct>& lines) {
  QList<QVariantMap> rows;
  QList<QStringList> notes;
  QHash<QString, qsizetype> index;
  for (const MaterialReceiptProduct& line : lines) {
    // The name is part of the key, so lines with the same id but different names stay on separate
    // rows.
    const QString key = QString::number(line.productId) + QLatin1Char('_') + line.productName;
    const auto found = index.constFind(key);
    if (found == index.constEnd()) {
      index.insert(key, rows.size());
      rows.append({{QStringLiteral("productId"), line.productId},
                   {QStringLiteral("productName"), line.productName},
                   {QStringLiteral("productUnitName"), line.productUnitName},
                   {QStringLiteral("quantity"), line.quantity}});
      // A note list is added even when the line has no note; otherwise the positions in `notes`
      // would no longer match those in `rows`.
      notes.append(line.note.isEmpty() ? QStringList() : QStringList{line.note});
      continue;
    }
    QVariantMap& row = rows[*found];
    row[QStringLiteral("quantity")] = row.value(QStringLiteral("quantity")).toDouble() + line.quantity;
    QStringList& seen = notes[*found];
    if (!line.note.isEmpty() && !seen.contains(line.note)) seen.append(line.note);
  }
  // Notes are written only now, once the distinct ones of all lines are known.
  for (qsizetype i = 0; i < rows.size(); ++i) {
    rows[i].insert(QStringLiteral("notes"), notes[i]);
    rows[i].insert(QStringLiteral("note"), notes[i].join(QStringLiteral("; ")));
  }
  return rows;
}

QList<QVariantMap> MaterialReceiptWidget::buildDisplayRows(const QList<MaterialReceiptProduct>& products) {
  // Holds the parent ids that have at least one child line. A product set whose `orderDetailId` is
  // among them is left out of the plain items, because its combo header stands for it. A set
  // without children stays a plain item. For example, a set with id 10 and two lines with parent
  // 10 print as one header and its children.
  QSet<qint64> represented;
  for (const MaterialReceiptProduct& line : products) {
    if (line.parentId) represented.insert(*line.parentId);
  }

  QList<MaterialReceiptProduct> topLines;
  // A hash has no dependable order, so this list remembers the order in which the parents first
  // appear.
  QList<qint64> parentOrder;
  QHash<qint64, QList<MaterialReceiptProduct>> children;
  for (const MaterialReceiptProduct& line : products) {
    if (line.parentId) {
      if (!children.contains(*line.parentId)) parentOrder.append(*line.parentId);
      children[*line.parentId].append(line);
    } else if (!(line.isProductSet && represented.contains(line.orderDetailId))) {
      topLines.append(line);
    }
  }

  QList<QVariantMap> rows;
  for (const QVariantMap& merged : mergeItems(topLines)) rows.append(itemRow(QStringLiteral("item"), merged));
  for (qint64 parentId : parentOrder) {
    const QList<MaterialReceiptProduct>& group = children[parentId];
    QString name;
    // The header's name comes from the first child's parent name. Without one it is taken from the
    // line whose id is the parent id, and if there is no such line, the first child's own name is
    // used.
    if (group.first().parentName) {
      name = *group.first().parentName;
    } else {
      name = group.first().productName;
      // Searches all the lines, since the set's own line was left out of `topLines`.
      for (const MaterialReceiptProduct& line : products) {
        if (line.orderDetailId == parentId) {
          name = line.productName;
          break;
        }
      }
    }
    rows.append(
        {{QStringLiteral("rowType"), QStringLiteral("comboHeader")}, {QStringLiteral("productName"), name}});
    // Merging stays inside one combo, so the same product in two combos keeps two rows with
    // separate quantities.
    for (const QVariantMap& merged : mergeItems(group))
      rows.append(itemRow(QStringLiteral("comboChild"), merged));
  }
  return rows;
}

qreal MaterialReceiptWidget::build(TicketCanvas& canvas, qreal width) const {
  qreal y = buildHead(canvas, width);
  for (const QVariantMap& row : rows()) y += buildRow(canvas, y, width, row);
  return y + kFoot;
}

qreal MaterialReceiptWidget::buildHead(TicketCanvas& canvas, qreal width) const {
  const qreal left = kInset;
  const qreal inner = width - 2 * kInset;
  qreal y = kInset;

  QString title = TicketTexts::departmentTitle(department_, false);
  // A whole ticket has a count of 0 and gets no number.
  if (pieceCount_ > 1) title += QStringLiteral(" (%1/%2)").arg(piece_).arg(pieceCount_);
  y += canvas.text(left, y, inner, value(title, 16), Qt::AlignHCenter);
  y += 12;

  const qreal half = inner / 2;
  const qreal codeHeight = canvas.text(
      left, y, half, {label(QStringLiteral("Đơn: ")), value(TicketTexts::bounded(order_.code), 12)});
  const qreal dateHeight = canvas.text(
      left + half, y, half, {label(QStringLiteral("Ngày: ")), value(TicketTexts::dateTime(printedAt_), 12)});
  y += std::max(codeHeight, dateHeight) + 8;

  if (TicketTexts::isTableService(order_.type)) {
    QList<TextRun> runs{label(QStringLiteral("SL khách: ")), value(QString::number(order_.slot), 14)};
    if (!order_.table.isEmpty()) {
      runs.append(value(QStringLiteral("    "), 14));
      runs.append(label(QStringLiteral("Bàn: ")));
      runs.append(value(TicketTexts::tableNames(order_.table, QStringLiteral(", ")), 14));
    }
    y += canvas.text(left, y, inner, runs);
  } else {
    y += canvas.text(left, y, inner, value(TicketTexts::serviceTypeLine(order_.type, *tables_), 12));
  }
  y += 8;

  y += canvas.text(left, y, inner,
                   {label(QStringLiteral("NV: ")), value(TicketTexts::bounded(order_.userName), 14)});
  y += 12;

  const QFont head = ReceiptFonts::font(13, Weight::medium);
  TableRowStyle headStyle;
  headStyle.topLine = true;
  y += canvas.tableRow(left, y, inner,
                       {{4, {{{{QStringLiteral("Sản phẩm"), head}}, Qt::AlignHCenter}}},
                        {1, {{{{QStringLiteral("ĐVT"), head}}, Qt::AlignHCenter}}},
                        {1, {{{{QStringLiteral("SL"), head}}, Qt::AlignHCenter}}}},
                       headStyle);
  return y;
}

// The height returned must not depend on y: `pieces` measures rows at y 0, while `build` draws
// them further down.
qreal MaterialReceiptWidget::buildRow(TicketCanvas& canvas, qreal y, qreal width, const QVariantMap& row) {
  const qreal left = kInset;
  const qreal inner = width - 2 * kInset;
  const QFont name = ReceiptFonts::font(13, Weight::bold);
  const QString type = row.value(QStringLiteral("rowType")).toString();
  const QString productName =
      TicketTexts::bounded(row.value(QStringLiteral("productName")).toString()).toUpper();
  // A combo header has only a name, so it is one shaded cell across the table and returns before
  // the other columns are read.
  if (type == QLatin1String("comboHeader")) {
    TableRowStyle band;
    band.background = kComboBand;
    return canvas.tableRow(left, y, inner, {{1, {{{{QStringLiteral("COMBO: ") + productName, name}}}}}},
                           band);
  }
  const bool child = type == QLatin1String("comboChild");
  // Children are marked with a dash and set in by 14 instead of 4, which shows that they belong to
  // the header above.
  TableCell product{
      4, {{{{child ? QStringLiteral("- ") + productName : productName, name}}}}, child ? 14.0 : 4.0};
  const QString noteText = TicketTexts::bounded(row.value(QStringLiteral("note")).toString());
  if (!noteText.isEmpty()) {
    product.paragraphs.append({{{QStringLiteral("GC: ") + noteText, ReceiptFonts::font(14)}}});
  }
  const QFont plain = ReceiptFonts::font(13);
  return canvas.tableRow(
      left, y, inner,
      {product,
       {1,
        {{{{TicketTexts::bounded(row.value(QStringLiteral("productUnitName")).toString()), plain}},
          Qt::AlignHCenter}}},
       {1,
        {{{{TicketTexts::quantity(row.value(QStringLiteral("quantity")).toDouble()), plain}},
          Qt::AlignHCenter}}}});
}

QList<std::shared_ptr<const MaterialReceiptWidget>> MaterialReceiptWidget::pieces(int maxHeight) const {
  const QList<QVariantMap> all = rows();
  TicketCanvas measuring;
  // Measured with the widest number a piece can get.
  MaterialReceiptWidget numbered(*this);
  // A piece holds at least one row, so there can be no more pieces than rows. With 120 rows the
  // title is measured with "(120/120)", so a longer number cannot make it wrap unexpectedly. The
  // minimum of 2 makes `buildHead` add the number even for one row.
  numbered.piece_ = numbered.pieceCount_ = static_cast<int>(std::max<qsizetype>(all.size(), 2));
  const qreal head = numbered.buildHead(measuring, width_);
  QList<qreal> heights;
  heights.reserve(all.size());
  for (const QVariantMap& row : all) heights.append(buildRow(measuring, 0, width_, row));
  const auto typeOf = [&](qsizetype i) { return all[i].value(QStringLiteral("rowType")).toString(); };

  QList<PieceRow> layout;
  layout.reserve(all.size());
  qsizetype comboHeader = -1;
  for (qsizetype i = 0; i < all.size(); ++i) {
    const QString type = typeOf(i);
    const bool header = type == QLatin1String("comboHeader");
    if (header) comboHeader = i;
    // A header goes on with its first child, and again above the children a piece starts with.
    const bool child = type == QLatin1String("comboChild") && comboHeader >= 0;
    // The repeated height is the header's own, reserved only for children. The last value keeps a
    // header from being left at the foot of a piece while its first child moves on.
    layout.append({heights[i], child ? heights[comboHeader] : 0, header});
  }
  // The same height is passed for the first and later heads, because each piece prints the full
  // head.
  const QList<qsizetype> starts = pieceStarts(layout, head, head, kFoot, maxHeight);

  QList<QList<QVariantMap>> groups;
  // Reset because the second pass tracks the current combo afresh.
  comboHeader = -1;
  for (qsizetype i = 0; i < all.size(); ++i) {
    const QString type = typeOf(i);
    if (groups.isEmpty() || starts.contains(i)) {
      groups.append(QList<QVariantMap>());
      // Adds the header for which `pieceStarts` reserved height. This condition must match the one
      // used for the repeated height above, or a piece could grow past the limit.
      if (type == QLatin1String("comboChild") && comboHeader >= 0) groups.last().append(all[comboHeader]);
    }
    if (type == QLatin1String("comboHeader")) comboHeader = i;
    groups.last().append(all[i]);
  }

  // Covers an empty ticket too: without rows there are no groups, and the result is still one
  // ticket.
  if (groups.size() <= 1) return {std::make_shared<MaterialReceiptWidget>(*this)};
  QList<std::shared_ptr<const MaterialReceiptWidget>> result;
  for (qsizetype i = 0; i < groups.size(); ++i) {
    auto piece = std::make_shared<MaterialReceiptWidget>(*this);
    // Setting the slice makes `rows()` skip `buildDisplayRows`, which would bring back the whole
    // table.
    piece->rows_ = groups[i];
    piece->piece_ = static_cast<int>(i + 1);
    piece->pieceCount_ = static_cast<int>(groups.size());
    result.append(std::move(piece));
  }
  return result;
}
