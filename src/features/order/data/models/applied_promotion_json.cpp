/*
 * Maps an applied promotion to and from JSON through one table of key, member and reader, built on
 * first use and shared by both directions.
 */
#include "features/order/data/models/applied_promotion_json.h"

#include "core/utils/json_fields.h"

namespace {

using E = AppliedPromotionEntity;

const auto& fields() {
  static const auto table = json::fields(json::field("promotion_id", &E::promotionId, json::integerOnly),
                                         json::field("name", &E::name, json::text),
                                         json::field("code", &E::code, json::textOrNull),
                                         json::field("discount_amount", &E::discountAmount, json::decimal),
                                         json::field("is_primary", &E::isPrimary, json::trueOnly));
  return table;
}

}  // namespace

AppliedPromotionEntity AppliedPromotionEntity::fromJson(const QJsonObject& json) {
  // The result is unwrapped without an ok() check, so a reader that can fail has no place in this
  // table.
  return json::read<AppliedPromotionEntity>("AppliedPromotionEntity", json, fields()).value();
}

QJsonObject toJson(const AppliedPromotionEntity& record) { return json::write(record, fields()); }
