#pragma once

#include <QAbstractScrollArea>
#include <QDate>
#include <QList>

#include "features/order/domain/entities/base_order_entity.h"
#include "features/order/presentation/widgets/order_card.h"

// The grid of order cards. Cards are painted, not built as widgets: only the
// rows in view are drawn, so a few hundred orders scroll and resize smoothly.
// A drag scrolls the list (touch screens); pulling down at the top asks for a
// refresh; a click on a card, or Enter on the focused card, opens its order.
class OrderCardGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kMaxColumns = 5;
  static constexpr int kColumnWidth = 340;
  static constexpr int kPadding = 12;
  static constexpr int kGap = 12;
  static constexpr int kCardHeight = OrderCardPainter::kHeight;
  static constexpr int kPullThreshold = 72;

  explicit OrderCardGrid(QWidget* parent = nullptr);

  // Columns for an available width: floor(width / 340), from 1 to 5.
  static int columnsFor(int width);
  // The card width: (width - 32 - (columns - 1) * 16) / columns.
  static double cardWidthFor(int width);
  static int rowsFor(int count, int columns);

  void setOrders(const QList<BaseOrderEntity>& orders, QDate today = QDate::currentDate());
  const QList<OrderCardContent>& contents() const { return contents_; }
  qsizetype count() const { return contents_.size(); }

  int columns() const;
  double cardWidth() const;
  int rows() const;
  // Where card `index` sits in the viewport (scroll position applied).
  QRectF cardRect(int index) const;
  // The card under a viewport point, or -1.
  int cardAt(QPoint viewportPoint) const;
  // The height of the whole list, padding included.
  int contentHeight() const;

 Q_SIGNALS:
  void orderActivated(qint64 orderId);
  void refreshRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void relayout();
  void setHovered(int index);
  void updateCard(int index);
  void ensureVisible(int index);
  void setPull(qreal distance);

  QList<OrderCardContent> contents_;
  int hovered_ = -1;
  int pressed_ = -1;
  int focused_ = -1;
  bool keyboardFocus_ = false;

  // Drag and pull.
  bool dragging_ = false;
  bool dragMoved_ = false;
  QPoint pressPos_;
  QPoint lastPos_;
  qreal pull_ = 0;
};
