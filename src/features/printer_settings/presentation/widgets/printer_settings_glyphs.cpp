/*
 * Keeps each glyph as a fragment of SVG shapes and leaves the rendering to KimoIcons, which
 * receives the fragment, the colour and a rule for the line width. Direct painting, icons and the
 * glyph widget all draw from the same table, so a changed shape shows up in each of them.
 */
#include "features/printer_settings/presentation/widgets/printer_settings_glyphs.h"

#include <QPainter>

namespace {

// The fragments have no svg element around them and their coordinates stay within a 24 x 24
// square, which a new glyph should keep to. The switch has no default, so a compiler can warn
// about an unhandled enumerator; a value outside the enum falls through to the empty string.
const char* shapes(PrinterSettingsGlyph glyph) {
  switch (glyph) {
    case PrinterSettingsGlyph::print:
      return R"(<path d="M7 8.5V3.5h10v5"/>)"
             R"(<path d="M7 17.5H5a2 2 0 0 1-2-2v-5a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2v5a2 2 0 0 1-2 2h-2"/>)"
             R"(<path d="M7 14h10v6.5H7z"/>)";
    case PrinterSettingsGlyph::preview:
      return R"(<path d="M2 12s3.6-7 10-7 10 7 10 7-3.6 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>)";
    case PrinterSettingsGlyph::save:
      return R"(<path d="M5 3.5h11.5l4 4V19a1.5 1.5 0 0 1-1.5 1.5H5A1.5 1.5 0 0 1 3.5 19V5A1.5 1.5 0 0 1 5 3.5z"/>)"
             R"(<path d="M7.5 3.5v5h8v-5M7.5 20.5v-6.5h9v6.5"/>)";
    case PrinterSettingsGlyph::image:
      return R"(<rect x="3.5" y="4.5" width="17" height="15" rx="2"/><circle cx="9" cy="9.5" r="1.8"/>)"
             R"(<path d="M20.5 15.5l-4.5-4.5-9 8.5"/>)";
    case PrinterSettingsGlyph::refresh:
      return R"(<path d="M19.5 12a7.5 7.5 0 1 1-2.2-5.3"/><path d="M19.5 4v4.5H15"/>)";
    case PrinterSettingsGlyph::search:
      return R"(<circle cx="11" cy="11" r="6.5"/><path d="M16 16l4.5 4.5"/>)";
    case PrinterSettingsGlyph::error:
      return R"(<circle cx="12" cy="12" r="9"/><path d="M12 7.5v5.5"/>)"
             R"(<circle cx="12" cy="16.4" r="1.2" fill="currentColor" stroke="none"/>)";
    case PrinterSettingsGlyph::settings:
      // The last two literals form a single path, whose data opens in one and closes in the other,
      // so they have to stay together and in this order.
      return R"(<circle cx="12" cy="12" r="3"/>)"
             R"(<path d="M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1)"
             R"(M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1"/>)";
    case PrinterSettingsGlyph::checkCircleFilled:
      // The tick has a fixed white stroke so that it stands out on the disc, whatever colour the
      // caller picks.
      return R"(<circle cx="12" cy="12" r="10" fill="currentColor" stroke="none"/>)"
             R"(<path d="M7.8 12.4l2.9 2.9 5.5-5.7" stroke="#FFFFFF"/>)";
    case PrinterSettingsGlyph::circle: return R"(<circle cx="12" cy="12" r="9"/>)";
    case PrinterSettingsGlyph::receipt:
      return R"(<path d="M5.5 3h13v18l-2.2-1.5-2.1 1.5-2.2-1.5-2.2 1.5-2.1-1.5L5.5 21z"/>)"
             R"(<path d="M9 8h6M9 12h6M9 16h3"/>)";
  }
  return "";
}

// Handed to KimoIcons as a function: a 16 px glyph gets 2.0 and a 48 px one 1.6, with the switch
// at exactly 32.
double strokeFor(qreal size) { return size >= 32 ? 1.6 : 2.0; }

}  // namespace

namespace PrinterSettingsGlyphs {

void paint(QPainter& painter, const QRectF& rect, PrinterSettingsGlyph glyph, const QColor& color) {
  KimoIcons::paintShapes(painter, rect, QString::fromLatin1(shapes(glyph)), color, strokeFor);
}

QIcon icon(PrinterSettingsGlyph glyph, const QColor& color, int size) {
  return KimoIcons::shapesIcon(QString::fromLatin1(shapes(glyph)), color, size, strokeFor);
}

}  // namespace PrinterSettingsGlyphs

PrinterSettingsGlyphView::PrinterSettingsGlyphView(PrinterSettingsGlyph glyph, int size, const QColor& color,
                                                   QWidget* parent)
    : GlyphViewBase(size, color, parent), glyph_(glyph) {}

// The colour is read from the base at each paint rather than kept here, so only the glyph is this
// class's own state.
void PrinterSettingsGlyphView::paintGlyph(QPainter& painter, const QRectF& rect) const {
  PrinterSettingsGlyphs::paint(painter, rect, glyph_, color());
}
