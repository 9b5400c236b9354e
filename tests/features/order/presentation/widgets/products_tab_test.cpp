/*
 * Tests a products tab through three views of one order: the table model's cells and roles, the
 * table widget's columns and spans, and the footer's rows of totals. Each test fills an order,
 * passes it to setOrder and compares the formatted texts. The model builds its rows from order
 * lines, gift rows and a foldable group of lines moved to other tables. The footer takes its
 * totals from the order's own fields, not from the sum of the lines.
 */
#include "features/order/presentation/widgets/products_tab.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/products_table_model.h"
#include "support/async_test.h"
#include "support/order_panel_harness.h"

namespace {

using Model = ProductsTableModel;
using Row = ProductsTab::FooterRow;
using Look = ProductsTab::FooterRow::Look;

// A line with quantity 1, status 2 and nothing returned, given away or discounted, so a test sets
// only the fields it is about.
OrderItemEntity line(qint64 id, const QString& name, double price, double quantity = 1) {
  OrderItemEntity l;
  l.id = id;
  l.quantity = quantity;
  l.status = 2;
  l.product.name = name;
  l.product.price = price;
  return l;
}

// One batch of lines moved out: each product name becomes a line with quantity 1 and the unit
// "Phần". The source table is left empty, as only the destination matters here.
OrderTransferBatchEntity batch(const QString& tables, const QString& reason, QList<QString> products) {
  OrderTransferBatchEntity b;
  b.toTableNames = tables;
  b.reasonDisplay = reason;
  for (const QString& product : products) {
    OrderTransferLineEntity l;
    l.productName = product;
    l.unitName = QStringLiteral("Phần");
    l.quantity = 1;
    b.lines.append(l);
  }
  return b;
}

// Reads a cell as the text a user sees. An invalid QVariant turns into an empty string, so
// comparing with "" covers both a missing and an empty value.
QString cell(const Model& model, int row, int column, int role = Qt::DisplayRole) {
  return model.data(model.index(row, column), role).toString();
}

// Returns nullopt when no row has the label, which lets a test tell an absent row from one showing
// "0 đ". With duplicate labels the first row wins.
std::optional<QString> valueOf(const QList<Row>& rows, const QString& label) {
  for (const Row& row : rows) {
    if (row.label == label) return row.value;
  }
  return std::nullopt;
}

// Keeps the rows' order, so comparing the result checks which rows exist and their sequence at
// once.
QStringList labels(const QList<Row>& rows) {
  QStringList all;
  for (const Row& row : rows) all.append(row.label);
  return all;
}

class ProductsTabTest : public ::testing::Test {
 protected:
  // The tab gets a real size, since some tests click on rows and measure column positions.
  ProductsTabTest() : tab_(new ProductsTab) { h_.mount(tab_, {900, 700}); }

  OrderPanelHarness h_;
  ProductsTab* tab_;
};

}  // namespace

TEST_F(ProductsTabTest, LineAmountIsWhatWasNotReturnedAtTheUnitPrice) {
  OrderDetailEntity order = OrderPanelHarness::order(3, 9);
  // One of two is left, at 50,000 less a discount of 5,000, so the amount is 45,000. The unit
  // price is still shown as 50,000, without an original price beside it.
  OrderItemEntity plain = line(1, QStringLiteral("Cà phê sữa"), 50000, 2);
  plain.returnedQuantity = 1;
  plain.product.priceDiscount = 5000;
  // Two of three are left at the flash sale price: 2 x 39,000 = 78,000. That price already has the
  // 11,000 taken off; subtracting it again would give 56,000.
  OrderItemEntity flash = line(2, QStringLiteral("Bánh mì"), 50000, 3);
  flash.flashSaleId = 4;
  flash.price = 39000;
  flash.flashSaleDiscountAmount = 11000;
  flash.returnedQuantity = 1;
  order.orderDetails = {plain, flash};
  tab_->setOrder(order);

  const Model& model = *tab_->model();
  EXPECT_EQ(cell(model, 0, Model::amountColumn), "45,000");
  EXPECT_EQ(cell(model, 0, Model::productColumn, Model::PriceRole), "50,000");
  EXPECT_EQ(cell(model, 0, Model::productColumn, Model::OriginalPriceRole), "");
  EXPECT_FALSE(model.data(model.index(0, 0), Model::FlashSaleRole).toBool());

  EXPECT_TRUE(model.data(model.index(1, 0), Model::FlashSaleRole).toBool());
  EXPECT_EQ(cell(model, 1, Model::productColumn, Model::OriginalPriceRole), "50,000");
  EXPECT_EQ(cell(model, 1, Model::productColumn, Model::PriceRole), "39,000");
  EXPECT_EQ(cell(model, 1, Model::amountColumn), "78,000");
}

