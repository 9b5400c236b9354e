#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "core/entities/made_by.h"
#include "features/product/domain/entities/base_product_entity.h"

// One line of an order.
struct OrderItemEntity {
  qint64 id = 0;
  qint64 orderId = 0;
  qint64 productId = 0;
  std::optional<qint64> parentId;  // the combo line this line belongs to; none for a top line
  double quantity = 0;
  double returnedQuantity = 0;
  double sellingUnitCount = 0;
  qint64 status = 0;  // 6 is a cancelled line
  QString note;
  std::optional<qint64> flashSaleId;
  double giftQuantity = 0;       // given free
  double flashSaleQuantity = 0;  // sold at the flash-sale price
  double price = 0;              // unit price
  double priceDiscount = 0;      // discounted unit price
  std::optional<double> couponDiscount;
  std::optional<qint64> createdBy;
  std::optional<qint64> updatedBy;
  std::optional<qint64> processRequestedBy;  // staff who sent it to preparation
  std::optional<QString> processRequestedAt;
  std::optional<qint64> servedBy;
  std::optional<qint64> canceledBy;
  std::optional<QString> reasonCancel;
  QString createdAt;  // as sent
  QString updatedAt;  // as sent
  bool isProductSet = false;  // a combo (product set)
  std::optional<qint64> flashSaleDiscountType;
  double flashSaleDiscountAmount = 0;
  qint64 flashSaleMaxDiscountQuantity = 0;
  bool hasExtra = false;
  BaseProductEntity product;
  std::optional<QJsonObject> productExtraSelected;  // extras chosen, as decoded
  MadeBy madeBy = MadeBy::entity;

  bool operator==(const OrderItemEntity&) const = default;
};
