#pragma once

#include <QWidget>

#include "features/order/domain/entities/order_detail_entity.h"

class CampaignInfo;
class CustomerInfo;
class OrderActionCubit;
class OrderDetailCubit;
class PaymentInfo;
class ShippingInfo;
class Statuses;
class TimeInfo;

// The information column at the left of the order detail screen: the status
// timeline, the booking time, the delivery and payment blocks of a delivery
// order, the customer and the promotion. Every block follows the order each
// time it is set, also when the order is replaced in place. The screen puts it
// in its scrolling 300-pixel column.
class GeneralInfoTab : public QWidget {
  Q_OBJECT

 public:
  GeneralInfoTab(OrderDetailCubit* detailCubit, OrderActionCubit* actionCubit, QWidget* parent = nullptr);

  void setOrder(const OrderDetailEntity& order);

  Statuses* statuses() const { return statuses_; }
  TimeInfo* timeInfo() const { return time_; }
  ShippingInfo* shippingInfo() const { return shipping_; }
  PaymentInfo* paymentInfo() const { return payment_; }
  CustomerInfo* customerInfo() const { return customer_; }
  CampaignInfo* campaignInfo() const { return campaign_; }

  static constexpr int kWidth = 300;

 private:
  Statuses* statuses_;
  TimeInfo* time_;
  QWidget* timeGap_;
  QWidget* deliveryBlocks_;
  ShippingInfo* shipping_;
  PaymentInfo* payment_;
  CustomerInfo* customer_;
  CampaignInfo* campaign_;
};