TEST_F(ProductsTabTest, QuantitiesUnitsNotesAndCancelledLines) {
  OrderDetailEntity order = OrderPanelHarness::order(3, 2);
  OrderItemEntity half = line(1, QStringLiteral("Lẩu thái"), 200000, 1.5);
  // Only this line has a unit of its own; the other one falls back to "Cái".
  half.product.productUnit = ProductUnit{3, QStringLiteral("Nồi"), {}};
  half.note = QStringLiteral("ít cay");
  OrderItemEntity three = line(2, QStringLiteral("Trà đá"), 5000, 3.0);
  three.status = 6;
  order.orderDetails = {half, three};
  // Deliberately unlike the sum of the lines, so "123 đ" in the footer can only come from the
  // order itself.
  order.totalPrice = 123;
  tab_->setOrder(order);

  const Model& model = *tab_->model();
  // A fraction is kept, while 3.0 is shown without its decimals.
  EXPECT_EQ(cell(model, 0, Model::quantityColumn), "1.5");
  EXPECT_EQ(cell(model, 1, Model::quantityColumn), "3");
  EXPECT_EQ(cell(model, 0, Model::unitColumn), "Nồi");
  EXPECT_EQ(cell(model, 1, Model::unitColumn), "Cái");
  EXPECT_EQ(cell(model, 0, Model::productColumn, Model::NoteRole), "Ghi chú: ít cay");
  EXPECT_EQ(cell(model, 1, Model::productColumn, Model::NoteRole), "");
  // A cancelled line keeps its amount, in red; the totals are the order's own.
  EXPECT_TRUE(model.data(model.index(1, 0), Model::CancelledRole).toBool());
  EXPECT_EQ(cell(model, 1, Model::amountColumn), "15,000");
  EXPECT_EQ(model.data(model.index(1, Model::amountColumn), Qt::ForegroundRole).value<QColor>(),
            DetailPanel::Palette::red);
  EXPECT_EQ(valueOf(tab_->shownFooterRows(), "Tổng tiền"), "123 đ");
}

TEST_F(ProductsTabTest, GiftRowBelongsToItsLine) {
  OrderDetailEntity order = OrderPanelHarness::order(3, 9);
  OrderItemEntity gift = line(1, QStringLiteral("Bánh flan"), 30000);
  gift.giftQuantity = 1;
  order.orderDetails = {gift, line(2, QStringLiteral("Nước cam"), 25000)};
  tab_->setOrder(order);

  const Model& model = *tab_->model();
  // The first line, its gift row and the second line make three rows but two entries: a gift row
  // is counted with the line it belongs to.
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.entryCount(), 2);
  EXPECT_EQ(model.rowKind(1), Model::RowKind::gift);
  EXPECT_EQ(cell(model, 1, Model::productColumn), "- Tặng x1 Cái");
  // The gift row takes back the price of the one free item, 1 x 30,000, which is why it has a
  // minus sign.
  EXPECT_EQ(cell(model, 1, Model::amountColumn), "- 30,000");
  EXPECT_EQ(cell(model, 1, Model::unitColumn), "");
  EXPECT_EQ(cell(model, 1, Model::quantityColumn), "");
  EXPECT_EQ(cell(model, 1, Model::returnedColumn), "");
  // No divider between a line and its gift row.
  EXPECT_FALSE(model.data(model.index(0, 0), Model::EndsEntryRole).toBool());
  EXPECT_TRUE(model.data(model.index(1, 0), Model::EndsEntryRole).toBool());
}

