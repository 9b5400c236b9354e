/*
 * Checks the delivery part of an order: which shipment counts as current, which button that
 * shipment calls for, and what the button does. The rule tests call static functions on
 * ShippingInfo, while the fixture tests mount the panel in a harness with a fake server and a
 * shared action object. An order goes in through setOrder, the current shipment decides card and
 * button, and a click either posts a booking or opens the cancel dialog. The action's
 * shippingStatus then drives the loading state of the button. The last test mounts the whole info
 * tab to check that the update time fits at the real panel width.
 */
#include "features/order/presentation/widgets/shipping_info.h"

#include <gtest/gtest.h>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "features/order/presentation/dialogs/cancel_shipping_dialog.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/general_info_tab.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_panel_harness.h"

namespace {

const QString kBookPath = QStringLiteral("/fnb/v1/admin/order/bookShip");
using Action = ShippingInfo::Action;

// The date stays raw text, so tests can pass mixed formats or text that is no date at all. The
// code tells shipments apart when a test asks which one was picked.
ShippingOrderEntity shipment(const QString& date, const QString& status, const QString& code = "GRAB-001") {
  ShippingOrderEntity s;
  s.date = date;
  s.status = status;
  s.parnerTransactionId = code;
  return s;
}

// Gives an order that can be booked: it has an address and a restaurant with a shipping partner.
// Tests take away or add just the part they are about.
OrderDetailEntity delivery(QList<ShippingOrderEntity> shipments = {}) {
  OrderDetailEntity order = OrderPanelHarness::order(1, 3);
  order.address = QStringLiteral("12 Lý Tự Trọng, Quận 1");
  order.shippingOrders = shipments;
  RestaurantEntity restaurant;
  restaurant.id = 4;
  // Differs from the restaurant id 4 on purpose of the booking test, which expects 3 in the
  // request; sending the wrong id would show.
  restaurant.baseShippingPartnerId = 3;
  order.restaurant = restaurant;
  return order;
}

class ShippingInfoTest : public ::testing::Test {
 protected:
  ShippingInfoTest() : panel_(new ShippingInfo(h_.action.get())) { h_.mount(panel_, {300, 600}); }

  // Has to be declared before panel_, because members are initialised in this order and the
  // panel's initialiser already uses h_.action.
  OrderPanelHarness h_;
  ShippingInfo* panel_;
};

}  // namespace

TEST(ShippingInfoRulesTest, CurrentShipmentHasTheLatestDateComparedAsADate) {
  // As text "2025-03-10T08:00:00" sorts after "2025-03-10 09:30:00" (the "T"), as dates it does not.
  OrderDetailEntity order = delivery({shipment("2025-03-10 09:30:00", "CANCELLED", "LATER"),
                                      shipment("2025-03-10T08:00:00", "FAILED", "EARLIER")});
  // The expected shipment stands first in the list, so neither a text comparison nor simply taking
  // the last entry would give this result.
  EXPECT_EQ(ShippingInfo::currentShipment(order)->parnerTransactionId, "LATER");
  // An offset counts: 15:00 at +07:00 is 08:00 UTC, before 09:00 UTC.
  order = delivery({shipment("2025-03-10T09:00:00Z", "IDLE", "UTC"),
                    shipment("2025-03-10T15:00:00+07:00", "IDLE", "HANOI")});
  // Compared as text, "T15" would sort after "T09" and HANOI would win; converted to UTC it is one
  // hour earlier.
  EXPECT_EQ(ShippingInfo::currentShipment(order)->parnerTransactionId, "UTC");
  // A date that does not read comes first; the later of equal dates wins.
  order = delivery({shipment("2025-03-11 10:00:00", "IDLE", "A"), shipment("hôm qua", "IDLE", "B"),
                    shipment("2025-03-11 10:00:00", "IDLE", "C")});
  // A and C have the same time, and C wins by standing later in the list. The unreadable date of B
  // neither wins nor upsets the order of the others.
  EXPECT_EQ(ShippingInfo::currentShipment(order)->parnerTransactionId, "C");
  // Without shipments the result is empty, so callers must test it before use.
  EXPECT_FALSE(ShippingInfo::currentShipment(delivery()));
}

// A shipment that has not been picked up can be cancelled, one that was cancelled or failed can be
// booked again. Matching is case-sensitive: "accepted" and the empty string count as unknown and
// offer no button, so an unexpected status never triggers a booking.
TEST(ShippingInfoRulesTest, ButtonPerShipmentStatus) {
  const QList<std::pair<QString, Action>> cases = {
      {"IDLE", Action::cancel},     {"ASSIGNING", Action::cancel}, {"ACCEPTED", Action::cancel},
      {"IN-PROCESS", Action::none}, {"COMPLETED", Action::none},   {"CANCELLED", Action::book},
      {"FAILED", Action::book},     {"accepted", Action::none},    {"", Action::none},
  };
  for (const auto& [status, action] : cases) {
    EXPECT_EQ(ShippingInfo::actionFor(shipment("2025-03-10 09:00:00", status)), action)
        << status.toStdString();
  }
  // No shipment at all is different from one with an unknown status: here booking is offered.
  EXPECT_EQ(ShippingInfo::actionFor(std::nullopt), Action::book);
}

