#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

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
class OrderGlyphView : public QWidget {
  Q_OBJECT

 public:
  OrderGlyphView(OrderGlyph glyph, int size, const QColor& color, QWidget* parent = nullptr);

  void setColor(const QColor& color);
  OrderGlyph glyph() const { return glyph_; }

  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  OrderGlyph glyph_;
  int size_;
  QColor color_;
};