TEST_F(ProductsTabTest, ReturnedColumnOnlyForBilledOrders) {
  // The order is replaced in the same tab for each status, so the column must be hidden anew every
  // time.
  for (qint64 status : {1, 2, 3, 4, 7, 8, 11}) {
    tab_->setOrder(OrderPanelHarness::order(3, status));
    EXPECT_TRUE(tab_->table()->isColumnHidden(Model::returnedColumn)) << status;
  }
  OrderDetailEntity order = OrderPanelHarness::order(3, 9);
  OrderItemEntity returned = line(1, QStringLiteral("Bia"), 20000, 4);
  returned.returnedQuantity = 2;
  order.orderDetails = {returned};
  // The column was hidden by the loop above, so this also proves that it comes back.
  for (qint64 status : {5, 9, 10}) {
    order.statusId = status;
    tab_->setOrder(order);
    EXPECT_FALSE(tab_->table()->isColumnHidden(Model::returnedColumn)) << status;
    EXPECT_EQ(cell(*tab_->model(), 0, Model::returnedColumn), "2");
  }
  EXPECT_EQ(tab_->model()->headerData(Model::returnedColumn, Qt::Horizontal).toString(), "SL trả");
  EXPECT_EQ(tab_->table()->horizontalHeader()->sectionSize(Model::returnedColumn), 80);
  EXPECT_EQ(tab_->table()->horizontalHeader()->sectionSize(Model::amountColumn), 120);
}

TEST_F(ProductsTabTest, MovedLinesGroupCountsAndToggles) {
  OrderDetailEntity order = OrderPanelHarness::order(3, 9);
  order.orderDetails = {line(1, QStringLiteral("Phở bò"), 65000)};
  // Two batches with two products and one product make three moved lines, which the group header
  // counts together.
  order.transferredOut = {
      batch(QStringLiteral("B3"), QStringLiteral("Khách đổi bàn"), {"Gỏi cuốn", "Chả giò"}),
      batch(QStringLiteral("B7"), QStringLiteral("Gộp bàn"), {"Cơm chiên"})};
  tab_->setOrder(order);

  const Model& model = *tab_->model();
  // Closed at first: one order line plus the group header. The moved lines are already counted but
  // have no rows yet.
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.transferredCount(), 3);
  ASSERT_EQ(model.rowKind(1), Model::RowKind::groupHeader);
  EXPECT_EQ(cell(model, 1, 0).toStdString(), "ĐÃ CHUYỂN SANG BÀN KHÁC · 3 MÓN (KHÔNG TÍNH TIỀN)");
  EXPECT_EQ(cell(model, 1, 0, Model::ToggleTextRole), "Hiện");
  // The header covers the full width, so its text is not confined to the first column.
  EXPECT_EQ(tab_->table()->columnSpan(1, 0), Model::columnCount_);

  QTableView* table = tab_->table();
  // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
  // table.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model.index(1, 0)).center());
  // Opening adds three rows to the two already there.
  ASSERT_EQ(model.rowCount(), 5);
  EXPECT_EQ(cell(model, 1, 0, Model::ToggleTextRole), "Ẩn");
  EXPECT_EQ(model.entryCount(), 5);
  for (int row = 2; row < 5; ++row) {
    EXPECT_EQ(model.rowKind(row), Model::RowKind::transferred);
    // Moved lines are not charged here, so they show a dash instead of an amount. The returned
    // cell stays blank even though status 9 shows that column.
    EXPECT_EQ(cell(model, row, Model::amountColumn), "—");
    EXPECT_EQ(cell(model, row, Model::returnedColumn), "");
  }
  EXPECT_EQ(cell(model, 2, Model::productColumn), "Gỏi cuốn");
  EXPECT_EQ(cell(model, 2, Model::productColumn, Model::SubtitleRole), "Sang bàn B3 · Khách đổi bàn");
  EXPECT_EQ(cell(model, 4, Model::productColumn, Model::SubtitleRole), "Sang bàn B7 · Gộp bàn");
  EXPECT_EQ(cell(model, 4, Model::unitColumn), "Phần");

  // The same tab keeps the group open when the order is replaced in place.
  tab_->setOrder(order);
  EXPECT_EQ(model.rowCount(), 5);
  // The second click closes the group again and leaves the order line and the header.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model.index(1, 0)).center());
  EXPECT_EQ(model.rowCount(), 2);

  order.transferredOut.clear();
  tab_->setOrder(order);
  // With no moved lines left, the group header goes too.
  EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(ProductsTabTest, LinesMovedInShowWhereTheyCameFrom) {
  OrderDetailEntity order = OrderPanelHarness::order(3, 2);
  order.orderDetails = {line(11, QStringLiteral("Mực nướng"), 120000),
                        line(12, QStringLiteral("Ốc hương"), 90000)};
  OrderTransferBatchEntity first;
  first.fromTableNames = QStringLiteral("A1");
  OrderTransferLineEntity moved;
  moved.orderDetailId = 11;
  first.lines = {moved};
  OrderTransferBatchEntity later = first;
  later.fromTableNames = QStringLiteral("A4, A5");
  order.transferredIn = {first, later};
  tab_->setOrder(order);
  EXPECT_EQ(cell(*tab_->model(), 0, 0, Model::SourceRole), "↙ Từ bàn A4, A5");
  EXPECT_EQ(cell(*tab_->model(), 1, 0, Model::SourceRole), "");
}

