#pragma once

#include <QColor>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

class QPainter;

// Glyphs of the order detail panels, drawn on a 24 x 24 grid in the kit's line
// style. The "filled" ones are solid discs with a white sign inside.
enum class DetailGlyph {
  checkCircle,        // line circle with a check mark
  checkCircleFilled,  // solid disc with a check mark
  addCircleFilled,    // solid disc with a plus
  bellCircleFilled,   // solid disc with a bell
  crossCircleFilled,  // solid disc with a thick cross
  flame,
  bolt,
  northEast,  // arrow pointing up and right
  image,
  imageNotSupported,
  person,
  phone,
  expandLess,
  expandMore,
  chevronRight,
  close,
  closeSmall,  // short strokes, for pills
  edit,
  dot,
};

namespace DetailGlyphs {
// Paints the glyph into rect.
void paint(QPainter& painter, const QRectF& rect, DetailGlyph glyph, const QColor& color);
}  // namespace DetailGlyphs

// A glyph at a fixed size. Transparent for the mouse.
class DetailGlyphView : public GlyphViewBase {
  Q_OBJECT

 public:
  DetailGlyphView(DetailGlyph glyph, int size, const QColor& color, QWidget* parent = nullptr);

  void setGlyph(DetailGlyph glyph);
  DetailGlyph glyph() const { return glyph_; }

 protected:
  void paintGlyph(QPainter& painter, const QRectF& rect) const override;

 private:
  DetailGlyph glyph_;
};
