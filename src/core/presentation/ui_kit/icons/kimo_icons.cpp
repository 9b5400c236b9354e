/*
 * Turns glyphs into SVG text, renders them with QSvgRenderer and offers the result as direct
 * painting, pixmaps, icons and widgets. A KimoGlyph is mapped to SVG elements by shapes(), and the
 * glyph functions pass that text with strokeFor to their counterparts that take shapes. Those end
 * in paintShapes, which gets a ready renderer from the cache in rendererFor. The widgets hold
 * size, colour and glyph and go through the same path on each paint event.
 */
#include "core/presentation/ui_kit/icons/kimo_icons.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

namespace {

// Shapes in "currentColor"; dots are filled.
const char* shapes(KimoGlyph glyph) {
  // The switch has no default, so a compiler can warn when a new enumerator lacks a case. The text
  // is plain ASCII, which the fromLatin1 calls below rely on. A value with no case gives an empty
  // string and so an SVG without shapes.
  switch (glyph) {
    case KimoGlyph::search: return R"(<circle cx="11" cy="11" r="6.5"/><path d="M16 16l4.5 4.5"/>)";
    case KimoGlyph::close: return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case KimoGlyph::error:
      // The dot sets its own fill and drops the stroke, since the root element built in
      // rendererFor draws outlines without fill.
      return R"(<circle cx="12" cy="12" r="9"/><path d="M12 7.5v5.5"/>)"
             R"(<circle cx="12" cy="16.4" r="1.2" fill="currentColor" stroke="none"/>)";
    case KimoGlyph::checkCircle:
      return R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.4l2.8 2.8 5.4-5.6"/>)";
    case KimoGlyph::warning:
    case KimoGlyph::warningAmberRounded:
      return R"(<path d="M10.3 4.2a2 2 0 0 1 3.4 0l7.6 13.1a2 2 0 0 1-1.7 3H4.4a2 2 0 0 1-1.7-3z"/>)"
             R"(<path d="M12 9.5v4"/><circle cx="12" cy="16.9" r="1.1" fill="currentColor" stroke="none"/>)";
    case KimoGlyph::info:
      return R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v5.5"/>)"
             R"(<circle cx="12" cy="7.8" r="1.2" fill="currentColor" stroke="none"/>)";
    case KimoGlyph::check: return R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)";
    case KimoGlyph::add: return R"(<path d="M12 5v14M5 12h14"/>)";
    case KimoGlyph::remove: return R"(<path d="M5 12h14"/>)";
    case KimoGlyph::refresh: return R"(<path d="M19.5 12a7.5 7.5 0 1 1-2.2-5.3"/><path d="M19.5 4v4.5H15"/>)";
    case KimoGlyph::arrowBack: return R"(<path d="M19 12H5M11 6l-6 6 6 6"/>)";
    case KimoGlyph::chevronLeft: return R"(<path d="M15 6l-6 6 6 6"/>)";
    case KimoGlyph::chevronRight: return R"(<path d="M9 6l6 6-6 6"/>)";
    case KimoGlyph::chevronDown: return R"(<path d="M6 9l6 6 6-6"/>)";
    case KimoGlyph::logout:
      return R"(<path d="M9 20H5.5A1.5 1.5 0 0 1 4 18.5v-13A1.5 1.5 0 0 1 5.5 4H9"/>)"
             R"(<path d="M15.5 16.5L20 12l-4.5-4.5M20 12H9.5"/>)";
    case KimoGlyph::print:
      return R"(<path d="M7 8.5V3.5h10v5"/>)"
             R"(<path d="M7 17.5H5a2 2 0 0 1-2-2v-5a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v5a2 2 0 0 1-2 2h-2"/>)"
             R"(<path d="M7 14h10v6.5H7z"/>)";
    case KimoGlyph::inbox:
      return R"(<path d="M21.5 12.5h-5.5l-1.8 2.8h-4.4L8 12.5H2.5"/>)"
             R"(<path d="M5.6 5.2L2.5 12.5v5.5a2 2 0 0 0 2 2h15a2 2 0 0 0 2-2v-5.5l-3.1-7.3A2 2 0 0 0 16.6 4H7.4a2 2 0 0 0-1.8 1.2z"/>)";
    case KimoGlyph::person:
      return R"(<circle cx="12" cy="8" r="4"/><path d="M4.5 20.5a7.5 7.5 0 0 1 15 0"/>)";
    case KimoGlyph::calendar:
      return R"(<rect x="3.5" y="5" width="17" height="15.5" rx="2"/><path d="M16 3v4M8 3v4M3.5 10h17"/>)";
    case KimoGlyph::visibility:
      return R"(<path d="M2 12s3.6-7 10-7 10 7 10 7-3.6 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>)";
    case KimoGlyph::visibilityOff:
      return R"(<path d="M2 12s3.6-7 10-7 10 7 10 7-3.6 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>)"
             R"(<path d="M4 4l16 16"/>)";
    case KimoGlyph::edit:
      return R"(<path d="M12.5 20h8"/><path d="M16.5 3.8a2.1 2.1 0 0 1 3 3L7.5 18.8l-4 1 1-4z"/>)";
    case KimoGlyph::deleteOutline:
      return R"(<path d="M4 6.5h16M9.5 6.5V4.5h5v2M6 6.5l1 13a1.5 1.5 0 0 0 1.5 1.5h7a1.5 1.5 0 0 0 1.5-1.5l1-13"/>)"
             R"(<path d="M10 11v6M14 11v6"/>)";
    case KimoGlyph::home:
      return R"(<path d="M3.5 10.5L12 3.5l8.5 7V19a1.5 1.5 0 0 1-1.5 1.5h-4.5v-6h-5v6H5A1.5 1.5 0 0 1 3.5 19z"/>)";
    case KimoGlyph::language:
      return R"(<circle cx="12" cy="12" r="9"/><path d="M3 12h18"/>)"
             R"(<path d="M12 3c2.4 2.4 3.6 5.4 3.6 9s-1.2 6.6-3.6 9c-2.4-2.4-3.6-5.4-3.6-9S9.6 5.4 12 3z"/>)";
    case KimoGlyph::swapHoriz: return R"(<path d="M4 8.5h15M15 4.5l4 4-4 4M20 15.5H5M9 11.5l-4 4 4 4"/>)";
    case KimoGlyph::localShipping:
      return R"(<path d="M2.5 5.5h11v9.5h-11zM13.5 9h4l3.5 3.6V15h-7.5"/>)"
             R"(<circle cx="6.5" cy="17.5" r="2"/><circle cx="17" cy="17.5" r="2"/>)";
    case KimoGlyph::cancel: return R"(<circle cx="12" cy="12" r="9"/><path d="M9 9l6 6M15 9l-6 6"/>)";
    case KimoGlyph::personAdd:
      return R"(<circle cx="10" cy="8" r="4"/><path d="M3 20.5a7 7 0 0 1 14 0M19 8v6M16 11h6"/>)";
    case KimoGlyph::localOffer:
      return R"(<path d="M3.5 12.6V4.5a1 1 0 0 1 1-1h8.1l8 8a1.4 1.4 0 0 1 0 2l-7.1 7.1a1.4 1.4 0 0 1-2 0z"/>)"
             R"(<circle cx="8" cy="8" r="1.5"/>)";
    case KimoGlyph::download:
      return R"(<path d="M12 3.5v11M7.5 10l4.5 4.5 4.5-4.5M4.5 16.5v2a2 2 0 0 0 2 2h11a2 2 0 0 0 2-2v-2"/>)";
    case KimoGlyph::hourglassEmpty:
      return R"(<path d="M6.5 3.5h11M6.5 20.5h11"/>)"
             R"(<path d="M7.5 3.5v3.2a4 4 0 0 0 1.6 3.2L12 12l2.9-2.1a4 4 0 0 0 1.6-3.2V3.5"/>)"
             R"(<path d="M7.5 20.5v-3.2a4 4 0 0 1 1.6-3.2L12 12l2.9 2.1a4 4 0 0 1 1.6 3.2v3.2"/>)";
  }
  return "";
}

