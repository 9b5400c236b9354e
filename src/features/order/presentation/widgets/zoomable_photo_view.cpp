/*
 * Shows a pixmap in a graphics view and keeps its zoom relative to the size that fits the
 * viewport. The wheel, double click, setZoom and fit change zoom_, and applyZoom turns it into the
 * view's transform. A resize keeps zoom_ and recomputes the scale, so a fitted photo stays fitted.
 */
#include "features/order/presentation/widgets/zoomable_photo_view.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

ZoomablePhotoView::ZoomablePhotoView(QWidget* parent)
    : QGraphicsView(parent), item_(new QGraphicsPixmapItem) {
  auto* scene = new QGraphicsScene(this);
  item_->setTransformationMode(Qt::SmoothTransformation);
  // The scene takes ownership of the item, and the view owns the scene as its parent.
  scene->addItem(item_);
  setScene(scene);
  setFrameShape(QFrame::NoFrame);
  setBackgroundBrush(Qt::NoBrush);
  setStyleSheet(QStringLiteral("background: transparent;"));
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setDragMode(QGraphicsView::ScrollHandDrag);
  // This anchor makes a changed transform keep the point under the pointer in place.
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setResizeAnchor(QGraphicsView::AnchorViewCenter);
  setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

void ZoomablePhotoView::setImage(const QImage& image) {
  item_->setPixmap(QPixmap::fromImage(image));
  scene()->setSceneRect(item_->boundingRect());
  fit();
}

bool ZoomablePhotoView::hasImage() const { return !item_->pixmap().isNull(); }

// The smaller ratio shows the whole photo: 4000 x 3000 in 800 x 800 gives min(0.2, 0.267) = 0.2.
// Small photos are enlarged. The fallback of 1.0 avoids dividing by zero without an image.
qreal ZoomablePhotoView::fittedScale() const {
  const QSizeF image = item_->pixmap().size();
  if (image.isEmpty() || viewport()->width() <= 0 || viewport()->height() <= 0) return 1.0;
  return std::min(viewport()->width() / image.width(), viewport()->height() / image.height());
}

void ZoomablePhotoView::applyZoom() {
  const qreal scale = fittedScale() * zoom_;
  // Replaces the transform, so repeated calls don't multiply up.
  setTransform(QTransform::fromScale(scale, scale));
}

void ZoomablePhotoView::fit() {
  zoom_ = 1.0;
  applyZoom();
  centerOn(item_);
}

void ZoomablePhotoView::setZoom(qreal zoom) {
  zoom_ = std::clamp<qreal>(zoom, 1.0, kMaxZoom);
  applyZoom();
}

void ZoomablePhotoView::wheelEvent(QWheelEvent* event) {
  if (!hasImage()) return;
  // One wheel notch is 120 units and scales by 1.2; two notches give 1.44, and turning back
  // divides.
  const qreal steps = event->angleDelta().y() / 120.0;
  setZoom(zoom_ * std::pow(1.2, steps));
  event->accept();
}

void ZoomablePhotoView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!hasImage()) return;
  // The margin over 1.0 treats rounding leftovers of wheel zooming as fitted.
  if (zoom_ > 1.01) {
    fit();
  } else {
    setZoom(2.5);
  }
  event->accept();
}

void ZoomablePhotoView::mousePressEvent(QMouseEvent* event) {
  pressedAt_ = event->position().toPoint();
  QGraphicsView::mousePressEvent(event);
}

void ZoomablePhotoView::mouseReleaseEvent(QMouseEvent* event) {
  QGraphicsView::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  // Moving by (3, 0) still counts as a click, by (2, 2) as a drag.
  const bool still = (at - pressedAt_).manhattanLength() < 4;
  if (event->button() == Qt::LeftButton && still && !item_->sceneBoundingRect().contains(mapToScene(at))) {
    Q_EMIT backgroundClicked();
  }
}

void ZoomablePhotoView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  applyZoom();
  if (zoom_ <= 1.0) centerOn(item_);
}
