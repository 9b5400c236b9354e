/*
 * Supplies the one table that ties the order header's JSON keys to BaseOrderEntity members. Being
 * a static inside an inline function, it is built on first use and is the same object in every
 * source file that includes this header.
 */
#pragma once

#include "core/utils/json_fields.h"
#include "features/order/domain/entities/base_order_entity.h"

// The header fields of an order, shared by the list entry and the order detail.
inline const auto& baseOrderFields() {
  using E = BaseOrderEntity;
  // The member pointers name the base struct, so the table also fills types derived from it.
  // "slot" may stay null here; the order detail reader replaces it with a plain number.
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("code", &E::code, json::text),
      json::field("created_at", &E::createdAt, json::text),
      json::field("booking_time", &E::bookingTime, json::text),
      json::field("status_id", &E::statusId, json::integer), json::field("type", &E::type, json::integer),
      json::field("total_price", &E::totalPrice, json::decimal, json::asDecimalText),
      json::field("price_original", &E::priceOriginal, json::decimal, json::asDecimalText),
      json::field("price_ship", &E::priceShip, json::decimal, json::asDecimalText),
      json::field("discount_coupon", &E::discountCoupon, json::decimal, json::asDecimalText),
      json::field("discount_membership", &E::discountMembership, json::decimal, json::asDecimalText),
      json::field("slot", &E::slot, json::integerOrNull), json::field("note", &E::note, json::text),
      json::field("address", &E::address, json::text),
      json::field("customer_name", &E::customerName, json::text),
      json::field("tables", &E::tables, json::objects(TableEntity::fromJson)));
  return table;
}
