/*
 * Maps one order line between JSON and its record through a single table that pairs each key with
 * a field, so reading and writing follow the same list. fromJson reads through the table and logs
 * a failure before handing the result on, and toJson writes through it. expand needs no JSON: it
 * works on a line already in memory and returns either that line or its flash-sale and regular
 * parts.
 */
#include "features/order/data/models/order_item_model.h"

#include "core/logs/talker_service.h"
#include "core/utils/json_fields.h"
#include "features/product/data/models/base_product_model.h"

namespace {

using E = OrderItemEntity;

// Built on the first call and then shared, so a key added here takes effect in both reading and
// writing.
const auto& fields() {
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("order_id", &E::orderId, json::integer),
      json::field("product_id", &E::productId, json::integer),
      json::field("parent_id", &E::parentId, json::integerOrNull),
      json::field("quantity", &E::quantity, json::decimal),
      json::field("returned_quantity", &E::returnedQuantity, json::decimal),
      json::field("selling_unit_count", &E::sellingUnitCount, json::decimal),
      json::field("status", &E::status, json::integer), json::field("note", &E::note, json::text),
      json::field("flash_sale_id", &E::flashSaleId, json::integerOrNull),
      json::field("gift_quantity", &E::giftQuantity, json::decimal),
      json::field("flash_sale_quantity", &E::flashSaleQuantity, json::decimal),
      json::field("price", &E::price, json::decimal),
      json::field("price_discount", &E::priceDiscount, json::decimal),
      json::field("coupon_discount", &E::couponDiscount, json::decimalOrNull),
      json::field("created_by", &E::createdBy, json::integerOrNull),
      json::field("updated_by", &E::updatedBy, json::integerOrNull),
      json::field("process_requested_by", &E::processRequestedBy, json::integerOrNull),
      json::field("process_requested_at", &E::processRequestedAt, json::strictTextOrNull),
      json::field("served_by", &E::servedBy, json::integerOrNull),
      json::field("canceled_by", &E::canceledBy, json::integerOrNull),
      json::field("reason_cancel", &E::reasonCancel, json::strictTextOrNull),
      json::field("created_at", &E::createdAt, json::text),
      json::field("updated_at", &E::updatedAt, json::text),
      json::field("is_product_set", &E::isProductSet, json::oneOrTrue, json::asOneZero),
      json::field("flash_sale_discount_type", &E::flashSaleDiscountType, json::integerOrNull),
      json::field("flash_sale_discount_amount", &E::flashSaleDiscountAmount, json::decimal),
      json::field("flash_sale_max_discount_quantity", &E::flashSaleMaxDiscountQuantity, json::integer),
      json::field("has_extra", &E::hasExtra, json::oneOrTrue, json::asOneZero),
      json::field("product", &E::product, json::requiredObject(BaseProductModel::fromJson)),
      json::field("product_extra_selected", &E::productExtraSelected, json::strictMap));
  return table;
}

}  // namespace

JsonResult<OrderItemModel> OrderItemModel::fromJson(const QJsonObject& json) {
  auto result = json::read<OrderItemModel>("OrderItemModel", json, fields());
  // Logging does not consume the error: the caller still gets the failed result and has to check
  // it before taking a value.
  if (!result.ok()) {
    TalkerService::log(QStringLiteral("Error parsing OrderItemModel: ") + result.error().text());
    TalkerService::log(QStringLiteral("Stack trace: OrderItemModel.") + result.error().trace());
  }
  return result;
}

// Works on copies, so the line itself stays as it was. A quantity of 5 with a flash-sale quantity
// of 2 gives a flash line of 2 and a regular line of 3.
QList<OrderItemModel> OrderItemModel::expand() const {
  const double q = quantity;
  const double f = flashSaleQuantity;
  // Equal quantities, such as 2 and 2, leave nothing for a regular part, so the line stays whole.
  if (!flashSaleId || !(q > f)) return {*this};

  OrderItemModel flash = *this;
  flash.quantity = f;
  // The regular part keeps the returned quantity from its copy; clearing it here keeps it from
  // being counted on both parts.
  flash.returnedQuantity = 0;
  flash.flashSaleQuantity = f;
  flash.priceDiscount = 0;

  OrderItemModel regular = *this;
  regular.quantity = q - f;
  regular.giftQuantity = 0;
  regular.flashSaleQuantity = 0;
  // The flash part keeps the line's own price, while the regular part goes back to the price of
  // the product.
  regular.price = product.price;
  // Without a flash-sale id the regular part fails the first test above, so expanding it again
  // returns it whole.
  regular.flashSaleId.reset();
  regular.flashSaleDiscountType.reset();
  regular.flashSaleDiscountAmount = 0;
  regular.flashSaleMaxDiscountQuantity = 0;

  if (f > 0) return {flash, regular};
  return {regular};
}

QJsonObject toJson(const OrderItemEntity& record) { return json::write(record, fields()); }
