/*
 * Lays out and paints the quick-cash keypad. The constructor makes one CashKey per entry of
 * kAmounts, and the position in keys_ alone decides row and column, so reordering that list moves
 * the keys. A click passes the exact amount to the callback, never the rounded label.
 */
#include "features/order/presentation/widgets/cash_keyboard.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/theme/app_theme.h"

namespace {

const QColor kKeyBorder{0xE0, 0xE0, 0xE0};
const QColor kKeyText{0, 0, 0, 222};  // black at 87 %

}  // namespace

CashKey::CashKey(qint64 amount, QWidget* parent) : QAbstractButton(parent), amount_(amount) {
  setText(CashKeyboard::formatAmount(amount));
  setCursor(Qt::PointingHandCursor);
  // Hover events make the key repaint when the pointer enters or leaves, which the underMouse fill
  // in paintEvent depends on.
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::TabFocus);
}

void CashKey::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the one-pixel border inside the widget and on whole pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = Qt::white;
  if (isDown()) {
    fill = QColor(0xEE, 0xEE, 0xEE);
  } else if (underMouse()) {
    fill = QColor(0xF5, 0xF5, 0xF5);
  }
  p.setPen(QPen(hasFocus() ? KimoColors::primary : kKeyBorder, 1));
  p.setBrush(fill);
  p.drawRoundedRect(box, 8, 8);
  p.setPen(kKeyText);
  p.setFont(AppTheme::light().text.titleMedium.withWeight(600).withSize(16).font());
  p.drawText(rect(), Qt::AlignCenter, text());
}

CashKeyboard::CashKeyboard(std::function<void(double)> onAmountTap, QWidget* parent)
    : QWidget(parent), onAmountTap_(std::move(onAmountTap)) {
  for (qint64 amount : kAmounts) {
    auto* key = new CashKey(amount, this);
    connect(key, &QAbstractButton::clicked, this, [this, amount] {
      if (onAmountTap_) onAmountTap_(static_cast<double>(amount));
    });
    keys_.append(key);
  }
  layoutKeys();
}

// Rounding applies within the chosen unit: 1500 becomes "2K", and 999999 stays in thousands as
// "1000K".
QString CashKeyboard::formatAmount(qint64 amount) {
  if (amount >= 1000000) return QString::number(std::round(amount / 1000000.0), 'f', 0) + QLatin1Char('M');
  if (amount >= 1000) return QString::number(std::round(amount / 1000.0), 'f', 0) + QLatin1Char('K');
  return QString::number(amount);
}

CashKey* CashKeyboard::key(qint64 amount) const {
  for (CashKey* key : keys_) {
    if (key->amount() == amount) return key;
  }
  return nullptr;
}

QSize CashKeyboard::sizeHint() const { return {420, 350}; }

void CashKeyboard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutKeys();
}

// Keys keep their ratio across the width; when the area is too low for that
// they take the height there is.
void CashKeyboard::layoutKeys() {
  const double width = (this->width() - 2 * kMargin - 2 * kSpacing) / 3.0;
  const double fitHeight = (height() - 2 * kMargin - 2 * kSpacing) / 3.0;
  // At the 420 by 350 size hint, width is (420 - 16 - 16) / 3 = 129.33 and the ratio gives a
  // height of 71.85, below the 106 that would fit. The outer max stops a tiny widget from giving a
  // negative height.
  const double keyHeight = std::max(0.0, std::min(width / kKeyRatio, fitHeight));
  for (int i = 0; i < keys_.size(); ++i) {
    const int column = i % 3;
    const int row = i / 3;
    const int x = static_cast<int>(std::lround(kMargin + column * (width + kSpacing)));
    const int y = static_cast<int>(std::lround(kMargin + row * (keyHeight + kSpacing)));
    // Edges are rounded, not sizes, so fractions do not add up: at width 420 the columns span 8 to
    // 137, 145 to 275 and 283 to 412.
    const int right = static_cast<int>(std::lround(kMargin + column * (width + kSpacing) + width));
    const int bottom = static_cast<int>(std::lround(kMargin + row * (keyHeight + kSpacing) + keyHeight));
    keys_.at(i)->setGeometry(x, y, std::max(0, right - x), std::max(0, bottom - y));
  }
}
