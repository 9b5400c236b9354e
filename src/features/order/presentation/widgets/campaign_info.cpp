/*
 * Shows one of three views for an order's promotion and runs the dialog that changes it. setOrder
 * keeps a copy of the order and rebuilds the body: a voucher item if there is a voucher issue,
 * otherwise an add button while canEdit holds, otherwise a framed line. Item and button both lead
 * to openPromotions, which works on the stored copy. A change goes to the detail cubit as a
 * refresh request; the panel itself is redrawn only by the next setOrder.
 */
#include "features/order/presentation/widgets/campaign_info.h"

#include <QCoroSignal>
#include <QPointer>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/utils/formatters.h"
#include "core/utils/start_detached.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/dialogs/available_vouchers_dialog.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/voucher_item.h"

using namespace DetailPanel;

CampaignInfo::CampaignInfo(OrderDetailCubit* detailCubit, QWidget* parent)
    : QWidget(parent), detailCubit_(detailCubit) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(blockTitle(pick("Chương trình ưu đãi", "Promotional Program")));
  // The body has its own layout so that setOrder can clear it without touching the title above.
  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(body_);
}

bool CampaignInfo::canEdit(const OrderDetailEntity& order) {
  return !order.receipt && order.statusId != 5 && order.statusId != 6 && order.statusId != 10;
}

void CampaignInfo::setOrder(const OrderDetailEntity& order) {
  order_ = order;
  clearLayout(body_);
  // At most one of these is set again below, so the accessors return null for the views this order
  // does not show.
  voucher_ = nullptr;
  add_ = nullptr;
  empty_ = nullptr;

  const bool editable = canEdit(order);
  const bool hasDiscount = order.discountCoupon > 0;
  if (order.voucherIssue) {
    const CampaignLiteEntity& campaign = order.voucherIssue->campaign;
    VoucherItem::Data data;
    data.name = campaign.name;
    data.description = campaign.discountDescription;
    // The campaign's own description wins. Without one, a coupon discount of 20000 gives "Giảm "
    // or "Discount " plus the formatted 20000; with no discount either, the description stays
    // unset.
    if (!data.description && hasDiscount) {
      data.description = pick("Giảm ", "Discount ") + formatCurrency(order.discountCoupon);
    }
    data.baseAmountType = campaign.baseAmountType;
    data.calculateType = campaign.calculateType;
    data.fixedAmount = campaign.fixedAmount;
    data.percentage = campaign.percentage;
    data.maxAmountOfPercentage = campaign.maxAmountOfPercentage;
    data.hasDiscount = hasDiscount;
    data.canEdit = editable;
    voucher_ =
        new VoucherItem(data, [this] { startDetached(openPromotions(), QStringLiteral("promotions")); });
    body_->addWidget(voucher_);
  } else if (editable) {
    add_ = new KimoButton(pick("Thêm ưu đãi", "Add promotion"), KimoButtonVariant::success,
                          KimoButtonSize::medium);
    add_->setObjectName(QStringLiteral("addPromotion"));
    add_->setGlyph(KimoGlyph::localOffer);
    add_->setFullWidth(true);
    add_->setOnPressed([this] { startDetached(openPromotions(), QStringLiteral("promotions")); });
    body_->addWidget(add_);
  } else {
    auto* box = new FramedBox(Palette::paleGrey, Palette::lightGrey, 8);
    box->setObjectName(QStringLiteral("noPromotion"));
    KimoText* line =
        text(pick("Không có chương trình khuyến mãi", "No promotional program"), 13, 400, Palette::grey);
    QFont font = line->font();
    font.setItalic(true);
    line->setFont(font);
    line->setTextAlign(Qt::AlignCenter);
    box->boxLayout()->addWidget(line);
    empty_ = box;
    body_->addWidget(box);
  }
}

QCoro::Task<void> CampaignInfo::openPromotions() {
  if (!order_.customer) {
    ToastHelper::showWarning(this, pick("Vui lòng chọn khách hàng trước", "Please select customer first"));
    co_return;
  }
  // Everything used after the wait is a local guarded pointer, because the panel, the dialog or
  // the cubit may go away while the dialog is open.
  QPointer<OrderDetailCubit> cubit(detailCubit_);
  QPointer<AvailableVouchersDialog> dialog(new AvailableVouchersDialog(order_.id, this));
  // Lets the open dialog ask for a reload without closing; a closed cubit is left alone.
  dialog->setReloadOrder([cubit] {
    if (cubit && !cubit->isClosed()) startDetached(cubit->refreshOrderDetail(), QStringLiteral("promotions"));
  });
  dialog->open();
  const int result = co_await qCoro(dialog.data(), &QDialog::finished);
  if (dialog) dialog->deleteLater();
  // Only an accepted dialog triggers this last refresh.
  if (result != QDialog::Accepted || !cubit) co_return;
  co_await cubit->refreshOrderDetail();
}
