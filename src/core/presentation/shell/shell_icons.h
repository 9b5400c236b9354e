#pragma once

#include <QColor>
#include <QIcon>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

class QPainter;

// Line glyphs of the shell screens (sidebar, sign-in, settings), drawn on a
// 24 x 24 grid in the kit's line style.
enum class ShellGlyph {
  inbox,
  tableRestaurant,
  receiptLong,
  analytics,
  barChart,
  settings,
  logout,
  language,
  notificationsActive,
  playArrow,
  print,
  phone,
  lock,
  storefront,
  chevronLeft,
  chevronRight,
  chevronDown,
  menu,
};

namespace ShellIcons {
void paint(QPainter& painter, const QRectF& rect, ShellGlyph glyph, const QColor& color);
QPixmap pixmap(ShellGlyph glyph, const QColor& color, int size, qreal devicePixelRatio = 1.0);
QIcon icon(ShellGlyph glyph, const QColor& color, int size = 24);
}  // namespace ShellIcons

// A shell glyph at a fixed size; transparent for the mouse.
class ShellIconView : public GlyphViewBase {
  Q_OBJECT

 public:
  ShellIconView(ShellGlyph glyph, int size, const QColor& color, QWidget* parent = nullptr);

  void setGlyph(ShellGlyph glyph);
  ShellGlyph glyph() const { return glyph_; }

 protected:
  void paintGlyph(QPainter& painter, const QRectF& rect) const override;

 private:
  ShellGlyph glyph_;
};
