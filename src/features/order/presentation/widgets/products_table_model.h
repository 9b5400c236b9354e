#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

#include "features/order/domain/entities/order_detail_entity.h"

// The rows of an order's products table: one row per order line, a gift row
// under a line that gives some away, and the group of lines moved to another
// table's order (a header row, and one row per moved line while expanded).
// The returned-quantity column exists always; the view hides it for an order
// that is not billed.
class ProductsTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { productColumn, unitColumn, quantityColumn, returnedColumn, amountColumn, columnCount_ };
  enum class RowKind { line, gift, groupHeader, transferred };

  enum Role {
    RowKindRole = Qt::UserRole + 1,  // RowKind as int
    EndsEntryRole,                   // bool: a divider follows this row
    LineStatusRole,                  // int: the line's status
    ComboChildRole,                  // bool: the line is a combo component
    CancelledRole,                   // bool
    FlashSaleRole,                   // bool: the flash-sale badge and price
    SourceRole,                      // text: "↙ Từ bàn ..." or empty
    OriginalPriceRole,               // text: the struck-through price of a flash-sale line, or empty
    PriceRole,                       // text: the unit price label
    NoteRole,                        // text: "Ghi chú: ..." or empty
    SubtitleRole,                    // text: the second line of a moved line
    ToggleTextRole,                  // text: "Ẩn" or "Hiện" (group header)
    ExpandedRole,                    // bool (group header)
  };

  explicit ProductsTableModel(QObject* parent = nullptr);

  // Keeps the group's expanded flag: the same tab shows the order replaced in place.
  void setOrder(const OrderDetailEntity& order);
  const OrderDetailEntity& order() const { return order_; }

  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  void toggleExpanded() { setExpanded(!expanded_); }

  // Status 5, 9 or 10: the returned quantity is shown.
  bool isBilled() const;
  int transferredCount() const { return static_cast<int>(ghosts_.size()); }
  // List entries: a line with its gift row counts once.
  int entryCount() const;
  RowKind rowKind(int row) const { return rows_.at(row).kind; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Texts and amounts of one line.
  static QString quantityText(double quantity);
  static QString unitName(const OrderItemEntity& line);
  static double unitPrice(const OrderItemEntity& line);
  static double lineAmount(const OrderItemEntity& line);
  static int columnWidth(Column column);  // 0 for the product column, which takes the free width

 private:
  struct Row {
    RowKind kind;
    int index = -1;  // the line, or the moved line in ghosts_
  };
  struct Ghost {
    int batch;  // in transferredOut
    int line;   // in that batch's lines
  };

  void rebuild();
  QVariant lineData(const OrderItemEntity& line, int column, int role) const;
  QVariant giftData(const OrderItemEntity& line, int column, int role) const;
  QVariant ghostData(const Ghost& ghost, int column, int role) const;

  OrderDetailEntity order_;
  bool expanded_ = false;
  QList<Row> rows_;
  QList<Ghost> ghosts_;
  QHash<qint64, QString> sources_;  // line id -> the tables it came from
};
