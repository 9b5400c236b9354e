/*
 * Paints the three tabs, their badges and the sliding indicator on one inner widget, which the
 * scroll area can move sideways when the bar is too narrow. A click travels from the strip to tap,
 * which drives the controller and then the callback; the controller's signals only cause a
 * repaint. Count changes arrive through refreshBadges, which stores the numbers that the strip
 * measures and draws. Tab geometry depends on those numbers and on the bar's width, so a change to
 * either must be followed by resizing the strip.
 */
#include "features/order/presentation/widgets/service_tab_bar.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <cmath>

#include "core/theme/app_theme.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/widgets/tab_controller.h"

namespace {
constexpr int kGlyph = 18;
constexpr int kGlyphGap = 8;
constexpr int kBadgeGap = 8;
constexpr int kBadgeMin = 24;
constexpr int kIndicator = 3;

// Indexed by tab, so the order must match kLabels.
const OrderGlyph kGlyphs[3] = {OrderGlyph::onsite, OrderGlyph::delivery, OrderGlyph::takeAway};

QFont labelFont(bool selected) { return TextStyle{14, selected ? 600 : 500, {}}.font(); }
QFont badgeFont() { return TextStyle{12, 600, {}}.font(); }
}  // namespace

// The painted row of tabs inside the scroll area.
class ServiceTabBar::Strip : public QWidget {
 public:
  explicit Strip(ServiceTabBar* bar) : QWidget(bar), bar_(bar) {
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
  }

  // A count of zero gives width 0, which tabWidth and paintEvent both take as no badge. Otherwise
  // the text width is rounded up and 14 is added, with a minimum of 24: text 8 wide gives 22 and
  // so 24, text 21 wide gives 35.
  int badgeWidth(int tab) const {
    const qint64 count = bar_->badges_[tab];
    if (count == 0) return 0;
    const QFontMetricsF m(badgeFont());
    return std::max(kBadgeMin, static_cast<int>(std::ceil(m.horizontalAdvance(QString::number(count)))) + 14);
  }

  int tabWidth(int tab) const {
    // Measured with the bold face so the tabs do not shift when one is selected.
    const QFontMetricsF m(labelFont(true));
    const int badge = badgeWidth(tab);
    // With padding 16, a label 100 wide and a badge of 24 this is 32 + 18 + 8 + 100 + 8 + 24 =
    // 190.
    return 2 * bar_->labelPadding() + kGlyph + kGlyphGap +
           static_cast<int>(std::ceil(m.horizontalAdvance(kLabels.at(tab)))) + (badge ? kBadgeGap + badge : 0);
  }

  // In the strip's own coordinates. The left edge is the sum of the widths before it, so a badge
  // that grows on one tab pushes the later tabs to the right.
  QRect tabRect(int tab) const {
    int x = 0;
    for (int i = 0; i < tab; ++i) x += tabWidth(i);
    return {x, 0, tabWidth(tab), kHeight};
  }

  int tabAt(QPoint pos) const {
    for (int i = 0; i < 3; ++i) {
      if (tabRect(i).contains(pos)) return i;
    }
    return -1;
  }

  // QRect::right() is left + width - 1, hence the added 1.
  QSize sizeHint() const override { return {tabRect(2).right() + 1, kHeight}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppThemeData& theme = AppTheme::light();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const TabController* controller = bar_->controller_;
    // Without a controller the first tab is drawn as selected.
    const int selected = controller ? controller->index() : 0;
    for (int i = 0; i < 3; ++i) {
      const QRect r = tabRect(i);
      if (i == hovered_) p.fillRect(r, QColor(0xF9, 0x66, 0x0C, 14));
      const bool on = i == selected;
      const QColor ink = on ? theme.colors.primary : theme.colors.onSurfaceVariant;
      qreal x = r.left() + bar_->labelPadding();
      OrderGlyphs::paint(p, QPointF(x, (kHeight - kGlyph) / 2.0), kGlyphs[i], ink, kGlyph);
      x += kGlyph + kGlyphGap;
      const QFont font = labelFont(on);
      const QFontMetricsF m(font);
      p.setFont(font);
      p.setPen(ink);
      // drawText takes the baseline, so the text box is centred by its height and the ascent is
      // added to its top.
      p.drawText(QPointF(x, (kHeight - m.height()) / 2 + m.ascent()), kLabels.at(i));
      // Advances by the face really drawn, so the badge stays 8 after the text; the slack left by
      // measuring in bold ends up at the tab's right side.
      x += m.horizontalAdvance(kLabels.at(i)) + kBadgeGap;
      if (const int badge = badgeWidth(i)) {
        const QRectF pill(x, (kHeight - kBadgeMin) / 2.0, badge, kBadgeMin);
        QPainterPath path;
        path.addRoundedRect(pill, kBadgeMin / 2.0, kBadgeMin / 2.0);
        p.fillPath(path, theme.colors.primary);
        p.setFont(badgeFont());
        p.setPen(Qt::white);
        p.drawText(pill, Qt::AlignCenter, QString::number(bar_->badges_[i]));
      }
    }
    // The indicator slides between the tabs while the controller moves.
    const qreal value = controller ? controller->animationValue() : 0;
    // The whole part of the value picks the tab being left and the fraction the progress: 1.25
    // lies a quarter of the way from tab 1 to tab 2. At 2 both ends are tab 2 and the indicator
    // rests there.
    const int from = std::clamp(static_cast<int>(std::floor(value)), 0, 2);
    const int to = std::min(2, from + 1);
    const qreal t = value - from;
    const QRect a = tabRect(from);
    const QRect b = tabRect(to);
    const qreal left = a.left() + (b.left() - a.left()) * t;
    const qreal width = a.width() + (b.width() - a.width()) * t;
    QPainterPath indicator;
    // Inset by 8 on each side, which takes 16 off the width.
    indicator.addRoundedRect(QRectF(left + 8, kHeight - kIndicator, width - 16, kIndicator), 1.5, 1.5);
    p.fillPath(indicator, theme.colors.primary);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const int tab = tabAt(event->position().toPoint());
    // Repaints only when the pointer crosses into another tab, not on each move.
    if (tab != hovered_) {
      hovered_ = tab;
      update();
    }
  }

