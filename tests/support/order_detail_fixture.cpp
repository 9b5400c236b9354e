/*
 * Builds order JSON for tests from one literal and one generator. orderDetailFixture parses the
 * bytes that orderDetailFixtureJson copies out of the literal, and orderDetailWithLines starts
 * from that parsed object and swaps its lines for numbered copies of the first one.
 * orderListEntries stands apart: it computes its entries from their index, without the literal.
 * Nothing is random, read from the clock or cached, so equal arguments give equal JSON, and a
 * caller may change what it gets without touching the next call's result. An edit to the literal
 * therefore reaches the first three functions but not the fourth.
 */
#include "order_detail_fixture.h"

#include <QJsonDocument>

namespace {

const char kOrderDetail[] = R"json({
  "id": 52817,
  "code": "DH2612210042",
  "created_at": "2026-12-21T11:32:05.000000Z",
  "booking_time": "2026-12-21 18:30:00",
  "status_id": 9,
  "type": 3,
  "total_price": "1,245,000",
  "price_original": 1410000,
  "price_ship": 0,
  "discount_coupon": "100,000",
  "discount_membership": 65000.5,
  "slot": 6,
  "note": "Khách dị ứng đậu phộng",
  "address": "",
  "customer_name": "Khách lẻ",
  "tables": [
    {"id": 12, "name": "B12", "type": 1, "status": 2},
    {"id": 13, "name": "B13", "type": 1, "status": 2}
  ],
  "order_details": [
    {
      "id": 9001, "order_id": 52817, "product_id": 301, "parent_id": null,
      "quantity": 2, "returned_quantity": 0, "selling_unit_count": 1, "status": 3,
      "note": "Ít cay", "flash_sale_id": null, "gift_quantity": 0, "flash_sale_quantity": 0,
      "price": 185000, "price_discount": 185000, "coupon_discount": null,
      "created_by": 14, "updated_by": 14, "process_requested_by": 14,
      "process_requested_at": "2026-12-21 18:35:10", "served_by": 22, "canceled_by": null,
      "reason_cancel": null, "created_at": "2026-12-21 18:34:55", "updated_at": "2026-12-21 18:52:01",
      "is_product_set": 0, "flash_sale_discount_type": null, "flash_sale_discount_amount": 0,
      "flash_sale_max_discount_quantity": 0, "has_extra": false,
      "product": {
        "id": 301, "name": "Lẩu thái hải sản", "is_product_set": 0, "type": 1, "price": 185000,
        "price_discount": 0, "quantity": 1, "product_unit_id": 4, "selling_unit_type": 1,
        "preparation_time": 15, "need_to_be_processed": 1, "returnable": 0, "product_extras": [],
        "product_unit": {"id": 4, "name": "Nồi", "type": "unit"},
        "avatar": {"url": "https://cdn.kimo.vn/p/301.jpg", "thumbnail": "https://cdn.kimo.vn/p/301_t.jpg",
                   "preview": "", "original_url": "https://cdn.kimo.vn/p/301_o.jpg", "preview_url": ""}
      },
      "product_extra_selected": null
    },
    {
      "id": 9002, "order_id": 52817, "product_id": 410, "parent_id": null,
      "quantity": 1, "returned_quantity": 0, "selling_unit_count": 1, "status": 3,
      "note": "", "flash_sale_id": null, "gift_quantity": 0, "flash_sale_quantity": 0,
      "price": 399000, "price_discount": 359000, "coupon_discount": 40000,
      "created_by": 14, "updated_by": null, "process_requested_by": 14,
      "process_requested_at": "2026-12-21 18:35:10", "served_by": null, "canceled_by": null,
      "reason_cancel": null, "created_at": "2026-12-21 18:34:55", "updated_at": "2026-12-21 18:34:55",
      "is_product_set": 1, "flash_sale_discount_type": null, "flash_sale_discount_amount": 0,
      "flash_sale_max_discount_quantity": 0, "has_extra": 0,
      "product": {
        "id": 410, "name": "Combo nướng 4 người", "is_product_set": true, "type": 2, "price": 399000,
        "price_discount": 40000, "quantity": 1, "product_unit_id": 7, "selling_unit_type": 1,
        "preparation_time": 25, "need_to_be_processed": true, "returnable": false, "product_extras": [],
        "product_unit": {"id": 7, "name": "Phần", "type": "set"}, "avatar": null
      },
      "product_extra_selected": null
    },
    {
      "id": 9003, "order_id": 52817, "product_id": 211, "parent_id": 9002,
      "quantity": 2, "returned_quantity": 0, "selling_unit_count": 1, "status": 3,
      "note": "", "flash_sale_id": null, "gift_quantity": 0, "flash_sale_quantity": 0,
      "price": 0, "price_discount": 0, "coupon_discount": null,
      "created_by": 14, "updated_by": null, "process_requested_by": 14,
      "process_requested_at": "2026-12-21 18:35:10", "served_by": null, "canceled_by": null,
      "reason_cancel": null, "created_at": "2026-12-21 18:34:55", "updated_at": "2026-12-21 18:34:55",
      "is_product_set": 0, "flash_sale_discount_type": null, "flash_sale_discount_amount": 0,
      "flash_sale_max_discount_quantity": 0, "has_extra": 0,
      "product": {"id": 211, "name": "Ba chỉ bò Mỹ", "price": 129000, "product_unit": null, "avatar": null},
      "product_extra_selected": null
    },
    {
      "id": 9004, "order_id": 52817, "product_id": 212, "parent_id": 9002,
      "quantity": 1.5, "returned_quantity": 0, "selling_unit_count": 0.5, "status": 3,
      "note": "", "flash_sale_id": null, "gift_quantity": 0, "flash_sale_quantity": 0,
      "price": 0, "price_discount": 0, "coupon_discount": null,
      "created_by": 14, "updated_by": null, "process_requested_by": 14,
      "process_requested_at": "2026-12-21 18:35:10", "served_by": null, "canceled_by": null,
      "reason_cancel": null, "created_at": "2026-12-21 18:34:55", "updated_at": "2026-12-21 18:34:55",
      "is_product_set": 0, "flash_sale_discount_type": null, "flash_sale_discount_amount": 0,
      "flash_sale_max_discount_quantity": 0, "has_extra": 0,
      "product": {"id": 212, "name": "Mực trứng nướng", "price": 99000},
      "product_extra_selected": null
    },
    {
      "id": 9005, "order_id": 52817, "product_id": 515, "parent_id": null,
      "quantity": 3, "returned_quantity": 1, "selling_unit_count": 1, "status": 3,
      "note": "", "flash_sale_id": 7, "gift_quantity": 1, "flash_sale_quantity": 2,
      "price": 30000, "price_discount": 25000, "coupon_discount": null,
      "created_by": 14, "updated_by": 14, "process_requested_by": 14,
      "process_requested_at": "2026-12-21 18:40:00", "served_by": 22, "canceled_by": null,
      "reason_cancel": null, "created_at": "2026-12-21 18:39:41", "updated_at": "2026-12-21 18:41:00",
      "is_product_set": 0, "flash_sale_discount_type": 1, "flash_sale_discount_amount": 10000,
      "flash_sale_max_discount_quantity": 2, "has_extra": 0,
      "product": {"id": 515, "name": "Trà đào cam sả", "type": 3, "price": 40000, "price_discount": 0,
                  "need_to_be_processed": 1, "returnable": 1},
      "product_extra_selected": null
    },
    {
      "id": 9006, "order_id": 52817, "product_id": 602, "parent_id": null,
      "quantity": 1, "returned_quantity": 0, "selling_unit_count": 1, "status": 6,
      "note": "Thêm phô mai", "flash_sale_id": null, "gift_quantity": 0, "flash_sale_quantity": 0,
      "price": 65000, "price_discount": 65000, "coupon_discount": null,
      "created_by": 14, "updated_by": 9, "process_requested_by": null,
      "process_requested_at": null, "served_by": null, "canceled_by": 9,
      "reason_cancel": "Khách đổi món", "created_at": "2026-12-21 18:36:00", "updated_at": "2026-12-21 18:44:12",
      "is_product_set": false, "flash_sale_discount_type": null, "flash_sale_discount_amount": 0,
      "flash_sale_max_discount_quantity": 0, "has_extra": true,
      "product": {"id": 602, "name": "Khoai tây chiên", "price": 55000,
                  "product_extras": [{"id": 1, "name": "Phô mai", "price": 10000}]},
      "product_extra_selected": {"1": {"name": "Phô mai", "quantity": 1, "price": 10000}}
    }
  ],
  "shipping_orders": [
    {"id": 77, "partner_id": 2, "order_id": 52817, "date": "2026-12-21", "parner_transaction_id": "AHM-88213",
     "service_code": "SGN-BIKE", "is_cod": 0, "status": "CANCELLED", "path_status": "cancelled",
     "driver_name": "Trần Văn Tài", "driver_phone": "0909123456", "cancel_reason": "Khách ăn tại chỗ",
     "shipping_fee": "25,000", "cod_commission_fee": 0}
  ],
  "payment_method": 2,
  "payment_photo": {"url": "https://cdn.kimo.vn/pay/52817.jpg", "thumbnail": "", "preview": "",
                    "original_url": "", "preview_url": ""},
  "cod_commission_fee": 0,
  "customer_id": 8812,
  "restaurant_id": 3,
  "voucher_issue_id": 441,
  "voucher_issue": {
    "id": 441, "campaign_id": 19, "status": 1, "type": null,
    "campaign": {"id": 19, "name": "Giảm 100K cuối tuần", "discount_description": "Đơn từ 1 triệu",
                 "base_amount_type": 2, "calculate_type": 1, "fixed_amount": 100000, "percentage": 0,
                 "max_amount_of_percentage": null}
  },
  "applied_promotions": [
    {"promotion_id": 19, "name": "Giảm 100K cuối tuần", "code": "CUOITUAN", "discount_amount": 100000, "is_primary": true},
    {"promotion_id": 23, "name": "Thành viên Vàng", "code": null, "discount_amount": 65000.5, "is_primary": false}
  ],
  "membership_id": 2,
  "membership": {"id": 2, "name": "Vàng", "description": "Giảm 5% hóa đơn", "discount_value": 5},
  "total_vat_export_fee": 0,
  "update_at": 1766343121000,
  "customer": {
    "id": 8812, "full_name": "Nguyễn Thị Lan", "phone": "0912345678", "first_name": "Lan",
    "last_name": "Nguyễn Thị", "email": "lan.nguyen@example.com", "birthday": "1990-05-01",
    "gender": "female", "verified": 1, "created_at": "2025-03-02T08:00:00.000000Z",
    "updated_at": "2026-12-01T10:15:30.000000Z",
    "avatar": {"url": "https://cdn.kimo.vn/c/8812.jpg", "thumbnail": "https://cdn.kimo.vn/c/8812_t.jpg",
               "preview": "", "original_url": "", "preview_url": ""}
  },
  "restaurant": {
    "id": 3, "name": "Kimo Quận 1", "code": "Q1", "address": "12 Lê Lợi, Quận 1, TP.HCM",
    "latitude": 10.7731, "longitude": 106.7031, "hotline": "02838220011",
    "base_shipping_partner_id": 2,
    "configuration": {
      "id": 3, "name": "Kimo Quận 1", "code": "Q1", "address": "12 Lê Lợi, Quận 1, TP.HCM",
      "hotline": "02838220011", "bank_name": "Vietcombank", "bill_note": "Cảm ơn quý khách",
      "receipt_note": "<p>Hẹn gặp lại!</p>", "transfer_qr_code": "",
      "bank_account_number": "0071000123456", "enable_sepay_payment": 1, "export_vat_by_default": 0,
      "bank_account_holder_name": "CONG TY KIMO", "include_amount_in_sepay_payment_qr_code": 1,
      "auto_print_receipt_whenever_order_is_paid": 0,
      "require_receipt_picture_when_complete_order_for_delivery_and_take_away_service": 0,
      "auto_complete_order_when_payment_is_completed_for_reservation_and_onsite_service": 1,
      "enable_auto_print_bill": 1, "enable_auto_print_receipt": 0
    }
  },
  "order_payment": {
    "id": 6120, "order_id": 52817, "bill_splitting": 0, "bill_splitting_note": null, "invoice": 1,
    "invoice_info_photo": {"url": "https://cdn.kimo.vn/inv/6120.jpg", "thumbnail": "", "preview": "",
                           "original_url": "", "preview_url": ""},
    "media": [{"id": 1, "url": "https://cdn.kimo.vn/inv/6120.jpg"}]
  },
  "receipt": {
    "id": 3301, "order_id": 52817, "status": 1, "printed_receipt_count": 1, "receipt_code": "HD2612210042",
    "receipt_type": "order", "total_amount": 1245000, "customer_name": "Nguyễn Thị Lan",
    "customer_phone": "0912345678", "receipt_number": 1024, "split_count": null,
    "photos": ["https://cdn.kimo.vn/r/3301.jpg"],
    "created_at": "2026-12-21T12:10:00.000000Z", "updated_at": "2026-12-21T12:10:00.000000Z"
  },
  "customer_phone": "0000000000",
  "status_name": "Đang thanh toán",
  "updated_at": "2026-12-21T12:10:04.000000Z",
  "deposits": [
    {"id": 700, "receipt_id": 0, "total_amount": 200000, "received_amount": 200000,
     "reduced_for_customer_amount": 0, "tipped_amount": 0, "returned_amount": 0, "payment_method_id": 2,
     "code": "DC0700", "order_id": 52817, "is_deposit": 1, "created_at": "2026-12-20T09:00:00.000000Z",
     "payment_method_name": "Chuyển khoản",
     "payment_method": {"id": 2, "type": 2, "name": "Chuyển khoản", "description": null}}
  ],
  "payments": [
    {"id": 701, "receipt_id": 3301, "total_amount": 1045000, "received_amount": 1050000,
     "reduced_for_customer_amount": 0, "tipped_amount": 0, "returned_amount": 5000, "payment_method_id": 1,
     "code": "TT0701", "order_id": 52817, "is_deposit": 0, "created_at": "2026-12-21T12:09:58.000000Z",
     "payment_method_name": "Tiền mặt",
     "payment_method": {"id": 1, "type": 1, "name": "Tiền mặt", "description": "Thanh toán tại quầy"}},
    {"id": 702, "receipt_id": 3301, "total_amount": 0, "received_amount": 0,
     "reduced_for_customer_amount": 0, "tipped_amount": 20000, "returned_amount": 0, "payment_method_id": 3,
     "code": "TT0702", "order_id": 52817, "is_deposit": 0, "created_at": null,
     "payment_method_name": "Ví điện tử", "payment_method": null}
  ],
  "transferred_out": [
    {"batch_id": 55, "to_order_id": 52820, "to_order_code": "DH2612210045", "to_table_names": "B15",
     "from_order_id": 52817, "from_order_code": "DH2612210042", "from_table_names": "B12, B13",
     "reason_display": "Khách chuyển bàn", "transferred_at": "2026-12-21 19:02:00",
     "transferred_by_name": "Phạm Minh", "kitchen_ticket": true,
     "lines": [{"order_detail_id": 9010, "product_name": "Bia Tiger", "unit_name": "Lon", "quantity": 4,
                "unit_price": 25000, "amount": 100000, "status_at_transfer": 3,
                "status_at_transfer_name": "Đã phục vụ", "is_partial": false}]}
  ],
  "transferred_in": []
})json";

}  // namespace

