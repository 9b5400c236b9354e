/*
 * Maps product JSON to BaseProductEntity and back through one table that ties each key to a member
 * pointer and a converter. fromJson and toJson share the table, so an entry added there takes
 * effect in both directions.
 */
#include "features/product/data/models/base_product_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = BaseProductEntity;

const auto& fields() {
  // Built on the first call and reused afterwards; C++ makes the initialisation of a local static
  // thread-safe. The unit and the avatar are nested objects, so their entries delegate to the
  // fromJson of their own types.
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("name", &E::name, json::text),
      json::field("is_product_set", &E::isProductSet, json::flag),
      json::field("type", &E::type, json::integer), json::field("price", &E::price, json::decimal),
      json::field("price_discount", &E::priceDiscount, json::decimal),
      json::field("quantity", &E::quantity, json::integer),
      json::field("product_unit_id", &E::productUnitId, json::integer),
      json::field("selling_unit_type", &E::sellingUnitType, json::integer),
      json::field("preparation_time", &E::preparationTime, json::integer),
      json::field("need_to_be_processed", &E::needToBeProcessed, json::flag),
      json::field("returnable", &E::returnable, json::flag),
      json::field("product_extras", &E::productExtras, json::strictList),
      json::field("product_unit", &E::productUnit, json::object(ProductUnitModel::fromJson)),
      json::field("avatar", &E::avatar, json::object(AvatarEntity::fromJson)));
  return table;
}

}  // namespace

JsonResult<BaseProductModel> BaseProductModel::fromJson(const QJsonObject& json) {
  return json::read<BaseProductModel>("BaseProductModel", json, fields());
}

QJsonObject toJson(const BaseProductEntity& record) { return json::write(record, fields()); }
