#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The promotion engine's answer for an order: the promotions it can use, which
// are applied, why others cannot be, and what they would take off. Read from
// the back office, never written back.

enum class EnginePromotionStage { off, read, quote, write };

// How the vouchers dialog presents a promotion.
enum class EnginePromotionDisplayState { usable, needsCode, switchable, unusable };

// The reward of a promotion.
struct EnginePromotionRewardSummary {
  QString kind;
  QString scope;
  std::optional<double> percent;
  std::optional<double> amount;
  std::optional<double> maxDiscount;

  bool operator==(const EnginePromotionRewardSummary&) const = default;

  static EnginePromotionRewardSummary fromJson(const QJsonObject& json);
};

// When a promotion is valid; either end may be open.
struct EnginePromotionPeriod {
  std::optional<QDateTime> startAt;
  std::optional<QDateTime> endAt;

  bool operator==(const EnginePromotionPeriod&) const = default;

  static EnginePromotionPeriod fromJson(const QJsonObject& json);
};

// One promotion offered for the order.
struct EnginePromotionEntity {
  std::optional<qint64> promotionId;
  std::optional<QString> code;  // voucher code, when it has one
  QString name;
  QString description;
  bool eligible = false;  // the order meets the conditions
  bool selectable = false;
  bool applied = false;
  bool autoWouldApply = false;
  bool autoApply = false;
  bool needsCode = false;
  EnginePromotionDisplayState displayState = EnginePromotionDisplayState::unusable;
  QString state;  // as sent
  std::optional<QString> reason;
  std::optional<QString> reasonMessage;  // shown to staff
  QList<qint64> stackableWith;           // promotion ids it combines with
  QList<qint64> blockedBy;               // promotion ids that block it
  std::optional<double> minOrderAmount;
  std::optional<EnginePromotionRewardSummary> rewardSummary;
  EnginePromotionPeriod period;
  std::optional<double> estimatedDiscount;

  bool operator==(const EnginePromotionEntity&) const = default;

  static EnginePromotionEntity fromJson(const QJsonObject& json);
};

struct EnginePromotionsResultEntity {
  qint64 orderId = 0;
  EnginePromotionStage engineStage = EnginePromotionStage::off;
  QString stage;  // as sent
  std::optional<QString> reason;
  std::optional<QString> reasonMessage;
  QList<EnginePromotionEntity> promotions;
  std::optional<double> discountTotal;

  bool operator==(const EnginePromotionsResultEntity&) const = default;

  static EnginePromotionsResultEntity fromJson(const QJsonObject& json);
};