  void leaveEvent(QEvent*) override {
    hovered_ = -1;
    update();
  }

  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = event->button() == Qt::LeftButton ? tabAt(event->position().toPoint()) : -1;
  }

  // A tap needs the left button pressed and released on the same tab, so sliding off before the
  // release cancels it.
  void mouseReleaseEvent(QMouseEvent* event) override {
    const int tab = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && tab >= 0 && tab == pressed_) bar_->tap(tab);
    pressed_ = -1;
  }

 private:
  ServiceTabBar* bar_;
  int hovered_ = -1;
  int pressed_ = -1;
};

ServiceTabBar::ServiceTabBar(TabController* controller, std::function<void(int)> onTap, OrderCountCubit* counts,
                             QWidget* parent)
    : QScrollArea(parent), controller_(controller), onTap_(std::move(onTap)), counts_(counts) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The strip keeps its own width instead of being stretched to the viewport, which is what lets
  // it scroll; resizeEvent and refreshBadges therefore have to size it.
  setWidgetResizable(false);
  setFixedHeight(kHeight);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  strip_ = new Strip(this);
  setWidget(strip_);
  if (controller) {
    connect(controller, &TabController::animationTick, strip_, qOverload<>(&QWidget::update));
    connect(controller, &TabController::changed, strip_, qOverload<>(&QWidget::update));
  }
  if (counts) connect(counts, &CubitBase::stateChanged, this, &ServiceTabBar::refreshBadges);
  // Comes last because it reads counts_ and resizes strip_, and it picks up counts that were
  // loaded before the bar existed.
  refreshBadges();
}

qint64 ServiceTabBar::badgeCount(int tab) const { return tab >= 0 && tab < 3 ? badges_[tab] : 0; }

// The strip's position turns negative once scrolled: at -40, a tab starting at 190 in the strip is
// reported at 150.
QRect ServiceTabBar::tabRect(int tab) const { return strip_->tabRect(tab).translated(strip_->pos()); }

int ServiceTabBar::labelPadding() const { return width() > 600 ? 24 : 16; }

// Also runs for the tab already selected, so the callback must cope with a repeated index.
void ServiceTabBar::tap(int tab) {
  if (controller_) controller_->animateTo(tab);
  if (onTap_) onTap_(tab);
}

QSize ServiceTabBar::sizeHint() const { return {strip_->sizeHint().width(), kHeight}; }

void ServiceTabBar::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // Crossing the 600 limit changes the padding by 8 on each side, which makes the whole strip 48
  // wider or narrower.
  strip_->resize(strip_->sizeHint());
}

void ServiceTabBar::refreshBadges() {
  for (int tab = 0; tab < 3; ++tab) {
    qint64 count = 0;
    if (counts_) {
      const OrderCountState& state = counts_->state();
      // While reloading, the old counts stay visible.
      if (state.isSuccess() || (state.isLoading() && !state.counts.isEmpty())) count = state.getCountForTab(tab);
    }
    // A state that is neither a success nor a reload with old counts leaves 0 here, which hides
    // the badge.
    badges_[tab] = count;
  }
  strip_->resize(strip_->sizeHint());
  // Needed besides the resize: a count going from 5 to 7 can leave the size unchanged, and the new
  // digit would not be painted.
  strip_->update();
}
