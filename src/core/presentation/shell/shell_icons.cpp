/*
 * Draws the shell glyphs from SVG shape fragments held as text. shapes() maps a glyph to its
 * markup, strokeFor() picks a line width for a size, and the ShellIcons functions hand both to
 * KimoIcons, which renders them into a painter, a pixmap or an icon. ShellIconView is the widget
 * form: it keeps the glyph, takes the colour from its base class and paints through the same path.
 */
#include "core/presentation/shell/shell_icons.h"

#include <QPainter>

namespace {

// The fragments have no enclosing svg element and, apart from one dot in the lock, no colour or
// stroke settings, so those have to come from the code that renders them. Raw strings standing
// side by side join into one fragment.
const char* shapes(ShellGlyph glyph) {
  switch (glyph) {
    case ShellGlyph::inbox:
      return R"(<path d="M21.5 12.5h-5.5l-1.8 2.8h-4.4L8 12.5H2.5"/>)"
             R"(<path d="M5.6 5.2L2.5 12.5v5.5a2 2 0 0 0 2 2h15a2 2 0 0 0 2-2v-5.5l-3.1-7.3A2 2 0 0 0 16.6 4H7.4a2 2 0 0 0-1.8 1.2z"/>)";
    case ShellGlyph::tableRestaurant:
      return R"(<path d="M3 8.5h18l-1.5-3.5h-15z"/><path d="M7 8.5V20M17 8.5V20M7 14h10"/>)";
    case ShellGlyph::receiptLong:
      return R"(<path d="M6 3h12v18l-2-1.4-2 1.4-2-1.4-2 1.4-2-1.4L6 21z"/>)"
             R"(<path d="M9 8h6M9 12h6M9 16h3.5"/>)";
    case ShellGlyph::analytics:
      return R"(<rect x="3.5" y="3.5" width="17" height="17" rx="2"/><path d="M8 16.5v-4M12 16.5v-9M16 16.5v-6"/>)";
    case ShellGlyph::barChart:
      return R"(<path d="M5 20V11M10 20V5M15 20v-7M20 20V9"/><path d="M3 20.5h18.5"/>)";
    case ShellGlyph::settings:
      return R"(<circle cx="12" cy="12" r="3"/>)"
             R"(<path d="M19.4 15a1.7 1.7 0 0 0 .3 1.8l.1.1a2 2 0 1 1-2.8 2.8l-.1-.1a1.7 1.7 0 0 0-1.8-.3 1.7 1.7 0 0 0-1 1.5V21a2 2 0 1 1-4 0v-.1a1.7 1.7 0 0 0-1.1-1.5 1.7 1.7 0 0 0-1.8.3l-.1.1a2 2 0 1 1-2.8-2.8l.1-.1a1.7 1.7 0 0 0 .3-1.8 1.7 1.7 0 0 0-1.5-1H3a2 2 0 1 1 0-4h.1a1.7 1.7 0 0 0 1.5-1.1 1.7 1.7 0 0 0-.3-1.8l-.1-.1a2 2 0 1 1 2.8-2.8l.1.1a1.7 1.7 0 0 0 1.8.3H9a1.7 1.7 0 0 0 1-1.5V3a2 2 0 1 1 4 0v.1a1.7 1.7 0 0 0 1 1.5 1.7 1.7 0 0 0 1.8-.3l.1-.1a2 2 0 1 1 2.8 2.8l-.1.1a1.7 1.7 0 0 0-.3 1.8V9a1.7 1.7 0 0 0 1.5 1H21a2 2 0 1 1 0 4h-.1a1.7 1.7 0 0 0-1.5 1z"/>)";
    case ShellGlyph::logout:
      return R"(<path d="M9 20H5.5A1.5 1.5 0 0 1 4 18.5v-13A1.5 1.5 0 0 1 5.5 4H9"/>)"
             R"(<path d="M15.5 16.5L20 12l-4.5-4.5M20 12H9.5"/>)";
    case ShellGlyph::language:
      return R"(<circle cx="12" cy="12" r="9"/><path d="M3 12h18"/>)"
             R"(<path d="M12 3c2.4 2.4 3.6 5.4 3.6 9s-1.2 6.6-3.6 9c-2.4-2.4-3.6-5.4-3.6-9S9.6 5.4 12 3z"/>)";
    case ShellGlyph::notificationsActive:
      return R"(<path d="M18 16.5H6l1.3-1.8V10a4.7 4.7 0 0 1 9.4 0v4.7z"/><path d="M10.3 19.5a1.9 1.9 0 0 0 3.4 0"/>)"
             R"(<path d="M4.5 4.5A9 9 0 0 0 2.5 9.5M19.5 4.5a9 9 0 0 1 2 5"/>)";
    case ShellGlyph::playArrow: return R"(<path d="M8 5.5v13l10-6.5z"/>)";
    case ShellGlyph::print:
      return R"(<path d="M7 8.5V3.5h10v5"/>)"
             R"(<path d="M7 17.5H5a2 2 0 0 1-2-2v-5a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v5a2 2 0 0 1-2 2h-2"/>)"
             R"(<path d="M7 14h10v6.5H7z"/>)";
    case ShellGlyph::phone:
      return R"(<rect x="6.5" y="2.5" width="11" height="19" rx="2"/><path d="M10.5 18.2h3"/>)";
    // The small circle is filled and has no stroke, unlike the outlines around it, so it sets both
    // attributes itself.
    case ShellGlyph::lock:
      return R"(<rect x="5" y="10.5" width="14" height="10" rx="2"/><path d="M8 10.5V7.5a4 4 0 0 1 8 0v3"/>)"
             R"(<circle cx="12" cy="15.5" r="1.2" fill="currentColor" stroke="none"/>)";
    case ShellGlyph::storefront:
      return R"(<path d="M4 9.5V20h16V9.5"/><path d="M3 9.5L4.5 4h15L21 9.5a2.3 2.3 0 0 1-4.5 0 2.3 2.3 0 0 1-4.5 0 2.3 2.3 0 0 1-4.5 0A2.3 2.3 0 0 1 3 9.5z"/>)"
             R"(<path d="M10 20v-5h4v5"/>)";
    case ShellGlyph::chevronLeft: return R"(<path d="M15 6l-6 6 6 6"/>)";
    case ShellGlyph::chevronRight: return R"(<path d="M9 6l6 6-6 6"/>)";
    case ShellGlyph::chevronDown: return R"(<path d="M6 9l6 6 6-6"/>)";
    case ShellGlyph::menu: return R"(<path d="M4 6.5h16M4 12h16M4 17.5h16"/>)";
  }
  // Reached only for a value outside the enum. Leaving out a default label lets the compiler warn
  // when a new glyph has no case.
  return "";
}

// The value falls as the icon grows: sizes 18, 22, 32 and 64 give 2.2, 1.9, 1.6 and 1.2. The test
// for 64 has to come before the one for 32, which would match it too.
double strokeFor(qreal size) {
  if (size >= 64) return 1.2;
  if (size >= 32) return 1.6;
  if (size <= 18) return 2.2;
  return 1.9;
}

// Latin-1 is enough here, as the markup is plain ASCII.
QString shapesOf(ShellGlyph glyph) { return QString::fromLatin1(shapes(glyph)); }

}  // namespace