TEST_F(ShippingInfoTest, WithoutShipmentsOnlyTheAddressAndTheBookButton) {
  panel_->setOrder(delivery());
  EXPECT_EQ(panel_->addressView()->text(), "Địa chỉ giao hàng: 12 Lý Tự Trọng, Quận 1");
  EXPECT_EQ(panel_->shipmentCard(), nullptr);
  ASSERT_NE(panel_->actionButton(), nullptr);
  EXPECT_EQ(panel_->actionButton()->label(), "Đặt vận chuyển");
}

TEST_F(ShippingInfoTest, CardAndButtonFollowTheCurrentShipment) {
  panel_->setOrder(delivery({shipment("2025-03-10 09:30:00", "FAILED")}));
  ASSERT_NE(panel_->shipmentCard(), nullptr);
  EXPECT_EQ(panel_->statusPill()->text(), "Giao hàng thất bại");
  EXPECT_EQ(panel_->statusPill()->textColor(), DetailPanel::Palette::red);
  EXPECT_EQ(panel_->actionButton()->label(), "Đặt vận chuyển");

  // The views are asked for again after each setOrder, never kept, since a new order can add or
  // remove them.
  panel_->setOrder(delivery({shipment("2025-03-10 09:30:00", "ACCEPTED")}));
  EXPECT_EQ(panel_->statusPill()->text(), "Đang đến lấy hàng...");
  EXPECT_EQ(panel_->statusPill()->textColor(), DetailPanel::Palette::blue);
  EXPECT_EQ(panel_->actionButton()->label(), "Hủy vận chuyển");

  panel_->setOrder(delivery({shipment("2025-03-10 09:30:00", "IN-PROCESS")}));
  EXPECT_NE(panel_->shipmentCard(), nullptr);
  // For Action::none there is no button at all, not a disabled one, while the card stays.
  EXPECT_EQ(panel_->actionButton(), nullptr);
}

TEST_F(ShippingInfoTest, DriverPhoneOnlyWithTheDriverName) {
  ShippingOrderEntity s = shipment("2025-03-10 09:30:00", "ACCEPTED");
  s.driverPhone = QStringLiteral("0987654321");
  panel_->setOrder(delivery({s}));
  // A phone number without a name shows neither line; once the name is set, both appear.
  EXPECT_EQ(panel_->driverView(), nullptr);
  EXPECT_EQ(panel_->driverPhoneView(), nullptr);
  s.driverName = QStringLiteral("Trần Văn Bình");
  panel_->setOrder(delivery({s}));
  ASSERT_NE(panel_->driverView(), nullptr);
  EXPECT_EQ(panel_->driverView()->text(), "Tài xế: Trần Văn Bình");
  EXPECT_EQ(panel_->driverPhoneView()->text(), "SĐT: 0987654321");
}

TEST_F(ShippingInfoTest, BookingSendsThePartnerAndReportsSuccess) {
  // The delay keeps the request open long enough for the loading state below to be observed.
  h_.rest.server.on(QStringLiteral("POST"), kBookPath, FakeReply::ok(orderDetailFixture()).after(150));
  panel_->setOrder(delivery());
  panel_->actionButton()->click();

  ASSERT_TRUE(waitUntil([&] { return h_.action->state().shippingStatus == BaseStatus::loading; }));
  EXPECT_EQ(panel_->actionButton()->label(), "Đang đặt vận chuyển...");
  EXPECT_TRUE(panel_->actionButton()->isLoading());
  // Disabled as long as the booking runs, so a second click cannot book twice.
  EXPECT_FALSE(panel_->actionButton()->isEnabled());

  ASSERT_TRUE(waitUntil([&] { return h_.toastTitles().contains("Đặt vận chuyển thành công"); }));
  const auto request = h_.rest.server.lastRequest(QStringLiteral("POST"), kBookPath);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->json[QStringLiteral("order_id")].toInteger(), 501);
  // This is baseShippingPartnerId from delivery(), not the restaurant id.
  EXPECT_EQ(request->json[QStringLiteral("shipping_partner_id")].toInteger(), 3);
  EXPECT_EQ(panel_->actionButton()->label(), "Đặt vận chuyển");
  EXPECT_TRUE(panel_->actionButton()->isEnabled());
}

TEST_F(ShippingInfoTest, BookingFailureShowsTheMessage) {
  h_.rest.server.on(QStringLiteral("POST"), kBookPath, FakeReply::error(422, "Đối tác không nhận đơn"));
  panel_->setOrder(delivery({shipment("2025-03-10 09:30:00", "CANCELLED")}));
  panel_->actionButton()->click();
  ASSERT_TRUE(waitUntil([&] { return h_.action->state().shippingStatus == BaseStatus::failure; }));
  // The server's message reaches the user unchanged. Comparing the whole list also rules out a
  // second, general toast.
  EXPECT_EQ(h_.toastTitles(), QStringList{"Đối tác không nhận đơn"});
}

