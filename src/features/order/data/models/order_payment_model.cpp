/*
 * Reads and writes the payment record of an order through one table of keys and fields, handing a
 * read error back to the caller without logging it.
 */
#include "features/order/data/models/order_payment_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = OrderPayment;

// "order_id" goes through the text reader here, while the payment and receipt tables read the same
// key as an integer.
const auto& fields() {
  static const auto table = json::fields(
      json::field("id", &E::id, json::integerOrNull),
      json::field("order_id", &E::orderId, json::text),
      json::field("bill_splitting", &E::billSplitting, json::integer),
      json::field("bill_splitting_note", &E::billSplittingNote, json::textOrNull),
      json::field("invoice", &E::invoice, json::integer),
      json::field("invoice_info_photo", &E::invoiceInfoPhoto, json::object(AvatarEntity::fromJson)),
      json::field("media", &E::media, json::strictList));
  return table;
}

}  // namespace

JsonResult<OrderPaymentModel> OrderPaymentModel::fromJson(const QJsonObject& json) {
  return json::read<OrderPaymentModel>("OrderPaymentModel", json, fields());
}

QJsonObject toJson(const OrderPayment& record) { return json::write(record, fields()); }
