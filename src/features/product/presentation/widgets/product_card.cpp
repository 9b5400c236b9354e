/*
 * Draws one product as a bordered row of picture, texts and chevron, and reports activation
 * through a callback. The constructor builds the content once from its own copy of the product, so
 * changed data needs a new card. A left click that begins and ends on the card and the Return,
 * Enter or Space key lead to the same callback.
 */
#include "features/product/presentation/widgets/product_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/network_image.h"
#include "core/theme/app_theme.h"

// QString::number ignores the locale: the separator is a point and thousands are not grouped, so
// 1234.5 gives "1234.50".
QString ProductCard::money(double amount) { return QString::number(amount, 'f', 2); }

ProductCard::ProductCard(const BaseProductEntity& product, std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), product_(product), onTap_(std::move(onTap)) {
  const AppThemeData& theme = AppTheme::light();
  setObjectName(QStringLiteral("productCard"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // The id selector depends on the object name set above and keeps the border off the child
  // widgets. The focus rule shows which card the keyboard will activate.
  setStyleSheet(
      QStringLiteral("#productCard { background: white; border: 1px solid %1; border-radius: 12px; }"
                     "#productCard:focus { border-color: %2; }")
          .arg(theme.cardBorder.name(), KimoColors::primary.name()));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(0);

  picture_ = new NetworkImage(QSize(80, 80), 8, nullptr, this);
  picture_->setUrl(product.avatar ? product.avatar->url : QString());
  row->addWidget(picture_, 0, Qt::AlignTop);
  row->addSpacing(16);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  name_ = new KimoText(product.name, KimoTextStyle::nonSelectable, this);
  name_->setObjectName(QStringLiteral("productName"));
  name_->setTextStyle(theme.text.titleMedium);
  name_->setMaxLines(2);
  column->addWidget(name_);
  column->addSpacing(4);
  price_ =
      new KimoText(QStringLiteral("Price: $") + money(product.price), KimoTextStyle::nonSelectable, this);
  price_->setObjectName(QStringLiteral("productPrice"));
  column->addWidget(price_);
  // A zero or negative discount creates no label, so discount_ stays null and discountView()
  // returns null.
  if (product.priceDiscount > 0) {
    discount_ = new KimoText(QStringLiteral("Discount: $") + money(product.priceDiscount),
                             KimoTextStyle::nonSelectable, this);
    discount_->setObjectName(QStringLiteral("productDiscount"));
    discount_->setTextStyle(theme.text.bodySmall.withColor(KimoColors::danger));
    column->addWidget(discount_);
  }
  column->addSpacing(4);
  // Both tests are needed: the unit may be absent, or present with an empty name. In either case
  // unit_ stays null.
  if (product.productUnit && !product.productUnit->name.isEmpty()) {
    unit_ = new KimoText(QStringLiteral("Unit: ") + product.productUnit->name, KimoTextStyle::nonSelectable,
                         this);
    unit_->setObjectName(QStringLiteral("productUnit"));
    unit_->setTextStyle(theme.text.bodySmall);
    column->addWidget(unit_);
  }
  column->addStretch();
  row->addLayout(column, 1);

  auto* chevron = new KimoIconView(KimoGlyph::chevronRight, 24, KimoColors::border, this);
  row->addWidget(chevron, 0, Qt::AlignVCenter);
}

void ProductCard::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  // The base handler leaves the event ignored, so it travels on to the parent widgets; the list
  // page's pull gesture relies on that.
  QFrame::mousePressEvent(event);
}

void ProductCard::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the card and released outside does not count as a tap.
  const bool tapped =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  // The card is used again after the callback, so a callback that removes the card must defer the
  // deletion, for example with deleteLater.
  if (tapped && onTap_) onTap_();
  QFrame::mouseReleaseEvent(event);
}

void ProductCard::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
      onTap_) {
    onTap_();
    // Returning without the base call leaves the key event accepted, so the parents do not react
    // to it too. Without a callback the key goes to the base handler instead.
    return;
  }
  QFrame::keyPressEvent(event);
}
