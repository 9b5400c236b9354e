/*
 * Turns a glyph name into a coloured pixmap and draws it. shapes supplies the SVG elements, pixmap
 * has KimoIcons render them once per combination of glyph, size, pixel ratio and colour, and paint
 * picks the ratio from the painter's device. OrderGlyphView goes through the same paint call, so
 * widgets and direct painting share one cache.
 */
#include "features/order/presentation/widgets/order_glyphs.h"

#include <QHash>
#include <QPainter>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

namespace {

// Shapes in "currentColor"; dots are filled.
const char* shapes(OrderGlyph glyph) {
  // Without a default branch, compilers that check enum switches can point out a new glyph that
  // has no shape here.
  switch (glyph) {
    case OrderGlyph::guests:
      return R"(<circle cx="9" cy="8" r="3.5"/><path d="M2.5 19.5a6.5 6.5 0 0 1 13 0"/>)"
             R"(<path d="M15.5 4.8a3.5 3.5 0 0 1 0 6.4M18 13.6a6.5 6.5 0 0 1 3.5 5.9"/>)";
    case OrderGlyph::person:
      return R"(<circle cx="12" cy="8" r="4"/><path d="M4.5 20.5a7.5 7.5 0 0 1 15 0"/>)";
    case OrderGlyph::location:
      return R"(<path d="M12 21.5s-7-6.2-7-11.7a7 7 0 0 1 14 0c0 5.5-7 11.7-7 11.7z"/>)"
             R"(<circle cx="12" cy="9.8" r="2.6"/>)";
    case OrderGlyph::delivery:
      return R"(<path d="M2.5 5.5h11v9.5h-11zM13.5 9h4l3.5 3.6V15h-7.5"/>)"
             R"(<circle cx="6.5" cy="18" r="2"/><circle cx="17" cy="18" r="2"/>)";
    case OrderGlyph::clock: return R"(<circle cx="12" cy="12" r="8.5"/><path d="M12 7.5V12l3 2"/>)";
    case OrderGlyph::swap: return R"(<path d="M4 8.5h15M15 4.5l4 4-4 4M20 15.5H5M9 11.5l-4 4 4 4"/>)";
    case OrderGlyph::onsite:
      return R"(<path d="M7 3v7.5M4.5 3v4.5a2.5 2.5 0 0 0 5 0V3M7 10.5V21"/>)"
             R"(<path d="M17 21V3c-2.2 1.2-3.5 3.6-3.5 7v3.5H17"/>)";
    case OrderGlyph::takeAway:
      return R"(<path d="M5.5 8h13l-1 12.5h-11z"/><path d="M9 10.5V6.5a3 3 0 0 1 6 0v4"/>)";
    case OrderGlyph::refresh:
      return R"(<path d="M19.5 12a7.5 7.5 0 1 1-2.2-5.3"/><path d="M19.5 4v4.5H15"/>)";
    case OrderGlyph::close: return R"(<path d="M7.5 7.5l9 9M16.5 7.5l-9 9"/>)";
  }
  return "";
}

// Glyphs of 32 and up get the thinner line: 20 gives 2.0, 40 gives 1.6.
double strokeFor(qreal size) { return size >= 32 ? 1.6 : 2.0; }

}  // namespace

namespace OrderGlyphs {

// The result refers into the cache, and a later insert may move entries, so use or copy it before
// asking for another glyph. The cache has no lock; call this from the GUI thread.
const QPixmap& pixmap(OrderGlyph glyph, const QColor& color, int size, qreal devicePixelRatio) {
  static QHash<quint64, QPixmap> cache;
  // Glyph, size, pixel ratio in quarters and colour, packed.
  const quint64 key = (quint64(static_cast<int>(glyph)) << 56) | (quint64(size & 0xFF) << 48) |
                      (quint64(qRound(devicePixelRatio * 4) & 0xFFFF) << 32) | quint64(color.rgba());
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  return *cache.insert(key, KimoIcons::shapesPixmap(QString::fromLatin1(shapes(glyph)), color, size,
                                                    devicePixelRatio, strokeFor));
}

void paint(QPainter& painter, QPointF topLeft, OrderGlyph glyph, const QColor& color, int size) {
  // Rendering at the device's own ratio keeps the glyph sharp on scaled screens.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.drawPixmap(topLeft, pixmap(glyph, color, size, ratio));
}

}  // namespace OrderGlyphs

OrderGlyphView::OrderGlyphView(OrderGlyph glyph, int size, const QColor& color, QWidget* parent)
    : GlyphViewBase(size, color, parent), glyph_(glyph) {}

void OrderGlyphView::paintGlyph(QPainter& painter, const QRectF& rect) const {
  OrderGlyphs::paint(painter, rect.topLeft(), glyph_, color(), iconSize());
}
