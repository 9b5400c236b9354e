/*
 * Shows a row of status filter chips that scrolls sideways, with fading strips where chips are cut
 * off. A tab change leads to rebuildChips, which replaces the chips, and a list state change leads
 * to refreshSelection, which marks the chip for the list's status. A click does not mark a chip
 * itself: tapChip passes the wanted status to fetch_, and the mark follows once the list's state
 * changes. Scrolling, resizing and layout changes all end in refreshFades.
 */
#include "features/order/presentation/widgets/order_status_tabs.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "core/enums/order_status.h"
#include "core/presentation/shell/shell_icons.h"
#include "core/theme/app_theme.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "features/order/presentation/widgets/order_glyphs.h"
#include "features/order/presentation/widgets/tab_controller.h"

namespace {
constexpr int kChipHeight = 34;
constexpr int kPadH = 14;
// Diameter of the close mark on a chip. Fade has its own kMark for the chevron, which hides this
// one inside that class.
constexpr int kMark = 16;
constexpr int kMarkGap = 6;

// The selected font is bolder and so wider; measuring and painting must both take it from here or
// the text will not fit the chip.
QFont chipFont(bool selected) { return TextStyle{13, selected ? 700 : 400, {}}.font(); }
const QColor kUnselectedBorder{0xE0, 0xE0, 0xE0};

// A strip that fades the chips into the band's background at one edge, with a
// chevron that says more chips lie that way whatever the edge cuts (a chip, or
// the gap after one). A press scrolls that way.
class Fade : public QWidget {
 public:
  Fade(bool atEnd, std::function<void()> onPress, QWidget* parent)
      : QWidget(parent), atEnd_(atEnd), onPress_(std::move(onPress)) {
    setObjectName(atEnd ? QStringLiteral("chipFadeEnd") : QStringLiteral("chipFadeStart"));
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(kFadeWidth);
  }

  static constexpr int kFadeWidth = 36;
  static constexpr int kMark = 16;
  static inline const QColor kMarkColor{0x75, 0x75, 0x75};

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), 0);
    QColor solid = AppTheme::light().scaffoldBackground;
    QColor clear = solid;
    clear.setAlpha(0);
    // Solid under the chevron, fading towards the chips.
    g.setColorAt(atEnd_ ? 0 : 1, clear);
    g.setColorAt(0.5, solid);
    g.setColorAt(atEnd_ ? 1 : 0, solid);
    p.fillRect(rect(), g);
    // The solid half is 18 of the 36 pixels and the chevron takes the outer 16, so it does not
    // reach into the fade.
    const QRectF mark(atEnd_ ? width() - kMark : 0, (height() - kMark) / 2.0, kMark, kMark);
    ShellIcons::paint(p, mark, atEnd_ ? ShellGlyph::chevronRight : ShellGlyph::chevronLeft, kMarkColor);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onPress_) onPress_();
    // Accepted for other buttons too, so a press on the strip does not travel on to the scroll
    // area.
    event->accept();
  }

 private:
  bool atEnd_;
  std::function<void()> onPress_;
};
const QColor kUnselectedLabel{0x61, 0x61, 0x61};
}  // namespace

OrderStatusChip::OrderStatusChip(int status, const QString& label, QWidget* parent)
    : QAbstractButton(parent), status_(status) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  // A mouse click does not take focus, so the dotted outline in paintEvent does not appear from
  // clicking.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  setFixedHeight(kChipHeight);
}

void OrderStatusChip::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  // A selected chip is wider, so the layout has to ask for sizeHint again. The early return above
  // spares this work when a list update leaves the selection as it was.
  updateGeometry();
  update();
}

QSize OrderStatusChip::sizeHint() const {
  const QFontMetricsF m(chipFont(selected_));
  int width = 2 * kPadH + static_cast<int>(std::ceil(m.horizontalAdvance(text())));
  // The mark reaches 4 pixels into the right padding. A selected text 84 wide gives 28 + 84 + 6 +
  // 16 - 4 = 130.
  if (selected_) width += kMarkGap + kMark - 4;
  return {width, kChipHeight};
}

// Matches the sums in sizeHint: at width 130 the mark starts at 104, which is 6 pixels after a
// text ending at 98. Empty while unselected.
QRect OrderStatusChip::closeMarkRect() const {
  if (!selected_) return {};
  return {width() - kPadH + 4 - kMark, (height() - kMark) / 2, kMark, kMark};
}

