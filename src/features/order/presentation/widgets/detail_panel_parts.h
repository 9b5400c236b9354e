#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QList>
#include <QString>
#include <optional>

#include "features/order/presentation/widgets/detail_glyphs.h"

class KimoText;
class QLayout;
class QVBoxLayout;

// Small shared pieces of the order detail panels: colours, texts, framed boxes,
// pills and dividers.
namespace DetailPanel {

// The colours the panels share beside the theme.
namespace Palette {
inline const QColor ink{0x21, 0x21, 0x21};
inline const QColor grey{0x75, 0x75, 0x75};
inline const QColor lightGrey{0xE5, 0xE7, 0xEB};    // frames and lines
inline const QColor paleGrey{0xF5, 0xF6, 0xF8};     // bands and boxes
inline const QColor placeholder{0xEE, 0xEF, 0xF1};  // empty picture boxes
inline const QColor red{0xE5, 0x39, 0x35};
inline const QColor paleRed{0xFE, 0xF2, 0xF2};
inline const QColor redFrame{0xF8, 0xB4, 0xB4};
inline const QColor green{0x2E, 0x9E, 0x4F};
inline const QColor paleGreen{0xEF, 0xFA, 0xF2};
inline const QColor greenFrame{0xB7, 0xE4, 0xC4};
inline const QColor orange{0xF5, 0x7C, 0x00};
inline const QColor blue{0x25, 0x63, 0xEB};
inline const QColor indigo{0x4F, 0x46, 0xE5};
inline const QColor teal{0x0F, 0x8B, 0x8D};
inline const QColor blueGrey{0x60, 0x7D, 0x8B};
inline const QColor paleBlueGrey{0xF1, 0xF4, 0xF7};
}  // namespace Palette

// The Vietnamese or the English text, by the current language.
QString pick(const char* vietnamese, const char* english);

// A plain, non-selectable text of the panels.
KimoText* text(const QString& value, int pixelSize = 14, int weight = 400, const QColor& color = {},
               QWidget* parent = nullptr);
// The title of a panel block.
KimoText* blockTitle(const QString& value, QWidget* parent = nullptr);
// Removes every item of a layout; the widgets it held are deleted later.
void clearLayout(QLayout* layout);

}  // namespace DetailPanel

// A rounded box with a fill and a 1-pixel frame; content goes into its layout.
class FramedBox : public QFrame {
  Q_OBJECT

 public:
  FramedBox(const QColor& fill, const QColor& frame, qreal radius = 8, QWidget* parent = nullptr);

  QVBoxLayout* boxLayout() const { return layout_; }
  void setColors(const QColor& fill, const QColor& frame);
  QColor fill() const { return fill_; }
  QColor frame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  QColor frame_;
  qreal radius_;
  QVBoxLayout* layout_;
};

// A rounded label: an optional glyph and a one-line text on a fill.
class PillLabel : public QWidget {
  Q_OBJECT

 public:
  PillLabel(const QString& text, const QColor& textColor, const QColor& fill, QWidget* parent = nullptr);

  void setGlyph(std::optional<DetailGlyph> glyph);
  // A diagonal gradient through the colours instead of the flat fill.
  void setGradient(const QList<QColor>& stops);
  void setTextFont(int pixelSize, int weight);
  void setPadding(int horizontal, int vertical);
  // A 1-pixel frame in this colour (none by default).
  void setFrame(const QColor& frame);

  QString text() const { return text_; }
  QColor textColor() const { return textColor_; }
  QColor fill() const { return fill_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor textColor_;
  QColor fill_;
  QColor frame_;
  QList<QColor> gradient_;
  std::optional<DetailGlyph> glyph_;
  QFont font_;
  int padX_ = 8;
  int padY_ = 3;
};

// A horizontal 1-pixel line with space above and below.
class PanelDivider : public QWidget {
  Q_OBJECT

 public:
  explicit PanelDivider(int spacing = 8, const QColor& color = DetailPanel::Palette::lightGrey,
                        QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int spacing_;
  QColor color_;
};
