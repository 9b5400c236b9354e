/*
 * Pins down how the JSON of an engine promotion reply becomes entities, and which odd values turn
 * into none, an empty list or a fallback. Text goes through parse() into a JSON object, then into
 * EnginePromotionsResultEntity::fromJson or, by way of promotion(), into
 * EnginePromotionEntity::fromJson. Neither call is checked for an error, so the tests judge a read
 * by the fields it leaves behind. They share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "features/order/domain/entities/engine_promotion_entity.h"

namespace {

// Malformed text or a top-level array gives an empty object with no error, so a typo in a test
// literal shows up as a record full of defaults.
QJsonObject parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

EnginePromotionEntity promotion(const QByteArray& text) {
  return EnginePromotionEntity::fromJson(parse(text));
}

}  // namespace

TEST(EnginePromotionJsonTest, StageIsReadTwice) {
  struct Case {
    const char* json;
    EnginePromotionStage engineStage;
    const char* stage;
  };
  // The enum needs the exact lower-case word, while the text keeps whatever came: "QUOTE" gives
  // off together with "QUOTE", and a missing key gives off with an empty text.
  for (const Case& c : {Case{R"({"stage": "quote"})", EnginePromotionStage::quote, "quote"},
                        Case{R"({"stage": "read"})", EnginePromotionStage::read, "read"},
                        Case{R"({"stage": "write"})", EnginePromotionStage::write, "write"},
                        Case{R"({})", EnginePromotionStage::off, ""},
                        Case{R"({"stage": "QUOTE"})", EnginePromotionStage::off, "QUOTE"}}) {
    const auto result = EnginePromotionsResultEntity::fromJson(parse(c.json));
    EXPECT_EQ(result.engineStage, c.engineStage) << c.json;
    EXPECT_EQ(result.stage, c.stage) << c.json;
  }
}

TEST(EnginePromotionJsonTest, ResultReadsItsPromotionsAndSkipsOtherElements) {
  const auto result = EnginePromotionsResultEntity::fromJson(parse(R"({
    "order_id": "42", "stage": "quote", "reason": null, "reason_message": 7,
    "promotions": [{"promotion_id": 1, "name": "A"}, "x", 3, {"promotion_id": 2, "name": "B"}],
    "discount_total": "12,000"})"));
  // An order id may come as text, unlike promotion_id, which must be a number.
  EXPECT_EQ(result.orderId, 42);
  EXPECT_EQ(result.reason, std::nullopt);
  EXPECT_EQ(result.reasonMessage, QString("7"));
  // Four elements come in and "x" and 3 are dropped, so "B" moves from position 3 to position 1.
  // The size is asserted because the next check indexes the list.
  ASSERT_EQ(result.promotions.size(), 2);
  EXPECT_EQ(result.promotions[1].name, "B");
  EXPECT_EQ(result.discountTotal, 12000.0);
  EXPECT_TRUE(
      EnginePromotionsResultEntity::fromJson(parse(R"({"promotions": {"a": 1}})")).promotions.isEmpty());
  // The comma in "12,000" is accepted, but a text that is no number gives none, not 0.
  EXPECT_EQ(EnginePromotionsResultEntity::fromJson(parse(R"({"discount_total": "abc"})")).discountTotal,
            std::nullopt);
}

TEST(EnginePromotionJsonTest, DisplayStateComesFromStateOnly) {
  struct Case {
    const char* json;
    EnginePromotionDisplayState expected;
  };
  // The first two cases set the needs_code flag against the state to show that the flag has no
  // say. An unlisted word, a different case or a missing state falls back to unusable.
  for (const Case& c :
       {Case{R"({"state": "needs_code", "needs_code": false})", EnginePromotionDisplayState::needsCode},
        Case{R"({"state": "usable", "needs_code": true})", EnginePromotionDisplayState::usable},
        Case{R"({"state": "switchable"})", EnginePromotionDisplayState::switchable},
        Case{R"({"state": "blocked"})", EnginePromotionDisplayState::unusable},
        Case{R"({"state": "USABLE"})", EnginePromotionDisplayState::unusable},
        Case{R"({})", EnginePromotionDisplayState::unusable}}) {
    EXPECT_EQ(promotion(c.json).displayState, c.expected) << c.json;
  }
  EXPECT_EQ(promotion(R"({"state": "needs_code"})").state, "needs_code");
}

TEST(EnginePromotionJsonTest, IdsAndListsKeepOnlyIntegers) {
  EXPECT_EQ(promotion(R"({"promotion_id": 12})").promotionId, 12);
  EXPECT_EQ(promotion(R"({"promotion_id": "12"})").promotionId, std::nullopt);
  // A fraction is refused, not cut down to 12.
  EXPECT_EQ(promotion(R"({"promotion_id": 12.5})").promotionId, std::nullopt);
  const auto p = promotion(R"({"stackable_with": [3, "4", 5], "blocked_by": "7"})");
  EXPECT_EQ(p.stackableWith, (QList<qint64>{3, 5}));
  EXPECT_TRUE(p.blockedBy.isEmpty());
}

TEST(EnginePromotionJsonTest, FlagsAreTrueOnlyForTheLiteralTrue) {
  for (const char* value : {"1", R"("true")", "null", R"("1")"}) {
    // The value is pasted in as raw JSON, so "true" with its quotes arrives as a text and 1 as a
    // number.
    const auto p = promotion(QByteArray(R"({"eligible": )") + value + R"(, "applied": )" + value + "}");
    EXPECT_FALSE(p.eligible) << value;
    EXPECT_FALSE(p.applied) << value;
  }
  const auto p =
      promotion(R"({"eligible": true, "selectable": true, "applied": true, "auto_would_apply": true,
                               "auto_apply": true, "needs_code": true})");
  EXPECT_TRUE(p.eligible && p.selectable && p.applied && p.autoWouldApply && p.autoApply && p.needsCode);
}

TEST(EnginePromotionJsonTest, RewardAmountsMayBeWrapped) {
  struct Case {
    const char* amount;
    std::optional<double> expected;
  };
  for (const Case& c :
       {Case{R"({"amount": 20000})", 20000.0}, Case{R"("20,000")", 20000.0}, Case{R"("abc")", std::nullopt},
        Case{"15000.5", 15000.5}, Case{"null", std::nullopt}, Case{R"({"currency": "VND"})", std::nullopt}}) {
    // The same amount is pasted into both fields, so both must unwrap {"amount": 20000} to 20000
    // and read "20,000" alike. An unreadable amount gives none but does not lose the reward
    // summary.
    const auto p = promotion(QByteArray(R"({"reward_summary": {"kind": "discount", "amount": )") + c.amount +
                             R"(, "max_discount": )" + c.amount + "}}");
    ASSERT_TRUE(p.rewardSummary.has_value()) << c.amount;
    EXPECT_EQ(p.rewardSummary->amount, c.expected) << c.amount;
    EXPECT_EQ(p.rewardSummary->maxDiscount, c.expected) << c.amount;
    EXPECT_EQ(p.rewardSummary->kind, "discount");
  }
  const auto summary = promotion(R"({"reward_summary": {"scope": "order", "percent": "10"}})").rewardSummary;
  EXPECT_EQ(summary, (EnginePromotionRewardSummary{"", "order", 10.0, std::nullopt, std::nullopt}));
}

TEST(EnginePromotionJsonTest, MissingOrMalformedNestedRecordsFallBack) {
  for (const char* json : {R"({})", R"({"reward_summary": "x", "period": [1]})", R"({"period": null})"}) {
    const auto p = promotion(json);
    EXPECT_EQ(p.rewardSummary, std::nullopt) << json;
    EXPECT_EQ(p.period, EnginePromotionPeriod{}) << json;
  }
  // end_at is a number and becomes none on its own, while start_at beside it is kept.
  const auto p = promotion(R"({"period": {"start_at": "2026-03-01T00:00:00Z", "end_at": 12.5},
                               "min_order_amount": "100,000", "estimated_discount": 5000})");
  EXPECT_EQ(p.period.startAt, QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC));
  EXPECT_EQ(p.period.endAt, std::nullopt);
  EXPECT_EQ(p.minOrderAmount, 100000.0);
  EXPECT_EQ(p.estimatedDiscount, 5000.0);
}

TEST(EnginePromotionJsonTest, EqualityCoversEveryField) {
  const QByteArray json = R"({"promotion_id": 1, "code": "KM10", "name": "A", "stackable_with": [2],
                              "reward_summary": {"amount": 1}, "period": {"start_at": "2026-01-01"}})";
  EXPECT_EQ(promotion(json), promotion(json));
  auto changed = promotion(json);
  changed.stackableWith.append(3);
  EXPECT_NE(changed, promotion(json));
  // Reading afresh undoes the appended 3, so the period alone must account for the next
  // difference.
  changed = promotion(json);
  changed.period.startAt.reset();
  EXPECT_NE(changed, promotion(json));
}
