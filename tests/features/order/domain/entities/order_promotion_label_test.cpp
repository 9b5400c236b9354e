/*
 * Checks the promotion texts of an order, the labels and rules of the shipping states, and the
 * fixed list of payment types. The promotion tests build an order with either numbered promotions
 * or a voucher campaign and look at the lines and at the subtitle made for it. The other tests
 * compare fixed tables, so a changed text, id or order fails here.
 */
#include "features/order/domain/entities/order_promotion_label.h"

#include <gtest/gtest.h>

#include "features/order/domain/entities/payment_method.h"
#include "features/order/domain/entities/shipping_order_status.h"

namespace {

OrderDetailEntity withPromotions(int count) {
  OrderDetailEntity order;
  for (int i = 1; i <= count; ++i) {
    AppliedPromotionEntity promotion;
    // Ids and names count from 1, so the expected subtitles can be read straight from the count.
    promotion.promotionId = i;
    promotion.name = QStringLiteral("KM%1").arg(i);
    order.appliedPromotions.append(promotion);
  }
  return order;
}

OrderDetailEntity withCampaign(const QString& name) {
  OrderDetailEntity order;
  VoucherIssueLiteEntity voucher;
  voucher.campaign.name = name;
  order.voucherIssue = voucher;
  return order;
}

}  // namespace

TEST(OrderPromotionLabelTest, LinesComeFromPromotionsElseTheVoucherCampaign) {
  EXPECT_TRUE(appliedPromotionLines(OrderDetailEntity()).isEmpty());

  // The campaign name is trimmed and becomes a single line without id or code, with no discount
  // and not marked primary.
  const QList<AppliedPromotionEntity> campaign = appliedPromotionLines(withCampaign("  Tri ân khách hàng  "));
  ASSERT_EQ(campaign.size(), 1);
  EXPECT_EQ(campaign[0].name, "Tri ân khách hàng");
  EXPECT_FALSE(campaign[0].promotionId.has_value());
  EXPECT_FALSE(campaign[0].code.has_value());
  EXPECT_EQ(campaign[0].discountAmount, 0);
  EXPECT_FALSE(campaign[0].isPrimary);

  EXPECT_TRUE(appliedPromotionLines(withCampaign(" \t ")).isEmpty());
  EXPECT_FALSE(appliedPromotionSubtitle(withCampaign(" ")).has_value());

  // Promotions on the order win completely: the voucher campaign is not added as a third line.
  OrderDetailEntity both = withPromotions(2);
  both.voucherIssue = withCampaign("Voucher").voucherIssue;
  EXPECT_EQ(appliedPromotionLines(both), both.appliedPromotions);
}

TEST(OrderPromotionLabelTest, SubtitleNamesAtMostFourLines) {
  // Up to four promotions are all named. From five on, three are named and the fourth line counts
  // the rest: 5 - 3 = 2 and 6 - 3 = 3.
  const QList<std::pair<int, std::optional<QString>>> cases{
      {0, std::nullopt},
      {1, "- KM1"},
      {4, "- KM1\n- KM2\n- KM3\n- KM4"},
      {5, "- KM1\n- KM2\n- KM3\n- \u2026 và 2 ưu đãi khác"},
      {6, "- KM1\n- KM2\n- KM3\n- \u2026 và 3 ưu đãi khác"},
  };
  for (const auto& [count, subtitle] : cases) {
    EXPECT_EQ(appliedPromotionSubtitle(withPromotions(count)), subtitle) << count;
  }
  // A promotion with an empty name still takes its line, so the subtitle is "- " and not absent.
  OrderDetailEntity unnamed = withPromotions(1);
  unnamed.appliedPromotions[0].name.clear();
  EXPECT_EQ(appliedPromotionSubtitle(unnamed), "- ");
}

TEST(ShippingOrderStatusTest, LabelsAndRules) {
  struct Case {
    std::optional<QString> status;
    QString label;
    bool cancelable;
    bool bookable;
  };
  // Matching is exact, including case and the hyphen in "IN-PROCESS". An unknown status is shown
  // as it came and allows neither action. Cancelling ends once delivery is under way, and booking
  // again needs a cancelled or failed shipment.
  const QList<Case> cases{
      {"IDLE", "Chờ xử lý...", true, false},
      {"ASSIGNING", "Đang tìm tài xế...", true, false},
      {"ACCEPTED", "Đang đến lấy hàng...", true, false},
      {"IN-PROCESS", "Đang giao hàng...", false, false},
      {"COMPLETED", "Giao hàng thành công", false, false},
      {"CANCELLED", "Đã hủy", false, true},
      {"FAILED", "Giao hàng thất bại", false, true},
      {"idle", "idle", false, false},
      {"IN_PROCESS", "IN_PROCESS", false, false},
      {"", "", false, false},
      {std::nullopt, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status.value_or("(none)").toStdString());
    // The label function takes a plain string, so a missing status must be skipped here, while the
    // two rules accept the optional itself.
    if (c.status) {
      EXPECT_EQ(ShippingOrderStatus::getDisplayName(*c.status), c.label);
    }
    EXPECT_EQ(ShippingOrderStatus::isCancelable(c.status), c.cancelable);
    EXPECT_EQ(ShippingOrderStatus::isBookable(c.status), c.bookable);
  }
  EXPECT_EQ(static_cast<int>(ShippingActionType::none), 0);
  EXPECT_EQ(static_cast<int>(ShippingActionType::cancel), 2);
}

TEST(PaymentTypesTest, FourFixedTypesInOrder) {
  QStringList names;
  QList<qint64> ids;
  for (const PaymentMethod& type : paymentTypes) {
    ids << type.id;
    names << type.name;
  }
  EXPECT_EQ(ids, QList<qint64>({1, 2, 3, 4}));
  EXPECT_EQ(names, QStringList({"Tiền mặt", "Chuyển khoản", "Ví điện tử", "Thẻ tín dụng"}));
}
