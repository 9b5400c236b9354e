/*
 * Draws the whole card list on one viewport and finds a card by arithmetic. cardRect turns an
 * index into viewport coordinates and cardAt goes back, both using the column count, the scroll
 * value and pull_. setOrders turns orders into display contents and calls relayout for the scroll
 * range; painting and hit tests then read contents_ alone. The mouse and key handlers change
 * hovered_, pressed_, focused_ or pull_ and request a repaint, which paintEvent draws from that
 * state. Those three indexes point into contents_, with -1 for no card.
 */
#include "features/order/presentation/widgets/order_card_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "core/theme/app_theme.h"
#include "features/order/presentation/widgets/order_glyphs.h"

namespace {
// Movement after which a press becomes a drag instead of a click.
constexpr int kDragSlop = 6;
// How far the cards follow a pull, relative to the pointer.
constexpr qreal kPullFollow = 0.45;
}  // namespace

OrderCardGrid::OrderCardGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Without tracking, moves arrive only while a button is held, and the hover would not follow the
  // pointer.
  viewport()->setMouseTracking(true);
  // The grid paints the page's background under its cards itself: an opaque
  // viewport lets a scroll move what is drawn and paint only the new strip.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_Hover);
  verticalScrollBar()->setSingleStep(40);
}

// The clamp works at both ends: 300 / 340 gives 0 and becomes 1, 2400 / 340 gives 7 and becomes 5.
int OrderCardGrid::columnsFor(int width) { return std::clamp(width / kColumnWidth, 1, kMaxColumns); }

// For 1100 this gives 3 columns of (1100 - 32 - 32) / 3 = 345.3. Laid out with kPadding and kGap
// they end at 1072, which leaves 28 pixels on the right for the scroll bar.
double OrderCardGrid::cardWidthFor(int width) {
  const int columns = columnsFor(width);
  return (width - 32.0 - (columns - 1) * 16.0) / columns;
}

// Rounds up so a part-filled last row counts: 7 cards in 3 columns give 9 / 3 = 3 rows.
int OrderCardGrid::rowsFor(int count, int columns) {
  if (count <= 0 || columns <= 0) return 0;
  return (count + columns - 1) / columns;
}

// Hover and press are dropped because their indexes belong to the old list, so a press begun
// before the change opens nothing on release. The focus index is kept but clamped: 9 becomes 3
// when 4 orders remain.
void OrderCardGrid::setOrders(const QList<BaseOrderEntity>& orders, QDate today) {
  QList<OrderCardContent> contents;
  contents.reserve(orders.size());
  for (const BaseOrderEntity& order : orders) contents.append(OrderCardContent::from(order, today));
  contents_ = std::move(contents);
  hovered_ = pressed_ = -1;
  focused_ = contents_.isEmpty() ? -1 : std::clamp(focused_, 0, static_cast<int>(contents_.size()) - 1);
  relayout();
  viewport()->update();
}

// The available width is the grid's own width: the scroll bar takes its room
// from the slack the card width rule leaves on the right.
int OrderCardGrid::columns() const { return columnsFor(width()); }
double OrderCardGrid::cardWidth() const { return cardWidthFor(width()); }
int OrderCardGrid::rows() const { return rowsFor(static_cast<int>(contents_.size()), columns()); }

int OrderCardGrid::contentHeight() const {
  const int r = rows();
  if (r == 0) return 0;
  return 2 * kPadding + r * kCardHeight + (r - 1) * kGap;
}

// Index 4 in 3 columns is row 1, column 1, so its unscrolled top is 12 + 160 = 172. Keep this in
// step with cardAt, which inverts the same sums.
QRectF OrderCardGrid::cardRect(int index) const {
  if (index < 0 || index >= contents_.size()) return {};
  const int c = columns();
  const int row = index / c;
  const int column = index % c;
  const double w = cardWidth();
  const double top = kPadding + row * (kCardHeight + kGap) - verticalScrollBar()->value() + pull_ * kPullFollow;
  return {kPadding + column * (w + kGap), top, w, static_cast<double>(kCardHeight)};
}

int OrderCardGrid::cardAt(QPoint point) const {
  const int c = columns();
  const double w = cardWidth();
  const double y = point.y() + verticalScrollBar()->value() - pull_ * kPullFollow - kPadding;
  const double x = point.x() - kPadding;
  // Tested before the casts, which round towards zero and would put a point in the top or left
  // padding into row or column 0.
  if (x < 0 || y < 0) return -1;
  const int row = static_cast<int>(y / (kCardHeight + kGap));
  const int column = static_cast<int>(x / (w + kGap));
  if (column >= c) return -1;
  // A point in the gap after a card belongs to no card.
  if (y - row * (kCardHeight + kGap) > kCardHeight || x - column * (w + kGap) > w) return -1;
  const int index = row * c + column;
  return index < contents_.size() ? index : -1;
}

