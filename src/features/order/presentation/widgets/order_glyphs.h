#pragma once

#include <QColor>
#include <QPixmap>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

class QPainter;

// Line glyphs of the order screens, drawn on a 24 x 24 grid in the kit's style.
enum class OrderGlyph {
  guests,
  person,
  location,
  delivery,
  clock,
  swap,
  onsite,
  takeAway,
  refresh,
  close,
};

namespace OrderGlyphs {
// The glyph in the colour, `size` logical pixels square, at the pixel ratio.
// Pixmaps are cached, so painting one many times per frame stays cheap.
const QPixmap& pixmap(OrderGlyph glyph, const QColor& color, int size, qreal devicePixelRatio);
// Draws the cached pixmap with its top left corner at `topLeft`.
void paint(QPainter& painter, QPointF topLeft, OrderGlyph glyph, const QColor& color, int size);
}  // namespace OrderGlyphs

// A glyph at a fixed size. Transparent for the mouse.
class OrderGlyphView : public GlyphViewBase {
  Q_OBJECT

 public:
  OrderGlyphView(OrderGlyph glyph, int size, const QColor& color, QWidget* parent = nullptr);

  OrderGlyph glyph() const { return glyph_; }

 protected:
  void paintGlyph(QPainter& painter, const QRectF& rect) const override;

 private:
  OrderGlyph glyph_;
};