// Copies the literal up to its terminating zero, so the caller owns the bytes. The accented texts
// survive parsing only if the compiler stores the literal as UTF-8, the encoding QJsonDocument
// expects. This form suits callers that need the raw bytes of a response; the functions below work
// on the parsed object.
QByteArray orderDetailFixtureJson() { return QByteArray(kOrderDetail); }

// Parses anew on each call, so the result can be altered freely. No parse error is reported here:
// a malformed literal would give a null document and object() an empty object, and a test would
// see an order without an id instead of a syntax message. After editing the literal, check that a
// known field still reads, such as id as 52817.
QJsonObject orderDetailFixture() { return QJsonDocument::fromJson(orderDetailFixtureJson()).object(); }

// Keeps the customer, payments and totals of the fixture and replaces just the lines, so the
// totals are not the sum of the new lines. With lines = 4 the quantities are 1, 2, 3 and 1, seven
// portions at 185,000 or 1,295,000, while total_price still says 1,245,000. Use the result to
// count or draw lines, not to check sums.
QJsonObject orderDetailWithLines(int lines) {
  QJsonObject order = orderDetailFixture();
  const QJsonObject model = order.value(QLatin1String("order_details")).toArray().at(0).toObject();
  QJsonArray details;
  // Zero or a negative count skips the loop, so order_details becomes an empty array rather than
  // keeping the six fixture lines.
  for (int i = 0; i < lines; ++i) {
    // Copying a QJsonObject shares its data until the first insert, which detaches this line and
    // leaves model unchanged for the next round.
    QJsonObject line = model;
    // insert replaces the value under an existing key. The id is what tells two lines of equal
    // quantity apart, as order_id, product_id and the nested product stay the same in all copies.
    line.insert(QLatin1String("id"), i + 1);
    // Cycles through 1, 2 and 3: i = 0 gives 1, i = 2 gives 3 and i = 3 gives 1 again, so the
    // quantity is never zero.
    line.insert(QLatin1String("quantity"), 1 + i % 3);
    details.append(line);
  }
  // Must come after the loop, because the object stores the array as a value: lines appended to
  // details later would not reach order.
  order.insert(QLatin1String("order_details"), details);
  return order;
}