TEST_F(ShippingInfoTest, OrderWithoutRestaurantSendsNoBooking) {
  OrderDetailEntity order = delivery();
  // Without a restaurant there is no partner id to send, so the click must end in one toast and no
  // request.
  order.restaurant.reset();
  panel_->setOrder(order);
  panel_->actionButton()->click();
  // Gives queued work a chance to run, otherwise the count of 0 could be read before a wrongly
  // sent request arrives.
  QCoreApplication::processEvents();
  EXPECT_EQ(h_.rest.server.count(QStringLiteral("POST"), kBookPath), 0);
  EXPECT_EQ(h_.toastTitles().size(), 1);
}

TEST_F(ShippingInfoTest, CancelOpensTheDialogForTheCurrentShipment) {
  // The two codes show which shipment the dialog receives: 10 March is later than 9 March, so
  // AHA-778 is the current one and OLD is ignored.
  panel_->setOrder(delivery({shipment("2025-03-09 09:30:00", "CANCELLED", "OLD"),
                             shipment("2025-03-10 09:30:00", "ASSIGNING", "AHA-778")}));
  panel_->actionButton()->click();
  ASSERT_EQ(h_.dialogs<CancelShippingDialog>().size(), 1);
  EXPECT_EQ(h_.dialogs<CancelShippingDialog>().first()->partnerTransactionId(), "AHA-778");
  // The dialog works on the panel's own action object, so a cancellation started there is seen in
  // the panel's state too.
  EXPECT_EQ(h_.dialogs<CancelShippingDialog>().first()->actionCubit(), h_.action.get());
  // Opening the dialog sends nothing by itself.
  EXPECT_TRUE(h_.rest.server.requests().isEmpty());
}

TEST_F(ShippingInfoTest, CancelIsNotPressableWhileAShippingActionRuns) {
  h_.rest.server.on(QStringLiteral("POST"), QStringLiteral("/fnb/v1/admin/order/cancelShip"),
                    FakeReply::ok(orderDetailFixture()).after(200));
  panel_->setOrder(delivery({shipment("2025-03-10 09:30:00", "IDLE")}));
  // Started on the action directly, without the panel's button. That the button is disabled all
  // the same shows that it follows the shared shippingStatus and not its own clicks.
  h_.action->cancelShipping(QStringLiteral("CHANGE_MIND"), std::nullopt, QStringLiteral("GRAB-001"));
  ASSERT_TRUE(waitUntil([&] { return h_.action->state().shippingStatus == BaseStatus::loading; }));
  EXPECT_FALSE(panel_->actionButton()->isEnabled());
  ASSERT_TRUE(waitUntil([&] { return h_.action->state().shippingStatus == BaseStatus::success; }));
  EXPECT_TRUE(panel_->actionButton()->isEnabled());
  EXPECT_TRUE(h_.toastTitles().isEmpty());  // the cancel dialog reports a cancellation
}

TEST(ShipmentCardTest, TheUpdateTimeShowsInFullInTheDetailPanel) {
  OrderPanelHarness h;
  auto* tab = new GeneralInfoTab(h.detail.get(), h.action.get());
  // The width is what matters here: the time has to fit beside the pill within the panel's real
  // width.
  tab->setFixedWidth(GeneralInfoTab::kWidth);
  h.mount(tab, {GeneralInfoTab::kWidth, 900});
  // Times as servers send them, beside the widest status pills.
  for (const char* time : {"2025-03-10 09:30:00", "2025-03-10T09:30:00.000000Z"}) {
    for (const char* status : {"ACCEPTED", "ASSIGNING", "COMPLETED", "FAILED"}) {
      SCOPED_TRACE(std::string(time) + " " + status);
      tab->setOrder(delivery({shipment(time, status, "AHM-88213")}));
      KimoText* updated = tab->shippingInfo()->updatedView();
      ASSERT_NE(updated, nullptr);
      // The time is shown as received, without reformatting, so the longer format with fractions
      // of a second needs the most room.
      EXPECT_EQ(updated->text(), QStringLiteral("Cập nhật lúc ") + time);
      // KimoText::text() gives the full text, QLabel::text() what the label really displays, so
      // they match when nothing was shortened. The width check keeps this from passing before the
      // layout has run.
      EXPECT_TRUE(
          waitUntil([&] { return updated->width() > 0 && updated->QLabel::text() == updated->text(); }))
          << updated->QLabel::text().toStdString();
      QWidget* card = tab->shippingInfo()->shipmentCard();
      // Text can be complete and still stick out, so its rectangle is mapped into the card's
      // coordinates and must lie inside.
      EXPECT_TRUE(card->rect().contains(QRect(updated->mapTo(card, QPoint(0, 0)), updated->size())));
    }
  }
}
