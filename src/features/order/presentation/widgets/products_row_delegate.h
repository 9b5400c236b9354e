#pragma once

#include <QStyledItemDelegate>

class QTableView;

// Paints the rows of the products table (lines, gift rows, the moved-lines
// group header and the moved lines) and measures their heights for the width
// each column has in the view.
class ProductsRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit ProductsRowDelegate(QTableView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  static constexpr int kInset = 12;
  static constexpr int kBox = 48;

 private:
  int widthOf(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  int lineRowHeight(const QModelIndex& index, int width) const;
  int ghostRowHeight(const QModelIndex& index, int width) const;
  void paintLine(QPainter& p, const QRect& cell, const QModelIndex& index) const;
  void paintGift(QPainter& p, const QRect& cell, const QModelIndex& index) const;
  void paintGroupHeader(QPainter& p, const QRect& cell, const QModelIndex& index) const;
  void paintGhost(QPainter& p, const QRect& cell, const QModelIndex& index) const;

  QTableView* view_;
};
