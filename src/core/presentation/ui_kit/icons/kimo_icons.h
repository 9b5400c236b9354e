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
  download,
  hourglassEmpty,
};

namespace KimoIcons {
// The glyph in the colour, `size` logical pixels square, at the pixel ratio.
QPixmap pixmap(KimoGlyph glyph, const QColor& color, int size, qreal devicePixelRatio = 1.0);
QIcon icon(KimoGlyph glyph, const QColor& color, int size = 24);
// Paints the glyph into rect.
void paint(QPainter& painter, const QRectF& rect, KimoGlyph glyph, const QColor& color);

// The renderer under every glyph set of the station. `shapes` are SVG elements on the 24 x 24 grid in
// "currentColor", drawn unfilled with round caps and joins; the stroke width follows the drawn size.
using StrokeWidth = double (*)(qreal size);
// Where the colour's alpha goes: on each stroke and fill, or on the glyph as a whole.
enum class Opacity { perShape, whole };
void paintShapes(QPainter& painter, const QRectF& rect, const QString& shapes, const QColor& color,
                 StrokeWidth strokeWidth, Opacity opacity = Opacity::perShape);
QPixmap shapesPixmap(const QString& shapes, const QColor& color, int size, qreal devicePixelRatio,
                     StrokeWidth strokeWidth);
QIcon shapesIcon(const QString& shapes, const QColor& color, int size, StrokeWidth strokeWidth);
}  // namespace KimoIcons

// A glyph at a fixed size, transparent for the mouse. Each glyph set says how its glyph is painted.
class GlyphViewBase : public QWidget {
  Q_OBJECT

 public:
  void setColor(const QColor& color);
  void setIconSize(int size);
  QColor color() const { return color_; }
  int iconSize() const { return size_; }

  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  GlyphViewBase(int size, const QColor& color, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;
  virtual void paintGlyph(QPainter& painter, const QRectF& rect) const = 0;

 private:
  int size_;
  QColor color_;
};

class KimoIconView : public GlyphViewBase {
  Q_OBJECT

 public:
  KimoIconView(KimoGlyph glyph, int size, const QColor& color, QWidget* parent = nullptr);

  void setGlyph(KimoGlyph glyph);
  KimoGlyph glyph() const { return glyph_; }

 protected:
  void paintGlyph(QPainter& painter, const QRectF& rect) const override;

 private:
  KimoGlyph glyph_;
};
