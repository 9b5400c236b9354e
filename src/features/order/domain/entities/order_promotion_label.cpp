/*
 * Picks the promotions an order names and joins them into subtitle text; the subtitle takes its
 * lines from the first function, so both fall back to the voucher's campaign alike.
 */
#include "features/order/domain/entities/order_promotion_label.h"

#include <QStringList>

QList<AppliedPromotionEntity> appliedPromotionLines(const OrderDetailEntity& order) {
  if (!order.appliedPromotions.isEmpty()) return order.appliedPromotions;
  if (order.voucherIssue) {
    const QString name = order.voucherIssue->campaign.name.trimmed();
    if (!name.isEmpty()) {
      AppliedPromotionEntity campaign;
      campaign.name = name;
      return {campaign};
    }
  }
  return {};
}

std::optional<QString> appliedPromotionSubtitle(const OrderDetailEntity& order) {
  const QList<AppliedPromotionEntity> lines = appliedPromotionLines(order);
  if (lines.isEmpty()) return std::nullopt;
  // Four names are all shown, but 6 promotions give three names and a last line counting the other
  // 3.
  const qsizetype shown = lines.size() <= 4 ? lines.size() : 3;
  QStringList text;
  for (qsizetype i = 0; i < shown; ++i) text << QStringLiteral("- ") + lines[i].name;
  if (lines.size() > 4) {
    text << QStringLiteral("- \u2026 và %1 ưu đãi khác").arg(lines.size() - 3);
  }
  return text.join(QLatin1Char('\n'));
}
