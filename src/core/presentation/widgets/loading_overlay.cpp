/*
 * Stacks a dim layer with a spinner card over a child view and holds back the child's input while
 * loading. setLoading shows the layer and installs an application-wide event filter, which
 * swallows input meant for the child or its descendants; turning loading off undoes both. The
 * child sits in the layout, but the layer does not, so its geometry is set by hand when it is
 * shown and on each resize.
 */
#include "core/presentation/widgets/loading_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"

namespace {

// The dim layer; it takes every press so nothing reaches the view below.
class DimLayer : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // Alpha 26 of 255 is about 10% black, so the view below stays visible.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 26)); }
};

}  // namespace

LoadingOverlay::LoadingOverlay(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  const AppThemeData& theme = AppTheme::light();
  auto* holder = new QVBoxLayout(this);
  holder->setContentsMargins(0, 0, 0, 0);

  layer_ = new DimLayer(this);
  layer_->setFocusPolicy(Qt::StrongFocus);
  auto* layerLayout = new QVBoxLayout(layer_);
  auto* card = new QFrame(layer_);
  card->setObjectName(QStringLiteral("kimoLoadingCard"));
  card->setStyleSheet(QStringLiteral("QFrame#kimoLoadingCard { background: white; border-radius: 12px; }"));
  auto* shadow = new QGraphicsDropShadowEffect(card);
  shadow->setBlurRadius(10);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, 26));
  card->setGraphicsEffect(shadow);
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(24, 24, 24, 24);
  cardLayout->setSpacing(0);
  cardLayout->addWidget(new KimoSpinner(36, theme.colors.primary, 4.0, card), 0, Qt::AlignHCenter);
  messageView_ = new KimoText({}, KimoTextStyle::nonSelectable, card);
  messageView_->setTextStyle(theme.text.bodyMedium.withColor(QColor(0, 0, 0, 222)));
  messageView_->setTextAlign(Qt::AlignHCenter);
  // The gap above the message belongs to the message itself and the card's spacing is 0, so a
  // hidden message leaves no empty strip under the spinner.
  messageView_->setContentsMargins(0, 16, 0, 0);
  messageView_->hide();
  cardLayout->addWidget(messageView_);
  layerLayout->addWidget(card, 0, Qt::AlignCenter);

  if (child) holder->addWidget(child);
  layer_->hide();
}

LoadingOverlay::~LoadingOverlay() { qApp->removeEventFilter(this); }

void LoadingOverlay::setLoading(bool loading, const QString& message) {
  // The message is updated before the early return, so a second setLoading(true, ...) can change
  // the text while the layer is up. Calls are not counted: one setLoading(false) ends loading
  // however many times it was turned on.
  message_ = message;
  messageView_->setText(message);
  messageView_->setVisible(!message.isEmpty());
  if (loading_ == loading) return;
  loading_ = loading;
  if (loading) {
    qApp->installEventFilter(this);
    layer_->setGeometry(rect());
    layer_->show();
    // The child was added after the layer was made and so lies above it until the layer is raised.
    layer_->raise();
    // Keyboard focus inside the covered view moves to the layer.
    if (QWidget* focus = QApplication::focusWidget(); focus && child_ && child_->isAncestorOf(focus)) {
      layer_->setFocus(Qt::OtherFocusReason);
    }
  } else {
    qApp->removeEventFilter(this);
    layer_->hide();
  }
}

void LoadingOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layer_->setGeometry(rect());
}

bool LoadingOverlay::covers(QObject* object) const {
  auto* widget = qobject_cast<QWidget*>(object);
  // Once the child is destroyed child_ is null and nothing counts as covered. isAncestorOf stops
  // at window borders, so a separate dialog opened from the child keeps its input.
  return widget && child_ && (widget == child_ || child_->isAncestorOf(widget));
}

bool LoadingOverlay::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees events for the whole application, so those for other widgets, the layer
  // included, must pass through.
  if (!loading_ || !covers(watched)) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    // Focus that reaches the child while loading, by Tab or from code, is handed to the layer.
    case QEvent::FocusIn: layer_->setFocus(Qt::OtherFocusReason); return false;
    default: return QWidget::eventFilter(watched, event);
  }
}
