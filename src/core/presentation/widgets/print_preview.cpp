/*
 * Keeps a painted image of a layout and draws it on each paint event, so the layout itself runs
 * again only after the image was dropped. A new layout, refresh() and a resize drop it, and the
 * next paintEvent() builds it at the current size.
 */
#include "core/presentation/widgets/print_preview.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void PrintPreview::setPrintLayout(std::shared_ptr<const PrintLayout> layout) {
  layout_ = std::move(layout);
  // No layout, or a negative height from one, counts as 0, so the size calculations below never
  // see a negative paper height.
  paperHeight_ = layout_ ? std::max(layout_->heightForWidth(kPaperWidth), 0) : 0;
  painted_ = QImage();
  updateGeometry();
  update();
}

void PrintPreview::refresh() {
  painted_ = QImage();
  update();
}

void PrintPreview::resizeEvent(QResizeEvent* event) {
  painted_ = QImage();
  QWidget::resizeEvent(event);
}

int PrintPreview::heightForWidth(int width) const {
  // Rounded up so the last partial pixel row is kept: a paper height of 500 at width 300 gives
  // 520.8, so 521.
  return static_cast<int>(std::ceil(paperHeight_ * static_cast<qreal>(width) / kPaperWidth));
}

QSize PrintPreview::sizeHint() const { return {kPaperWidth * 2, paperHeight_ * 2}; }

void PrintPreview::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  if (!layout_ || width() <= 0 || height() <= 0) return;
  if (painted_.isNull()) {
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels to stay sharp on scaled screens: 576 x 400 at ratio 1.5 becomes 864 x
    // 600, while drawing still uses widget units.
    painted_ = QImage(QSize(width(), height()) * ratio, QImage::Format_RGB32);
    painted_.setDevicePixelRatio(ratio);
    painted_.fill(Qt::white);
    QPainter canvas(&painted_);
    canvas.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                          QPainter::SmoothPixmapTransform);
    const qreal scale = static_cast<qreal>(width()) / kPaperWidth;
    canvas.scale(scale, scale);
    canvas.setClipRect(QRectF(0, 0, kPaperWidth, paperHeight_));
    layout_->paint(canvas, kPaperWidth);
  }
  painter.drawImage(QPointF(0, 0), painted_);
}
