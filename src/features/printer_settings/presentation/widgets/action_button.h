#pragma once

#include <QAbstractButton>

#include "features/printer_settings/presentation/widgets/printer_settings_glyphs.h"

class KimoSpinner;
class QGraphicsDropShadowEffect;

// A button of the printer settings actions: filled orange (raised when
// primary) or outlined orange, a 16 px glyph before the label, and a spinner
// in place of the glyph while its work runs.
class ActionButton : public QAbstractButton {
  Q_OBJECT

 public:
  ActionButton(const QString& label, PrinterSettingsGlyph glyph, bool filled, bool primary,
               QWidget* parent = nullptr);

  void setLabel(const QString& label);
  bool isFilled() const { return filled_; }
  void setBusy(bool busy);
  bool isBusy() const { return busy_; }
  KimoSpinner* spinner() const { return spinner_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int contentLeft() const;
  void placeSpinner();

  PrinterSettingsGlyph glyph_;
  bool filled_;
  bool primary_;
  bool busy_ = false;
  bool hovered_ = false;
  KimoSpinner* spinner_;
  QGraphicsDropShadowEffect* shadow_ = nullptr;
};