// Must run whenever the card count or the size changes, since both alter the height of the list.
// The range stops at 0 when all cards fit.
void OrderCardGrid::relayout() {
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(viewport()->height());
  bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
}

void OrderCardGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void OrderCardGrid::scrollContentsBy(int, int dy) {
  // Moving the drawn pixels is enough for a plain scroll. During a pull the indicator stays in
  // place while the cards move, so the whole viewport is redrawn.
  if (pull_ == 0) {
    viewport()->scroll(0, dy);
  } else {
    viewport()->update();
  }
  // The card under the pointer changes as the list moves.
  setHovered(cardAt(viewport()->mapFromGlobal(QCursor::pos())));
}

void OrderCardGrid::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const QRect dirty = event->rect();
  p.fillRect(dirty, AppTheme::light().scaffoldBackground);
  const int c = columns();
  const double rowPitch = kCardHeight + kGap;
  const double offset = verticalScrollBar()->value() - pull_ * kPullFollow;
  // Only rows touching the dirty strip are visited. With offset 400 and a strip from 0 to 499,
  // (400 - 12) / 160 gives row 2 and (899 - 12) / 160 gives row 5. An empty list has lastRow -1
  // and skips the loop.
  const int firstRow = std::max(0, static_cast<int>(std::floor((dirty.top() + offset - kPadding) / rowPitch)));
  const int lastRow = std::min(rows() - 1, static_cast<int>(std::floor((dirty.bottom() + offset - kPadding) / rowPitch)));
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = 0; column < c; ++column) {
      const int index = row * c + column;
      if (index >= contents_.size()) break;
      const QRectF rect = cardRect(index);
      if (!rect.adjusted(-4, -4, 4, 4).intersects(dirty)) continue;
      OrderCardPainter::paint(p, rect, contents_.at(index),
                              {index == hovered_, index == pressed_, keyboardFocus_ && index == focused_});
    }
  }

  if (pull_ > 0) {
    // The pull indicator: a white disc whose arrow turns as the pull grows.
    const AppThemeData& theme = AppTheme::light();
    // A pull of 36 is half the threshold: alpha 0.675 and a turn of 135 degrees. Past 72 the arrow
    // stops changing.
    const qreal progress = std::min(1.0, pull_ / kPullThreshold);
    const QPointF centre(viewport()->width() / 2.0, std::min(pull_ * kPullFollow, 56.0) - 4);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 24));
    p.drawEllipse(centre + QPointF(0, 1.5), 19, 19);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 18, 18);
    QColor colour = theme.colors.primary;
    colour.setAlphaF(0.35 + 0.65 * progress);
    // The origin moves to the disc's centre first, so the 20 pixel glyph drawn from (-10, -10)
    // turns about its own middle.
    p.translate(centre);
    p.rotate(progress * 270);
    OrderGlyphs::paint(p, QPointF(-10, -10), OrderGlyph::refresh, colour, 20);
  }
}

void OrderCardGrid::setHovered(int index) {
  if (index == hovered_) return;
  const int old = hovered_;
  hovered_ = index;
  updateCard(old);
  updateCard(index);
  viewport()->setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The rect is rounded outwards because card widths are fractional, and the margin exceeds the 4
// pixels paintEvent allows around a card.
void OrderCardGrid::updateCard(int index) {
  if (index < 0 || index >= contents_.size()) return;
  viewport()->update(cardRect(index).toAlignedRect().adjusted(-6, -6, 6, 6));
}

// Scrolls just far enough to leave kPadding beside the card: a top at -50 moves the bar by -62,
// which puts the top at 12.
void OrderCardGrid::ensureVisible(int index) {
  const QRectF rect = cardRect(index);
  QScrollBar* bar = verticalScrollBar();
  if (rect.top() < kPadding) bar->setValue(bar->value() + static_cast<int>(rect.top()) - kPadding);
  else if (rect.bottom() > viewport()->height() - kPadding)
    bar->setValue(bar->value() + static_cast<int>(rect.bottom() - viewport()->height()) + kPadding);
}

void OrderCardGrid::setPull(qreal distance) {
  distance = std::max<qreal>(0, distance);
  if (distance == pull_) return;
  pull_ = distance;
  viewport()->update();
}

void OrderCardGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  const QPoint pos = event->position().toPoint();
  dragging_ = true;
  dragMoved_ = false;
  pressPos_ = lastPos_ = pos;
  pressed_ = cardAt(pos);
  updateCard(pressed_);
}

void OrderCardGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (!dragging_) {
    setHovered(cardAt(pos));
    return;
  }
  // lastPos_ stays at the press point until the slop is passed, so the first real step includes
  // that distance and the list catches up with the pointer.
  if (!dragMoved_ && (pos - pressPos_).manhattanLength() < kDragSlop) return;
  if (!dragMoved_) {
    dragMoved_ = true;
    updateCard(pressed_);
    // Dropping the press here keeps a drag from opening a card when it ends.
    pressed_ = -1;
  }
  const int dy = pos.y() - lastPos_.y();
  lastPos_ = pos;
  QScrollBar* bar = verticalScrollBar();
  if (pull_ > 0 || (bar->value() == 0 && dy > 0)) {
    // At the top a downward drag pulls; dragging back up releases the pull first.
    const qreal next = pull_ + dy;
    setPull(next);
    // What is left after the pull is used up scrolls the list: a pull of 10 and a step of -25
    // leave -15, so the bar moves down by 15.
    if (next < 0) bar->setValue(bar->value() - static_cast<int>(next));
  } else {
    bar->setValue(bar->value() - dy);
  }
}

void OrderCardGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return QAbstractScrollArea::mouseReleaseEvent(event);
  dragging_ = false;
  // Saved before clearing, since the click test below needs it and the repaint must already see no
  // pressed card.
  const int pressed = pressed_;
  pressed_ = -1;
  updateCard(pressed);
  if (pull_ > 0) {
    const bool refresh = pull_ >= kPullThreshold;
    // The cards return to their place before the signal goes out, so its receivers find the pull
    // already ended.
    setPull(0);
    if (refresh) Q_EMIT refreshRequested();
    return;
  }
  if (dragMoved_) return;
  const int index = cardAt(event->position().toPoint());
  // A click counts only when press and release hit the same card.
  if (index >= 0 && index == pressed) {
    focused_ = index;
    Q_EMIT orderActivated(contents_.at(index).orderId);
  }
}

void OrderCardGrid::leaveEvent(QEvent* event) {
  setHovered(-1);
  QAbstractScrollArea::leaveEvent(event);
}

bool OrderCardGrid::viewportEvent(QEvent* event) {
  // Going from the cards to the scroll bar leaves the viewport but not the grid, so leaveEvent
  // alone would keep the old highlight.
  if (event->type() == QEvent::Leave) setHovered(-1);
  return QAbstractScrollArea::viewportEvent(event);
}

void OrderCardGrid::keyPressEvent(QKeyEvent* event) {
  if (contents_.isEmpty()) return QAbstractScrollArea::keyPressEvent(event);
  const int c = columns();
  const int last = static_cast<int>(contents_.size()) - 1;
  int next = focused_ < 0 ? 0 : focused_;
  // Left and Right run on across row ends. Up and Down stay put when there is no card there: with
  // 7 cards in 3 columns, Down from index 4 would be 7, past the last index 6.
  switch (event->key()) {
    case Qt::Key_Left: next = std::max(0, next - 1); break;
    case Qt::Key_Right: next = std::min(last, next + 1); break;
    case Qt::Key_Up: next = next - c >= 0 ? next - c : next; break;
    case Qt::Key_Down: next = next + c <= last ? next + c : next; break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = last; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (focused_ >= 0) Q_EMIT orderActivated(contents_.at(focused_).orderId);
      return;
    default:
      return QAbstractScrollArea::keyPressEvent(event);
  }
  keyboardFocus_ = true;
  const int old = focused_;
  focused_ = next;
  updateCard(old);
  ensureVisible(next);
  // Comes after ensureVisible because cardRect depends on the scroll value, which that call may
  // have changed.
  updateCard(next);
}

void OrderCardGrid::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // The focus ring is for keyboard users: focus gained by a click shows none until a navigation
  // key is pressed.
  keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
  if (keyboardFocus_ && focused_ < 0 && !contents_.isEmpty()) focused_ = 0;
  updateCard(focused_);
  QAbstractScrollArea::focusInEvent(event);
}

void OrderCardGrid::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  updateCard(focused_);
  QAbstractScrollArea::focusOutEvent(event);
}
