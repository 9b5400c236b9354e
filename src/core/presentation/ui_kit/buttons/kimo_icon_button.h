#pragma once

#include <QAbstractButton>
#include <functional>

#include "core/presentation/ui_kit/icons/kimo_icons.h"

// A bare glyph that acts as a button (close, clear, back...). No padding, no
// minimum size; a round hover tint.
class KimoIconButton : public QAbstractButton {
  Q_OBJECT

 public:
  KimoIconButton(KimoGlyph glyph, int size, const QColor& color, QWidget* parent = nullptr);

  void setOnPressed(std::function<void()> onPressed);
  void setGlyph(KimoGlyph glyph);
  void setColor(const QColor& color);
  KimoGlyph glyph() const { return glyph_; }

  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool keyboardFocus_ = false;
  KimoGlyph glyph_;
  int size_;
  QColor color_;
  std::function<void()> onPressed_;
};