// Thinner lines for large glyphs, so they do not look heavy.
double strokeFor(qreal size) {
  // The result is in units of the 24 x 24 grid, so it scales with the glyph: at 24 px, 2.0 draws 2
  // px wide; at 32 px, 1.6 draws about 2.1 px; at 64 px, 1.2 draws 3.2 px instead of the 5.3 px
  // that 2.0 would give.
  if (size >= 64) return 1.2;
  if (size >= 32) return 1.6;
  return 2.0;
}

// Returns a renderer owned by the static cache, so callers must not delete it. Entries are not
// removed, which keeps the pointer valid after the call. The cache is unlocked shared state, so
// calls must come from one thread.
QSvgRenderer* rendererFor(const QString& shapes, const QColor& color, double stroke,
                          KimoIcons::Opacity opacity) {
  static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
  const QString colour = color.name(QColor::HexRgb);
  const bool whole = opacity == KimoIcons::Opacity::whole;
  // The key holds what changes the SVG text: colour, alpha, stroke width, opacity mode and the
  // shapes. Anything new that affects the text must join the key, or a glyph could come back with
  // another's look. Opaque red at 24 px with per-shape alpha gives "#ff0000|1|2|0|" followed by
  // the shapes.
  const QString key =
      QStringLiteral("%1|%2|%3|%4|").arg(colour).arg(color.alphaF()).arg(stroke).arg(whole ? 1 : 0) + shapes;
  auto it = cache.find(key);
  if (it != cache.end()) return it->get();
  // HexRgb leaves the alpha out of the colour, so it is passed through opacity attributes.
  const QString alpha = whole
                            ? QStringLiteral("opacity=\"%1\"").arg(color.alphaF())
                            : QStringLiteral("stroke-opacity=\"%1\" fill-opacity=\"%1\"").arg(color.alphaF());
  QString svg = QStringLiteral(
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" "
                    "stroke=\"currentColor\" %1 stroke-width=\"%2\" "
                    "stroke-linecap=\"round\" stroke-linejoin=\"round\">")
                    .arg(alpha)
                    .arg(stroke) +
                shapes + QStringLiteral("</svg>");
  // The colour is written into the text, in the root element and in the dots, which is why a
  // renderer serves one colour.
  svg.replace(QStringLiteral("currentColor"), colour);
  auto renderer = std::make_shared<QSvgRenderer>(svg.toUtf8());
  cache.insert(key, renderer);
  return renderer.get();
}

}  // namespace

