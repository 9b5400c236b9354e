/*
 * Stacks the order information blocks in one column and passes each order on to them. The
 * constructor builds the blocks once, without order data, and hands the cubits to the blocks that
 * take them. setOrder() then fills the blocks and shows or hides those that depend on the booking
 * time or the order type, so it can be called again for another order without rebuilding.
 */
#include "features/order/presentation/widgets/general_info_tab.h"

#include <QJsonValue>
#include <QVBoxLayout>

#include "core/utils/json_readers.h"
#include "features/order/presentation/widgets/campaign_info.h"
#include "features/order/presentation/widgets/customer_info.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/payment_info.h"
#include "features/order/presentation/widgets/shipping_info.h"
#include "features/order/presentation/widgets/statuses.h"
#include "features/order/presentation/widgets/time_info.h"

GeneralInfoTab::GeneralInfoTab(OrderDetailCubit* detailCubit, OrderActionCubit* actionCubit, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("generalInfoTab"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(0);

  statuses_ = new Statuses;
  layout->addWidget(statuses_);
  layout->addWidget(new PanelDivider);
  time_ = new TimeInfo;
  layout->addWidget(time_);
  // The gap is a widget, not layout spacing, so that it can be hidden together with the time
  // block.
  timeGap_ = new QWidget;
  timeGap_->setFixedHeight(8);
  layout->addWidget(timeGap_);
  layout->addWidget(new PanelDivider);

  deliveryBlocks_ = new QWidget;
  auto* delivery = new QVBoxLayout(deliveryBlocks_);
  delivery->setContentsMargins(0, 0, 0, 0);
  delivery->setSpacing(0);
  shipping_ = new ShippingInfo(actionCubit);
  delivery->addWidget(shipping_);
  delivery->addWidget(new PanelDivider);
  payment_ = new PaymentInfo(actionCubit);
  delivery->addWidget(payment_);
  // This divider sits inside the container, so it disappears with the delivery blocks.
  delivery->addWidget(new PanelDivider);
  layout->addWidget(deliveryBlocks_);

  customer_ = new CustomerInfo(detailCubit, actionCubit);
  layout->addWidget(customer_);
  layout->addWidget(new PanelDivider);
  campaign_ = new CampaignInfo(detailCubit);
  layout->addWidget(campaign_);
  layout->addSpacing(24);
  layout->addStretch(1);
}

void GeneralInfoTab::setOrder(const OrderDetailEntity& order) {
  statuses_->setStatus(static_cast<int>(order.statusId), static_cast<int>(order.type));
  const bool hasTime = toDateTime(QJsonValue(order.bookingTime)).has_value();
  time_->setVisible(hasTime);
  timeGap_->setVisible(hasTime);
  // A hidden block is skipped and keeps what an earlier order gave it until it is shown and filled
  // again. The delivery blocks below work the same way.
  if (hasTime) time_->setOrder(order);
  const bool delivery = order.type == 1;
  deliveryBlocks_->setVisible(delivery);
  if (delivery) {
    shipping_->setOrder(order);
    payment_->setOrder(order);
  }
  customer_->setOrder(order);
  campaign_->setOrder(order);
}
