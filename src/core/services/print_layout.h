#pragma once

#include <QPainter>
#include <QString>

// A printed layout. It is not a widget: it paints with QPainter at a given
// width, and preview widgets wrap it. Held as std::shared_ptr<const PrintLayout>.
class PrintLayout {
 public:
  virtual ~PrintLayout() = default;
  virtual QString typeName() const = 0;             // "MaterialReceiptWidget", for the log
  virtual int heightForWidth(int width) const = 0;  // natural height in logical pixels at that width
  // From (0,0); white is painted behind it by the renderer.
  virtual void paint(QPainter& painter, int width) const = 0;
};
