/*
 * Keeps one customer's receipts next to the grid rows made from them in the constructor. The rows
 * hold raw values, such as the debt date as text, and buildCell() formats them when a cell is
 * asked for. The grid gets its layout and a shared source from spec(). For the action column,
 * isCollectable() reads the flag stored in the row, and collect() follows the row's stt back to
 * the receipt and passes it to the callback.
 */
#include "features/customer_debt/presentation/widgets/debt_receipt_data_source.h"

#include <QJsonValue>

#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "core/utils/json_readers.h"

namespace customer_debt {

namespace {
const QString kStt = QStringLiteral("stt");
const QString kCode = QStringLiteral("code");
const QString kRestaurant = QStringLiteral("restaurant");
const QString kDebtAt = QStringLiteral("debtAt");
const QString kTotal = QStringLiteral("totalAmount");
const QString kAction = QStringLiteral("collectable");

grid::GridColumn column(const QString& key, const QString& label, std::optional<int> width) {
  grid::GridColumn c;
  c.key = key;
  c.label = label;
  c.width = width;
  c.headerWeight = 700;
  return c;
}
}  // namespace

DebtReceiptDataSource::DebtReceiptDataSource(QList<DebtReceiptEntity> receipts,
                                             std::function<void(const DebtReceiptEntity&)> onCollect)
    : receipts_(std::move(receipts)), onCollect_(std::move(onCollect)) {
  rows_.reserve(receipts_.size());
  for (qsizetype i = 0; i < receipts_.size(); ++i) {
    const DebtReceiptEntity& receipt = receipts_.at(i);
    // The keys must match those in columns(), because buildCell() chooses the format by column key
    // and a key it does not know gives an empty cell.
    rows_.append({{kStt, qint64(i + 1)},
                  {kCode, receipt.code},
                  {kRestaurant, receipt.restaurant.name},
                  {kDebtAt, receipt.debtAt},
                  {kTotal, receipt.totalAmount},
                  {kAction, receipt.collectable}});
  }
}

QList<grid::GridColumn> DebtReceiptDataSource::columns() {
  return {column(kStt, QStringLiteral("STT"), 80),
          column(kCode, QStringLiteral("Mã HĐ"), 160),
          column(kRestaurant, QStringLiteral("Nhà hàng"), std::nullopt),
          column(kDebtAt, QStringLiteral("Ngày tạo HĐ"), 128),
          column(kTotal, QStringLiteral("Số tiền"), 128),
          column(kAction, QStringLiteral("Thao tác"), 96)};
}

grid::GridSpec DebtReceiptDataSource::spec(std::shared_ptr<DebtReceiptDataSource> source) {
  grid::GridSpec spec;
  spec.source = std::move(source);
  spec.columns = columns();
  spec.widthMode = grid::ColumnWidthMode::fill;
  spec.rowHeight = kRowHeight;
  spec.headerRowHeight = kRowHeight;
  return spec;
}

QString DebtReceiptDataSource::debtDate(const QString& debtAt) {
  // The text is wrapped in a QJsonValue because toDateTime() is given a JSON value here, not a
  // plain string.
  return DateFormatter::format(toDateTime(QJsonValue(debtAt)), QStringLiteral("dd/MM/yyyy"));
}

grid::CellContent DebtReceiptDataSource::buildCell(int, const grid::GridCell& cell) const {
  if (cell.columnName == kStt) return grid::CellContent::plain(cell.value.toString());
  if (cell.columnName == kCode) {
    // Shown as a link; the receipt opens nothing.
    grid::CellContent content = grid::CellContent::link(cell.value.toString(), nullptr);
    return content;
  }
  if (cell.columnName == kRestaurant) {
    return grid::CellContent::plain(cell.value.toString(), Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (cell.columnName == kDebtAt) return grid::CellContent::plain(debtDate(cell.value.toString()));
  if (cell.columnName == kTotal) {
    grid::CellContent content = grid::CellContent::money(cell.value.toDouble());
    content.weight = 600;
    content.color = KimoColors::danger;
    return content;
  }
  return {};  // the action column holds a button
}

bool DebtReceiptDataSource::isCollectable(int rowIndex) const {
  // An index outside the rows counts as not collectable instead of reaching rows_.at(), which must
  // not be called out of range.
  if (rowIndex < 0 || rowIndex >= rows_.size()) return false;
  return grid::cellValue(rows_.at(rowIndex), kAction).toBool();
}

void DebtReceiptDataSource::collect(int rowIndex) const {
  if (rowIndex < 0 || rowIndex >= rows_.size() || !onCollect_) return;
  // With three receipts, row 2 carries stt 3 and leads to receipts_.at(2). An stt of 0 or 4 falls
  // outside the check below and nothing is collected.
  const qint64 stt = grid::cellValue(rows_.at(rowIndex), kStt).toLongLong();
  if (stt < 1 || stt > receipts_.size()) return;
  onCollect_(receipts_.at(stt - 1));
}

}  // namespace customer_debt