namespace KimoIcons {

void paintShapes(QPainter& painter, const QRectF& rect, const QString& shapes, const QColor& color,
                 StrokeWidth strokeWidth, Opacity opacity) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The stroke follows the logical width of rect. render() stretches the 24 x 24 view box to rect,
  // so rect should be square to keep the glyph's proportions.
  rendererFor(shapes, color, strokeWidth(rect.width()), opacity)->render(&painter, rect);
  painter.restore();
}

QPixmap shapesPixmap(const QString& shapes, const QColor& color, int size, qreal devicePixelRatio,
                     StrokeWidth strokeWidth) {
  // A size of 20 at ratio 2 gives 40 x 40 device pixels. With the ratio set before painting, the
  // painter still works in 0 to 20, so the stroke is chosen from the logical size and matches the
  // 1x pixmap.
  QPixmap pm(QSize(size, size) * devicePixelRatio);
  pm.setDevicePixelRatio(devicePixelRatio);
  // A new pixmap holds undefined pixels, so it is cleared first.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  paintShapes(p, QRectF(0, 0, size, size), shapes, color, strokeWidth);
  return pm;
}

QIcon shapesIcon(const QString& shapes, const QColor& color, int size, StrokeWidth strokeWidth) {
  QIcon result;
  // Both pixmaps are rendered now, so the icon keeps this colour; QIcon picks between them by
  // pixel ratio.
  result.addPixmap(shapesPixmap(shapes, color, size, 1.0, strokeWidth));
  result.addPixmap(shapesPixmap(shapes, color, size, 2.0, strokeWidth));
  return result;
}

void paint(QPainter& painter, const QRectF& rect, KimoGlyph glyph, const QColor& color) {
  paintShapes(painter, rect, QString::fromLatin1(shapes(glyph)), color, strokeFor);
}

QPixmap pixmap(KimoGlyph glyph, const QColor& color, int size, qreal devicePixelRatio) {
  return shapesPixmap(QString::fromLatin1(shapes(glyph)), color, size, devicePixelRatio, strokeFor);
}

QIcon icon(KimoGlyph glyph, const QColor& color, int size) {
  return shapesIcon(QString::fromLatin1(shapes(glyph)), color, size, strokeFor);
}

}  // namespace KimoIcons

GlyphViewBase::GlyphViewBase(int size, const QColor& color, QWidget* parent)
    : QWidget(parent), size_(size), color_(color) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(size, size);
}

void GlyphViewBase::setColor(const QColor& color) {
  color_ = color;
  update();
}

void GlyphViewBase::setIconSize(int size) {
  // size_ is stored first because sizeHint() reads it when the layout asks again.
  size_ = size;
  setFixedSize(size, size);
  updateGeometry();
  update();
}

// The subclass draws through paintGlyph() with the whole widget as its rect, so the widget's size
// sets the glyph's size.
void GlyphViewBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintGlyph(p, QRectF(rect()));
}

KimoIconView::KimoIconView(KimoGlyph glyph, int size, const QColor& color, QWidget* parent)
    : GlyphViewBase(size, color, parent), glyph_(glyph) {}

void KimoIconView::setGlyph(KimoGlyph glyph) {
  glyph_ = glyph;
  update();
}

void KimoIconView::paintGlyph(QPainter& painter, const QRectF& rect) const {
  KimoIcons::paint(painter, rect, glyph_, color());
}
