#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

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
class ShellIconView : public QWidget {
  Q_OBJECT

 public:
  ShellIconView(ShellGlyph glyph, int size, const QColor& color, QWidget* parent = nullptr);

  void setGlyph(ShellGlyph glyph);
  void setColor(const QColor& color);
  void setIconSize(int size);
  ShellGlyph glyph() const { return glyph_; }
  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ShellGlyph glyph_;
  int size_;
  QColor color_;
};
