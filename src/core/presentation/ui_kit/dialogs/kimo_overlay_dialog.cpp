/*
 * Builds a modal dialog that takes the size of its host window, dims it and centres a card on it.
 * Showing the dialog first matches the host's geometry and then, where picture backdrops are used,
 * grabs the host into backdrop_, which paintEvent draws under the dim layer. An event filter on
 * the host keeps both in step while the dialog is visible. Mouse presses and Escape are checked
 * against dismissOnOutsideTap_ before QDialog handles them.
 */
#include "core/presentation/ui_kit/dialogs/kimo_overlay_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"

namespace {
// A see-through window needs a compositor, which Windows always runs; elsewhere
// (X11 without one draws it black) the backdrop is a picture of the window
// beneath, taken when the dialog opens and when that window changes size.
#ifdef Q_OS_WIN
constexpr bool kPictureBackdrop = false;
#else
constexpr bool kPictureBackdrop = true;
#endif
}  // namespace

// The parent is replaced by its top-level window, so parentWidget() is the host and its geometry()
// is in screen coordinates.
KimoOverlayDialog::KimoOverlayDialog(QWidget* parent, qreal radius)
    : QDialog(parent ? parent->window() : nullptr), radius_(radius) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  if (!kPictureBackdrop) setAttribute(Qt::WA_TranslucentBackground);
  setModal(true);

  auto* outer = new QVBoxLayout(this);
  // The margin leaves room for the shadow, which reaches 32 px of blur plus 8 px of offset, so 40
  // px, below the card.
  outer->setContentsMargins(40, 40, 40, 40);
  card_ = new QFrame(this);
  card_->setObjectName(QStringLiteral("kimoDialogCard"));
  card_->setStyleSheet(QStringLiteral("QFrame#kimoDialogCard { background: %1; border-radius: %2px; }")
                           .arg(KimoColors::dialogBackground.name())
                           .arg(radius));
  card_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  auto* shadow = new QGraphicsDropShadowEffect(card_);
  shadow->setBlurRadius(32);
  shadow->setOffset(0, 8);
  shadow->setColor(QColor(0, 0, 0, 70));
  card_->setGraphicsEffect(shadow);
  cardLayout_ = new QVBoxLayout(card_);
  cardLayout_->setContentsMargins(0, 0, 0, 0);
  cardLayout_->setSpacing(0);
  outer->addWidget(card_, 0, Qt::AlignCenter);

  if (parentWidget()) parentWidget()->installEventFilter(this);
}

void KimoOverlayDialog::coverHost() {
  if (QWidget* host = parentWidget()) {
    setGeometry(host->geometry());
    return;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) setGeometry(screen->availableGeometry());
}

void KimoOverlayDialog::takeBackdrop() {
  if (!kPictureBackdrop || !parentWidget()) return;
  backdrop_ = parentWidget()->grab();
  update();
}

void KimoOverlayDialog::showEvent(QShowEvent* event) {
  coverHost();
  takeBackdrop();
  QDialog::showEvent(event);
}

bool KimoOverlayDialog::eventFilter(QObject* watched, QEvent* event) {
  // Changes made while the dialog is hidden are skipped, as showEvent reads the geometry afresh. A
  // move leaves the host's look unchanged, so only a resize asks for a new picture.
  if (watched == parentWidget() && isVisible() &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    coverHost();
    // After the window beneath has laid itself out at its new size.
    if (event->type() == QEvent::Resize) QTimer::singleShot(0, this, &KimoOverlayDialog::takeBackdrop);
  }
  return QDialog::eventFilter(watched, event);
}

void KimoOverlayDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Until the new picture arrives after a resize, the old one is stretched to the new size.
  if (!backdrop_.isNull()) p.drawPixmap(rect(), backdrop_);
  p.fillRect(rect(), QColor(0, 0, 0, 110));
}

void KimoOverlayDialog::mousePressEvent(QMouseEvent* event) {
  if (dismissOnOutsideTap_ && !card_->geometry().contains(event->position().toPoint())) {
    reject();
    return;
  }
  QDialog::mousePressEvent(event);
}

void KimoOverlayDialog::keyPressEvent(QKeyEvent* event) {
  // QDialog rejects on Escape, so the key is swallowed here when dismissal is off.
  if (event->key() == Qt::Key_Escape && !dismissOnOutsideTap_) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
