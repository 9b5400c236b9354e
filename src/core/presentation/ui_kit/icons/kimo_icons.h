#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

class QPainter;

// The line glyphs of the kit, drawn on a 24 x 24 grid.
enum class KimoGlyph {
  search,
  close,
  error,
  checkCircle,
  warning,
  warningAmberRounded,
  info,
  check,
  add,
  remove,
  refresh,
  arrowBack,
  chevronLeft,
  chevronRight,
  chevronDown,
  logout,
  print,
  inbox,
  person,
  calendar,
  visibility,
  visibilityOff,
  edit,
  deleteOutline,
  home,
  language,
  swapHoriz,
  localShipping,
  cancel,
  personAdd,
  localOffer,
};

namespace KimoIcons {
// The glyph in the colour, `size` logical pixels square, at the pixel ratio.
QPixmap pixmap(KimoGlyph glyph, const QColor& color, int size, qreal devicePixelRatio = 1.0);
QIcon icon(KimoGlyph glyph, const QColor& color, int size = 24);
// Paints the glyph into rect.
void paint(QPainter& painter, const QRectF& rect, KimoGlyph glyph, const QColor& color);
}  // namespace KimoIcons

// A glyph at a fixed size. Transparent for the mouse.
class KimoIconView : public QWidget {
  Q_OBJECT

 public:
  KimoIconView(KimoGlyph glyph, int size, const QColor& color, QWidget* parent = nullptr);

  void setGlyph(KimoGlyph glyph);
  void setColor(const QColor& color);
  void setIconSize(int size);
  KimoGlyph glyph() const { return glyph_; }
  QColor color() const { return color_; }
  int iconSize() const { return size_; }

  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KimoGlyph glyph_;
  int size_;
  QColor color_;
};
