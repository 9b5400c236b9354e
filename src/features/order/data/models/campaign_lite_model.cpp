/*
 * Converts a campaign to and from JSON with one field table; the amount type has its own reader
 * and writer because it is an enum in memory and an integer in JSON.
 */
#include "features/order/data/models/campaign_lite_model.h"

#include "core/utils/json_fields.h"

namespace {

using E = CampaignLiteEntity;

// Returns true for any input, so an unexpected code does not fail the record.
bool readAmountType(const QJsonValue& value, BaseAmountType& out, JsonReadError&) {
  out = baseAmountTypeFromInt(toInt(value));
  return true;
}

// Enumerator values are part of the JSON format. A code that was read as unknown is written as
// unknown's integer, not as the code received.
QJsonValue writeAmountType(BaseAmountType type) { return static_cast<int>(type); }

const auto& fields() {
  static const auto table = json::fields(
      json::field("id", &E::id, json::integer), json::field("name", &E::name, json::text),
      json::field("discount_description", &E::discountDescription, json::textOrNull),
      json::field("base_amount_type", &E::baseAmountType, json::custom(readAmountType),
                  json::writeWith(writeAmountType)),
      json::field("calculate_type", &E::calculateType, json::integer),
      json::field("fixed_amount", &E::fixedAmount, json::decimalOrNull),
      json::field("percentage", &E::percentage, json::decimal),
      json::field("max_amount_of_percentage", &E::maxAmountOfPercentage, json::decimalOrNull));
  return table;
}

}  // namespace

CampaignLiteModel CampaignLiteModel::fromJson(const QJsonObject& json) {
  return json::read<CampaignLiteModel>("CampaignLiteModel", json, fields()).value();
}

QJsonObject toJson(const CampaignLiteEntity& record) { return json::write(record, fields()); }
