#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/order/domain/entities/applied_promotion_entity.h"
#include "features/order/domain/entities/order_detail_entity.h"

// The promotions an order names on receipts and in its products tab: its
// applied promotions, else its voucher's campaign, else none.
QList<AppliedPromotionEntity> appliedPromotionLines(const OrderDetailEntity& order);

// "- name" lines joined with line breaks; from five promotions on, the first
// three and "- … và N ưu đãi khác". None when the order names no promotion.
std::optional<QString> appliedPromotionSubtitle(const OrderDetailEntity& order);
