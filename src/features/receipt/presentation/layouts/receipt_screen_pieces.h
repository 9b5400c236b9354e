#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "features/order/domain/entities/order_item_combo_grouping.h"
#include "features/receipt/presentation/layouts/receipt_canvas.h"
#include "features/receipt/presentation/layouts/receipt_pieces.h"

// The pieces of the temporary bill and the receipt as the dialogs show them
// on screen: the printed sections at screen size.
namespace ReceiptScreenPieces {

inline const QColor kGiftOrange{0xEF, 0x6C, 0x00};
inline const QColor kBoxGrey{0xE0, 0xE0, 0xE0};  // light grey frames
inline const QColor kQrGrey{0x9E, 0x9E, 0x9E};   // the QR picture's frame

// The amount rounded to a whole number, a comma before every group of three
// digits: 1234567 gives 1,234,567 and -1234 gives -1,234.
QString formatPrice(double amount);

// The table's columns for the width available to it: inside its two 2-pixel
// side lines (u = width − 4), "#" 0.08 u, "SL" 0.12 u, "ĐG" and "TT" 0.2 u
// each, and "Sản phẩm" what those leave. In column order.
struct ColumnWidth {
  QString title;
  qreal width = 0;
};
QList<ColumnWidth> calculateColumnWidths(qreal width);

// The logo 80 × 80, then the chain's name white on a black banner.
qreal logoSection(ReceiptCanvas& canvas, qreal x, qreal y, qreal width);

// The product table across the width: a frame of `line` pixels around the
// columns of calculateColumnWidths, a line of that thickness under every row
// and between the cells.
struct TableLook {
  qreal line = 1;
  bool boldCells = true;
};
qreal productsTable(ReceiptCanvas& canvas, qreal x, qreal y, qreal width,
                    const QList<GroupedOrderLine>& lines, const TableLook& look);

// Price rows at screen size: 16 (the total 20 bold), 4 above and below, the
// subtitle 13 italic indented 8.
ReceiptPieces::PriceRowLook priceRowLook(bool bold, QString (*amountText)(double));

}  // namespace ReceiptScreenPieces
