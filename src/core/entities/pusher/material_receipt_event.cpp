/*
 * Turns a material receipt payload into records and back through one field table per record. A
 * table row ties a JSON key to a member and a reader, and a record's fromJson and toJson share the
 * same table, so an edit to a row affects both directions. The event's table passes its nested
 * parts to the fromJson of the order and product records. Only the event handles the "data"
 * wrapper, taking it off before its table is read and putting it back after writing.
 */
#include "core/entities/pusher/material_receipt_event.h"

#include "core/entities/pusher/pusher_json.h"

namespace {

const auto& orderFields() {
  using E = MaterialReceiptOrderInfo;
  // Built on the first call and kept for the life of the program, which is what makes returning a
  // reference valid.
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("code", &E::code, json::text),
      json::field("type", &E::type, json::integer), json::field("status_id", &E::statusId, json::integer),
      json::field("slot", &E::slot, json::integerOr(1)), json::field("table", &E::table, pusher_json::maps),
      json::field("user_id", &E::userId, json::integer), json::field("user_name", &E::userName, json::text),
      json::field("restaurant_configuration", &E::restaurantConfiguration, json::strictMap));
  return table;
}

const auto& productFields() {
  using E = MaterialReceiptProduct;
  // The three rows with an OrNull reader are those whose members are std::optional, so a missing
  // value stays distinct from 0 or an empty text.
  static const auto table = json::fields(
      json::field("product_id", &E::productId, json::integer),
      json::field("product_name", &E::productName, json::text),
      json::field("responsible_department", &E::responsibleDepartment, json::text),
      json::field("kitchen_area", &E::kitchenArea, json::integerOrNull),
      json::field("need_material_receipt", &E::needMaterialReceipt, json::flag),
      json::field("product_unit_id", &E::productUnitId, json::integer),
      json::field("product_unit_name", &E::productUnitName, json::text),
      json::field("quantity", &E::quantity, json::decimal), json::field("note", &E::note, json::text),
      json::field("order_detail_id", &E::orderDetailId, json::integer),
      json::field("parent_id", &E::parentId, json::integerOrNull),
      json::field("is_product_set", &E::isProductSet, json::flag),
      json::field("parent_name", &E::parentName, json::textOrNull));
  return table;
}

const auto& eventFields() {
  using E = MaterialReceiptEvent;
  static const auto table = json::fields(
      json::field("order", &E::order, pusher_json::objectOrEmpty(&MaterialReceiptOrderInfo::fromJson)),
      json::field("products", &E::products, pusher_json::strictObjects(&MaterialReceiptProduct::fromJson)));
  return table;
}

}  // namespace

JsonResult<MaterialReceiptOrderInfo> MaterialReceiptOrderInfo::fromJson(const QJsonObject& json) {
  return json::read<MaterialReceiptOrderInfo>("MaterialReceiptOrderInfo", json, orderFields());
}

QJsonObject MaterialReceiptOrderInfo::toJson() const { return json::write(*this, orderFields()); }

qint64 MaterialReceiptProduct::responsibleDepartmentAsInt() const {
  bool ok = false;
  // Base 10 is fixed, so "2" gives 2, while "bar", an empty text or a number too large for qint64
  // gives 0. A caller cannot tell these from a real "0".
  const qint64 value = responsibleDepartment.toLongLong(&ok, 10);
  return ok ? value : 0;
}

JsonResult<MaterialReceiptProduct> MaterialReceiptProduct::fromJson(const QJsonObject& json) {
  return json::read<MaterialReceiptProduct>("MaterialReceiptProduct", json, productFields());
}

QJsonObject MaterialReceiptProduct::toJson() const { return json::write(*this, productFields()); }

JsonResult<MaterialReceiptEvent> MaterialReceiptEvent::fromJson(const QJsonObject& json) {
  auto body = pusher_json::unwrap("MaterialReceiptEvent", json);
  // A payload that cannot be unwrapped ends here with that error, before any field is read.
  if (!body) return body.error();
  return json::read<MaterialReceiptEvent>("MaterialReceiptEvent", *body, eventFields());
}

QJsonObject MaterialReceiptEvent::toJson() const {
  return pusher_json::envelope(json::write(*this, eventFields()));
}
