/*
 * Checks which blocks of a tab are visible for an order's type and booking time, and how its
 * status timeline reacts to a new order. The fixture builds one tab on the harness's detail and
 * action objects and mounts it. Each test then calls setOrder several times on that same tab, so
 * anything left over from the previous order makes a later check fail.
 */
#include "features/order/presentation/widgets/general_info_tab.h"

#include <gtest/gtest.h>

#include "features/order/presentation/widgets/campaign_info.h"
#include "features/order/presentation/widgets/customer_info.h"
#include "features/order/presentation/widgets/payment_info.h"
#include "features/order/presentation/widgets/shipping_info.h"
#include "features/order/presentation/widgets/status_item.h"
#include "features/order/presentation/widgets/statuses.h"
#include "features/order/presentation/widgets/time_info.h"
#include "support/order_panel_harness.h"

namespace {

class GeneralInfoTabTest : public ::testing::Test {
 protected:
  GeneralInfoTabTest() : tab_(new GeneralInfoTab(h_.detail.get(), h_.action.get())) {
    tab_->setFixedWidth(GeneralInfoTab::kWidth);
    h_.mount(tab_);
  }

  // Must stay declared before tab_: members are initialised in declaration order, and the
  // initialiser of tab_ reads h_.detail and h_.action.
  OrderPanelHarness h_;
  GeneralInfoTab* tab_;
};

}  // namespace

TEST_F(GeneralInfoTabTest, DeliveryBlocksOnlyForDeliveryOrders) {
  tab_->setOrder(OrderPanelHarness::order(1, 3));
  EXPECT_TRUE(tab_->shippingInfo()->isVisible());
  EXPECT_TRUE(tab_->paymentInfo()->isVisible());
  EXPECT_TRUE(tab_->customerInfo()->isVisible());
  EXPECT_TRUE(tab_->campaignInfo()->isVisible());
  // The tab has just shown a delivery order, type 1, so this also proves that visible blocks are
  // hidden again.
  for (qint64 type : {0, 2, 3}) {
    tab_->setOrder(OrderPanelHarness::order(type, 2));
    EXPECT_FALSE(tab_->shippingInfo()->isVisible()) << type;
    EXPECT_FALSE(tab_->paymentInfo()->isVisible()) << type;
  }
}

TEST_F(GeneralInfoTabTest, TimePanelOnlyForAReadableBookingTime) {
  OrderDetailEntity order = OrderPanelHarness::order(0, 2);
  tab_->setOrder(order);
  EXPECT_FALSE(tab_->timeInfo()->isVisible());
  // Text that cannot be read as a date counts the same as no booking time.
  order.bookingTime = QStringLiteral("không rõ");
  tab_->setOrder(order);
  EXPECT_FALSE(tab_->timeInfo()->isVisible());
  order.bookingTime = QDateTime::currentDateTime().toString(Qt::ISODate);
  tab_->setOrder(order);
  EXPECT_TRUE(tab_->timeInfo()->isVisible());
}

TEST_F(GeneralInfoTabTest, TimelineFollowsAnOrderReplacedInPlace) {
  tab_->setOrder(OrderPanelHarness::order(3, 7));
  // Stops the test here on a wrong size, because at(1) below needs a second item.
  ASSERT_EQ(tab_->statuses()->items().size(), 3);
  EXPECT_EQ(tab_->statuses()->items().at(1)->label(), "Đang phục vụ");

  tab_->setOrder(OrderPanelHarness::order(3, 9));
  EXPECT_EQ(tab_->statuses()->items().at(1)->label(), "Đang thanh toán");
  EXPECT_EQ(tab_->statuses()->items().at(1)->phase(), StatusItem::Phase::current);

  tab_->setOrder(OrderPanelHarness::order(3, 5));
  for (const StatusItem* item : tab_->statuses()->items())
    EXPECT_EQ(item->phase(), StatusItem::Phase::passed);
}
