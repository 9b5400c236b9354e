/*
 * Shows toasts as children of one layer and keeps that layer at the top right of the host's
 * window, or inside a modal dialog covering that spot. show() puts a new toast first in the list
 * and goes through onToastsChanged() to place(), which stacks the toasts, picks the layer's parent
 * and raises it. The end timer, the close button and a tap all lead to dismiss(), whose signal
 * takes the toast off the list and places the rest again. While toasts show, an application-wide
 * event filter triggers new placement when windows open or close.
 */
#include "core/presentation/widgets/toast_overlay.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <algorithm>

#include "core/logs/talker_service.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"

namespace {

constexpr int kShadow = 10;  // room around the card for its shadow
constexpr qreal kRadius = 12.0;
double g_timeScale = 1.0;
// Live overlays in order of creation: the constructor appends, the destructor removes, and the
// last one is the current overlay.
QList<ToastOverlay*> g_overlays;

KimoGlyph glyphOf(ToastKind kind) {
  switch (kind) {
    case ToastKind::error: return KimoGlyph::error;
    case ToastKind::success: return KimoGlyph::checkCircle;
    case ToastKind::warning: return KimoGlyph::warning;
    case ToastKind::info: return KimoGlyph::info;
  }
  return KimoGlyph::info;
}

}  // namespace

QColor ToastWidget::colorOf(ToastKind kind) {
  switch (kind) {
    case ToastKind::error: return KimoColors::danger;
    case ToastKind::success: return KimoColors::success;
    case ToastKind::warning: return KimoColors::warning;
    case ToastKind::info: return KimoColors::toastInfo;
  }
  return KimoColors::toastInfo;
}

// The life is at least 1 ms, so a zero or negative duration still closes the toast through the
// timer and timeLeft() never divides by zero.
ToastWidget::ToastWidget(ToastSpec spec, std::chrono::milliseconds effectiveDuration, QWidget* parent)
    : QWidget(parent), spec_(std::move(spec)), lifeMs_(std::max<qint64>(1, effectiveDuration.count())) {
  setObjectName(QStringLiteral("toast"));
  setFocusPolicy(Qt::NoFocus);
  // The widget is wider than the card, 380 + 2 * 10 = 400, because a child widget cannot paint its
  // shadow outside its own rectangle.
  setFixedWidth(ToastOverlay::kWidth + 2 * kShadow);
  if (spec_.onTap) setCursor(Qt::PointingHandCursor);

  const QColor accent = colorOf(spec_.kind);
  const QColor ink = spec_.flat ? KimoColors::textPrimary : QColor(Qt::white);
  const QColor soft = spec_.flat ? QColor(0x61, 0x61, 0x61) : QColor(255, 255, 255, 235);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kShadow + 16, kShadow + 14, kShadow + 12, kShadow + 16);
  row->setSpacing(12);
  auto* glyph = new KimoIconView(glyphOf(spec_.kind), 24, spec_.flat ? accent : QColor(Qt::white), this);
  row->addWidget(glyph, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->setContentsMargins(0, 2, 0, 0);
  auto* title =
      new KimoText(spec_.title, spec_.onTap ? KimoTextStyle::nonSelectable : KimoTextStyle::bodyMedium, this);
  title->setFontWeight(600);
  title->setColor(ink);
  column->addWidget(title);
  if (!spec_.description.isEmpty()) {
    auto* description = new KimoText(
        spec_.description, spec_.onTap ? KimoTextStyle::nonSelectable : KimoTextStyle::bodyMedium, this);
    description->setColor(soft);
    column->addWidget(description);
  }
  row->addLayout(column, 1);

  auto* close = new KimoIconButton(KimoGlyph::close, 18,
                                   spec_.flat ? QColor(0x75, 0x75, 0x75) : QColor(Qt::white), this);
  close->setFocusPolicy(Qt::NoFocus);
  close->setOnPressed([this] { dismiss(); });
  row->addWidget(close, 0, Qt::AlignTop);

  clock_.start();
  // About 30 repaints a second move the time bar; the separate single-shot timer does the closing.
  tick_.setInterval(33);
  connect(&tick_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  tick_.start();
  end_.setSingleShot(true);
  connect(&end_, &QTimer::timeout, this, &ToastWidget::dismiss);
  end_.start(static_cast<int>(lifeMs_));
}

qreal ToastWidget::timeLeft() const {
  // With a life of 4000 ms, 1000 ms after the start gives 0.75; the clamp holds 0 when a repaint
  // comes after the end.
  return std::clamp(1.0 - static_cast<qreal>(clock_.elapsed()) / static_cast<qreal>(lifeMs_), 0.0, 1.0);
}

void ToastWidget::dismiss() {
  // A tap or the close button can come before the timer; the flag makes sure the signal goes out
  // once per toast.
  if (dismissed_) return;
  dismissed_ = true;
  tick_.stop();
  end_.stop();
  hide();
  Q_EMIT dismissed();
}

void ToastWidget::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !spec_.onTap) return;
  // Copied first because dismiss() leads to the toast's deletion: if the callback runs an event
  // loop, the toast and its spec may be gone before it returns.
  auto tap = spec_.onTap;
  dismiss();
  tap();
}

void ToastWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);

  // Soft shadow: a few widening, fading outlines below the card.
  for (int i = kShadow; i > 0; i -= 2) {
    QPainterPath halo;
    // The outlines overlap, so their faint alpha adds up near the card and thins out away from it;
    // the shift of 3 makes the shadow fall downwards.
    halo.addRoundedRect(card.adjusted(-i, -i + 3, i, i + 3), kRadius + i, kRadius + i);
    p.fillPath(halo, QColor(0, 0, 0, 4));
  }

  const QColor accent = colorOf(spec_.kind);
  QPainterPath shape;
  shape.addRoundedRect(card, kRadius, kRadius);
  p.fillPath(shape, spec_.flat ? QColor(Qt::white) : accent);
  if (spec_.flat) {
    QColor border = accent;
    border.setAlphaF(0.45);
    p.setPen(QPen(border, 1.0));
    p.drawPath(shape);
  }

  // Time left, along the bottom edge.
  p.save();
  // Clipping to the card's shape keeps the square ends of the bar inside the rounded bottom
  // corners.
  p.setClipPath(shape);
  const QRectF track(card.left(), card.bottom() - 3, card.width(), 3);
  QColor trackColour = spec_.flat ? accent : QColor(Qt::white);
  trackColour.setAlphaF(spec_.flat ? 0.12 : 0.18);
  p.fillRect(track, trackColour);
  QColor barColour = spec_.flat ? accent : QColor(Qt::white);
  barColour.setAlphaF(spec_.flat ? 0.85 : 0.9);
  p.fillRect(QRectF(track.left(), track.top(), track.width() * timeLeft(), track.height()), barColour);
  p.restore();
}

ToastOverlay::ToastOverlay(QWidget* host, QObject* parent) : QObject(parent), host_(host) {
  g_overlays.append(this);
}

ToastOverlay::~ToastOverlay() {
  g_overlays.removeAll(this);
  if (watchingApp_) qApp->removeEventFilter(this);
  // The layer belongs to a window, not to this object, so it has to be removed here; the toasts go
  // with it as its children.
  if (layer_) layer_->deleteLater();
}

ToastOverlay* ToastOverlay::current() { return g_overlays.isEmpty() ? nullptr : g_overlays.last(); }

ToastOverlay* ToastOverlay::of(QWidget* context) {
  // Climbs from the context's window to the window of its parent and so on, so a view in a dialog
  // opened over the station's window finds that window's overlay.
  for (QWidget* w = context ? context->window() : nullptr; w;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
    for (ToastOverlay* overlay : g_overlays) {
      if (overlay->host_ && overlay->host_->window() == w) return overlay;
    }
  }
  return current();
}

void ToastOverlay::setTimeScaleForTesting(double factor) { g_timeScale = factor; }

QWidget* ToastOverlay::modalOver(QWidget* base, const QWidget* leaving) {
  QWidget* modal = QApplication::activeModalWidget();
  // The dialog being left is excluded because it may still be the active modal widget while its
  // hide event is handled.
  if (!modal || modal == leaving || modal == base || !modal->isVisible()) return nullptr;
  // Only a dialog opened over the station's window, at any depth.
  for (QWidget* w = modal->parentWidget(); w; w = w->parentWidget()) {
    if (w == base) return modal;
  }
  return nullptr;
}