TEST_F(ProductsTabTest, FooterOfAnOpenDeliveryOrder) {
  OrderDetailEntity order = OrderPanelHarness::order(1, 3);
  order.priceOriginal = 100000;
  // The shipping fee has its own row but is not added to the total. The COD fee is: 100,000 +
  // 15,000 = 115,000.
  order.priceShip = 20000;
  order.codCommissionFee = 15000;
  order.totalPrice = 100000;
  PaymentEntity deposit;
  // The deposit lowers only the amount to collect, 115,000 - 30,000 = 85,000; the debt row stays
  // at 100,000.
  deposit.receivedAmount = 30000;
  order.deposits = {deposit};
  tab_->setOrder(order);

  const QList<Row> rows = tab_->shownFooterRows();
  EXPECT_EQ(labels(rows), (QStringList{"Tổng tạm tính", "Phí giao hàng", "Phí COD", "Mã ưu đãi",
                                       "Ưu đãi thành viên", "Tổng tiền", "Khách nợ", "Cần thu"}));
  EXPECT_EQ(valueOf(rows, "Tổng tiền"), "115,000 đ");
  EXPECT_EQ(valueOf(rows, "Khách nợ"), "100,000 đ");
  EXPECT_EQ(valueOf(rows, "Cần thu"), "85,000 đ");
  EXPECT_EQ(valueOf(rows, "Mã ưu đãi"), "0 đ");
  // The two discount rows treat zero differently: the coupon has no sign, while the membership
  // discount keeps its minus.
  EXPECT_EQ(valueOf(rows, "Ưu đãi thành viên"), "-0 đ");
  EXPECT_EQ(valueOf(rows, "Phí COD"), "15,000 đ");
}