// The entries carry tables and totals but no order_details. The type repeats every 4 entries and
// the status every 13, and as these numbers share no factor, 52 entries cover each pairing of type
// and status once; a smaller count leaves some out. Entry 13, for example, has status 1 like entry
// 0, but type 1 instead of 0.
QJsonArray orderListEntries(int count) {
  QJsonArray entries;
  // A count of zero or less yields an empty array. Ids differ for every index, but other fields
  // wrap: the minute of created_at after 60 entries and the table after 30. Entry 61 thus has the
  // same creation time as entry 1, so beyond 60 entries the list is not in time order.
  for (int i = 0; i < count; ++i) {
    // Type decides two other fields: type 1 has a shipping fee of 25,000, and types 2 and 3 have a
    // slot from 2 to 7 while the rest get JSON null, so both arms are wrapped in QJsonValue to
    // share one type. For i = 7 the code is DH261221000007, the status 8, the type 3, the slot 3
    // and the total "1,107,000". The total's middle group runs from 100 to 999, so it has three
    // digits without padding. The four digits in the code are a minimum width; index 10000 takes
    // five.
    entries.append(QJsonObject{
        {QStringLiteral("id"), 50000 + i},
        {QStringLiteral("code"), QStringLiteral("DH26122100%1").arg(i, 4, 10, QLatin1Char('0'))},
        {QStringLiteral("created_at"), QStringLiteral("2026-12-21T11:%1:00.000000Z").arg(i % 60, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("booking_time"), QStringLiteral("2026-12-21 18:30:00")},
        {QStringLiteral("status_id"), 1 + i % 13},
        {QStringLiteral("type"), i % 4},
        {QStringLiteral("total_price"), QStringLiteral("1,%1,000").arg(100 + i % 900)},
        {QStringLiteral("price_original"), 1500000},
        {QStringLiteral("price_ship"), i % 4 == 1 ? 25000 : 0},
        {QStringLiteral("discount_coupon"), 0},
        {QStringLiteral("discount_membership"), 12500.5},
        {QStringLiteral("slot"), i % 4 >= 2 ? QJsonValue(2 + i % 6) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("note"), QString()},
        {QStringLiteral("address"), QStringLiteral("%1 Nguyễn Huệ, Quận 1").arg(i)},
        {QStringLiteral("customer_name"), QStringLiteral("Nguyễn Văn %1").arg(i)},
        {QStringLiteral("tables"), QJsonArray{QJsonObject{{QStringLiteral("id"), i % 30},
                                                         {QStringLiteral("name"), QStringLiteral("B%1").arg(i % 30)},
                                                         {QStringLiteral("type"), 1},
                                                         {QStringLiteral("status"), 2}}}},
    });
  }
  return entries;
}