void OrderStatusChip::paintEvent(QPaintEvent*) {
  const AppThemeData& theme = AppTheme::light();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half pixel inset centres the 1 pixel outline on whole pixels and keeps it inside the
  // widget.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath pill;
  pill.addRoundedRect(r, r.height() / 2, r.height() / 2);
  QColor fill = selected_ ? theme.colors.primary : QColor(Qt::white);
  if (!selected_ && hovered_) fill = QColor(0xFF, 0xF4, 0xEC);
  if (selected_ && hovered_) fill = fill.darker(106);
  p.fillPath(pill, fill);
  p.setPen(QPen(selected_ ? theme.colors.primary : (hovered_ ? theme.colors.primaryContainer : kUnselectedBorder), 1));
  p.drawPath(pill);
  if (hasFocus()) {
    p.setPen(QPen(theme.colors.primary, 1.5, Qt::DotLine));
    p.drawPath(pill);
  }
  const QFont font = chipFont(selected_);
  const QFontMetricsF m(font);
  p.setFont(font);
  p.setPen(selected_ ? QColor(Qt::white) : (hovered_ ? theme.colors.onPrimaryContainer : kUnselectedLabel));
  // Text drawn at a point sits on its baseline, hence the ascent added to the centred top.
  p.drawText(QPointF(kPadH, (height() - m.height()) / 2 + m.ascent()), text());
  if (selected_) {
    const QRectF mark = closeMarkRect();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(mark);
    OrderGlyphs::paint(p, mark.topLeft() + QPointF(2, 2), OrderGlyph::close, theme.colors.primary, kMark - 4);
  }
}

// A release on the mark, with 3 extra pixels on each side, skips the base handler. That handler
// would also emit clicked, and tapChip would then ask for a second fetch.
void OrderStatusChip::mouseReleaseEvent(QMouseEvent* event) {
  if (selected_ && event->button() == Qt::LeftButton && isDown() &&
      closeMarkRect().adjusted(-3, -3, 3, 3).contains(event->position().toPoint())) {
    setDown(false);
    Q_EMIT closeMarkClicked();
    return;
  }
  QAbstractButton::mouseReleaseEvent(event);
}

void OrderStatusChip::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void OrderStatusChip::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// The sets only say which statuses belong to a tab; the chip order comes from
// OrderStatus::values(). A tab index outside 0 to 2 uses the nearest set.
QList<int> OrderStatusTabs::statusesForTab(int tab) {
  static const QList<QList<int>> sets{
      {11, 12, 13, 2, 7, 8, 9, 10},
      {11, 12, 13, 2, 3, 4},
      {11, 12, 13, 2, 3},
  };
  const QList<int>& set = sets.at(std::clamp(tab, 0, 2));
  QList<int> ordered;
  for (const OrderStatus& status : OrderStatus::values()) {
    if (set.contains(status.value)) ordered.append(status.value);
  }
  return ordered;
}

OrderStatusTabs::OrderStatusTabs(TabController* controller, OrderListCubit* list, Fetch fetch, QWidget* parent)
    : QScrollArea(parent), controller_(controller), list_(list), fetch_(std::move(fetch)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  setFixedHeight(kChipHeight + 8);
  row_ = new QWidget(this);
  rowLayout_ = new QHBoxLayout(row_);
  rowLayout_->setContentsMargins(4, 4, 4, 4);
  rowLayout_->setSpacing(8);
  // The stretch stays the last item and pushes the chips to the left.
  rowLayout_->addStretch(1);
  setWidget(row_);
  // A press on a fade scrolls most of a row's width that way.
  const auto scrollBy = [this](int direction) {
    return [this, direction] {
      QScrollBar* bar = horizontalScrollBar();
      // A viewport 300 wide moves by 200 per press, so some chips stay in sight; the bar itself
      // stops at its ends.
      bar->setValue(bar->value() + direction * std::max(1, viewport()->width() * 2 / 3));
    };
  };
  // Children of the scroll area rather than of row_, so they stay at the edges while the chips
  // move. They must exist before the connections below, as refreshFades uses them without a null
  // check.
  fadeStart_ = new Fade(false, scrollBy(-1), this);
  fadeEnd_ = new Fade(true, scrollBy(1), this);
  row_->installEventFilter(this);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &OrderStatusTabs::refreshFades);
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &OrderStatusTabs::refreshFades);
  if (controller) connect(controller, &TabController::changed, this, &OrderStatusTabs::rebuildChips);
  if (list) connect(list, &CubitBase::stateChanged, this, &OrderStatusTabs::refreshSelection);
  rebuildChips();
}

