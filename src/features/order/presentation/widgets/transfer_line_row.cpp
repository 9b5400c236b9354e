/*
 * Shows one order line that can be picked for a transfer, with its name, status, price and
 * quantity. The row does not decide what is picked: clicks go out through onToggle and onBump, and
 * setPickedQuantity brings the result back and sets the check box, the stepper and the quantity
 * label from it. Hovering tints the background.
 */
#include "features/order/presentation/widgets/transfer_line_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "features/order/presentation/widgets/transfer_widgets.h"

TransferLineRow::TransferLineRow(const OrderItemEntity& line, std::function<void()> onToggle,
                                 std::function<void(int)> onBump, QWidget* parent)
    : QWidget(parent), line_(line), onToggle_(std::move(onToggle)) {
  const AppThemeData& theme = AppTheme::light();
  setObjectName(QStringLiteral("transferLineRow"));
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);

  check_ = new QCheckBox(this);
  check_->setCursor(Qt::PointingHandCursor);
  // Uses clicked and not toggled, because setPickedQuantity calls setChecked, which emits toggled
  // but not clicked; otherwise showing a new quantity would report a toggle again.
  connect(check_, &QCheckBox::clicked, this, [this] {
    if (onToggle_) onToggle_();
  });
  row->addWidget(check_, 0, Qt::AlignVCenter);

  auto* text = new QVBoxLayout;
  text->setSpacing(4);
  auto* name = new KimoText(line.product.name, KimoTextStyle::nonSelectable, this);
  name->setFontWeight(500);
  name->setMaxLines(2);
  text->addWidget(name);
  auto* facts = new QHBoxLayout;
  facts->setSpacing(8);
  facts->addWidget(new TransferStatusChip(line.status, this));
  detail_ = new KimoText(
      formatCurrency(line.product.price) + QStringLiteral(" đ · SL ") + formatTransferQty(line.quantity),
      KimoTextStyle::nonSelectable, this);
  detail_->setTextStyle(theme.text.bodySmall);
  facts->addWidget(detail_);
  if (line.isProductSet) {
    comboNote_ =
        new KimoText(QStringLiteral("Combo — chuyển nguyên phần"), KimoTextStyle::nonSelectable, this);
    comboNote_->setTextStyle(theme.text.bodySmall.withColor(QColor(0xC6, 0x53, 0x00)));
    facts->addWidget(comboNote_);
  }
  facts->addStretch(1);
  text->addLayout(facts);
  row->addLayout(text, 1);

  // Quantity stepper.
  stepper_ = new QWidget(this);
  auto* steps = new QHBoxLayout(stepper_);
  steps->setContentsMargins(0, 0, 0, 0);
  steps->setSpacing(4);
  minus_ = new KimoIconButton(KimoGlyph::remove, 28, KimoColors::primary, stepper_);
  // The buttons report a step of -1 or +1 and change nothing here; the shown quantity moves when
  // setPickedQuantity is called.
  minus_->setOnPressed([onBump] { onBump(-1); });
  plus_ = new KimoIconButton(KimoGlyph::add, 28, KimoColors::primary, stepper_);
  plus_->setOnPressed([onBump] { onBump(+1); });
  stepperQty_ = new KimoText(QString(), KimoTextStyle::nonSelectable, stepper_);
  stepperQty_->setFontWeight(600);
  stepperQty_->setTextAlign(Qt::AlignCenter);
  stepperQty_->setFixedWidth(32);
  steps->addWidget(minus_);
  steps->addWidget(stepperQty_);
  steps->addWidget(plus_);
  // A press on a disabled step button must not reach the row and unpick the line.
  for (QWidget* w : {stepper_, static_cast<QWidget*>(minus_), static_cast<QWidget*>(plus_)}) {
    // The stepper itself is in the list too, so a press on its number or on the gaps between the
    // buttons also stops there.
    w->setAttribute(Qt::WA_NoMousePropagation);
  }
  row->addWidget(stepper_, 0, Qt::AlignVCenter);

  picked_ = new KimoText(QString(), KimoTextStyle::nonSelectable, this);
  picked_->setFontWeight(600);
  row->addWidget(picked_, 0, Qt::AlignVCenter);

  setPickedQuantity(0);
}

// The stepper appears for a picked line of more than one that is not a product set; other picked
// lines show a plain "x1" style label, and 0 hides both. With 5 on the line, picking 1 disables
// minus, 5 disables plus and 3 leaves both enabled. Minus stops at 1, so unpicking goes through
// the toggle.
void TransferLineRow::setPickedQuantity(double quantity) {
  const bool isPicked = quantity > 0;
  check_->setChecked(isPicked);
  const bool partial = isPicked && !line_.isProductSet && line_.quantity > 1;
  stepper_->setVisible(partial);
  picked_->setVisible(isPicked && !partial);
  stepperQty_->setText(formatTransferQty(quantity));
  minus_->setEnabled(quantity > 1);
  plus_->setEnabled(quantity < line_.quantity);
  picked_->setText(QStringLiteral("x") + formatTransferQty(quantity));
}

void TransferLineRow::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the row and released outside does not toggle. The check box handles its
  // own clicks, so they do not toggle a second time here.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onToggle_) {
    onToggle_();
  }
  QWidget::mouseReleaseEvent(event);
}

void TransferLineRow::paintEvent(QPaintEvent*) {
  if (!hovered_) return;
  QPainter(this).fillRect(rect(), AppTheme::light().colors.surfaceContainerLow);
}

void TransferLineRow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void TransferLineRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}
