/*
 * Holds the vector shapes of the detail glyphs as SVG fragments and paints them in a given colour.
 * shapes() turns a glyph into markup, and DetailGlyphs::paint hands that to KimoIcons::paintShapes
 * together with strokeFor, which picks the line width from the size. DetailGlyphView is the widget
 * form: it stores a glyph and goes through the same paint function, so a glyph drawn by hand and
 * one in a view look alike. A new glyph needs its enum value and a case in shapes().
 */
#include "features/order/presentation/widgets/detail_glyphs.h"

#include <QPainter>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

namespace {

// The disc spans 2 to 22 on both axes. It has no stroke because an outline would widen it beyond
// that radius of 10.
const char* kDisc = R"(<circle cx="12" cy="12" r="10" fill="currentColor" stroke="none"/>)";

// Shapes in "currentColor"; signs inside solid discs are white.
QString shapes(DetailGlyph glyph) {
  // Elements that name no fill, stroke or stroke width inherit them from whatever encloses the
  // fragment. Signs on a disc must come after it in the markup, since later SVG elements paint
  // over earlier ones.
  switch (glyph) {
    case DetailGlyph::checkCircle:
      return QStringLiteral(R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.4l2.8 2.8 5.4-5.6"/>)");
    case DetailGlyph::checkCircleFilled:
      return QString::fromLatin1(kDisc) +
             QStringLiteral(R"(<path d="M7.6 12.3l3 3 5.8-6" stroke="#ffffff" stroke-width="2.2"/>)");
    case DetailGlyph::addCircleFilled:
      return QString::fromLatin1(kDisc) +
             QStringLiteral(R"(<path d="M12 7.2v9.6M7.2 12h9.6" stroke="#ffffff" stroke-width="2.2"/>)");
    case DetailGlyph::bellCircleFilled:
      // The space that opens the second literal separates two attributes; the pieces are joined as
      // they stand, so it must stay.
      return QString::fromLatin1(kDisc) +
             QStringLiteral(
                 R"(<path d="M8.2 15.2h7.6l-1-1.4v-3a2.8 2.8 0 0 0-5.6 0v3z" fill="#ffffff" stroke="#ffffff")"
                 R"( stroke-width="1.2"/><circle cx="12" cy="16.9" r="1.1" fill="#ffffff" stroke="none"/>)");
    case DetailGlyph::crossCircleFilled:
      return QString::fromLatin1(kDisc) +
             QStringLiteral(
                 R"(<path d="M8.6 8.6l6.8 6.8M15.4 8.6l-6.8 6.8" stroke="#ffffff" stroke-width="2.8"/>)");
    case DetailGlyph::flame:
      // The first two literals meet inside the path data: "-5.6" followed by ".2" reads as two
      // numbers, because a number can hold only one decimal point.
      return QStringLiteral(
          R"(<path d="M12 2.5c.6 3.2 2.6 4.9 4.2 6.8 1.4 1.6 2.3 3.4 2.3 5.5a6.5 6.5 0 0 1-13 0c0-2.4 1-4.2 2.6-5.6)"
          R"(.2 1.6.9 2.8 2.1 3.4-.4-3.4.4-6.8 1.8-10.1z" fill="currentColor" stroke="none"/>)"
          R"(<path d="M12 20.5a2.9 2.9 0 0 1-2.9-2.9c0-1.6 1.2-2.6 2.2-3.9.3 1.2 1 1.8 1.9 2.4.7.5 1.7 1 1.7 2.2)"
          R"(a2.9 2.9 0 0 1-2.9 2.2z" fill="#ffffff" fill-opacity="0.55" stroke="none"/>)");
    case DetailGlyph::bolt:
      return QStringLiteral(
          R"(<path d="M13.5 2L5 13.5h6L10 22l9-12h-6.2z" fill="currentColor" stroke="none"/>)");
    case DetailGlyph::northEast: return QStringLiteral(R"(<path d="M6.5 17.5l11-11M9 6.5h8.5V15"/>)");
    case DetailGlyph::image:
      return QStringLiteral(
          R"(<rect x="3.5" y="4.5" width="17" height="15" rx="2"/><circle cx="9" cy="9.5" r="1.6"/>)"
          R"(<path d="M4 17l4.5-4.5 3.5 3.5 3-3 5 5"/>)");
    case DetailGlyph::imageNotSupported:
      return QStringLiteral(
          R"(<path d="M20.5 16.5V6.5a2 2 0 0 0-2-2h-10M5 5a2 2 0 0 0-1.5 1.9v10.6a2 2 0 0 0 2 2h13"/>)"
          R"(<path d="M4 17l4.5-4.5 3.5 3.5"/><path d="M3 3l18 18"/>)");
    case DetailGlyph::person:
      return QStringLiteral(R"(<circle cx="12" cy="8" r="4"/><path d="M4.5 20.5a7.5 7.5 0 0 1 15 0"/>)");
    case DetailGlyph::phone:
      return QStringLiteral(
          R"(<path d="M6.6 3.5h2.6l1.5 4-2 1.3a11.2 11.2 0 0 0 6.5 6.5l1.3-2 4 1.5v2.6a2 2 0 0 1-2.2 2)"
          R"(A16.5 16.5 0 0 1 4.6 5.7a2 2 0 0 1 2-2.2z"/>)");
    case DetailGlyph::expandLess: return QStringLiteral(R"(<path d="M6 15l6-6 6 6"/>)");
    case DetailGlyph::expandMore: return QStringLiteral(R"(<path d="M6 9l6 6 6-6"/>)");
    case DetailGlyph::chevronRight: return QStringLiteral(R"(<path d="M9.5 6.5l5.5 5.5-5.5 5.5"/>)");
    case DetailGlyph::close: return QStringLiteral(R"(<path d="M6 6l12 12M18 6L6 18"/>)");
    case DetailGlyph::closeSmall:
      // Shorter arms than close, 7.5 to 16.5 against 6 to 18, with a fixed width of 3 that
      // overrides the one from strokeFor.
      return QStringLiteral(R"(<path d="M7.5 7.5l9 9M16.5 7.5l-9 9" stroke-width="3"/>)");
    case DetailGlyph::edit:
      return QStringLiteral(R"(<path d="M16.5 3.8a2.1 2.1 0 0 1 3 3L7.5 18.8l-4 1 1-4z"/>)");
    case DetailGlyph::dot:
      return QStringLiteral(R"(<circle cx="12" cy="12" r="5" fill="currentColor" stroke="none"/>)");
  }
  // Reached only for a value outside the cases above; the empty fragment holds no shapes.
  return {};
}

// Large glyphs get thinner lines: size 18 gives 2.0, while 32 and up gives 1.6.
double strokeFor(qreal size) { return size >= 32 ? 1.6 : 2.0; }

}  // namespace

namespace DetailGlyphs {

void paint(QPainter& painter, const QRectF& rect, DetailGlyph glyph, const QColor& color) {
  KimoIcons::paintShapes(painter, rect, shapes(glyph), color, strokeFor, KimoIcons::Opacity::whole);
}

}  // namespace DetailGlyphs

DetailGlyphView::DetailGlyphView(DetailGlyph glyph, int size, const QColor& color, QWidget* parent)
    : GlyphViewBase(size, color, parent), glyph_(glyph) {}

// The glyph is read only while painting, so storing it and asking for a repaint is enough; the
// size does not change.
void DetailGlyphView::setGlyph(DetailGlyph glyph) {
  glyph_ = glyph;
  update();
}

void DetailGlyphView::paintGlyph(QPainter& painter, const QRectF& rect) const {
  DetailGlyphs::paint(painter, rect, glyph_, color());
}
