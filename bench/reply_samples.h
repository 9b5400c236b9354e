/*
 * Builds order detail, order list and product sales replies as compact JSON bytes. Every varying
 * value is derived from an index or a count, with nothing random, so equal arguments give equal
 * bytes and runs stay comparable. Small builders make the nested objects, and the reply functions
 * gather them into arrays and wrap the result with a status of 200. Numbers appear as JSON
 * numbers, plain strings and strings with thousands separators, next to nulls and empty strings,
 * so a reader has to cope with each form.
 */
#pragma once

// Reply bodies as the back office sends them, shared by the reading benchmarks.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace bench_replies {

// The minute wraps within one fixed hour and is padded to two digits: 5 gives 10:05 and 65 gives
// 10:05 again. Times therefore repeat and do not keep rising with the index.
inline QString at(int minute) {
  return QStringLiteral("2026-12-21T10:%1:00.000000Z").arg(minute % 60, 2, 10, QLatin1Char('0'));
}

// Ids stay distinct while names repeat after twenty: index 21 gives id 21 with the name B1.
inline QJsonObject table(int i) {
  return {{"id", i}, {"name", QStringLiteral("B%1").arg(i % 20)}, {"type", 1}, {"status", 2}};
}

// Ids and names cycle through 40 products, but the price follows the raw index. Index 3 gives id
// 503 at 60000, and index 43 gives id 503 at 50000, so one id can carry different prices within a
// reply. The set flag agrees between such repeats, because 40 is a multiple of 10.
inline QJsonObject product(int i) {
  return {{"id", 500 + i % 40},
          {"name", QStringLiteral("Món số %1").arg(i % 40)},
          {"is_product_set", i % 10 == 0 ? 1 : 0},
          {"type", 1},
          {"price", 45000 + (i % 7) * 5000},
          {"price_discount", QStringLiteral("40,000")},
          {"quantity", 100},
          {"product_unit_id", 3},
          {"selling_unit_type", 1},
          {"preparation_time", 10},
          {"need_to_be_processed", true},
          {"returnable", "1"},
          {"product_extras", QJsonArray{}},
          {"product_unit", QJsonObject{{"id", 3}, {"name", "Phần"}, {"type", "piece"}}},
          {"avatar", QJsonObject{{"url", QStringLiteral("https://cdn.example/p/%1.png").arg(i % 40)},
                                 {"thumbnail", "t.png"},
                                 {"preview", "p.png"},
                                 {"original_url", "o.png"},
                                 {"preview_url", "pu.png"}}}};
}

// Every tenth line is a combo whose next two lines are its contents; every
// seventh sells part of its quantity in a flash sale.
inline QJsonObject line(int i, int orderId) {
  // True for indexes 3, 10, 17 and so on; it switches all the flash sale members below together,
  // between values and null or zero.
  const bool flash = i % 7 == 3;
  const int parent = i % 10 == 1 || i % 10 == 2 ? 9000 + i - i % 10 : -1;
  // Every ninth line, from index 0, has status 6 together with who canceled it and why; on the
  // other lines both members are null. The product is built from the same index, so its id and set
  // flag match the line's, though the flag is a boolean here and 1 or 0 in the product. The
  // quantity is text and cycles from "1" to "4".
  return {{"id", 9000 + i},
          {"order_id", orderId},
          {"product_id", 500 + i % 40},
          {"parent_id", parent < 0 ? QJsonValue() : QJsonValue(parent)},
          {"quantity", QStringLiteral("%1").arg(1 + i % 4)},
          {"returned_quantity", 0},
          {"selling_unit_count", 1},
          {"status", i % 9 == 0 ? 6 : 2},
          {"note", i % 5 == 0 ? QStringLiteral("Ít cay, không hành") : QString()},
          {"flash_sale_id", flash ? QJsonValue(77) : QJsonValue()},
          {"gift_quantity", 0},
          {"flash_sale_quantity", flash ? 1 : 0},
          {"price", 45000},
          {"price_discount", 40000.5},
          {"coupon_discount", QJsonValue()},
          {"created_by", 12},
          {"updated_by", 12},
          {"process_requested_by", 12},
          {"process_requested_at", at(i)},
          {"served_by", QJsonValue()},
          {"canceled_by", i % 9 == 0 ? QJsonValue(12) : QJsonValue()},
          {"reason_cancel", i % 9 == 0 ? QJsonValue("Khách đổi món") : QJsonValue()},
          {"created_at", at(i)},
          {"updated_at", at(i + 1)},
          {"is_product_set", i % 10 == 0},
          {"flash_sale_discount_type", flash ? QJsonValue(1) : QJsonValue()},
          {"flash_sale_discount_amount", flash ? 5000 : 0},
          {"flash_sale_max_discount_quantity", flash ? 2 : 0},
          {"has_extra", 0},
          {"product", product(i)},
          {"product_extra_selected", QJsonValue()}};
}

