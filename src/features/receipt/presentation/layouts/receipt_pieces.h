#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/utils/formatters.h"
#include "features/order/domain/entities/order_detail_entity.h"
#include "features/order/domain/entities/order_item_combo_grouping.h"
#include "features/order/domain/entities/payment_entity.h"
#include "features/receipt/presentation/layouts/receipt_canvas.h"

// The pieces the payment receipt, the temporary bill and the receipt detail
// print share. Each piece draws from (x, y) across the width and gives its height.
namespace ReceiptPieces {

inline const QString kChainName = QStringLiteral("CHUỖI NHÀ HÀNG SAFFIRA");
inline const QString kDefaultBranch = QStringLiteral("SAFFIRA");
inline const QString kHotline = QStringLiteral("1900 6868");
inline const QString kLogoPath = QStringLiteral(":/svg/logo.svg");
inline const QColor kDiscountRed{0xE5, 0x39, 0x35};

// 2 prints 2, 1.5 prints 1.5: whole quantities without decimals, any other with one.
QString formatQty(double quantity);
// "03/03/2025 02:05 CH": a 12-hour clock with SA before noon and CH from noon,
// from the fields of the time as it is (no conversion to local time).
QString formatDateTime(const QDateTime& time);
// 1 "Giao hàng", 2 "Đặt bàn", 3 "Phục vụ tại chỗ", any other "Mang đi".
QString serviceTypeLabel(qint64 type);
// "Bàn: " and the table names for table bookings and on-site service,
// "Đơn hàng: " and the order id otherwise.
QString orderReference(const OrderDetailEntity& order, qint64 type);
// The promotion subtitle cut to what one text of an event may take.
std::optional<QString> boundedSubtitle(const std::optional<QString>& subtitle);
// The note printed when the restaurant gives none.
QString defaultNote();

// The deposits that were received, and the payments that are not deposits and
// were received, in their order.
QList<PaymentEntity> receivedDeposits(const QList<PaymentEntity>& deposits);
QList<PaymentEntity> receivedPayments(const QList<PaymentEntity>& payments);

// The parts side by side 8 px apart from the left while they fit, each part
// that does not fit on the next line.
qreal wrappingRow(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const QStringList& parts,
                  const ReceiptTextStyle& style);
// One text at the left and one at the right of a row; the left one wraps in
// what the right one leaves.
qreal spreadRow(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const QString& left,
                const QString& right, const ReceiptTextStyle& style);

// The logo 50 × 50 centred, then the chain's name white on a black banner.
qreal logoSection(ReceiptCanvas& canvas, qreal x, qreal y, qreal width);

// What one cell of a table holds: texts one under the other.
struct CellText {
  QString text;
  ReceiptTextStyle style;
};
using TableCell = QList<CellText>;

// The texts of the product table: the head row, then one row per grouped line
// followed by one per combo child of it ("#", "Sản phẩm", "SL", "ĐG", "TT").
struct ProductTableStyles {
  ReceiptTextStyle head;
  ReceiptTextStyle cell;   // centred for "#" and "SL", right-aligned for the amounts
  ReceiptTextStyle gift;   // "- Tặng x…" under the name
  ReceiptTextStyle child;  // a combo child's name
};
QList<QList<TableCell>> productTableRows(const QList<GroupedOrderLine>& lines,
                                         const ProductTableStyles& styles);

// The product table: "#" 20, "Sản phẩm" the rest, "SL" 25, "ĐG" 60, "TT" 60.
struct ProductTableLook {
  bool boldCells = false;      // the line rows' texts
  bool boldChildName = false;  // a combo child's name
};
QList<qreal> productColumnWidths(qreal tableWidth);

// The product table row by row, for a layout that prints it in pieces.
class ProductTable {
 public:
  ProductTable(const QList<GroupedOrderLine>& lines, const ProductTableLook& look, qreal width);

  // The line and combo-child rows, head row left out.
  qsizetype rowCount() const { return rows_.size() - 1; }
  // The rule above the table and the head row.
  qreal head(ReceiptCanvas& canvas, qreal x, qreal y) const;
  qreal row(ReceiptCanvas& canvas, qreal x, qreal y, qsizetype index) const;

 private:
  qreal width_;
  QList<qreal> widths_;
  QList<QList<TableCell>> rows_;  // the head row first
};

qreal productsTable(ReceiptCanvas& canvas, qreal x, qreal y, qreal width,
                    const QList<GroupedOrderLine>& lines, const ProductTableLook& look);

// A label at the left and an amount at the right.
struct PriceRow {
  QString label;
  double amount = 0;
  bool isDiscount = false;  // "-" before the amount, in red
  bool isTotal = false;     // the total's size, bold
  std::optional<QString> subtitle = std::nullopt;
};
// How price rows are set; the defaults are the printed ones.
struct PriceRowLook {
  int size = 11;
  int totalSize = 13;
  qreal padding = 2;  // above and below
  int subtitleSize = 9;
  qreal subtitleIndent = 6;
  bool bold = false;  // plain rows too
  QString (*amountText)(double) = formatCurrency;
};
qreal priceRow(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const PriceRow& row,
               const PriceRowLook& look);
qreal priceRow(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const PriceRow& row, bool bold);

// The order's amounts (goods, shipping, discounts, fees, the ones above 0), a
// rule and the receipt's total, as the payment receipt and the receipt detail
// print them.
qreal priceSummary(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const OrderDetailEntity& order,
                   double totalAmount, bool bold);

// The receipt note as HTML: paragraphs as plain text of that size and weight,
// with that alignment; nothing for an empty note. `bounded` cuts its text to
// what one text of an event may take on paper.
qreal htmlNote(ReceiptCanvas& canvas, qreal x, qreal y, qreal width, const QString& html, int size,
               ReceiptFonts::Weight paragraphWeight, Qt::Alignment alignment, bool bounded = false);

}  // namespace ReceiptPieces
