/*
 * Builds the made-up order, kitchen ticket, cancellation and plain texts that print previews show.
 * The entity functions return fresh objects filled through the small helpers above them, while the
 * two text functions write the rows out by hand. Nothing is computed across them, so products,
 * quantities and sums that appear in several places have to be changed together. The time is
 * passed in by the caller, which makes the result depend on the arguments alone.
 */
#include "features/printer_settings/domain/entities/print_preview_samples.h"

#include <QJsonObject>
#include <QStringList>

namespace PrintPreviewSamples {

namespace {

const QString kRule(32, QLatin1Char('-'));

QJsonObject tableNamed(const QString& name) { return {{QStringLiteral("name"), name}}; }

// Lines made here share the department, the unit "Tô" and the flag that asks for a kitchen
// receipt; only product, quantity and note vary.
MaterialReceiptProduct kitchenLine(qint64 productId, const QString& name, double quantity,
                                   const QString& note) {
  MaterialReceiptProduct line;
  line.productId = productId;
  line.productName = name;
  line.responsibleDepartment = QStringLiteral("1");
  line.needMaterialReceipt = true;
  line.productUnitId = 1;
  line.productUnitName = QStringLiteral("Tô");
  line.quantity = quantity;
  line.note = note;
  return line;
}

// One id serves as line id and product id, so ids must be unique within an order. The price and
// the unit id are each written in two places and have to agree, whichever one a reader takes.
// orderId is 1 to match the id set in order().
OrderItemEntity orderLine(qint64 id, double quantity, double price, const QString& note, const QString& name,
                          qint64 unitId, const QString& unitName, const QString& createdAt) {
  OrderItemEntity line;
  line.id = id;
  line.orderId = 1;
  line.productId = id;
  line.quantity = quantity;
  line.price = price;
  line.note = note;
  line.status = 1;
  line.createdAt = createdAt;
  line.updatedAt = createdAt;
  line.product.id = id;
  line.product.name = name;
  line.product.price = price;
  line.product.productUnitId = unitId;
  line.product.productUnit = ProductUnit{unitId, unitName, QStringLiteral("1")};
  return line;
}

// Name, address, phone and bank details come from shared constants, some of which billText prints
// too, so the entity and the text show the same branch. Automatic printing is on for bill and
// receipt but off for the moment an order is paid.
RestaurantEntity restaurant() {
  RestaurantEntity branch;
  branch.id = 1;
  branch.name = kBranchName;
  branch.code = kBranchCode;
  branch.address = kAddress;
  branch.provinceId = 1;
  branch.districtId = 1;
  branch.statusId = 1;
  branch.hotline = kPhone;
  branch.baseShippingPartnerId = 1;
  RestaurantConfigurationEntity& config = branch.configuration;
  config.bankName = kBankName;
  config.receiptNote = QStringLiteral("Cảm ơn quý khách đã sử dụng dịch vụ của chúng tôi!");
  config.bankAccountNumber = kBankAccount;
  config.enableSepayPayment = 1;
  config.exportVatByDefault = 0;
  config.bankAccountHolderName = QStringLiteral("CÔNG TY ABC");
  config.includeAmountInSepayPaymentQrCode = 0;
  config.autoPrintReceiptWheneverOrderIsPaid = 0;
  config.requireReceiptPictureWhenCompleteOrderForDeliveryAndTakeAwayService = 0;
  config.autoCompleteOrderWhenPaymentIsCompletedForReservationAndOnsiteService = 0;
  config.enableAutoPrintBill = 1;
  config.enableAutoPrintReceipt = 1;
  return branch;
}

// Ends the last row with a line break as well, and an empty row becomes a blank line: "A", "" and
// "B" give "A\n\nB\n".
QString lines(const QStringList& rows) { return rows.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

}  // namespace

// Day and month have no leading zero, hours and minutes do: five past seven prints as 07:05.
QString shortTime(const QDateTime& now) { return now.toString(QStringLiteral("d/M/yyyy HH:mm")); }

// The code, table and slot are repeated as literal text in kitchenText, where the slot of 4 reads
// "4 người".
MaterialReceiptOrderInfo ticketOrder() {
  MaterialReceiptOrderInfo info;
  info.id = 1;
  info.code = QStringLiteral("ORD2024001");
  info.type = 3;
  info.statusId = 2;
  info.slot = 4;
  info.table = {tableNamed(QStringLiteral("Bàn 5"))};
  info.userId = 1;
  info.userName = kStaffName;
  return info;
}

// Same two dishes, quantities and notes as the rows of kitchenText; a change here needs the same
// change there.
QList<MaterialReceiptProduct> ticketProducts() {
  return {kitchenLine(1, QStringLiteral("Phở Bò Tái"), 2, QStringLiteral("Ít hành")),
          kitchenLine(2, QStringLiteral("Bún Bò Huế"), 1, QStringLiteral("Không cay"))};
}

// Describes the same order as ticketOrder, with equal id, code, type, slot and table, but sets no
// status or staff member.
OrderDetailCancelOrderInfo cancelOrder() {
  OrderDetailCancelOrderInfo info;
  info.id = 1;
  info.code = QStringLiteral("ORD2024001");
  info.type = 3;
  info.slot = 4;
  info.table = {tableNamed(QStringLiteral("Bàn 5"))};
  return info;
}

// Cancels one portion of product 1, of which order() holds two. The cancel time keeps seconds and
// milliseconds.
OrderDetailCancelProductInfo cancelledProduct(const QDateTime& now) {
  OrderDetailCancelProductInfo line;
  line.dateTimeCancel = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  line.productId = 1;
  line.productName = QStringLiteral("Phở Bò Tái - Ít bánh nhiều đầu hành");
  line.productUnitId = 1;
  line.productUnitName = QStringLiteral("Tô");
  line.quantity = 1;
  line.reasonCancel = QStringLiteral("Khách hủy");
  return line;
}

OrderDetailEntity order(const QDateTime& now) {
  // The seconds are a literal 00, so the time is cut to the minute. Creation, booking and line
  // times all share this one string.
  const QString created = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
  OrderDetailEntity sample;
  sample.id = 1;
  sample.code = QStringLiteral("ORD-2024-001");
  sample.createdAt = created;
  sample.bookingTime = created;
  sample.statusId = 1;
  sample.type = 0;
  sample.orderType = 0;
  // Must equal the sum of the lines below: 2 x 50000 + 25000 + 2 x 15000 = 155000. The total is
  // the same because this sample has no discount.
  sample.priceOriginal = 155000;
  sample.totalPrice = 155000;
  sample.orderDetails = {
      orderLine(1, 2, 50000, QStringLiteral("Ít hành"), QStringLiteral("Phở Bò Tái - Ít bánh nhiều đầu hành"),
                1, QStringLiteral("Tô"), created),
      orderLine(2, 1, 25000, {}, QStringLiteral("Cà Phê Đen"), 2, QStringLiteral("Ly"), created),
      orderLine(3, 2, 15000, {}, QStringLiteral("Nước Ngọt"), 3, QStringLiteral("Chai"), created),
  };
  sample.restaurant = restaurant();
  return sample;
}

// Unlike order(), the bill takes off a discount: 155,000 - 10,000 = 145,000, and since that much
// is paid the change is 0. The amounts are plain text lined up with spaces, so a longer name or
// number needs its padding adjusted by hand.
QString billText(const QDateTime& now) {
  return lines({
      QStringLiteral("NHÀ HÀNG ABC"),
      kAddress,
      QStringLiteral("ĐT: ") + kPhone,
      QString(),
      QStringLiteral("Đơn hàng: #ORD2024001"),
      QStringLiteral("Thời gian: ") + shortTime(now),
      QStringLiteral("Nhân viên: ") + kStaffName,
      QString(),
      kRule,
      QStringLiteral("1. Phở Bò Tái           2 x 50,000đ    100,000đ"),
      QStringLiteral("2. Cà Phê Đen           1 x 25,000đ     25,000đ"),
      QStringLiteral("3. Nước Ngọt            2 x 15,000đ     30,000đ"),
      QString(),
      QStringLiteral("Tổng tạm tính:                     155,000đ"),
      QStringLiteral("Giảm giá:                          -10,000đ"),
      kRule,
      QStringLiteral("TỔNG TIỀN:                         145,000đ"),
      kRule,
      QStringLiteral("Đã thanh toán:                     145,000đ"),
      QStringLiteral("Tiền thừa:                             0đ"),
      QString(),
      QStringLiteral("Cảm ơn quý khách!"),
  });
}

// Carries quantities and notes but no prices. Only the time and the staff name are filled in; the
// rest is fixed text.
QString kitchenText(const QDateTime& now) {
  return lines({
      QStringLiteral("Đơn: #ORD2024001"),
      QStringLiteral("Bàn: Bàn 5"),
      QStringLiteral("Slot: 4 người"),
      QStringLiteral("Thời gian: ") + shortTime(now),
      QString(),
      kRule,
      QStringLiteral("1. Phở Bò Tái            x2"),
      QStringLiteral("   Ghi chú: Ít hành"),
      QStringLiteral("   "),
      QStringLiteral("2. Bún Bò Huế            x1"),
      QStringLiteral("   Ghi chú: Không cay"),
      QString(),
      kRule,
      QStringLiteral("Nhân viên: ") + kStaffName,
  });
}

}  // namespace PrintPreviewSamples