// The method's id and name both follow the index's parity, so the flat members and the nested
// object agree: an even index gives id 1, an odd one id 2. The total is text with separators while
// the received amount is a number.
inline QJsonObject payment(int i, int orderId, bool deposit) {
  return {{"id", 300 + i},
          {"receipt_id", 88},
          {"total_amount", "1,250,000"},
          {"received_amount", 500000},
          {"reduced_for_customer_amount", 0},
          {"tipped_amount", 0},
          {"returned_amount", 0},
          {"payment_method_id", 1 + i % 2},
          {"code", QStringLiteral("PT%1").arg(300 + i)},
          {"order_id", orderId},
          {"is_deposit", deposit ? 1 : 0},
          {"created_at", at(i)},
          {"payment_method_name", i % 2 ? "Chuyển khoản" : "Tiền mặt"},
          {"payment_method", QJsonObject{{"id", 1 + i % 2}, {"name", i % 2 ? "Chuyển khoản" : "Tiền mặt"}}}};
}

// Takes no index, so each order carries the same restaurant. Its id 5 equals the order's
// restaurant_id, and the configuration repeats the id and name.
inline QJsonObject restaurant() {
  return {{"id", 5},
          {"name", "Kimo Quận 1"},
          {"code", "Q1"},
          {"address", "12 Lê Lợi, Quận 1"},
          {"latitude", 10.77},
          {"longitude", 106.70},
          {"hotline", "0909000000"},
          {"base_shipping_partner_id", 2},
          {"configuration", QJsonObject{{"id", 5},
                                        {"name", "Kimo Quận 1"},
                                        {"bank_name", "VCB"},
                                        {"bank_account_number", "0123456789"},
                                        {"bank_account_holder_name", "KIMO"},
                                        {"bill_note", "Cảm ơn quý khách"},
                                        {"enable_sepay_payment", 1},
                                        {"enable_auto_print_bill", 1}}}};
}

// Only the order_details array grows with the argument; the rest of the reply has a fixed size.
// The difference between two line counts is therefore the cost of the lines alone, and zero lines
// gives an empty array.
inline QByteArray orderDetailReply(int lines) {
  const int orderId = 123456;
  QJsonArray orderDetails;
  for (int i = 0; i < lines; ++i) orderDetails.append(line(i, orderId));
  // The totals are constants that fit each other, 13,000,000 less the 500,000 coupon being
  // 12,500,000, but they are not summed from the lines. The deposit and the two payments use
  // indexes 0, 1 and 2, which keeps their ids distinct.
  const QJsonObject order{
      {"id", orderId},
      {"code", "DH123456"},
      {"created_at", at(0)},
      {"booking_time", at(5)},
      {"status_id", 8},
      {"type", 3},
      {"total_price", "12,500,000"},
      {"price_original", 13000000},
      {"price_ship", 0},
      {"discount_coupon", 500000},
      {"discount_membership", 0},
      {"slot", 12},
      {"note", "Bàn sinh nhật"},
      {"address", ""},
      {"customer_name", "Nguyễn Văn A"},
      {"tables", QJsonArray{table(1), table(2)}},
      {"order_details", orderDetails},
      {"shipping_orders", QJsonArray{}},
      {"payment_method", 1},
      {"payment_photo", QJsonValue()},
      {"cod_commission_fee", 0},
      {"customer_id", 42},
      {"restaurant_id", 5},
      {"voucher_issue_id", QJsonValue()},
      {"applied_promotions",
       QJsonArray{QJsonObject{{"promotion_id", 3}, {"name", "Giảm 5%"}, {"discount_amount", 500000}}}},
      {"membership_id", QJsonValue()},
      {"total_vat_export_fee", 0},
      {"update_at", 1766300000},
      {"customer", QJsonObject{{"id", 42},
                               {"full_name", "Nguyễn Văn A"},
                               {"phone", "0909123456"},
                               {"email", "a@example.com"},
                               {"created_at", at(0)}}},
      {"restaurant", restaurant()},
      {"status_name", "Yêu cầu tính tiền"},
      {"updated_at", at(30)},
      {"deposits", QJsonArray{payment(0, orderId, true)}},
      {"payments", QJsonArray{payment(1, orderId, false), payment(2, orderId, false)}},
      {"transferred_out", QJsonArray{}},
      {"transferred_in", QJsonArray{}}};
  return QJsonDocument(QJsonObject{{"status", 200}, {"data", order}}).toJson(QJsonDocument::Compact);
}

