/*
 * Builds receipt rows in passes: drop cancelled lines, separate top lines from combo contents,
 * merge top lines by key, attach the contents, then emit the rows. Rows are linked by index
 * because the list grows while merging. They come out in the order their keys first appeared.
 */
#include "features/order/domain/entities/order_item_combo_grouping.h"

#include <QSet>
#include <map>
#include <tuple>

namespace {

constexpr qint64 kCancelledLine = 6;

double netQuantity(const OrderItemEntity& line) { return line.quantity - line.returnedQuantity; }

// A non-zero product discount price wins. Otherwise, with line price 80 and product price 100, a
// flash-sale line gives 80 and an ordinary one 100.
double unitPriceOf(const OrderItemEntity& line) {
  if (line.product.priceDiscount != 0) return line.product.priceDiscount;
  return line.flashSaleId ? line.price : line.product.price;
}

// Product id, whether there is a flash sale, its id, unit price.
using RowKey = std::tuple<qint64, bool, qint64, double>;

}  // namespace

void ReceiptLineAccumulator::addChild(const BaseProductEntity& childProduct, double childQuantity) {
  if (!childProducts.contains(childProduct.id)) childOrder.append(childProduct.id);
  childProducts.insert(childProduct.id, childProduct);
  // A new id starts from 0, so this both creates and adds up.
  childQuantities[childProduct.id] += childQuantity;
}

QList<GroupedComboChild> ReceiptLineAccumulator::buildChildren() const {
  QList<GroupedComboChild> children;
  children.reserve(childOrder.size());
  for (qint64 id : childOrder) children.append({childProducts.value(id), childQuantities.value(id)});
  return children;
}

QList<GroupedOrderLine> groupForReceipt(const QList<OrderItemEntity>& lines) {
  QList<const OrderItemEntity*> kept;
  QSet<qint64> keptTopIds;
  // Includes cancelled top lines, so that a child of a cancelled combo can be told from one whose
  // parent is no top line.
  QSet<qint64> allTopIds;
  for (const OrderItemEntity& line : lines) {
    if (!line.parentId) allTopIds.insert(line.id);
    if (line.status == kCancelledLine) continue;
    kept.append(&line);
    if (!line.parentId) keptTopIds.insert(line.id);
  }

  QList<const OrderItemEntity*> topLines;
  QList<const OrderItemEntity*> childLines;
  for (const OrderItemEntity* line : kept) {
    if (!line->parentId) {
      topLines.append(line);
    } else if (keptTopIds.contains(*line->parentId)) {
      childLines.append(line);
    } else if (!allTopIds.contains(*line->parentId)) {
      // Names no top line (a child of a child, or a line not given): a row of its own.
      topLines.append(line);
    }
    // Otherwise its combo line was cancelled, and it goes with it.
  }

  QList<ReceiptLineAccumulator> rows;
  std::map<RowKey, qsizetype> rowByKey;
  QHash<qint64, QList<qsizetype>> rowsByLineId;
  for (const OrderItemEntity* line : topLines) {
    const double price = unitPriceOf(*line);
    // The has_value flag keeps a flash sale with id 0 apart from no flash sale.
    const RowKey key{line->product.id, line->flashSaleId.has_value(), line->flashSaleId.value_or(0), price};
    auto found = rowByKey.find(key);
    if (found == rowByKey.end()) {
      ReceiptLineAccumulator row;
      row.product = line->product;
      row.unitPrice = price;
      rows.append(std::move(row));
      found = rowByKey.emplace(key, rows.size() - 1).first;
    }
    ReceiptLineAccumulator& row = rows[found->second];
    const double net = netQuantity(*line);
    row.quantity += net;
    // With price 50, quantity 3 and 1 returned, the net is 2 and 100 is added.
    row.total += price * net;
    row.giftQuantity += line->giftQuantity;
    QList<qsizetype>& fed = rowsByLineId[line->id];
    if (!fed.contains(found->second)) fed.append(found->second);
  }

  for (const OrderItemEntity* child : childLines) {
    const double net = netQuantity(*child);
    // Written as a negation so that NaN is skipped too.
    if (!(net > 0)) continue;
    const QList<qsizetype> candidates = rowsByLineId.value(*child->parentId);
    if (candidates.isEmpty()) continue;
    // A repeated line id can feed several rows. The first with a quantity above 0 is preferred,
    // because the others are dropped below together with their children.
    qsizetype target = candidates.first();
    for (qsizetype index : candidates) {
      if (rows[index].quantity > 0) {
        target = index;
        break;
      }
    }
    rows[target].addChild(child->product, net);
  }

  QList<GroupedOrderLine> result;
  for (const ReceiptLineAccumulator& row : rows) {
    if (!(row.quantity > 0)) continue;
    result.append(
        {row.product, row.quantity, row.unitPrice, row.total, row.giftQuantity, row.buildChildren()});
  }
  return result;
}
