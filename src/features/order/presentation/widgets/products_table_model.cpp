/*
 * Flattens an order into table rows: its lines, a gift row under each line that has gifts, then a
 * header and, when expanded, the lines moved out to other tables. rebuild writes the row list as
 * pairs of kind and index, and data() uses the kind to pick the helper that reads the order at
 * that index. Since rows hold positions and not copies, the order and the row list must change
 * together, within one model reset. The delegate gets its flags and prices through the custom
 * roles.
 */
#include "features/order/presentation/widgets/products_table_model.h"

#include <QColor>
#include <QFont>
#include <cmath>

#include "core/utils/formatters.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"

ProductsTableModel::ProductsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ProductsTableModel::setOrder(const OrderDetailEntity& order) {
  beginResetModel();
  order_ = order;
  rebuild();
  endResetModel();
}

void ProductsTableModel::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  beginResetModel();
  expanded_ = expanded;
  rebuild();
  endResetModel();
}

bool ProductsTableModel::isBilled() const {
  return order_.statusId == 5 || order_.statusId == 9 || order_.statusId == 10;
}

// Call it only between beginResetModel and endResetModel, as setOrder and setExpanded do, because
// the row count can change. The index in a row is a place in orderDetails for lines and gifts, a
// place in ghosts_ for moved lines, and an unused -1 for the header.
void ProductsTableModel::rebuild() {
  rows_.clear();
  ghosts_.clear();
  sources_.clear();
  // Numbers the moved lines in one run across the batches: batches of 2 and 1 lines give {0,0},
  // {0,1}, {1,0}.
  for (int b = 0; b < order_.transferredOut.size(); ++b) {
    for (int l = 0; l < order_.transferredOut[b].lines.size(); ++l) ghosts_.append({b, l});
  }
  for (const OrderTransferBatchEntity& batch : order_.transferredIn) {
    for (const OrderTransferLineEntity& line : batch.lines) {
      if (line.orderDetailId) sources_.insert(*line.orderDetailId, batch.counterpartTableNames());
    }
  }
  for (int i = 0; i < order_.orderDetails.size(); ++i) {
    rows_.append({RowKind::line, i});
    if (order_.orderDetails[i].giftQuantity > 0) rows_.append({RowKind::gift, i});
  }
  if (!ghosts_.isEmpty()) {
    rows_.append({RowKind::groupHeader, -1});
    if (expanded_) {
      for (int g = 0; g < ghosts_.size(); ++g) rows_.append({RowKind::transferred, g});
    }
  }
}

int ProductsTableModel::entryCount() const {
  int count = 0;
  // A gift is part of its line's entry. The header counts as one, and so does each moved line
  // while the group is expanded.
  for (const Row& row : rows_) count += row.kind == RowKind::gift ? 0 : 1;
  return count;
}

int ProductsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ProductsTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columnCount_;
}

Qt::ItemFlags ProductsTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled;
}

QString ProductsTableModel::quantityText(double quantity) {
  // 3 becomes "3", 2.5 becomes "2.5" and 1.26 is rounded to "1.3".
  if (std::isfinite(quantity) && quantity == std::floor(quantity)) return QString::number(quantity, 'f', 0);
  return QString::number(quantity, 'f', 1);
}

QString ProductsTableModel::unitName(const OrderItemEntity& line) {
  if (line.product.productUnit && !line.product.productUnit->name.isEmpty())
    return line.product.productUnit->name;
  return QStringLiteral("Cái");
}

double ProductsTableModel::unitPrice(const OrderItemEntity& line) {
  // A flash sale line is charged at its own price; otherwise a product at 50,000 with a discount
  // of 5,000 costs 45,000.
  if (line.flashSaleId) return line.price;
  return line.product.price - line.product.priceDiscount;
}

double ProductsTableModel::lineAmount(const OrderItemEntity& line) {
  // Returned pieces are taken off: 5 ordered and 2 returned at 45,000 make 135,000. Gifts do not
  // enter here.
  return (line.quantity - line.returnedQuantity) * unitPrice(line);
}

int ProductsTableModel::columnWidth(Column column) {
  switch (column) {
    case unitColumn: return 80;
    case quantityColumn: return 60;
    case returnedColumn: return 80;
    case amountColumn: return 120;
    default: return 0;
  }
}

QVariant ProductsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    switch (section) {
      case productColumn: return QStringLiteral("Sản phẩm");
      case unitColumn: return QStringLiteral("ĐVT");
      case quantityColumn: return QStringLiteral("SL");
      case returnedColumn: return QStringLiteral("SL trả");
      case amountColumn: return QStringLiteral("Thành tiền");
      default: return {};
    }
  }
  if (role == Qt::TextAlignmentRole) {
    if (section == productColumn) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (section == amountColumn) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant::fromValue(Qt::AlignCenter);
  }
  return {};
}