TEST_F(ProductsTabTest, FooterOfABilledOrder) {
  OrderDetailEntity order = OrderPanelHarness::order(3, 10);
  order.receipt = std::make_shared<ReceiptLiteEntity>();
  order.priceOriginal = 250000;
  order.totalVatExportFee = 20000;
  order.priceShip = 30000;  // not a delivery: not shown
  order.discountCoupon = 25000;
  order.discountMembership = 12500;
  // Agrees with the other fields: 250,000 + 20,000 - 25,000 - 12,500 = 232,500.
  order.totalPrice = 232500;
  AppliedPromotionEntity promotion;
  promotion.name = QStringLiteral("Giảm 10% hóa đơn");
  order.appliedPromotions = {promotion};
  tab_->setOrder(order);
  QList<Row> rows = tab_->shownFooterRows();
  EXPECT_EQ(labels(rows),
            (QStringList{"Tổng tạm tính", "Tổng phí dịch vụ", "Mã ưu đãi", "Ưu đãi thành viên", "Tổng tiền",
                         "Đã thanh toán", "Tiền trả lại cho khách", "Khách tip/không lấy tiền thừa"}));
  EXPECT_EQ(valueOf(rows, "Mã ưu đãi"), "-25,000 đ");
  // Index 2 is the coupon row, as the labels above show. The names of applied promotions appear
  // there as notes.
  EXPECT_EQ(rows.at(2).notes, QStringList{"Giảm 10% hóa đơn"});
  EXPECT_EQ(valueOf(rows, "Ưu đãi thành viên"), "-12,500 đ");
  // Without payments the three payment rows are still there, showing zero, and the label names no
  // method.
  EXPECT_EQ(valueOf(rows, "Đã thanh toán"), "0 đ");
  EXPECT_EQ(valueOf(rows, "Tiền trả lại cho khách"), "0 đ");
  EXPECT_EQ(valueOf(rows, "Khách tip/không lấy tiền thừa"), "0 đ");

  // The two payments are added up: 200,000 + 40,000 = 240,000 received. The label names just the
  // method of the first one.
  PaymentEntity cash;
  cash.paymentMethodName = QStringLiteral("Tiền mặt");
  cash.receivedAmount = 200000;
  cash.returnedAmount = 7500;
  cash.reducedForCustomerAmount = 500;
  PaymentEntity transfer;
  transfer.paymentMethodName = QStringLiteral("Chuyển khoản");
  transfer.receivedAmount = 40000;
  transfer.tippedAmount = 2000;
  order.payments = {cash, transfer};
  tab_->setOrder(order);
  rows = tab_->shownFooterRows();
  EXPECT_EQ(valueOf(rows, "Đã thanh toán (Tiền mặt)"), "240,000 đ");
  // This row was not among the labels before; it appears once a payment has a reduced amount.
  EXPECT_EQ(valueOf(rows, "Bớt tiền lẻ cho khách"), "500 đ");
  EXPECT_EQ(valueOf(rows, "Tiền trả lại cho khách"), "7,500 đ");
  EXPECT_EQ(valueOf(rows, "Khách tip/không lấy tiền thừa"), "2,000 đ");
  // A billed order has no rows for a debt or an amount to collect, unlike the open delivery order.
  EXPECT_FALSE(valueOf(rows, "Khách nợ"));
  EXPECT_FALSE(valueOf(rows, "Cần thu"));
}

TEST_F(ProductsTabTest, FooterValuesEndWithTheAmountColumn) {
  OrderDetailEntity order = OrderPanelHarness::order(3, 2);
  // Forty lines in a tab 700 high leave under 18 pixels for each, so the alignment is measured on
  // a table longer than its space.
  for (int i = 0; i < 40; ++i) order.orderDetails.append(line(i + 1, QStringLiteral("Món %1").arg(i), 10000));
  tab_->setOrder(order);
  // Layout changes are delivered as posted events. Without this the positions below could still be
  // the old ones.
  QCoreApplication::processEvents();
  QTableView* table = tab_->table();
  // The table's viewport and the footer have different origins, so both right edges are mapped to
  // the tab before they are compared.
  const int amountRight = table->viewport()
                              ->mapTo(tab_, QPoint(table->columnViewportPosition(Model::amountColumn) +
                                                       table->columnWidth(Model::amountColumn),
                                                   0))
                              .x();
  const QWidget* value = tab_->footerView()->findChild<QWidget*>(QStringLiteral("footerValue"));
  // findChild returns null when no child has that name, and the next line dereferences the result.
  ASSERT_NE(value, nullptr);
  const int valueRight = value->mapTo(tab_, QPoint(value->width(), 0)).x();
  // Footer values end 12 pixels inside the amount column's right edge.
  EXPECT_EQ(valueRight, amountRight - 12);
}