ToastWidget* ToastOverlay::show(ToastSpec spec) {
  if (!host_) {
    TalkerService::info(QStringLiteral("Toast without a window: ") + spec.title);
    return nullptr;
  }
  if (!layer_) {
    layer_ = new QWidget(host_->window());
    layer_->setObjectName(QStringLiteral("toastLayer"));
  }
  // The spec keeps its own duration; only the life of the widget is scaled, such as 4000 ms by
  // 0.01 to 40 ms.
  const auto effective = std::chrono::milliseconds(static_cast<qint64>(spec.duration.count() * g_timeScale));
  auto* toast = new ToastWidget(std::move(spec), effective, layer_);
  toasts_.prepend(toast);
  // The toast leaves the list before the new placement, so the others close the gap. deleteLater()
  // is needed because the signal is emitted from inside the toast's own method.
  connect(toast, &ToastWidget::dismissed, this, [this, toast] {
    toasts_.removeAll(toast);
    toast->deleteLater();
    onToastsChanged();
  });
  toast->show();
  onToastsChanged();
  // On the offscreen platform the toast is fully opaque at once, without a fade.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    auto* effect = new QGraphicsOpacityEffect(toast);
    effect->setOpacity(0.0);
    toast->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", toast);
    fade->setDuration(160);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    QPointer<ToastWidget> faded(toast);
    connect(fade, &QAbstractAnimation::finished, toast, [faded] {
      // Dropping the effect after the fade spares the repaints of the time bar the detour through
      // an offscreen pixmap.
      if (faded) faded->setGraphicsEffect(nullptr);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
  }
  return toast;
}

QList<ToastWidget*> ToastOverlay::toasts() const {
  QList<ToastWidget*> result;
  for (const auto& toast : toasts_) {
    // A toast destroyed together with its parent window leaves a null pointer in the list, which
    // is skipped here.
    if (toast) result.append(toast);
  }
  return result;
}

void ToastOverlay::onToastsChanged() {
  // Dialogs opening or closing over the window move the layer, but only while toasts show.
  const bool any = !toasts().isEmpty();
  // The filter changes only between no toasts and some: a second toast leaves it installed, and
  // the last one to go removes it.
  if (any != watchingApp_) {
    watchingApp_ = any;
    if (any) {
      qApp->installEventFilter(this);
    } else {
      qApp->removeEventFilter(this);
    }
  }
  place();
}

void ToastOverlay::queuePlace() {
  if (placeQueued_) return;
  placeQueued_ = true;
  // The zero timer runs after the current event has been handled, and the flag merges several
  // requests made before then into one placement.
  QTimer::singleShot(0, this, [this] {
    placeQueued_ = false;
    place();
  });
}

void ToastOverlay::watch(QWidget* base, QWidget* target) {
  // Base and target may be the same widget; removing before installing leaves a single filter on
  // it. A formerly watched window that is neither of the two loses its filter below.
  for (QWidget* window : {base, target}) {
    window->removeEventFilter(this);
    window->installEventFilter(this);
  }
  for (const QPointer<QWidget>& old : {watchedBase_, watchedTarget_}) {
    if (old && old != base && old != target) old->removeEventFilter(this);
  }
  watchedBase_ = base;
  watchedTarget_ = target;
}

void ToastOverlay::place(const QWidget* leaving) {
  if (!layer_ || !host_) return;
  QWidget* base = host_->window();
  const QList<ToastWidget*> shown = toasts();

  // The column at the top right of the station's window, newest first.
  const int width = ToastOverlay::kWidth + 2 * kShadow;
  int y = 0;
  int bottom = 0;
  for (ToastWidget* toast : shown) {
    // The height depends on how the texts wrap at the fixed width, so it is asked from the layout
    // before stacking.
    toast->setFixedHeight(toast->layout()->totalHeightForWidth(toast->width()));
    toast->move(0, y);
    bottom = y + toast->height();
    // Neighbouring shadow margins overlap so that the cards themselves are 10 apart: a toast 90
    // high puts the next at 90 - 20 + 10 = 80, with card edges at 80 and 90.
    y += toast->height() - 2 * kShadow + kSpacing;
  }
  // The margin is measured to the card, not to its shadow: in a window 1280 wide, x is 1280 - 16 +
  // 10 - 400 = 874, so the card ends at 1264. A narrow window stops at x = 0.
  const QPoint corner(std::max(0, base->width() - kMargin + kShadow - width), kMargin - kShadow);
  const QRect column(base->mapToGlobal(corner), QSize(width, bottom));

  // A modal dialog covering that place is a window of its own: the toasts go
  // into it to stay on top, at the same place on screen.
  QWidget* target = base;
  if (QWidget* modal = modalOver(base, leaving)) {
    // The dialog takes the layer only when it covers the whole column, since as a child of the
    // dialog the layer would be cut off at its edges.
    if (QRect(modal->mapToGlobal(QPoint(0, 0)), modal->size()).contains(column)) target = modal;
  }
  // Changing the parent hides a widget, so the layer needs the show() at the end even if it was
  // visible before.
  if (layer_->parentWidget() != target) layer_->setParent(target);
  watch(base, target);
  if (shown.isEmpty()) {
    layer_->hide();
    return;
  }
  // The column was worked out in screen coordinates, so the toasts stay at the same spot whichever
  // window holds them.
  layer_->setGeometry(QRect(target->mapFromGlobal(column.topLeft()), column.size()));
  layer_->show();
  layer_->raise();
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
  // This filter sits on the application as well as on the watched windows, so events of unrelated
  // objects arrive too and are sorted out here.
  const bool inLayerWindow = layer_ && watched == layer_->parentWidget();
  const bool isBase = host_ && watched == host_->window();
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      if (inLayerWindow || isBase) place();
      break;
    case QEvent::ChildAdded:
      // Whatever the window gets later is stacked under the toasts.
      if (inLayerWindow && static_cast<QChildEvent*>(event)->child() != layer_) {
        QPointer<QWidget> layer = layer_;
        // Raised after the current event, when the new child has taken its place in the stack; the
        // layer may be gone by then, hence the guarded pointer.
        QTimer::singleShot(0, this, [layer] {
          if (layer) layer->raise();
        });
      }
      break;
    case QEvent::Show:
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) queuePlace();
      break;
    case QEvent::Hide:
      if (inLayerWindow && !isBase) {
        // The dialog holding the toasts closes, and may be deleted next: leave it now.
        place(static_cast<QWidget*>(watched));
      } else if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
        queuePlace();
      }
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}
