/*
 * Checks how order lines are folded into receipt rows: what merges, which unit price counts and
 * where the contents of a combo end up. A table of cases builds its input with the chained `Line`
 * helper, passes the items to `groupForReceipt` and compares the rows as text made by `describe`.
 * A second test drives `ReceiptLineAccumulator` directly for the order and product data of combo
 * children, which the text form does not show in full.
 */
#include "features/order/domain/entities/order_item_combo_grouping.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// An order line built step by step; its product costs 40000 unless told.
struct Line {
  OrderItemEntity item;

  Line(qint64 id, qint64 productId, double quantity) {
    item.id = id;
    item.productId = productId;
    item.quantity = quantity;
    // In the cases below a line with status 3 is counted, and one that `cancelled()` moves to 6 is
    // left out.
    item.status = 3;
    item.product.id = productId;
    item.product.name = QStringLiteral("P%1").arg(productId);
    item.product.price = 40000;
  }
  // The setters return the line itself so that calls can be chained on a temporary. The case list
  // copies the line before that temporary ends.
  Line& under(qint64 parentId) { return item.parentId = parentId, *this; }
  Line& returned(double quantity) { return item.returnedQuantity = quantity, *this; }
  Line& cancelled() { return item.status = 6, *this; }
  Line& flashSale(qint64 id, double price) { return item.flashSaleId = id, item.price = price, *this; }
  // Sets the line's own price without a flash sale id, which shows that this price is then ignored
  // in favour of the product's.
  Line& ownPrice(double price) { return item.price = price, *this; }
  Line& productPrice(double price, double discount = 0) {
    item.product.price = price;
    item.product.priceDiscount = discount;
    return *this;
  }
  Line& gift(double quantity) { return item.giftQuantity = quantity, *this; }
};

// "12 x3 @40000 =120000 gift 0 [21 x2, 22 x1]"
QStringList describe(const QList<GroupedOrderLine>& rows) {
  QStringList out;
  for (const GroupedOrderLine& row : rows) {
    // Prices are printed in fixed notation without decimals, so 120000 cannot turn into an
    // exponent, but a fraction of a price would be rounded away. Quantities use the default format
    // and keep theirs.
    QString text = QStringLiteral("%1 x%2 @%3 =%4 gift %5")
                       .arg(row.product.id)
                       .arg(row.quantity)
                       .arg(row.unitPrice, 0, 'f', 0)
                       .arg(row.total, 0, 'f', 0)
                       .arg(row.giftQuantity);
    // A row without children has no brackets at all, so an unexpected child shows up as a text
    // difference.
    if (!row.children.isEmpty()) {
      QStringList children;
      for (const GroupedComboChild& child : row.children) {
        children << QStringLiteral("%1 x%2").arg(child.product.id).arg(child.quantity);
      }
      text += QStringLiteral(" [") + children.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    out << text;
  }
  return out;
}

struct Case {
  const char* name;
  QList<Line> lines;
  QStringList rows;
};

}  // namespace

