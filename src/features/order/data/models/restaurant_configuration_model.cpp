/*
 * Reads and writes a restaurant's bank, note, payment and printing settings through one table.
 * RestaurantModel calls the reader with either a nested configuration object or the whole
 * restaurant object, so the keys here must not clash with a restaurant key of another meaning.
 */
#include "features/order/data/models/restaurant_configuration_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = RestaurantConfigurationEntity;

// The switches are kept as integers. The last two read as 1 when their keys are absent, so an
// object with none of these keys still gives a configuration with automatic printing on.
const auto& fields() {
  static const auto table = json::fields(
      json::field("bank_name", &E::bankName, json::text),
      json::field("bill_note", &E::billNote, json::text),
      json::field("receipt_note", &E::receiptNote, json::text),
      json::field("transfer_qr_code", &E::transferQrCode, json::text),
      json::field("bank_account_number", &E::bankAccountNumber, json::text),
      json::field("enable_sepay_payment", &E::enableSepayPayment, json::integer),
      json::field("export_vat_by_default", &E::exportVatByDefault, json::integer),
      json::field("bank_account_holder_name", &E::bankAccountHolderName, json::text),
      json::field("include_amount_in_sepay_payment_qr_code", &E::includeAmountInSepayPaymentQrCode,
                  json::integer),
      json::field("auto_print_receipt_whenever_order_is_paid", &E::autoPrintReceiptWheneverOrderIsPaid,
                  json::integer),
      json::field("require_receipt_picture_when_complete_order_for_delivery_and_take_away_service",
                  &E::requireReceiptPictureWhenCompleteOrderForDeliveryAndTakeAwayService, json::integer),
      json::field("auto_complete_order_when_payment_is_completed_for_reservation_and_onsite_service",
                  &E::autoCompleteOrderWhenPaymentIsCompletedForReservationAndOnsiteService, json::integer),
      json::field("enable_auto_print_bill", &E::enableAutoPrintBill, json::integerOr(1)),
      json::field("enable_auto_print_receipt", &E::enableAutoPrintReceipt, json::integerOr(1)));
  return table;
}

}  // namespace

RestaurantConfigurationModel RestaurantConfigurationModel::fromJson(const QJsonObject& json) {
  // The value is taken unchecked, which holds only while no reader in the table can fail; a strict
  // one would need a result type here and in RestaurantModel.
  return json::read<RestaurantConfigurationModel>("RestaurantConfigurationModel", json, fields()).value();
}

QJsonObject toJson(const RestaurantConfigurationEntity& record) { return json::write(record, fields()); }
