/*
 * Draws a button whose glyph slot and label are centred as one group. Measuring and painting share
 * the same constants and label font, so a change to the padding, gap or font has to reach both or
 * the text no longer fits its slot. Hover, busy and enabled changes only record state and ask for
 * a repaint, and the paint step picks the colours from that state. The spinner is a child widget
 * laid over the glyph slot, so it is moved again whenever the size or the label changes.
 */
#include "features/printer_settings/presentation/widgets/action_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <algorithm>

#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/theme/app_theme.h"

namespace {
constexpr int kIcon = 16;
constexpr int kGap = 8;
constexpr int kPadX = 24;
constexpr int kPadY = 12;
constexpr int kRadius = 8;
const QColor kDisabledFill(0xE0, 0xE0, 0xE0);
const QColor kDisabledInk(0x9E, 0x9E, 0x9E);

QFont labelFont() { return TextStyle{14, 600, {}}.font(); }
}  // namespace

ActionButton::ActionButton(const QString& label, PrinterSettingsGlyph glyph, bool filled, bool primary,
                           QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), filled_(filled), primary_(primary) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Same size as the glyph it replaces, so the label doesn't shift when the button turns busy.
  spinner_ = new KimoSpinner(kIcon, filled ? QColor(Qt::white) : KimoColors::primary, 2.0, this);
  spinner_->hide();
  if (filled_ && primary_) {
    // Elevation 2.
    shadow_ = new QGraphicsDropShadowEffect(this);
    shadow_->setBlurRadius(6);
    shadow_->setOffset(0, 2);
    shadow_->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow_);
  }
}

// Changes the picture only: clicks still arrive unless the caller also disables the button.
void ActionButton::setBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  spinner_->setVisible(busy);
  placeSpinner();
  update();
}

QSize ActionButton::sizeHint() const {
  const QFontMetrics metrics(labelFont());
  const int width = kPadX * 2 + kIcon + kGap + metrics.horizontalAdvance(text());
  const int height = kPadY * 2 + std::max(kIcon, metrics.height());
  return {width, height};
}

// Left edge of the glyph slot. With a 100 px label the content is 16 + 8 + 100 = 124, so a 300 px
// wide button starts it at 88; a button too narrow to centre it keeps the 24 px padding.
int ActionButton::contentLeft() const {
  const int content = kIcon + kGap + QFontMetrics(labelFont()).horizontalAdvance(text());
  return std::max(kPadX, (width() - content) / 2);
}

void ActionButton::placeSpinner() { spinner_->move(contentLeft(), (height() - kIcon) / 2); }

void ActionButton::setLabel(const QString& label) {
  if (label == text()) return;
  setText(label);
  updateGeometry();
  // A new label moves the centred group even when the button keeps its size, and then no resize
  // event comes to move the spinner.
  placeSpinner();
  update();
}

void ActionButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  placeSpinner();
}

void ActionButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    if (shadow_) shadow_->setEnabled(isEnabled());
    update();
  }
}

void ActionButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ActionButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void ActionButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool enabled = isEnabled();
  // Half a pixel in, so that the 1 px outline falls on whole pixels and isn't cut at the widget's
  // edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor ink;
  if (filled_) {
    QColor fill = enabled ? KimoColors::primary : kDisabledFill;
    // Pressed wins over hovered. hovered_ can stay true while the button is disabled, hence the
    // check of enabled as well.
    if (enabled && (hovered_ || isDown())) fill = fill.darker(isDown() ? 115 : 107);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, kRadius, kRadius);
    ink = enabled ? QColor(Qt::white) : kDisabledInk;
  } else {
    const QColor line = enabled ? KimoColors::primary : kDisabledFill;
    QColor back = Qt::transparent;
    if (enabled && (hovered_ || isDown())) back = QColor(249, 102, 12, isDown() ? 40 : 18);
    painter.setPen(QPen(line, 1));
    painter.setBrush(back);
    painter.drawRoundedRect(box, kRadius, kRadius);
    ink = enabled ? KimoColors::primary : kDisabledInk;
  }
  if (hasFocus() && enabled) {
    painter.setPen(QPen(QColor(249, 102, 12, 90), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), kRadius - 1, kRadius - 1);
  }

  const int left = contentLeft();
  if (!busy_) {
    PrinterSettingsGlyphs::paint(painter, QRectF(left, (height() - kIcon) / 2.0, kIcon, kIcon), glyph_, ink);
  }
  painter.setFont(labelFont());
  painter.setPen(ink);
  painter.drawText(QRectF(left + kIcon + kGap, 0, width() - left - kIcon - kGap, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
}