namespace ShellIcons {

void paint(QPainter& painter, const QRectF& rect, ShellGlyph glyph, const QColor& color) {
  // strokeFor is passed as a function, not as a number, so the line width follows the size
  // KimoIcons calls it with.
  KimoIcons::paintShapes(painter, rect, shapesOf(glyph), color, strokeFor);
}

QPixmap pixmap(ShellGlyph glyph, const QColor& color, int size, qreal devicePixelRatio) {
  return KimoIcons::shapesPixmap(shapesOf(glyph), color, size, devicePixelRatio, strokeFor);
}

QIcon icon(ShellGlyph glyph, const QColor& color, int size) {
  return KimoIcons::shapesIcon(shapesOf(glyph), color, size, strokeFor);
}

}  // namespace ShellIcons

ShellIconView::ShellIconView(ShellGlyph glyph, int size, const QColor& color, QWidget* parent)
    : GlyphViewBase(size, color, parent), glyph_(glyph) {}

void ShellIconView::setGlyph(ShellGlyph glyph) {
  glyph_ = glyph;
  // The widget's size does not depend on the glyph, so a repaint is enough and no new layout is
  // needed.
  update();
}

void ShellIconView::paintGlyph(QPainter& painter, const QRectF& rect) const {
  ShellIcons::paint(painter, rect, glyph_, color());
}
