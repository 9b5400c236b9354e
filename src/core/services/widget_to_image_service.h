#pragma once

#include <QCoroTask>
#include <QImage>
#include <optional>

#include "core/services/print_layout.h"

// Renders a layout off screen, the way it is printed.
class WidgetToImageService {
 public:
  static constexpr int kLogicalWidth = 288;
  static constexpr int kPixelRatio = 2;

  // The layout on white, left to right, 288 logical pixels wide at pixel ratio
  // 2: an image 576 pixels wide and twice the layout's natural height. None
  // (after an error line) when it cannot be rendered.
  static QCoro::Task<std::optional<QImage>> widgetToImage(const PrintLayout& layout);
  // The same, at once.
  static std::optional<QImage> render(const PrintLayout& layout);
};
