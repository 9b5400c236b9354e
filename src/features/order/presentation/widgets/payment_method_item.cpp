/*
 * Draws a payment method as a full-width button whose colours and picture follow from the method's
 * numeric type. The constructor stores the method and puts its upper-case name into the button
 * text, which both the size hint and the painting read. The static type functions hold the whole
 * mapping, and paintEvent combines them into box, tint, icon and label. Clicks, from mouse or
 * keyboard, reach the owner through the stored callback.
 */
#include "features/order/presentation/widgets/payment_method_item.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/theme/app_theme.h"

namespace {

const QColor kGreen700{0x38, 0x8E, 0x3C};
const QColor kBlue700{0x19, 0x76, 0xD2};
const QColor kRed700{0xD3, 0x2F, 0x2F};
const QColor kGrey50{0xFA, 0xFA, 0xFA};
const QColor kGrey300{0xE0, 0xE0, 0xE0};
const QColor kGrey800{0x42, 0x42, 0x42};

constexpr int kIconSize = 16;
constexpr int kIconGap = 8;
constexpr int kPadH = 12;

// Returns SVG elements without an enclosing svg tag; PaymentGlyphs::paint hands them to
// KimoIcons::paintShapes. The switch has no default, so a new glyph without a case falls through
// to the empty string at the end.
QString shapes(PaymentGlyph glyph) {
  switch (glyph) {
    case PaymentGlyph::money:
      return QStringLiteral(
          R"(<rect x="2.5" y="6" width="19" height="12" rx="1.5"/><circle cx="12" cy="12" r="2.6"/>)"
          R"(<path d="M5.5 9v.01M18.5 15v.01"/>)");
    case PaymentGlyph::accountBalance:
      return QStringLiteral(R"(<path d="M3 9.5L12 4l9 5.5z"/><path d="M5.5 11v6M10 11v6M14 11v6M18.5 11v6"/>)"
                            R"(<path d="M3 20h18"/>)");
    case PaymentGlyph::wallet:
      return QStringLiteral(
          R"(<path d="M19 7.5V6a2 2 0 0 0-2-2H5a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-1.5"/>)"
          R"(<rect x="11.5" y="7.5" width="9.5" height="9" rx="1.5"/>)"
          R"(<circle cx="15.5" cy="12" r="1.2" fill="currentColor" stroke="none"/>)");
    case PaymentGlyph::creditCard:
      return QStringLiteral(
          R"(<rect x="2.5" y="5" width="19" height="14" rx="2"/><path d="M2.5 10h19M6 15h4"/>)");
    case PaymentGlyph::payment:
      return QStringLiteral(R"(<rect x="2.5" y="5" width="19" height="14" rx="2"/><path d="M2.5 9h19"/>)"
                            R"(<path d="M6 14.5h3M11 14.5h2"/>)");
  }
  return {};
}

// Thin lines fade at small sizes, so these get a wider stroke: size 16 gives 2.2 and size 24 gives
// 1.8.
double strokeFor(qreal size) { return size <= 18 ? 2.2 : 1.8; }

// Shared by sizeHint and paintEvent, so that the width measured is the width drawn.
TextStyle labelStyle() { return AppTheme::light().text.bodyMedium.withWeight(600).withSize(14); }

}  // namespace

namespace PaymentGlyphs {

void paint(QPainter& painter, const QRectF& rect, PaymentGlyph glyph, const QColor& color) {
  KimoIcons::paintShapes(painter, rect, shapes(glyph), color, strokeFor, KimoIcons::Opacity::whole);
}

}  // namespace PaymentGlyphs

PaymentMethodItem::PaymentMethodItem(PaymentMethodEntity paymentMethod, std::function<void()> onTap,
                                     QWidget* parent)
    : QAbstractButton(parent), paymentMethod_(std::move(paymentMethod)), onTap_(std::move(onTap)) {
  // Reads the member because the parameter has already been moved from. The entity keeps the name
  // in its original case.
  setText(paymentMethod_.name.toUpper());
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::TabFocus);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

QColor PaymentMethodItem::backgroundColor(qint64 type) {
  switch (type) {
    case 1: return kGreen700;
    case 2: return kBlue700;
    case 3: return kRed700;
    default: return kGrey50;
  }
}

// The range 1 to 3 must match the coloured cases of backgroundColor: a type added there but not
// here would get black text on its colour.
QColor PaymentMethodItem::textColor(qint64 type) {
  return type >= 1 && type <= 3 ? QColor(Qt::white) : QColor(Qt::black);
}

QColor PaymentMethodItem::foregroundColor(qint64 type) {
  return type >= 1 && type <= 3 ? backgroundColor(type) : kGrey800;
}

// Type 4 has its own picture although it shares the light grey box with the unknown types.
PaymentGlyph PaymentMethodItem::glyph(qint64 type) {
  switch (type) {
    case 1: return PaymentGlyph::money;
    case 2: return PaymentGlyph::accountBalance;
    case 3: return PaymentGlyph::wallet;
    case 4: return PaymentGlyph::creditCard;
    default: return PaymentGlyph::payment;
  }
}

QSize PaymentMethodItem::sizeHint() const {
  const QFontMetrics metrics(labelStyle().font());
  return {2 * kPadH + kIconSize + kIconGap + metrics.horizontalAdvance(text()), kHeight};
}

// Room for the icon and its padding only, 2 * 12 + 16 = 40. A layout may shrink the button this
// far because paintEvent shortens the label.
QSize PaymentMethodItem::minimumSizeHint() const { return {2 * kPadH + kIconSize, kHeight}; }

void PaymentMethodItem::paintEvent(QPaintEvent*) {
  const qint64 type = paymentMethod_.type;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(hasFocus() ? KimoColors::primary : kGrey300, 1));
  p.setBrush(backgroundColor(type));
  p.drawRoundedRect(box, 8, 8);
  if (isDown() || underMouse()) {
    QColor tint = foregroundColor(type);
    // On the light grey box the tint takes each channel from 250 to about 235 on hover and 228
    // when pressed.
    tint.setAlphaF(isDown() ? 0.12 : 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(box, 8, 8);
  }

  const QColor ink = textColor(type);
  const QFont font = labelStyle().font();
  const QFontMetrics metrics(font);
  // Goes negative on a narrow button: at the minimum width of 40 it is 40 - 24 - 16 - 8 = -8,
  // hence the clamp to 0 before eliding.
  const int room = width() - 2 * kPadH - kIconSize - kIconGap;
  const QString shown = metrics.elidedText(text(), Qt::ElideRight, std::max(0, room));
  const int contentWidth = kIconSize + kIconGap + metrics.horizontalAdvance(shown);
  // Icon and label are centred as one group, but never closer to the left edge than the padding.
  // With a width of 200 and a label 76 wide, the group is 100 wide, the icon starts at 50 and the
  // label at 74.
  const qreal left = std::max<qreal>(kPadH, (width() - contentWidth) / 2.0);
  const qreal top = (height() - kIconSize) / 2.0;
  PaymentGlyphs::paint(p, QRectF(left, top, kIconSize, kIconSize), glyph(type), ink);
  p.setFont(font);
  p.setPen(ink);
  p.drawText(QRectF(left + kIconSize + kIconGap, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
}
