/*
 * Maps a debt receipt to and from JSON through one field table used in both directions. The
 * restaurant sits two levels down, so its reader receives the whole receipt object instead of the
 * value of one key. That reader can fail, which is why fromJson returns a result.
 */
#include "features/customer_debt/data/models/debt_receipt_model.h"

#include "core/utils/json_fields.h"
#include "features/order/data/models/restaurant_model.h"

namespace customer_debt {

namespace {

using E = DebtReceiptEntity;

// Steps from the receipt to "order" and on to "restaurant". A missing "order" leaves an empty map,
// in which "restaurant" is missing too, so RestaurantModel::fromJson still runs on an empty object
// and decides the outcome. out is assigned only on success.
bool readRestaurant(const QJsonObject& record, RestaurantEntity& out, JsonReadError& error) {
  QJsonObject order;
  if (!json::strictMap.read(record.value(QLatin1String("order")), order, error)) {
    error.reason = QStringLiteral("needs \"order\" to be an object or null");
    return false;
  }
  QJsonObject restaurant;
  if (!json::strictMap.read(order.value(QLatin1String("restaurant")), restaurant, error)) {
    error.reason = QStringLiteral("needs \"order\".\"restaurant\" to be an object or null");
    return false;
  }
  auto read = RestaurantModel::fromJson(restaurant);
  if (!read.ok()) {
    // The restaurant's own error is passed on whole, whereas the two steps above replace just the
    // reason.
    error = read.error();
    return false;
  }
  out = std::move(read).value();
  return true;
}

const auto& fields() {
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("order_id", &E::orderId, json::integer),
      json::field("code", &E::code, json::text), json::field("total_amount", &E::totalAmount, json::decimal),
      json::field("debt_at", &E::debtAt, json::text), json::field("created_at", &E::createdAt, json::time),
      json::field("collectable", &E::collectable, json::flag),
      json::field("restaurant", &E::restaurant, json::wholeObject(readRestaurant)));
  return table;
}

}  // namespace

JsonResult<DebtReceiptModel> DebtReceiptModel::fromJson(const QJsonObject& json) {
  return json::read<DebtReceiptModel>("DebtReceiptModel", json, fields());
}

QJsonObject toJson(const DebtReceiptEntity& record) { return json::write(record, fields()); }

}  // namespace customer_debt
