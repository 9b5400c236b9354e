/*
 * Reads a full order from JSON and writes it back. Reading runs the shared header table first,
 * then corrects two header fields, then runs the detail table, whose nested readers build the
 * lines, restaurant, customer and payments. A failed read ends in fromJson, which reports it and
 * returns it as a JsonResult, so a caller gets the whole order or an error. Writing starts from
 * the header's JSON and adds the detail fields to the same object.
 */
#include "features/order/data/models/order_detail_model.h"

#include <exception>

#include "core/logs/talker_service.h"
#include "features/order/data/models/applied_promotion_json.h"
#include "features/order/data/models/base_order_fields.h"
#include "features/order/data/models/base_order_model.h"
#include "features/order/data/models/customer_model.h"
#include "features/order/data/models/membership_model.h"
#include "features/order/data/models/order_item_model.h"
#include "features/order/data/models/order_payment_model.h"
#include "features/order/data/models/payment_model.h"
#include "features/order/data/models/receipt_lite_model.h"
#include "features/order/data/models/restaurant_model.h"
#include "features/order/data/models/shipping_order_model.h"
#include "features/order/data/models/voucher_issue_lite_model.h"

namespace {

using E = OrderDetailEntity;

bool absent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

// When the restaurant carries a configuration, every restaurant field is read
// from that configuration object, given the restaurant's own base shipping
// partner id; otherwise from the restaurant object.
bool readRestaurant(const QJsonValue& value, std::optional<RestaurantEntity>& out, JsonReadError& error) {
  // Cleared first, so an absent restaurant or a failed read leaves no earlier value behind.
  out.reset();
  if (absent(value)) return true;
  if (!value.isObject()) {
    error.reason = QStringLiteral("must be an object or null");
    return false;
  }
  QJsonObject source = value.toObject();
  const QJsonValue configuration = source.value(QLatin1String("configuration"));
  if (!absent(configuration)) {
    if (!configuration.isObject()) {
      error = {QStringLiteral("RestaurantModel"), QStringLiteral("configuration"),
               QStringLiteral("must be an object or null"), {}};
      return false;
    }
    // Taken out before source is replaced by the configuration, which would lose it.
    const QJsonValue partner = source.value(QLatin1String("base_shipping_partner_id"));
    source = configuration.toObject();
    // Overrides a partner id inside the configuration. QJsonObject::insert removes a key given an
    // undefined value, so a missing id is stored as null to keep the key present.
    source.insert(QLatin1String("base_shipping_partner_id"),
                  partner.isUndefined() ? QJsonValue(QJsonValue::Null) : partner);
  }
  auto restaurant = RestaurantModel::fromJson(source);
  if (!restaurant.ok()) {
    error = restaurant.error();
    return false;
  }
  out = std::move(restaurant).value();
  return true;
}

// Lines in order, each flash-sale line replaced by its parts.
bool readLines(const QJsonValue& value, QList<OrderItemEntity>& out, JsonReadError& error) {
  out.clear();
  const QJsonArray array = toList(value);
  out.reserve(array.size());
  for (qsizetype i = 0; i < array.size(); ++i) {
    if (!array.at(i).isObject()) continue;
    auto line = OrderItemModel::fromJson(array.at(i).toObject());
    if (!line.ok()) {
      error = line.error();
      // i counts the skipped entries too, so the path matches the position in the reply: a fault
      // in "price" of the third entry reads "[2].price", and a fault with no path of its own reads
      // "[2]".
      const QString at = QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
      error.path = error.path.isEmpty() ? at : at + QLatin1Char('.') + error.path;
      return false;
    }
    for (OrderItemModel& part : line->expand()) out.append(std::move(part));
  }
  return true;
}

// Gives null when "customer" is not an object and undefined when the key is missing from it.
QJsonValue customerValue(const QJsonObject& order, const char* key) {
  const QJsonValue customer = order.value(QLatin1String("customer"));
  return customer.isObject() ? customer.toObject().value(QLatin1String(key)) : QJsonValue();
}

// Receives the whole order through json::wholeObject, because the phone lies inside "customer" and
// not under the row's own key.
bool readCustomerPhone(const QJsonObject& order, QString& out, JsonReadError&) {
  out = toStrings(customerValue(order, "phone"));
  return true;
}

const auto& fields() {
  // "type" fills orderType here and type in the header table. The transferred rows are read but
  // marked notWritten, so toJson leaves them out. "update_at" and "updated_at" are separate keys.
  static const auto table = json::fields(
      json::field("order_details", &E::orderDetails, json::custom(readLines)),
      json::field("shipping_orders", &E::shippingOrders, json::objects(ShippingOrderModel::fromJson)),
      json::field("payment_method", &E::paymentMethod, json::integer),
      json::field("payment_photo", &E::paymentPhoto, json::object(AvatarEntity::fromJson)),
      json::field("cod_commission_fee", &E::codCommissionFee, json::decimal),
      json::field("customer_id", &E::customerId, json::integer),
      json::field("restaurant_id", &E::restaurantId, json::integer),
      json::field("voucher_issue_id", &E::voucherIssueId, json::integer),
      json::field("voucher_issue", &E::voucherIssue, json::object(VoucherIssueLiteModel::fromJson)),
      json::field("applied_promotions", &E::appliedPromotions, json::objects(AppliedPromotionEntity::fromJson)),
      json::field("membership_id", &E::membershipId, json::integer),
      json::field("membership", &E::membership, json::object(MembershipModel::fromJson)),
      json::field("total_vat_export_fee", &E::totalVatExportFee, json::decimal),
      json::field("update_at", &E::updateAt, json::integerOrNull),
      json::field("customer", &E::customer, json::object(CustomerModel::fromJson)),
      json::field("restaurant", &E::restaurant, json::custom(readRestaurant)),
      json::field("order_payment", &E::orderPayment, json::object(OrderPaymentModel::fromJson)),
      json::field("type", &E::orderType, json::integer),
      json::field("receipt", &E::receipt, json::object(ReceiptLiteModel::fromJson)),
      json::field("customer_phone", &E::customerPhone, json::wholeObject(readCustomerPhone)),
      json::field("status_name", &E::statusName, json::text),
      json::field("updated_at", &E::updatedAt, json::dateText),
      json::field("deposits", &E::deposits, json::objects(PaymentModel::fromJson)),
      json::field("payments", &E::payments, json::objects(PaymentModel::fromJson)),
      json::field("transferred_out", &E::transferredOut,
                  json::objects(OrderTransferBatchEntity::fromJson), json::notWritten),
      json::field("transferred_in", &E::transferredIn, json::objects(OrderTransferBatchEntity::fromJson),
                  json::notWritten));
  return table;
}

bool readOrder(const QJsonObject& json, OrderDetailModel& order, JsonReadError& error) {
  // Has to run before the two assignments below, since it fills slot and customerName from the
  // header keys and would overwrite them.
  if (!json::readFields(json, order, baseOrderFields(), error, "OrderDetailModel")) return false;
  // A full order always has a guest count, and takes its customer texts from "customer".
  order.slot = toInt(json.value(QLatin1String("slot")));
  // Replaces the text of "customer_name" even when there is no customer to take a name from.
  order.customerName = toStrings(customerValue(json, "full_name"));
  return json::readFields(json, order, fields(), error, "OrderDetailModel");
}

}  // namespace

JsonResult<OrderDetailModel> OrderDetailModel::fromJson(const QJsonObject& json) {
  JsonReadError error;
  // An exception derived from std::exception becomes an ordinary error here, so callers learn of
  // it the same way as of any other failed read.
  try {
    OrderDetailModel order;
    if (readOrder(json, order, error)) return order;
  } catch (const std::exception& e) {
    error = {QStringLiteral("OrderDetailModel"), {}, QString::fromUtf8(e.what()), {}};
  }
  // Wrapping the error in an exception pointer reports it without throwing.
  TalkerService::handle(std::make_exception_ptr(JsonReadException(error)),
                        QStringLiteral("OrderDetailModel.") + error.trace());
  return error;
}

QJsonObject toJson(const OrderDetailEntity& record) {
  // The cast selects the base overload; without it this function would call itself without end.
  QJsonObject out = toJson(static_cast<const BaseOrderEntity&>(record));
  json::writeFields(record, fields(), out);
  return out;
}
