/*
 * Draws a layout once into an image and copies that image on later paints. A new layout, a refresh
 * or a resize drops the image, and the next paint makes it again at the current size.
 */
#include "core/presentation/widgets/layout_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

LayoutView::LayoutView(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void LayoutView::setLayoutShown(std::shared_ptr<const PrintLayout> layout) {
  layout_ = std::move(layout);
  painted_ = QImage();
  // The height depends on the layout, so the parent's layout must ask for it again; refresh skips
  // this because it keeps the same layout.
  updateGeometry();
  update();
}

void LayoutView::refresh() {
  painted_ = QImage();
  update();
}

void LayoutView::resizeEvent(QResizeEvent* event) {
  painted_ = QImage();
  QWidget::resizeEvent(event);
}

int LayoutView::heightForWidth(int width) const {
  return layout_ && width > 0 ? std::max(layout_->heightForWidth(width), 0) : 0;
}

QSize LayoutView::sizeHint() const {
  // A view only 100 wide still hints 288, with the height the layout has at 288.
  const int width = std::max(this->width(), 288);
  return {width, heightForWidth(width)};
}

void LayoutView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  if (!layout_ || width() <= 0 || height() <= 0) return;
  if (painted_.isNull()) {
    const qreal ratio = devicePixelRatioF();
    painted_ = QImage(size() * ratio, QImage::Format_RGB32);
    // With the ratio set, the layout paints in logical pixels: a 300 x 200 view at ratio 2 gets
    // 600 x 400 real pixels but is still drawn 300 wide.
    painted_.setDevicePixelRatio(ratio);
    painted_.fill(Qt::white);
    QPainter canvas(&painted_);
    canvas.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                          QPainter::SmoothPixmapTransform);
    canvas.setClipRect(rect());
    layout_->paint(canvas, width());
  }
  painter.drawImage(QPointF(0, 0), painted_);
}
