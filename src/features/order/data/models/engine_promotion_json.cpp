// Readers of the promotion engine's answer.

#include "core/utils/json_fields.h"
#include "features/order/domain/entities/engine_promotion_entity.h"

namespace {

// A money amount that may come wrapped as {"amount": …}.
bool readMoney(const QJsonValue& v, std::optional<double>& out, JsonReadError&) {
  out = toDoubleOrNull(v.isObject() ? v.toObject().value(QLatin1String("amount")) : v);
  return true;
}

// Words are compared exactly, so "Write" or an empty text ends up as off, just as an unknown stage
// does. Falling back to off rather than failing keeps the rest of the answer.
bool readStage(const QJsonValue& v, EnginePromotionStage& out, JsonReadError&) {
  const QString word = toStrings(v);
  out = word == QLatin1String("read")    ? EnginePromotionStage::read
        : word == QLatin1String("quote") ? EnginePromotionStage::quote
        : word == QLatin1String("write") ? EnginePromotionStage::write
                                         : EnginePromotionStage::off;
  return true;
}

// The same exact matching, with unusable for anything unrecognised, so a new state word does not
// present a promotion as usable. The word "needs_code" here is a value of "state" and is
// independent of the boolean key of that name.
bool readDisplayState(const QJsonValue& v, EnginePromotionDisplayState& out, JsonReadError&) {
  const QString word = toStrings(v);
  out = word == QLatin1String("usable")       ? EnginePromotionDisplayState::usable
        : word == QLatin1String("needs_code") ? EnginePromotionDisplayState::needsCode
        : word == QLatin1String("switchable") ? EnginePromotionDisplayState::switchable
                                              : EnginePromotionDisplayState::unusable;
  return true;
}

// Nested records of the wrong kind are left out rather than failing the promotion.
bool readRewardSummary(const QJsonValue& v, std::optional<EnginePromotionRewardSummary>& out,
                       JsonReadError&) {
  // The explicit std::optional gives both branches a common type; a bare record and std::nullopt
  // have none. Assigning in either case clears what out held before.
  out = v.isObject() ? std::optional(EnginePromotionRewardSummary::fromJson(v.toObject())) : std::nullopt;
  return true;
}

// The period member is not optional, so a value of the wrong kind becomes a default period.
bool readPeriod(const QJsonValue& v, EnginePromotionPeriod& out, JsonReadError&) {
  out = v.isObject() ? EnginePromotionPeriod::fromJson(v.toObject()) : EnginePromotionPeriod{};
  return true;
}

}  // namespace

// The two amounts accept a bare number or the wrapped form, while the percentage is read as a
// plain decimal.
EnginePromotionRewardSummary EnginePromotionRewardSummary::fromJson(const QJsonObject& json) {
  using E = EnginePromotionRewardSummary;
  static const auto table =
      json::fields(json::field("kind", &E::kind, json::text), json::field("scope", &E::scope, json::text),
                   json::field("percent", &E::percent, json::readableDecimal),
                   json::field("amount", &E::amount, json::custom(readMoney)),
                   json::field("max_discount", &E::maxDiscount, json::custom(readMoney)));
  return json::read<E>("EnginePromotionRewardSummary", json, table).value();
}

EnginePromotionPeriod EnginePromotionPeriod::fromJson(const QJsonObject& json) {
  using E = EnginePromotionPeriod;
  static const auto table = json::fields(json::field("start_at", &E::startAt, json::time),
                                         json::field("end_at", &E::endAt, json::time));
  return json::read<E>("EnginePromotionPeriod", json, table).value();
}

// Called for the objects in the result's promotions list, and in turn reaches the reward summary
// and period readers.
EnginePromotionEntity EnginePromotionEntity::fromJson(const QJsonObject& json) {
  using E = EnginePromotionEntity;
  // "state" is read twice: into displayState as one of four cases, and into state as text, so a
  // word mapped to unusable can still be seen.
  static const auto table = json::fields(
      json::field("promotion_id", &E::promotionId, json::integerOnly),
      json::field("code", &E::code, json::textOrNull), json::field("name", &E::name, json::text),
      json::field("description", &E::description, json::text),
      json::field("eligible", &E::eligible, json::trueOnly),
      json::field("selectable", &E::selectable, json::trueOnly),
      json::field("applied", &E::applied, json::trueOnly),
      json::field("auto_would_apply", &E::autoWouldApply, json::trueOnly),
      json::field("auto_apply", &E::autoApply, json::trueOnly),
      json::field("needs_code", &E::needsCode, json::trueOnly),
      json::field("state", &E::displayState, json::custom(readDisplayState)),
      json::field("state", &E::state, json::text), json::field("reason", &E::reason, json::textOrNull),
      json::field("reason_message", &E::reasonMessage, json::textOrNull),
      json::field("stackable_with", &E::stackableWith, json::integers),
      json::field("blocked_by", &E::blockedBy, json::integers),
      json::field("min_order_amount", &E::minOrderAmount, json::readableDecimal),
      json::field("reward_summary", &E::rewardSummary, json::custom(readRewardSummary)),
      json::field("period", &E::period, json::custom(readPeriod)),
      json::field("estimated_discount", &E::estimatedDiscount, json::readableDecimal));
  return json::read<E>("EnginePromotionEntity", json, table).value();
}

// The root of the answer, and the result type of the data source's get, apply and remove promotion
// calls. "stage" has two rows like a promotion's "state": given "preview", engineStage is off
// while stage keeps the word.
EnginePromotionsResultEntity EnginePromotionsResultEntity::fromJson(const QJsonObject& json) {
  using E = EnginePromotionsResultEntity;
  static const auto table = json::fields(
      json::field("order_id", &E::orderId, json::integer),
      json::field("stage", &E::engineStage, json::custom(readStage)),
      json::field("stage", &E::stage, json::text), json::field("reason", &E::reason, json::textOrNull),
      json::field("reason_message", &E::reasonMessage, json::textOrNull),
      json::field("promotions", &E::promotions, json::objects(EnginePromotionEntity::fromJson)),
      json::field("discount_total", &E::discountTotal, json::readableDecimal));
  // Unwrapped directly: the custom readers above return true for any input, so none of them makes
  // the read fail.
  return json::read<E>("EnginePromotionsResultEntity", json, table).value();
}
