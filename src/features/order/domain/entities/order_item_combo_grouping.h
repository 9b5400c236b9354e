#pragma once

#include <QHash>
#include <QList>
#include <QVector>

#include "features/order/domain/entities/order_item_entity.h"
#include "features/product/domain/entities/base_product_entity.h"

// One combo content printed under a receipt row.
struct GroupedComboChild {
  BaseProductEntity product;
  double quantity = 0;  // summed net quantity of that product's child lines
};

// One receipt row: a product at one price, with its combo contents.
struct GroupedOrderLine {
  BaseProductEntity product;  // of the first line that opened the row
  double quantity = 0;        // net: quantity minus returned quantity, summed
  double unitPrice = 0;
  double total = 0;
  double giftQuantity = 0;  // not reduced by returns
  QList<GroupedComboChild> children;
};

// The working record of one row while lines are grouped.
struct ReceiptLineAccumulator {
  BaseProductEntity product;
  double unitPrice = 0;
  double quantity = 0;
  double total = 0;
  double giftQuantity = 0;
  QList<qint64> childOrder;  // product ids in the order they first appeared
  QHash<qint64, BaseProductEntity> childProducts;
  QHash<qint64, double> childQuantities;

  // Sets the child's product (a known id keeps its place) and adds its quantity.
  void addChild(const BaseProductEntity& childProduct, double childQuantity);
  QList<GroupedComboChild> buildChildren() const;
};

// The receipt rows of an order's lines: cancelled lines left out, lines of the
// same product, flash sale and unit price merged, combo contents under their
// row, rows whose net quantity is not above 0 left out. The input is not changed.
QList<GroupedOrderLine> groupForReceipt(const QList<OrderItemEntity>& lines);
