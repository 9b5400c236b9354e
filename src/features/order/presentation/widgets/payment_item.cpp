/*
 * Draws one payment line as a rounded box holding a name, a formatted amount and a round remove
 * button. The texts are set once in the constructor, so a changed payment needs a new row. A click
 * on the button only runs the owner's callback; taking the line out of the list is the owner's
 * work.
 */
#include "features/order/presentation/widgets/payment_item.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"

namespace {

const QColor kOrange50{0xFF, 0xF3, 0xE0};
const QColor kOrange200{0xFF, 0xCC, 0x80};
const QColor kOrange800{0xEF, 0x6C, 0x00};
const QColor kOrange900{0xE6, 0x51, 0x00};
const QColor kRed{0xF4, 0x43, 0x36};

}  // namespace

RemovePaymentButton::RemovePaymentButton(QWidget* parent) : QAbstractButton(parent) {
  setFixedSize(kDiameter, kDiameter);
  setCursor(Qt::PointingHandCursor);
  // Makes Qt repaint the button when the pointer enters or leaves, which paintEvent needs to show
  // the underMouse() shade.
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::TabFocus);
  setToolTip(QStringLiteral("Xóa"));
}

void RemovePaymentButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(isDown() ? kRed.darker(115) : (underMouse() ? kRed.darker(106) : kRed));
  p.drawEllipse(QRectF(rect()));
  // Centres the 16 pixel cross: (26 - 16) / 2 leaves 5 on each side.
  const qreal inset = (kDiameter - 16) / 2.0;
  KimoIcons::paint(p, QRectF(inset, inset, 16, 16), KimoGlyph::close, Qt::white);
}

PaymentItem::PaymentItem(PaymentItemEntity item, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), onRemove_(std::move(onRemove)) {
  const AppThemeData& theme = AppTheme::light();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 14, 12, 14);
  row->setSpacing(0);

  name_ = new KimoText(item_.paymentMethod.name, KimoTextStyle::nonSelectable, this);
  name_->setTextStyle(theme.text.bodyMedium.withWeight(600).withColor(kOrange800));
  name_->setMaxLines(1);
  name_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addWidget(name_, 1, Qt::AlignVCenter);
  row->addSpacing(4);

  amount_ = new KimoText(CurrencyFormatter::format(item_.amount), KimoTextStyle::nonSelectable, this);
  amount_->setTextStyle(theme.text.bodyLarge.withWeight(700).withSize(16).withColor(kOrange900));
  row->addWidget(amount_, 0, Qt::AlignVCenter);
  row->addSpacing(12);

  remove_ = new RemovePaymentButton(this);
  connect(remove_, &QAbstractButton::clicked, this, [this] {
    if (!onRemove_) return;
    // The member dies with the row, so calling it directly would destroy the function while it
    // runs. The local copy lives until the call returns; touch no member after it.
    auto action = onRemove_;  // removing the line deletes this row
    action();
  });
  row->addWidget(remove_, 0, Qt::AlignVCenter);
}

void PaymentItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kOrange200, 1));
  p.setBrush(kOrange50);
  // The half pixel inset centres the 1 pixel border on whole pixels, which keeps it sharp and
  // inside the widget.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
