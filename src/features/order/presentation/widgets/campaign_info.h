#pragma once

#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "features/order/domain/entities/order_detail_entity.h"

class KimoButton;
class OrderDetailCubit;
class QVBoxLayout;
class VoucherItem;

// The voucher campaign of an order with the entry to its promotions, or the
// button that adds one, or a line saying there is none.
class CampaignInfo : public QWidget {
  Q_OBJECT

 public:
  explicit CampaignInfo(OrderDetailCubit* detailCubit, QWidget* parent = nullptr);

  // The campaign comes from the order's voucher issue, the discount from its coupon discount.
  void setOrder(const OrderDetailEntity& order);

  // No receipt, and status none of 5, 6 and 10.
  static bool canEdit(const OrderDetailEntity& order);

  VoucherItem* voucherItem() const { return voucher_; }
  KimoButton* addButton() const { return add_; }
  QWidget* emptyBox() const { return empty_; }

  // Opens the promotions of the order (a customer is needed first).
  QCoro::Task<void> openPromotions();

 private:
  OrderDetailCubit* detailCubit_;
  OrderDetailEntity order_;
  QVBoxLayout* body_;
  VoucherItem* voucher_ = nullptr;
  KimoButton* add_ = nullptr;
  QWidget* empty_ = nullptr;
};
