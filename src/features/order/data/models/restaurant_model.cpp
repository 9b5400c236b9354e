/*
 * Reads and writes a restaurant through one table, with its avatar, pictures and configuration
 * handled by their own readers. The configuration differs from the other keys: its reader is given
 * the restaurant object itself, because the settings may sit in a nested object or beside the
 * restaurant's own keys.
 */
#include "features/order/data/models/restaurant_model.h"

#include "core/utils/json_fields.h"
#include "features/order/data/models/featured_image_model.h"
#include "features/order/data/models/restaurant_configuration_model.h"

namespace {

using E = RestaurantEntity;

// With "configuration" null and "bank_name" "A" on the restaurant, the bank name is "A"; with a
// nested "bank_name" of "B", it is "B". The two sources are never merged.
bool readConfiguration(const QJsonObject& restaurant, RestaurantConfigurationEntity& out, JsonReadError& error) {
  const QJsonValue own = restaurant.value(QLatin1String("configuration"));
  // An empty object is neither missing nor null, so it takes the nested path and leaves settings
  // on the restaurant itself unread.
  if (own.isUndefined() || own.isNull()) {
    out = RestaurantConfigurationModel::fromJson(restaurant);
    return true;
  }
  // A list, text or number fails the restaurant and does not fall back to the outer keys.
  if (!own.isObject()) {
    error.reason = QStringLiteral("must be an object or null");
    return false;
  }
  out = RestaurantConfigurationModel::fromJson(own.toObject());
  return true;
}

const auto& fields() {
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("name", &E::name, json::text),
      json::field("code", &E::code, json::text), json::field("address", &E::address, json::text),
      json::field("latitude", &E::latitude, json::decimal),
      json::field("longitude", &E::longitude, json::decimal),
      json::field("created_at", &E::createdAt, json::dateText),
      json::field("updated_at", &E::updatedAt, json::dateText),
      json::field("deleted_at", &E::deletedAt, json::dateText),
      json::field("province_id", &E::provinceId, json::integer),
      json::field("district_id", &E::districtId, json::integer),
      json::field("status_id", &E::statusId, json::integer),
      json::field("description", &E::description, json::textOrNull),
      json::field("hotline", &E::hotline, json::text), json::field("config", &E::config, json::text),
      json::field("base_shipping_partner_id", &E::baseShippingPartnerId, json::integer),
      json::field("avatar", &E::avatar, json::object(AvatarEntity::fromJson)),
      json::field("featured_images", &E::featuredImages, json::objects(FeaturedImageModel::fromJson)),
      json::field("configuration", &E::configuration, json::wholeObject(readConfiguration)));
  return table;
}

}  // namespace

JsonResult<RestaurantModel> RestaurantModel::fromJson(const QJsonObject& json) {
  return json::read<RestaurantModel>("RestaurantModel", json, fields());
}

QJsonObject toJson(const RestaurantEntity& record) { return json::write(record, fields()); }
