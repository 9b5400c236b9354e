/*
 * Works out where one timeline step stands against the order's status and draws it as a marker
 * with a label. New inputs go through setInputs, which first settles the phase and the label, then
 * starts or stops the pulse by that phase, then asks for a new layout and paint. Labels come from
 * the statuses valid for the service type, or from the title once the step is passed. The breaks
 * made by lines() feed both sizeHint and paintEvent, so the measured size and the drawn text
 * agree.
 */
#include "features/order/presentation/widgets/status_item.h"

#include <QPainter>
#include <QVariantAnimation>

#include "core/enums/order_status.h"
#include "core/theme/app_theme.h"
#include "features/order/presentation/widgets/detail_glyphs.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"

namespace {

constexpr int kMarker = 12;
constexpr int kGap = 4;

// The label of the first valid status whose value passes the test.
template <typename Test>
QString labelOfFirst(const QList<OrderStatus>& valid, int serviceType, Test test) {
  for (const OrderStatus& status : valid) {
    if (test(status.value)) return status.getLabel(serviceType);
  }
  return {};
}

// An unknown value counts as step 0, so evaluate can still compare it.
int stepOf(int value) {
  const std::optional<OrderStatus> status = OrderStatus::fromValue(value);
  return status ? status->step : 0;
}

}  // namespace

StatusItem::StatusItem(int currentStatus, const QList<int>& statuses, int serviceType,
                       const std::optional<QString>& title, QWidget* parent)
    : QWidget(parent),
      currentStatus_(currentStatus),
      serviceType_(serviceType),
      pulse_(new QVariantAnimation(this)) {
  // One loop runs 0, 1, 0 over 2000 ms; as it starts and ends on the same value, the endless
  // repeat joins without a jump.
  pulse_->setStartValue(0.0);
  pulse_->setKeyValueAt(0.5, 1.0);
  pulse_->setEndValue(0.0);
  pulse_->setDuration(2 * kPulseHalfPeriodMs);
  pulse_->setLoopCount(-1);
  connect(pulse_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Comes after the set-up of pulse_, which refreshPulse reads. The widget is not visible yet, so
  // a current step starts to pulse in showEvent.
  setInputs(currentStatus, statuses, serviceType, title);
}

void StatusItem::setInputs(int currentStatus, const QList<int>& statuses, int serviceType,
                           const std::optional<QString>& title) {
  currentStatus_ = currentStatus;
  statuses_ = statuses;
  serviceType_ = serviceType;
  title_ = title;
  evaluate();
  refreshPulse();
  updateGeometry();
  update();
}

void StatusItem::evaluate() {
  const QList<OrderStatus> valid = OrderStatus::getValidStatusesForServiceType(serviceType_);
  const std::optional<OrderStatus> current = OrderStatus::fromValue(currentStatus_);
  // An unknown order status or a step without statuses leaves nothing to compare, and first() and
  // last() below need a non-empty list.
  if (!current || statuses_.isEmpty()) {
    phase_ = Phase::next;
    label_.clear();
    return;
  }
  const int first = statuses_.first();
  const int last = statuses_.last();
  // The first and last statuses mark the bounds, which is why the list must ascend. With bounds at
  // steps 2 and 4, an order at step 1 gives next, at 2 or 3 current, and at 4 passed. A step with
  // a single status is therefore never current.
  if (current->step >= stepOf(last)) {
    phase_ = Phase::passed;
    label_ = title_ ? *title_ : labelOfFirst(valid, serviceType_, [last](int v) { return v == last; });
  } else if (current->step < stepOf(first)) {
    phase_ = Phase::next;
    label_ = labelOfFirst(valid, serviceType_, [this](int v) { return statuses_.contains(v); });
  } else {
    phase_ = Phase::current;
    label_ = labelOfFirst(valid, serviceType_, [this](int v) { return v == currentStatus_; });
  }
}

bool StatusItem::isPulsing() const { return pulse_->state() == QAbstractAnimation::Running; }

qreal StatusItem::markerOpacity() const {
  if (phase_ != Phase::current) return 1.0;
  // Maps a pulse of 0 to 1 onto an opacity of 0.5 to 1, so the disc never vanishes; a pulse of 0.4
  // gives 0.7.
  return 0.5 + 0.5 * pulse_->currentValue().toReal();
}

void StatusItem::refreshPulse() {
  // The pulse runs for a current step on a visible widget, so a hidden timeline asks for no
  // repaints.
  if (phase_ == Phase::current && isVisible()) {
    if (pulse_->state() != QAbstractAnimation::Running) pulse_->start();
  } else {
    pulse_->stop();
  }
}

void StatusItem::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refreshPulse();
}

void StatusItem::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  pulse_->stop();
}

QFont StatusItem::labelFont() const {
  return phase_ == Phase::current ? TextStyle{11, 700, {}}.font() : TextStyle{10, 400, {}}.font();
}

void StatusItem::setWrap(Wrap wrap) {
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  updateGeometry();
  update();
}

QStringList StatusItem::lines() const {
  if (label_.isEmpty()) return {};
  const QStringList words = label_.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const bool longOnly = wrap_ == Wrap::longLabels;
  if (wrap_ == Wrap::none || words.size() < (longOnly ? 3 : 2)) return {label_};
  const QFontMetrics fm(labelFont());
  QStringList best;
  int bestWidth = 0;
  // For longLabels the cut stops at half the words: three words try cut 1, four words try cuts 1
  // and 2. The strict comparison below keeps the earlier cut on a tie.
  for (int cut = 1; cut < words.size() && (!longOnly || 2 * cut <= words.size()); ++cut) {
    const QString first = words.mid(0, cut).join(QLatin1Char(' '));
    const QString second = words.mid(cut).join(QLatin1Char(' '));
    const int width = std::max(fm.horizontalAdvance(first), fm.horizontalAdvance(second));
    if (best.isEmpty() || width < bestWidth) {
      best = {first, second};
      bestWidth = width;
    }
  }
  return best;
}

QSize StatusItem::sizeHint() const {
  const QFontMetrics fm(labelFont());
  const QStringList shown = lines();
  int textWidth = 0;
  for (const QString& line : shown) textWidth = std::max(textWidth, kGap + fm.horizontalAdvance(line));
  const int textHeight = fm.height() + (shown.size() > 1 ? fm.lineSpacing() : 0);
  return {kMarker + textWidth + 1, std::max(kMarker, textHeight) + 6};
}

void StatusItem::paintEvent(QPaintEvent*) {
  using namespace DetailPanel;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF marker(0, (height() - kMarker) / 2.0, kMarker, kMarker);
  switch (phase_) {
    case Phase::passed: DetailGlyphs::paint(p, marker, DetailGlyph::checkCircleFilled, Palette::green); break;
    case Phase::next:
      DetailGlyphs::paint(p, marker.adjusted(2, 2, -2, -2), DetailGlyph::dot,
                          AppTheme::light().colors.outline);
      break;
    case Phase::current: {
      p.setOpacity(markerOpacity());
      p.setPen(Qt::NoPen);
      p.setBrush(Palette::blue);
      p.drawEllipse(marker);
      // Restored so that the label does not fade along with the disc.
      p.setOpacity(1.0);
      break;
    }
  }
  if (label_.isEmpty()) return;
  p.setFont(labelFont());
  p.setPen(phase_ == Phase::current ? Palette::ink : Palette::grey);
  p.drawText(QRectF(kMarker + kGap, 0, width() - kMarker - kGap, height()), Qt::AlignVCenter | Qt::AlignLeft,
             lines().join(QLatin1Char('\n')));
}
