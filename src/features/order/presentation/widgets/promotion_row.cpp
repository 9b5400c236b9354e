/*
 * Works out, from plain values and without keeping any state, what a promotion row says, how it is
 * coloured and why applying it may be refused. The caller resolves the blocking promotions to
 * names with blockedByNames and hands them to viewOf together with the promotion. Inside viewOf
 * the flags come first, because the texts, the disabled reason and the colours are all chosen from
 * them.
 */
#include "features/order/presentation/widgets/promotion_row.h"

#include <QHash>

#include "core/utils/formatters.h"

namespace PromotionRow {

QString amountText(double amount) { return CurrencyFormatter::format(amount) + QStringLiteral("đ"); }

QString displayStateLabel(EnginePromotionDisplayState state) {
  switch (state) {
    case EnginePromotionDisplayState::usable: return QStringLiteral("Dùng được cho đơn này");
    case EnginePromotionDisplayState::needsCode: return QStringLiteral("Cần nhập mã");
    case EnginePromotionDisplayState::switchable: return QStringLiteral("Cần bỏ ưu đãi khác đang áp");
    case EnginePromotionDisplayState::unusable: break;
  }
  // Reached for unusable and for a value outside the enumerators, so an unexpected state reads as
  // not usable. The two colour functions fall back to blue-grey the same way.
  return QStringLiteral("Không dùng được cho đơn này");
}

QColor stateLabelColor(EnginePromotionDisplayState state) {
  switch (state) {
    case EnginePromotionDisplayState::usable: return Shade::green800;
    case EnginePromotionDisplayState::needsCode: return Shade::blue800;
    case EnginePromotionDisplayState::switchable: return Shade::amber800;
    case EnginePromotionDisplayState::unusable: break;
  }
  return Shade::blueGrey800;
}

QColor stateBorderColor(EnginePromotionDisplayState state) {
  switch (state) {
    case EnginePromotionDisplayState::usable: return Shade::green100;
    case EnginePromotionDisplayState::needsCode: return Shade::blue100;
    case EnginePromotionDisplayState::switchable: return Shade::amber100;
    case EnginePromotionDisplayState::unusable: break;
  }
  return Shade::blueGrey100;
}

// Indexes the names by id first, then walks blockedBy, so the result follows the order of
// blockedBy and not that of the list. Promotions without an id cannot be looked up and are left
// out of the index.
QStringList blockedByNames(const EnginePromotionEntity& promotion, const QList<EnginePromotionEntity>& all) {
  if (promotion.blockedBy.isEmpty()) return {};
  QHash<qint64, QString> names;
  for (const EnginePromotionEntity& other : all) {
    if (other.promotionId) names.insert(*other.promotionId, other.name);
  }
  QStringList found;
  for (qint64 id : promotion.blockedBy) {
    const auto it = names.constFind(id);
    if (it != names.constEnd()) found.append(*it);
  }
  return found;
}

View viewOf(const EnginePromotionEntity& promotion, const QStringList& blockedByNames) {
  using State = EnginePromotionDisplayState;
  View view;
  const State state = promotion.displayState;
  // An applied promotion does not count as blocked, even when it lists blockers. The test reads
  // the ids and not the names, so a promotion whose blockers could not be named is still blocked.
  view.blocked = !promotion.applied && !promotion.blockedBy.isEmpty();
  view.dimmed = state == State::unusable || view.blocked;
  view.hasCode = promotion.code && !promotion.code->isEmpty();
  view.hasTarget = view.hasCode || promotion.promotionId.has_value();
  // Filled in even when the row is not blocked, so check blocked before showing it. With no names
  // known it falls back to the general sentence.
  view.blockedReason = blockedByNames.isEmpty()
                           ? QStringLiteral("Không áp chung được với ưu đãi đang áp trên đơn.")
                           : QStringLiteral("Không áp chung được với ưu đãi đang áp: ") +
                                 blockedByNames.join(QStringLiteral(", ")) + QStringLiteral(".");
  // Only a switchable row swaps its label for the blocking reason; a blocked row that needs a code
  // keeps its own label.
  view.stateLabel =
      state == State::switchable && view.blocked ? view.blockedReason : displayStateLabel(state);
  if (promotion.applied) {
    view.statusLine = QStringLiteral("Đang áp cho đơn này");
    view.statusColor = Shade::green800;
  } else {
    view.statusLine = view.stateLabel;
    view.statusColor = stateLabelColor(state);
  }

  view.hasEstimate = promotion.estimatedDiscount.has_value();
  if (!view.hasEstimate) {
    view.discountLine = QStringLiteral("Chưa có mức giảm ước tính");
  } else {
    const QString amount = amountText(*promotion.estimatedDiscount);
    if (promotion.applied) {
      view.discountLine = QStringLiteral("Đã giảm ") + amount;
    } else if (!view.blocked) {
      view.discountLine = QStringLiteral("Giảm ước tính ") + amount;
    } else {
      const QString instead = blockedByNames.isEmpty() ? QStringLiteral("ưu đãi đang áp")
                                                       : blockedByNames.join(QStringLiteral(", "));
      // With an estimate of 15000 and blockers A and B this gives "Áp thay cho A, B, còn giảm
      // 15,000đ".
      view.discountLine = QStringLiteral("Áp thay cho ") + instead + QStringLiteral(", còn giảm ") + amount;
    }
  }

  const bool hasReason = promotion.reasonMessage && !promotion.reasonMessage->isEmpty();
  if (state != State::usable && hasReason) view.reason = *promotion.reasonMessage;

  // The first matching obstacle wins, and an unset reason means none was found. The missing target
  // is tested first because without a code or an id there is nothing to send.
  if (!view.hasTarget) {
    view.applyDisabledReason = QStringLiteral("Ưu đãi thiếu định danh — không gửi lên hệ thống được.");
  } else if (state == State::needsCode && !view.hasCode) {
    view.applyDisabledReason = QStringLiteral("Cần nhập mã của ưu đãi này trước khi áp.");
  } else if (view.blocked) {
    view.applyDisabledReason = view.blockedReason;
  } else if (state == State::unusable) {
    view.applyDisabledReason = hasReason ? *promotion.reasonMessage : displayStateLabel(State::unusable);
  }

  // Dimming overrides the state's border colour but not statusColor: a blocked switchable row gets
  // a grey frame and keeps its amber label.
  view.background = view.dimmed ? Shade::blueGrey50 : QColor(Qt::white);
  view.border = view.dimmed ? Shade::blueGrey200 : stateBorderColor(state);
  view.nameColor = view.dimmed ? Shade::blueGrey600 : Shade::blueGrey900;
  return view;
}

}  // namespace PromotionRow
