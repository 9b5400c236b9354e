/*
 * Shows one promotion as a rounded row whose texts, colours and allowed action come from a
 * PromotionRow::View computed once in the constructor. After that just the pending flag can
 * change: setPending() hands it to refreshAction(), which updates the button's loading state and
 * installs the handler that fits. The constructor ends with the same call, so the button must
 * exist by then. Showing a changed promotion takes a new item.
 */
#include "features/order/presentation/widgets/engine_promotion_item.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"

namespace {

// Black at alpha 0x61, which is 97 of 255 or about 38% opaque.
const QColor kDisabledText{0, 0, 0, 0x61};

}  // namespace

EnginePromotionItem::EnginePromotionItem(const EnginePromotionEntity& promotion,
                                         std::function<void()> onApply, std::function<void()> onRemove,
                                         bool isPending, const QStringList& blockedByNames, QWidget* parent)
    : QWidget(parent),
      promotion_(promotion),
      view_(PromotionRow::viewOf(promotion, blockedByNames)),
      onApply_(std::move(onApply)),
      onRemove_(std::move(onRemove)),
      pending_(isPending) {
  using DetailPanel::text;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  name_ = text(promotion.name, 14, 500, view_.nameColor);
  name_->setObjectName(QStringLiteral("promotionName"));
  texts->addWidget(name_);
  // With an empty description no widget is made and descriptionView() stays null; reasonView()
  // does the same when the view has no reason.
  if (!promotion.description.isEmpty()) {
    description_ =
        text(promotion.description, 12, 400, view_.dimmed ? kDisabledText : AppTheme::light().colors.primary);
    description_->setObjectName(QStringLiteral("promotionDescription"));
    texts->addWidget(description_);
  }
  status_ = text(view_.statusLine, 12, 500, view_.statusColor);
  status_->setObjectName(QStringLiteral("promotionStatus"));
  texts->addWidget(status_);
  discount_ = text(view_.discountLine, 12, view_.hasEstimate ? 500 : 400,
                   view_.hasEstimate ? PromotionRow::Shade::blueGrey800 : kDisabledText);
  discount_->setObjectName(QStringLiteral("promotionDiscount"));
  if (!view_.hasEstimate) {
    QFont font = discount_->font();
    font.setItalic(true);
    discount_->setFont(font);
  }
  texts->addWidget(discount_);
  if (view_.reason) {
    reason_ = text(*view_.reason, 12, 400, PromotionRow::Shade::orange800);
    reason_->setObjectName(QStringLiteral("promotionReason"));
    texts->addWidget(reason_);
  }
  // The texts were created without a parent; adding their layout to the row makes them children of
  // this item.
  row->addLayout(texts, 1);

  actionHolder_ = new QWidget(this);
  auto* holderLayout = new QHBoxLayout(actionHolder_);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  if (promotion.applied) {
    action_ = new KimoButton(QStringLiteral("Gỡ"), KimoButtonVariant::outline, KimoButtonSize::small);
  } else {
    action_ = new KimoButton(DetailPanel::pick("Áp dụng", "apply"), KimoButtonVariant::primary,
                             KimoButtonSize::small);
    if (view_.applyDisabledReason) actionHolder_->setToolTip(*view_.applyDisabledReason);
  }
  action_->setObjectName(QStringLiteral("promotionAction"));
  holderLayout->addWidget(action_);
  row->addWidget(actionHolder_, 0, Qt::AlignVCenter);
  // Called directly, because setPending() returns early when the flag has not changed.
  refreshAction();
}

void EnginePromotionItem::setPending(bool pending) {
  if (pending_ == pending) return;
  pending_ = pending;
  refreshAction();
}

void EnginePromotionItem::refreshAction() {
  action_->setLoading(pending_);
  // Applied is tested first, so an applied promotion keeps its remove action even when the view
  // also gives a reason against applying.
  if (promotion_.applied) {
    action_->setOnPressed([this] {
      // The flag and the callback are checked at the time of the press, so a press while pending
      // does nothing, and neither does one with an empty callback.
      if (!pending_ && onRemove_) onRemove_();
    });
  } else if (view_.applyDisabledReason) {
    action_->setOnPressed(nullptr);
  } else {
    action_->setOnPressed([this] {
      if (!pending_ && onApply_) onApply_();
    });
  }
}

void EnginePromotionItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(view_.border, 1));
  p.setBrush(view_.background);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
