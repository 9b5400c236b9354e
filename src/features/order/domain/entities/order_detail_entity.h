#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "core/entities/avatar_entity.h"
#include "features/order/domain/entities/applied_promotion_entity.h"
#include "features/order/domain/entities/base_order_entity.h"
#include "features/order/domain/entities/customer_entity.h"
#include "features/order/domain/entities/membership_entity.h"
#include "features/order/domain/entities/order_item_entity.h"
#include "features/order/domain/entities/order_payment.h"
#include "features/order/domain/entities/payment_entity.h"
#include "features/order/domain/entities/receipt_lite_entity.h"
#include "features/order/domain/entities/restaurant_entity.h"
#include "features/order/domain/entities/shipping_order_entity.h"
#include "features/order/domain/entities/transfer_entity.h"
#include "features/order/domain/entities/voucher_issue_lite_entity.h"

// The full order that every order screen, dialog, print layout and event works
// on: the header of a list entry and everything the order holds.
//
// The order payment settings and the receipt are shared, and compare by
// identity: copies of one order are equal, two reads of the same JSON are not
// when either of them is present.
struct OrderDetailEntity : BaseOrderEntity {
  QList<OrderItemEntity> orderDetails;  // flash-sale lines already split
  QList<ShippingOrderEntity> shippingOrders;
  std::optional<qint64> paymentMethod;
  std::optional<AvatarEntity> paymentPhoto;
  double codCommissionFee = 0;
  std::optional<qint64> customerId;
  std::optional<qint64> restaurantId;
  std::optional<qint64> voucherIssueId;
  std::optional<VoucherIssueLiteEntity> voucherIssue;
  QList<AppliedPromotionEntity> appliedPromotions;
  std::optional<qint64> membershipId;
  std::optional<MembershipEntity> membership;
  double totalVatExportFee = 0;
  std::optional<qint64> updateAt;
  std::optional<CustomerEntity> customer;
  std::optional<RestaurantEntity> restaurant;
  std::shared_ptr<const OrderPayment> orderPayment;
  qint64 orderType = 0;  // the service type again; the payment receipt reads this one
  std::shared_ptr<const ReceiptLiteEntity> receipt;
  QString customerPhone;
  std::optional<QString> statusName;
  std::optional<QDateTime> updatedAt;
  QList<PaymentEntity> deposits;
  QList<PaymentEntity> payments;
  QList<OrderTransferBatchEntity> transferredOut;
  QList<OrderTransferBatchEntity> transferredIn;

  bool operator==(const OrderDetailEntity&) const = default;
  // A full order is never equal to a list entry.
  bool operator==(const BaseOrderEntity&) const = delete;
};
