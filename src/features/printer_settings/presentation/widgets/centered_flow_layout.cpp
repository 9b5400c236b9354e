/*
 * Wraps items into centred rows, with one routine doing both the measuring and the placing. Qt
 * asks for the height at a given width first and sets the geometry later; both calls go through
 * arrange(), so the promised height matches the rows really laid out. The layout owns its items
 * until takeAt() hands one over.
 */
#include "features/printer_settings/presentation/widgets/centered_flow_layout.h"

#include <QWidget>
#include <algorithm>

CenteredFlowLayout::CenteredFlowLayout(int spacing, QWidget* parent) : QLayout(parent), gap_(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

// takeAt() returns null once the list is empty, which ends the loop.
CenteredFlowLayout::~CenteredFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void CenteredFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* CenteredFlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* CenteredFlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int CenteredFlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

// The largest single item plus margins, since the rows can wrap down to one item each.
QSize CenteredFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize CenteredFlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    width += (width > 0 ? gap_ : 0) + item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  return {width, height};
}

void CenteredFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// Returns the full height including margins, and moves items only when apply is true. With a gap
// of 8, a width of 200 and items 90, 90 and 60 wide, the first row takes 188 and starts at x 6,
// and the third item wraps to x 70. An item wider than the area gets its own row from the left
// edge.
int CenteredFlowLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  QList<QLayoutItem*> shown;
  for (QLayoutItem* item : items_) {
    if (!item->isEmpty()) shown.append(item);
  }
  int y = area.y();
  int index = 0;
  while (index < shown.size()) {
    // As many items as fit on this row, at least one.
    int rowWidth = shown.at(index)->sizeHint().width();
    int rowHeight = shown.at(index)->sizeHint().height();
    int end = index + 1;
    while (end < shown.size() && rowWidth + gap_ + shown.at(end)->sizeHint().width() <= area.width()) {
      rowWidth += gap_ + shown.at(end)->sizeHint().width();
      rowHeight = std::max(rowHeight, shown.at(end)->sizeHint().height());
      ++end;
    }
    if (apply) {
      int x = area.x() + std::max(0, (area.width() - rowWidth) / 2);
      for (int i = index; i < end; ++i) {
        const QSize hint = shown.at(i)->sizeHint();
        shown.at(i)->setGeometry(QRect(QPoint(x, y + (rowHeight - hint.height()) / 2), hint));
        x += hint.width() + gap_;
      }
    }
    y += rowHeight + (end < shown.size() ? gap_ : 0);
    index = end;
  }
  return y - rect.y() + contentsMargins().bottom();
}
