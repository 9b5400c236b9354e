/*
 * Checks the order panel's voucher box: how a discount is worded, when it can be changed, and when
 * closing the promotions dialog fetches the order again. The small builders make order values,
 * setOrder hands them to the mounted widget, and the tests read back the child views it exposes.
 * The reload tests go further: a click opens the dialog, its cubit talks to the harness's fake
 * server, and the number of detail GETs before and after shows whether a reload took place. Those
 * tests first load an order into the shared detail cubit, so the count has to be taken after that
 * load.
 */
#include "features/order/presentation/widgets/campaign_info.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "di/service_locator.h"
#include "features/order/presentation/cubit/engine_promotions_cubit.h"
#include "features/order/presentation/dialogs/available_vouchers_dialog.h"
#include "features/order/presentation/widgets/engine_promotion_item.h"
#include "features/order/presentation/widgets/voucher_item.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_panel_harness.h"

namespace {

// Leaves discountDescription unset, so text shown for this campaign has to come from the amounts
// unless a test fills it in.
CampaignLiteEntity campaign(BaseAmountType type, qint64 calculate) {
  CampaignLiteEntity c;
  c.id = 9;
  c.name = QStringLiteral("Mừng khai trương");
  c.baseAmountType = type;
  c.calculateType = calculate;
  return c;
}

// The coupon discount sits on the order, not on the campaign, so the same campaign can be shown as
// met or unmet by changing only this amount.
OrderDetailEntity withCampaign(const CampaignLiteEntity& c, double couponDiscount, qint64 status = 2) {
  OrderDetailEntity order = OrderPanelHarness::order(3, status);
  VoucherIssueLiteEntity issue;
  issue.campaign = c;
  order.voucherIssue = issue;
  order.discountCoupon = couponDiscount;
  return order;
}

class CampaignInfoTest : public ::testing::Test {
 protected:
  // h_ is declared before panel_ and so is built first, which makes h_.detail usable in this
  // initializer.
  CampaignInfoTest() : panel_(new CampaignInfo(h_.detail.get())) {
    // Cubits made by this factory use the repository of this fixture's harness, so their requests
    // land on the server whose counts the tests read. The lambda holds this, so it must not be
    // called once the fixture is gone; every test builds a new fixture and registers again.
    sl.registerFactory<EnginePromotionsCubit>(
        [this] { return new EnginePromotionsCubit(&h_.rest.repository); });
    h_.mount(panel_);
  }

  // Must stay above panel_: members are initialised in declaration order, and panel_ needs the
  // detail cubit from here.
  OrderPanelHarness h_;
  CampaignInfo* panel_;
};

}  // namespace

TEST(VoucherItemTest, DescribesTheDiscountWithAndWithoutACap) {
  VoucherItem::Data percent;
  percent.baseAmountType = BaseAmountType::discountByOrderTotalAmount;
  // With calculateType 2 the percentage is worded, always with one decimal: 10 gives "10.0%". With
  // 1, further down, the fixed amount is worded instead.
  percent.calculateType = 2;
  percent.percentage = 10;
  percent.maxAmountOfPercentage = 50000;
  EXPECT_EQ(VoucherItem::discountText(percent), "Giảm 10.0% tối đa 50,000");
  // A cap of zero and an absent cap both read as unlimited, so zero never appears as "tối đa 0".
  percent.maxAmountOfPercentage = 0;
  EXPECT_EQ(VoucherItem::discountText(percent), "Giảm 10.0% không giới hạn");
  percent.maxAmountOfPercentage.reset();
  percent.percentage = 12.5;
  EXPECT_EQ(VoucherItem::discountText(percent), "Giảm 12.5% không giới hạn");

  VoucherItem::Data fixed;
  fixed.baseAmountType = BaseAmountType::discountByShippingFee;
  fixed.calculateType = 1;
  fixed.fixedAmount = 15000;
  EXPECT_EQ(VoucherItem::discountText(fixed), "Giảm 15,000");
  // A missing fixed amount is worded as 0 instead of dropping the number.
  fixed.fixedAmount.reset();
  EXPECT_EQ(VoucherItem::discountText(fixed), "Giảm 0");

  // For this type no amount is worded; the campaign's own description is used as it stands.
  VoucherItem::Data other;
  other.baseAmountType = BaseAmountType::other;
  other.description = QStringLiteral("Tặng nước");
  EXPECT_EQ(VoucherItem::discountText(other), "Tặng nước");
  other.description.reset();
  EXPECT_EQ(VoucherItem::discountText(other), "");

  // percent still holds 12.5 from above, so only the cap needs setting again to get the full
  // sentence in English.
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  percent.maxAmountOfPercentage = 50000;
  EXPECT_EQ(VoucherItem::discountText(percent), "Discount 12.5% maximum 50,000");
  // The locale is set through a static call and would outlast this test; the other tests compare
  // Vietnamese text, so it has to be put back.
  AppLocalizations::setCurrentLocale(QStringLiteral("vi"));
}

