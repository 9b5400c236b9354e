/*
 * Paints a print layout into an off-screen image of fixed width. The layout is first asked for its
 * height at that width, then painted once on white. Failures inside are thrown, and render turns
 * them into a log line and an empty result.
 */
#include "core/services/widget_to_image_service.h"

#include <stdexcept>

#include "core/logs/talker_service.h"

namespace {

const QString kFailed = QStringLiteral("WidgetToImageService: convert widget to image failed");

QImage paintLayout(const PrintLayout& layout) {
  const int height = layout.heightForWidth(WidgetToImageService::kLogicalWidth);
  if (height <= 0) throw std::runtime_error("layout has no height");
  const int ratio = WidgetToImageService::kPixelRatio;
  // The size is in device pixels: a layout 500 high gives an image of 576 by 1000.
  QImage image(WidgetToImageService::kLogicalWidth * ratio, height * ratio, QImage::Format_RGB32);
  if (image.isNull()) throw std::runtime_error("cannot allocate the image");
  // With the ratio set, the painter takes logical coordinates, so 288 units span all 576 pixels.
  image.setDevicePixelRatio(ratio);
  // A new QImage holds uninitialised pixels.
  image.fill(Qt::white);

  QPainter painter(&image);
  if (!painter.isActive()) throw std::runtime_error("cannot paint on the image");
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  painter.setLayoutDirection(Qt::LeftToRight);
  painter.setClipRect(QRect(0, 0, WidgetToImageService::kLogicalWidth, height));
  layout.paint(painter, WidgetToImageService::kLogicalWidth);
  painter.end();
  return image;
}

}  // namespace

std::optional<QImage> WidgetToImageService::render(const PrintLayout& layout) {
  try {
    return paintLayout(layout);
  } catch (...) {
    TalkerService::error(kFailed, std::current_exception());
    return std::nullopt;
  }
}

QCoro::Task<std::optional<QImage>> WidgetToImageService::widgetToImage(const PrintLayout& layout) {
  // One synchronous pass: pictures the layout shows must be loaded before.
  co_return render(layout);
}
