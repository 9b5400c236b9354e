/*
 * Shows one pixmap in a scene, scaled by the product of a fitting scale and the user's zoom. Only
 * the zoom is stored; the fitting scale is worked out anew from the viewport, so a resize keeps
 * the zoom relative to the fitted size.
 */
#include "features/printer_settings/presentation/widgets/preview_image_view.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

PreviewImageView::PreviewImageView(QWidget* parent) : QGraphicsView(parent), item_(new QGraphicsPixmapItem) {
  auto* scene = new QGraphicsScene(this);
  item_->setTransformationMode(Qt::SmoothTransformation);
  scene->addItem(item_);
  setScene(scene);
  setFrameShape(QFrame::NoFrame);
  setBackgroundBrush(QColor(0xF5, 0xF5, 0xF5));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setResizeAnchor(QGraphicsView::AnchorViewCenter);
  setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

// The pixmap goes in first because both the scene rectangle and the fitting scale are read from
// it.
void PreviewImageView::setImage(const QImage& image) {
  item_->setPixmap(QPixmap::fromImage(image));
  scene()->setSceneRect(item_->boundingRect());
  zoom_ = 1.0;
  applyZoom();
  centerOn(item_);
}

QSize PreviewImageView::imageSize() const { return item_->pixmap().size(); }

// The tighter side decides: a 500 x 1000 image in a 600 x 400 viewport gives min(1.2, 0.4) = 0.4.
// The early 1.0 avoids dividing by zero.
qreal PreviewImageView::fittedScale() const {
  const QSizeF image = item_->pixmap().size();
  if (image.isEmpty() || viewport()->width() <= 0 || viewport()->height() <= 0) return 1.0;
  return std::min(viewport()->width() / image.width(), viewport()->height() / image.height());
}

void PreviewImageView::applyZoom() {
  const qreal scale = fittedScale() * zoom_;
  // Replaces the transform instead of multiplying it, so repeated calls don't add up.
  setTransform(QTransform::fromScale(scale, scale));
}

void PreviewImageView::setZoom(qreal zoom) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  applyZoom();
}

QSizeF PreviewImageView::shownSize() const { return QSizeF(item_->pixmap().size()) * transform().m11(); }

void PreviewImageView::wheelEvent(QWheelEvent* event) {
  if (item_->pixmap().isNull()) return;
  // One usual wheel notch is 120 units, a factor of 1.2; smaller steps scale in proportion, and
  // turning back undoes them until a limit clamps the zoom.
  setZoom(zoom_ * std::pow(1.2, event->angleDelta().y() / 120.0));
  event->accept();
}

void PreviewImageView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  applyZoom();
}