// The unit price is the product's discount price if there is one, else the line's own price in a
// flash sale, else the product's price. Lines merge by product and price, yet a flash-sale line
// stays apart from a plain one even when both cost 35000. Quantities are net of returns while
// gifts are not reduced: 2 less 1 returned plus 1 gives 2, with gifts 1 + 1 = 2.
TEST(GroupForReceiptTest, TurnsOrderLinesIntoReceiptRows) {
  // Two lines with the same id 50 are parts of one split combo, and its children name that id as
  // parent. They are attached once, to the first part whose quantity is above zero: the flash part
  // with 2 left takes them, but with 1 - 1 = 0 left they move to the regular part. If no part
  // remains, the contents vanish with the combo. Only one level is nested, so a child of a child,
  // or a child whose parent is not in the list, becomes a row of its own.
  const QList<Case> cases{
      {"same product and price merge", {Line(1, 12, 1), Line(2, 12, 2)}, {"12 x3 @40000 =120000 gift 0"}},
      {"different unit prices stay apart",
       {Line(1, 12, 1), Line(2, 12, 2).productPrice(45000)},
       {"12 x1 @40000 =40000 gift 0", "12 x2 @45000 =90000 gift 0"}},
      {"rows keep the order they opened in",
       {Line(1, 13, 1), Line(2, 12, 1), Line(3, 13, 1)},
       {"13 x2 @40000 =80000 gift 0", "12 x1 @40000 =40000 gift 0"}},
      {"a fully returned line leaves its row out", {Line(1, 12, 2).returned(2)}, {}},
      {"returns reduce the merged quantity",
       {Line(1, 12, 2).returned(2), Line(2, 12, 1)},
       {"12 x1 @40000 =40000 gift 0"}},
      {"gifts add up without returns",
       {Line(1, 12, 2).gift(1).returned(1), Line(2, 12, 1).gift(1)},
       {"12 x2 @40000 =80000 gift 2"}},
      {"the price discount wins on every line",
       {Line(1, 12, 1).productPrice(40000, 35000),
        Line(2, 12, 1).productPrice(40000, 35000).flashSale(7, 30000)},
       {"12 x1 @35000 =35000 gift 0", "12 x1 @35000 =35000 gift 0"}},
      {"without a discount a flash-sale line keeps its own price",
       {Line(1, 12, 1).ownPrice(99999), Line(2, 12, 2).flashSale(7, 30000)},
       {"12 x1 @40000 =40000 gift 0", "12 x2 @30000 =60000 gift 0"}},
      {"a split flash-sale line puts its combo under the flash part",
       {Line(50, 410, 2).flashSale(7, 300000), Line(50, 410, 1).productPrice(400000),
        Line(51, 21, 2).under(50), Line(52, 22, 2).under(50)},
       {"410 x2 @300000 =600000 gift 0 [21 x2, 22 x2]", "410 x1 @400000 =400000 gift 0"}},
      {"combo contents go to the first part still above zero",
       {Line(50, 410, 1).flashSale(7, 300000).returned(1), Line(50, 410, 1).productPrice(400000),
        Line(51, 21, 1).under(50)},
       {"410 x1 @400000 =400000 gift 0 [21 x1]"}},
      {"a returned combo takes its contents with it",
       {Line(60, 410, 1).returned(1), Line(61, 21, 2).under(60), Line(62, 13, 1)},
       {"13 x1 @40000 =40000 gift 0"}},
      {"a cancelled combo drops its contents",
       {Line(60, 410, 1).cancelled(), Line(61, 21, 2).under(60), Line(62, 22, 1).under(60).cancelled()},
       {}},
      {"a cancelled child is dropped on its own",
       {Line(60, 410, 1), Line(61, 21, 2).under(60).cancelled(), Line(62, 22, 1).under(60)},
       {"410 x1 @40000 =40000 gift 0 [22 x1]"}},
      {"a child of a child is a row of its own",
       {Line(60, 410, 1), Line(61, 21, 1).under(60), Line(62, 22, 3).under(61)},
       {"410 x1 @40000 =40000 gift 0 [21 x1]", "22 x3 @40000 =120000 gift 0"}},
      {"a child of a line not given is a row of its own",
       {Line(70, 22, 1).under(999)},
       {"22 x1 @40000 =40000 gift 0"}},
      {"children of one product are summed, empty ones add nothing",
       {Line(60, 410, 2), Line(61, 21, 1).under(60), Line(62, 23, 1).under(60).returned(1),
        Line(63, 21, 2).under(60)},
       {"410 x2 @40000 =80000 gift 0 [21 x3]"}},
      {"contents of merged combos share their row",
       {Line(60, 410, 1), Line(61, 21, 1).under(60), Line(70, 410, 1), Line(71, 21, 1).under(70),
        Line(72, 22, 1).under(70)},
       {"410 x2 @40000 =80000 gift 0 [21 x2, 22 x1]"}},
      {"no lines", {}, {}},
      {"only cancelled lines", {Line(1, 12, 1).cancelled(), Line(2, 13, 1).cancelled()}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<OrderItemEntity> lines;
    for (const Line& line : c.lines) lines.append(line.item);
    // Grouping must leave its input alone. This copy shares data with `lines` until one of them is
    // written to, so a change made through `lines` would show in the comparison below.
    const QList<OrderItemEntity> before = lines;
    EXPECT_EQ(describe(groupForReceipt(lines)), c.rows);
    EXPECT_EQ(lines, before);
  }
}

TEST(GroupForReceiptTest, ChildKeepsItsPlaceAndTakesTheNewerProduct) {
  ReceiptLineAccumulator row;
  BaseProductEntity first;
  first.id = 21;
  first.name = "Coca";
  BaseProductEntity other;
  other.id = 22;
  BaseProductEntity renamed = first;
  renamed.name = "Coca lon";
  // The order of these calls is the point: product 21 comes first, then 22, then 21 again under a
  // new name. The id decides the match, so 21 keeps its first place, its quantity becomes 1 + 2 =
  // 3 and the later product data replaces the earlier.
  row.addChild(first, 1);
  row.addChild(other, 1);
  row.addChild(renamed, 2);
  const QList<GroupedComboChild> children = row.buildChildren();
  ASSERT_EQ(children.size(), 2);
  EXPECT_EQ(children[0].product, renamed);
  EXPECT_EQ(children[0].quantity, 3);
  EXPECT_EQ(children[1].product.id, 22);
}