TEST_F(CampaignInfoTest, BoxTellsWhetherTheOrderMeetsTheConditions) {
  // A coupon discount of 0 is what marks the conditions as unmet, even though a campaign is
  // attached.
  panel_->setOrder(withCampaign(campaign(BaseAmountType::discountByOrderTotalAmount, 1), 0));
  ASSERT_NE(panel_->voucherItem(), nullptr);
  EXPECT_FALSE(panel_->voucherItem()->hasDiscount());
  ASSERT_NE(panel_->voucherItem()->conditionView(), nullptr);
  EXPECT_EQ(panel_->voucherItem()->conditionView()->text(), "Không đáp ứng điều kiện");

  panel_->setOrder(withCampaign(campaign(BaseAmountType::discountByOrderTotalAmount, 1), 25000));
  EXPECT_TRUE(panel_->voucherItem()->hasDiscount());
  // Once the discount is above zero the condition line does not exist at all: the accessor gives
  // null, not a hidden view.
  EXPECT_EQ(panel_->voucherItem()->conditionView(), nullptr);
  EXPECT_EQ(panel_->voucherItem()->nameView()->text(), "Mừng khai trương");
}

TEST_F(CampaignInfoTest, OtherCampaignWithoutDescriptionReadsTheCouponDiscount) {
  // Without a description the text falls back to the order's coupon discount, so 25000 reads "Giảm
  // 25,000".
  panel_->setOrder(withCampaign(campaign(BaseAmountType::other, 0), 25000));
  EXPECT_EQ(panel_->voucherItem()->descriptionView()->text(), "Giảm 25,000");
  // A description wins over the amount: the order still carries 25000, yet the number is not
  // shown.
  CampaignLiteEntity described = campaign(BaseAmountType::unknown, 0);
  described.discountDescription = QStringLiteral("Giảm món thứ hai");
  panel_->setOrder(withCampaign(described, 25000));
  EXPECT_EQ(panel_->voucherItem()->descriptionView()->text(), "Giảm món thứ hai");
}

TEST_F(CampaignInfoTest, ClosedOrdersOfferNoChange) {
  // Status 9 is paired with a receipt here, while 10 and 5 close the order by themselves.
  OrderDetailEntity withReceipt = OrderPanelHarness::order(3, 9);
  withReceipt.receipt = std::make_shared<ReceiptLiteEntity>();
  for (const OrderDetailEntity& order :
       {OrderPanelHarness::order(3, 10), OrderPanelHarness::order(3, 5), withReceipt}) {
    panel_->setOrder(order);
    EXPECT_EQ(panel_->addButton(), nullptr);
    ASSERT_NE(panel_->emptyBox(), nullptr);
    // An empty voucher issue is enough to make the voucher item appear, which lets the same closed
    // order be checked for a missing edit button as well.
    OrderDetailEntity campaigned = order;
    campaigned.voucherIssue = VoucherIssueLiteEntity{};
    panel_->setOrder(campaigned);
    EXPECT_EQ(panel_->voucherItem()->editButton(), nullptr);
  }
  // The open counterpart: the add button and the empty box replace each other, so exactly one of
  // them exists in each state tested here.
  panel_->setOrder(OrderPanelHarness::order(3, 7));
  EXPECT_NE(panel_->addButton(), nullptr);
  EXPECT_EQ(panel_->emptyBox(), nullptr);
}

TEST_F(CampaignInfoTest, PromotionsNeedACustomerFirst) {
  // This order has no customer, so the click ends in a toast, before a dialog is opened or a
  // request sent.
  panel_->setOrder(OrderPanelHarness::order(3, 7));
  panel_->addButton()->click();
  EXPECT_EQ(h_.toastTitles(), QStringList{"Vui lòng chọn khách hàng trước"});
  EXPECT_TRUE(h_.dialogs<AvailableVouchersDialog>().isEmpty());
  EXPECT_TRUE(h_.rest.server.requests().isEmpty());
}