inline QByteArray orderListReply(int count) {
  QJsonArray items;
  for (int i = 0; i < count; ++i) {
    // The type, the index modulo 4, decides which members are filled: type 1 has a shipping price
    // and an address, types 2 and 3 have a slot. Index 5 gives code DH10005, type 1, shipping
    // 25000 and a total of "1,105,000". The middle group of that total stays between 100 and 999,
    // so the separators remain well placed.
    items.append(QJsonObject{{"id", 10000 + i},
                             {"code", QStringLiteral("DH%1").arg(10000 + i)},
                             {"created_at", at(i)},
                             {"booking_time", at(i + 30)},
                             {"status_id", 1 + i % 10},
                             {"type", i % 4},
                             {"total_price", QStringLiteral("1,%1,000").arg(100 + i % 900)},
                             {"price_original", 1500000},
                             {"price_ship", i % 4 == 1 ? 25000 : 0},
                             {"discount_coupon", 0},
                             {"discount_membership", "0"},
                             {"slot", i % 4 >= 2 ? QJsonValue(4) : QJsonValue()},
                             {"note", ""},
                             {"address", i % 4 == 1 ? QStringLiteral("%1 Nguyễn Huệ").arg(i) : QString()},
                             {"customer_name", QStringLiteral("Nguyễn Văn %1").arg(i)},
                             {"tables", QJsonArray{table(i)}}});
  }
  return QJsonDocument(QJsonObject{{"status", 200}, {"data", items}}).toJson(QJsonDocument::Compact);
}

// A sale-by-product reply: `count` rows of 16 members each, best sellers first,
// and the totals beside them.
inline QByteArray saleProductReply(int count) {
  QJsonArray rows;
  for (int i = 0; i < count; ++i) {
    // Stays between 1 and 97, so the division by it further down never meets zero.
    const double quantity = 1 + (count - i) % 97;
    const double price = 25000 + (i % 23) * 5000;
    const double amount = quantity * price;
    // Every fourth row gets 5% off. With a count of 1, row 0 has quantity 2, price 25000 and
    // amount 50000, so the discount is 2500, the average unit price 23750 and the total revenue
    // 47500 * 1.08 = 51300.
    const double discount = i % 4 == 0 ? amount * 0.05 : 0;
    // The product id is written as text while the unit id beside it is a number.
    rows.append(QJsonObject{{"product_id", QString::number(5000 + i)},
                            {"product_name", QStringLiteral("Món số %1 (phần lớn)").arg(i)},
                            {"product_unit_name", i % 3 ? "Phần" : "Ly"},
                            {"product_unit_id", 50001 + i * 10},
                            {"product_category_name", i % 2 ? "Món chính" : "Đồ uống"},
                            {"quantity", quantity},
                            {"selling_unit_count", 1 + i % 40},
                            {"price", price},
                            {"average_unit_price", price - discount / quantity},
                            {"total_price", amount},
                            {"discount", discount},
                            {"re_tax_revenue", (amount - discount) * 1.08},
                            {"product_revenue", amount},
                            {"fee_revenue", 0},
                            {"discount_revenue", discount},
                            {"total_revenue", (amount - discount) * 1.08}});
  }
  // The statistic is made of constants, not sums over the rows, so it stays the same for any
  // count, even with an empty list.
  const QJsonObject data{{"product_revenue_list", rows},
                         {"product_revenue_statistic",
                          QJsonObject{{"quantity", 12345}, {"total_price", 987654321}, {"discount", 4500}}}};
  return QJsonDocument(QJsonObject{{"status", 200}, {"data", data}}).toJson(QJsonDocument::Compact);
}

}  // namespace bench_replies
