#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "features/order/domain/entities/engine_promotion_entity.h"

// What one promotion row of the vouchers dialog shows and allows, worked out
// from the promotion and the names of the applied promotions that block it.
namespace PromotionRow {

// Material shades the rows are painted with.
namespace Shade {
inline const QColor green800{0x2E, 0x7D, 0x32};
inline const QColor green100{0xC8, 0xE6, 0xC9};
inline const QColor blue800{0x15, 0x65, 0xC0};
inline const QColor blue100{0xBB, 0xDE, 0xFB};
inline const QColor amber800{0xFF, 0x8F, 0x00};
inline const QColor amber100{0xFF, 0xEC, 0xB3};
inline const QColor blueGrey50{0xEC, 0xEF, 0xF1};
inline const QColor blueGrey100{0xCF, 0xD8, 0xDC};
inline const QColor blueGrey200{0xB0, 0xBE, 0xC5};
inline const QColor blueGrey600{0x54, 0x6E, 0x7A};
inline const QColor blueGrey800{0x37, 0x47, 0x4F};
inline const QColor blueGrey900{0x26, 0x32, 0x38};
inline const QColor orange800{0xEF, 0x6C, 0x00};
inline const QColor red50{0xFF, 0xEB, 0xEE};
inline const QColor red100{0xFF, 0xCD, 0xD2};
inline const QColor red700{0xD3, 0x2F, 0x2F};
inline const QColor red900{0xB7, 0x1C, 0x1C};
}  // namespace Shade

// The amount with grouped digits and "đ" right after it: 15000 gives "15,000đ".
QString amountText(double amount);

// The fixed label of a display state.
QString displayStateLabel(EnginePromotionDisplayState state);
// The state's colour, in shade 800 (labels) and shade 100 (row borders).
QColor stateLabelColor(EnginePromotionDisplayState state);
QColor stateBorderColor(EnginePromotionDisplayState state);

// Names of the promotions in `blocked_by`, in its order, looked up among `all`
// by promotion id (a later one with the same id wins); unknown ids are skipped.
QStringList blockedByNames(const EnginePromotionEntity& promotion, const QList<EnginePromotionEntity>& all);

struct View {
  bool blocked = false;  // not applied, and some applied promotion blocks it
  bool dimmed = false;   // unusable or blocked
  bool hasCode = false;
  bool hasTarget = false;  // a code or a promotion id to send
  QString blockedReason;
  QString stateLabel;
  QString statusLine;  // "Đang áp cho đơn này" when applied, else the state label
  QColor statusColor;
  QString discountLine;
  bool hasEstimate = false;       // the discount line names an amount (else it is italic and grey)
  std::optional<QString> reason;  // the engine's reason, shown below when the state is not usable
  std::optional<QString> applyDisabledReason;
  QColor background;
  QColor border;
  QColor nameColor;

  bool operator==(const View&) const = default;
};

View viewOf(const EnginePromotionEntity& promotion, const QStringList& blockedByNames);

}  // namespace PromotionRow
