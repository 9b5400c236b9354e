#include "core/presentation/widgets/popup_placement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>

void keepPopupInWindow(QComboBox* box) {
  QWidget* popup = box ? box->view()->window() : nullptr;
  if (!popup || popup == box->window() || !popup->isVisible()) return;
  const QWidget* window = box->window();
  const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
  const QRect anchor(box->mapToGlobal(QPoint(0, 0)), box->size());
  QRect menu = popup->geometry();
  menu.setWidth(std::min(std::max(menu.width(), anchor.width()), area.width()));

  // Tall enough for its rows, up to the box's limit, whatever the style puts around them.
  const QAbstractItemView* list = box->view();
  int rowsHeight = 0;
  for (int row = 0; row < std::min(box->count(), box->maxVisibleItems()); ++row) {
    rowsHeight += list->sizeHintForRow(row);
  }
  const int height = rowsHeight + popup->height() - list->viewport()->height();
  const int below = area.bottom() - anchor.bottom();
  const int above = anchor.top() - area.top();
  if (height <= below || below >= above) {
    menu.moveTop(anchor.bottom() + 1);
    menu.setHeight(std::min(height, below));
  } else {
    menu.setHeight(std::min(height, above));
    menu.moveBottom(anchor.top() - 1);
  }
  menu.moveLeft(std::clamp(anchor.left(), area.left(), area.right() + 1 - menu.width()));
  if (menu != popup->geometry()) popup->setGeometry(menu);

  // The list's rounded corners without a see-through window: no compositor is
  // needed, and nothing unpainted shows black around them.
  QPalette palette = popup->palette();
  palette.setColor(QPalette::Window, box->view()->palette().color(QPalette::Base));
  popup->setPalette(palette);
  popup->setAutoFillBackground(true);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(popup->rect()), kPopupRadius, kPopupRadius);
  popup->setMask(QRegion(outline.toFillPolygon().toPolygon()));
}