QVariant ProductsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const Row& row = rows_[index.row()];
  // The roles handled before the switch hold for every kind of row, so they are answered before a
  // helper is chosen.
  if (role == RowKindRole) return static_cast<int>(row.kind);
  if (role == EndsEntryRole) {
    if (row.kind != RowKind::line) return true;
    return order_.orderDetails[row.index].giftQuantity <= 0;
  }
  if (role == Qt::TextAlignmentRole) {
    if (index.column() == productColumn) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (index.column() == amountColumn) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant::fromValue(Qt::AlignCenter);
  }
  switch (row.kind) {
    case RowKind::line: return lineData(order_.orderDetails[row.index], index.column(), role);
    case RowKind::gift: return giftData(order_.orderDetails[row.index], index.column(), role);
    case RowKind::transferred: return ghostData(ghosts_[row.index], index.column(), role);
    case RowKind::groupHeader:
      if (index.column() != productColumn) return {};
      if (role == Qt::DisplayRole) {
        return QStringLiteral("ĐÃ CHUYỂN SANG BÀN KHÁC · %1 MÓN (KHÔNG TÍNH TIỀN)").arg(ghosts_.size());
      }
      if (role == ToggleTextRole) return expanded_ ? QStringLiteral("Ẩn") : QStringLiteral("Hiện");
      if (role == ExpandedRole) return expanded_;
      return {};
  }
  return {};
}

QVariant ProductsTableModel::lineData(const OrderItemEntity& line, int column, int role) const {
  const bool cancelled = line.status == 6;
  const bool flashSale = line.flashSaleDiscountAmount > 0;
  switch (role) {
    case Qt::DisplayRole:
      switch (column) {
        case productColumn: return line.product.name;
        case unitColumn: return unitName(line);
        case quantityColumn: return quantityText(line.quantity);
        // Blank unless the order is billed; the tab hides the column by the same test.
        case returnedColumn: return isBilled() ? quantityText(line.returnedQuantity) : QString();
        case amountColumn: return formatCurrency(lineAmount(line));
      }
      return {};
    case LineStatusRole: return static_cast<int>(line.status);
    case ComboChildRole: return line.parentId.has_value();
    case CancelledRole: return cancelled;
    case FlashSaleRole: return flashSale;
    case SourceRole: {
      auto it = sources_.find(line.id);
      return it == sources_.end() ? QString() : QStringLiteral("↙ Từ bàn ") + *it;
    }
    // On flash sale, 100,000 with 20,000 off gives 100,000 as the original and 80,000 as the
    // price. Otherwise the original is empty, and that tells paintLine to draw a single price.
    case OriginalPriceRole: return flashSale ? formatCurrency(line.product.price) : QString();
    case PriceRole:
      return formatCurrency(flashSale ? line.product.price - line.flashSaleDiscountAmount
                                      : line.product.price);
    case NoteRole: return line.note.isEmpty() ? QString() : QStringLiteral("Ghi chú: ") + line.note;
    case Qt::ForegroundRole:
      // paintLine reads the returned column's colour from this role, so a colour is given whether
      // or not something came back.
      if (column == returnedColumn) {
        return line.returnedQuantity > 0 ? DetailPanel::Palette::red : DetailPanel::Palette::grey;
      }
      if (column == amountColumn && cancelled) return DetailPanel::Palette::red;
      return {};
    default: return {};
  }
}

QVariant ProductsTableModel::giftData(const OrderItemEntity& line, int column, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (column == productColumn) {
    return QStringLiteral("- Tặng x") + quantityText(line.giftQuantity) + QLatin1Char(' ') + unitName(line);
  }
  // 2 gifts at 45,000 show 90,000 behind a minus; the amount of the line above is not changed by
  // it.
  if (column == amountColumn)
    return QStringLiteral("- ") + formatCurrency(unitPrice(line) * line.giftQuantity);
  return QString();
}

QVariant ProductsTableModel::ghostData(const Ghost& ghost, int column, int role) const {
  // ghost holds positions in the current order_, which is why rebuild renews the list with each
  // order.
  const OrderTransferBatchEntity& batch = order_.transferredOut[ghost.batch];
  const OrderTransferLineEntity& line = batch.lines[ghost.line];
  // Answered before the display check below, which would turn this role away.
  if (role == SubtitleRole && column == productColumn) {
    return QStringLiteral("Sang bàn ") + batch.counterpartTableNames() + QStringLiteral(" · ") +
           batch.reasonDisplay;
  }
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case productColumn: return line.productName;
    case unitColumn: return line.unitName;
    case quantityColumn: return quantityText(line.quantity);
    case amountColumn: return QStringLiteral("—");
    default: return QString();
  }
}
