/*
 * Reads and writes a product's selling unit through one shared table of three keys.
 */
#include "features/product/data/models/product_unit_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = ProductUnit;

const auto& fields() {
  static const auto table =
      json::fields(json::field("id", &E::id, json::integer), json::field("name", &E::name, json::text),
                   json::field("type", &E::type, json::text));
  return table;
}

}  // namespace

ProductUnitModel ProductUnitModel::fromJson(const QJsonObject& json) {
  // The result is unwrapped without a check, which relies on the table holding lenient converters
  // only; a strict one would need a JsonResult return, as in BaseProductModel.
  return json::read<ProductUnitModel>("ProductUnitModel", json, fields()).value();
}

QJsonObject toJson(const ProductUnit& record) { return json::write(record, fields()); }