TEST_F(CampaignInfoTest, ChangedPromotionsReloadTheOrder) {
  h_.loadOrder(orderDetailFixture());
  // Works on a copy of the loaded order, so the id is real to the detail cubit, and then makes it
  // changeable: status 7, no receipt, and a customer so the click gets past the customer check.
  OrderDetailEntity order = *h_.detail->state().orderDetail;
  order.statusId = 7;
  order.receipt.reset();
  order.customer = CustomerEntity{};
  panel_->setOrder(order);
  // Taken after loadOrder, so that its own GET is part of the baseline and only later reloads
  // raise the count.
  const qsizetype loads =
      h_.rest.server.count(QStringLiteral("GET"), QStringLiteral("/fnb/v1/admin/order/getOrderList"));

  // Closed without changes: no reload.
  panel_->voucherItem()->editButton()->click();
  ASSERT_EQ(h_.dialogs<AvailableVouchersDialog>().size(), 1);
  EXPECT_EQ(h_.dialogs<AvailableVouchersDialog>().first()->orderId(), order.id);
  h_.dialogs<AvailableVouchersDialog>().first()->reject();
  // Gives work queued by the close a chance to run, so an unwanted reload could show up before the
  // counts are compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(h_.rest.server.count(QStringLiteral("GET"), QStringLiteral("/fnb/v1/admin/order/getOrderList")),
            loads);

  // Closed after a promotion was applied: one reload.
  h_.rest.server.on(QStringLiteral("POST"), QStringLiteral("/fnb/v1/admin/customer/applyEnginePromotion"),
                    FakeReply::ok(QJsonObject{{"order_id", order.id}, {"promotions", QJsonArray()}}));
  panel_->voucherItem()->editButton()->click();
  AvailableVouchersDialog* dialog = h_.dialogs<AvailableVouchersDialog>().first();
  // Runs the apply to its end before the dialog closes. The reply lists no promotions, yet the
  // state counts as mutated; asserting that first keeps a failed apply from looking like a missing
  // reload.
  runTask(dialog->cubit()->apply(QStringLiteral("KM10")));
  ASSERT_TRUE(dialog->cubit()->state().mutated);
  dialog->reject();
  EXPECT_TRUE(waitUntil([&] {
    return h_.rest.server.count(QStringLiteral("GET"), QStringLiteral("/fnb/v1/admin/order/getOrderList")) ==
           loads + 1;
  }));
}

// Closing the dialog while an apply still runs: the order reloads once the
// back office has answered it, so the detail shows the new totals.
TEST_F(CampaignInfoTest, AnApplyStillRunningWhenTheDialogClosesReloadsTheOrderOnceItEnds) {
  const QString detailPath = QStringLiteral("/fnb/v1/admin/order/getOrderList");
  const QString applyPath = QStringLiteral("/fnb/v1/admin/customer/applyEnginePromotion");
  h_.loadOrder(orderDetailFixture());
  OrderDetailEntity order = *h_.detail->state().orderDetail;
  order.statusId = 7;
  order.receipt.reset();
  order.customer = CustomerEntity{};
  panel_->setOrder(order);
  const QJsonObject offer{{"promotion_id", 31},
                          {"name", "Giảm 50K"},
                          {"state", "usable"},
                          {"applied", false},
                          {"blocked_by", QJsonArray()}};
  // Differs from the offer only in its applied flag: the GET lists the promotion as still free,
  // the POST answers with it taken.
  QJsonObject applied = offer;
  applied["applied"] = true;
  h_.rest.server.on("GET", QStringLiteral("/fnb/v1/admin/customer/enginePromotions"),
                    FakeReply::ok(QJsonObject{{"order_id", order.id}, {"promotions", QJsonArray{offer}}}));
  h_.rest.server.on("POST", applyPath,
                    FakeReply::ok(QJsonObject{{"order_id", order.id}, {"promotions", QJsonArray{applied}}}));
  // Keeps the POST unanswered until release, which holds the apply in its running state while the
  // dialog is closed.
  h_.rest.server.hold("POST", applyPath);
  // Registered after the first load, so a total of 1195000 in the detail state can only have come
  // from the reload.
  QJsonObject discounted = orderDetailFixture();
  discounted["total_price"] = 1195000;
  h_.rest.server.on("GET", detailPath, FakeReply::ok(discounted));
  const qsizetype loads = h_.rest.server.count("GET", detailPath);

  panel_->voucherItem()->editButton()->click();
  ASSERT_EQ(h_.dialogs<AvailableVouchersDialog>().size(), 1);
  AvailableVouchersDialog* dialog = h_.dialogs<AvailableVouchersDialog>().first();
  ASSERT_TRUE(waitUntil([&] { return dialog->items().size() == 1; }));
  dialog->items().first()->actionButton()->click();
  // The apply must have reached the server before the dialog is rejected, otherwise the test would
  // not cover a running request.
  ASSERT_TRUE(waitUntil([&] { return h_.rest.server.heldCount("POST", applyPath) == 1; }));
  dialog->reject();
  QCoreApplication::processEvents();
  EXPECT_TRUE(h_.dialogs<AvailableVouchersDialog>().isEmpty());
  // With the answer still held back there must be no reload yet, as it would fetch totals from
  // before the apply.
  EXPECT_EQ(h_.rest.server.count("GET", detailPath), loads);

  h_.rest.server.release("POST", applyPath);
  ASSERT_TRUE(waitUntil([&] { return h_.rest.server.count("GET", detailPath) == loads + 1; }));
  // The request can be counted before its reply has become state, so the total is read only after
  // a second wait.
  ASSERT_TRUE(waitUntil([&] { return h_.detail->state().isSuccess(); }));
  EXPECT_EQ(h_.detail->state().orderDetail->totalPrice, 1195000);
}
