#pragma once

#include <QColor>
#include <QIcon>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

class QPainter;

// Line glyphs of the printer settings page, on the kit's 24 x 24 grid.
enum class PrinterSettingsGlyph {
  print,
  preview,
  save,
  image,
  refresh,
  search,
  error,
  settings,
  checkCircleFilled,  // a filled disc with a white tick
  circle,
  receipt,
};

namespace PrinterSettingsGlyphs {
void paint(QPainter& painter, const QRectF& rect, PrinterSettingsGlyph glyph, const QColor& color);
QIcon icon(PrinterSettingsGlyph glyph, const QColor& color, int size = 20);
}  // namespace PrinterSettingsGlyphs

class PrinterSettingsGlyphView : public GlyphViewBase {
  Q_OBJECT

 public:
  PrinterSettingsGlyphView(PrinterSettingsGlyph glyph, int size, const QColor& color,
                           QWidget* parent = nullptr);

  PrinterSettingsGlyph glyph() const { return glyph_; }

 protected:
  void paintGlyph(QPainter& painter, const QRectF& rect) const override;

 private:
  PrinterSettingsGlyph glyph_;
};