OrderStatusChip* OrderStatusTabs::chip(int status) const {
  for (OrderStatusChip* chip : chips_) {
    if (chip->status() == status) return chip;
  }
  return nullptr;
}

std::optional<int> OrderStatusTabs::selectedStatus() const {
  for (OrderStatusChip* chip : chips_) {
    if (chip->isSelected()) return chip->status();
  }
  return std::nullopt;
}

void OrderStatusTabs::rebuildChips() {
  const int tab = controller_ ? controller_->index() : 0;
  // The changed signal may come without a new index; the chips and the scroll position are then
  // kept.
  if (tab == shownTab_) return;
  shownTab_ = tab;
  // chips_ is emptied before the deletion, so code reached meanwhile finds no dead pointers. The
  // chips go at once, so a tab change must not be raised from inside a chip's own signal.
  qDeleteAll(std::exchange(chips_, {}));
  for (int status : statusesForTab(tab)) {
    auto* chip = new OrderStatusChip(status, OrderStatus::fromValue(status)->getLabel(1), row_);
    connect(chip, &QAbstractButton::clicked, this, [this, chip] { tapChip(chip); });
    connect(chip, &OrderStatusChip::closeMarkClicked, this, [this] {
      if (fetch_) fetch_(QString());
    });
    // Inserted before the stretch: with two chips and the stretch the count is 3, so the next chip
    // goes in at index 2.
    rowLayout_->insertWidget(rowLayout_->count() - 1, chip);
    chips_.append(chip);
  }
  horizontalScrollBar()->setValue(0);
  refreshSelection();
}

void OrderStatusTabs::refreshSelection() {
  std::optional<QString> selected;
  if (list_) {
    const QStringList parts = list_->state().statuses.value_or(QString()).split(QLatin1Char(','));
    // Only a single status marks a chip: "7" selects chip 7, "2,3" selects none. Without statuses
    // the split yields one empty part, which equals no chip's number.
    if (parts.size() == 1) selected = parts.first();
  }
  for (OrderStatusChip* chip : chips_) chip->setSelected(selected && QString::number(chip->status()) == *selected);
}

void OrderStatusTabs::tapChip(OrderStatusChip* chip) {
  if (!restaurantId_) return;
  // Tapping the selected chip clears the filter. The text is worked out now because the chip may
  // be gone when the timer fires.
  const QString statuses = chip->isSelected() ? QString() : QString::number(chip->status());
  // After the current event, as the tab change does.
  QTimer::singleShot(0, this, [this, statuses] {
    if (fetch_) fetch_(statuses);
  });
}

void OrderStatusTabs::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  refreshFades();
}

void OrderStatusTabs::refreshFades() {
  // By where the chips are, not by the scroll bar: the row's margins are no chips.
  const int shownWidth = viewport()->width();
  bool before = false;
  bool beyond = false;
  for (const OrderStatusChip* chip : chips_) {
    const QRect box = chip->geometry().translated(row_->pos());
    before = before || box.left() < 0;
    // right() is the last pixel inside the box, so in a viewport 300 wide a chip ending at 299
    // still fits and one ending at 300 is cut.
    beyond = beyond || box.right() >= shownWidth;
  }
  fadeStart_->setGeometry(0, 0, fadeStart_->width(), height());
  fadeEnd_->setGeometry(width() - fadeEnd_->width(), 0, fadeEnd_->width(), height());
  fadeStart_->setVisible(before);
  fadeEnd_->setVisible(beyond);
  fadeStart_->raise();
  fadeEnd_->raise();
}

bool OrderStatusTabs::eventFilter(QObject* watched, QEvent* event) {
  // The row moves when it scrolls and resizes when chips change width.
  if (watched == row_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) refreshFades();
  return QScrollArea::eventFilter(watched, event);
}

void OrderStatusTabs::wheelEvent(QWheelEvent* event) {
  // A vertical wheel scrolls the row sideways.
  const QPoint delta = event->angleDelta();
  QScrollBar* bar = horizontalScrollBar();
  // A common wheel notch of 120 moves the row 60 pixels, and sideways movement wins when both are
  // present. Accepting the event below keeps a surrounding page from scrolling as well.
  bar->setValue(bar->value() - (delta.x() != 0 ? delta.x() : delta.y()) / 2);
  event->accept();
}
