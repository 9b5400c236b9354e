/*
 * Shows one photo in a transparent card that fills the window up to a margin. A loader widget
 * fetches the image, hands it to the zoomable view and then hides. The close icon and a click on
 * the view's background both reject the dialog.
 */
#include "features/order/presentation/dialogs/photo_viewer_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "features/order/presentation/widgets/picture_box.h"
#include "features/order/presentation/widgets/zoomable_photo_view.h"

PhotoViewerDialog::PhotoViewerDialog(const QString& url, QWidget* parent) : KimoOverlayDialog(parent, 0) {
  setDismissOnOutsideTap(true);
  if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) {
    outer->setContentsMargins(16, 16, 16, 16);
    // Clearing the alignment lets the card stretch over its whole cell instead of keeping its
    // preferred size.
    outer->setAlignment(card(), Qt::Alignment());
  }
  card()->setStyleSheet(QStringLiteral("QFrame#kimoDialogCard { background: transparent; }"));
  card()->setGraphicsEffect(nullptr);
  card()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  auto* stack = new QWidget(card());
  auto* grid = new QGridLayout(stack);
  grid->setContentsMargins(0, 0, 0, 0);
  view_ = new ZoomablePhotoView(stack);
  grid->addWidget(view_, 0, 0);
  loader_ = new PictureBox(48, 48, PictureBox::Shape::circle, stack);
  loader_->setPlaceholder(DetailGlyph::image, Qt::white, Qt::transparent, 28);
  loader_->setShowsProgress(true);
  // The loader lies above the view in the same grid cell, so presses on it must pass through to
  // the view.
  loader_->setAttribute(Qt::WA_TransparentForMouseEvents);
  grid->addWidget(loader_, 0, 0, Qt::AlignCenter);
  close_ = new KimoIconButton(KimoGlyph::close, 28, Qt::white, stack);
  close_->setObjectName(QStringLiteral("photoViewerClose"));
  close_->setOnPressed([this] { reject(); });
  grid->addWidget(close_, 0, 0, Qt::AlignTop | Qt::AlignRight);
  cardLayout()->addWidget(stack);

  connect(view_, &ZoomablePhotoView::backgroundClicked, this, &QDialog::reject);
  connect(loader_, &PictureBox::imageChanged, this, [this](const QImage& image) {
    if (image.isNull()) return;  // the placeholder stays
    view_->setImage(image);
    loader_->hide();
  });
  // Started after the signal is connected, so an image reported at once is not missed.
  loader_->setSource(url);
}

// Returns without waiting. The pointer is valid only until the dialog closes and deletes itself.
PhotoViewerDialog* PhotoViewerDialog::show(QWidget* context, const QString& url) {
  auto* dialog = new PhotoViewerDialog(url, context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

bool PhotoViewerDialog::isLoading() const { return loader_->isLoading(); }

void PhotoViewerDialog::resizeEvent(QResizeEvent* event) {
  KimoOverlayDialog::resizeEvent(event);
  close_->raise();
}
