/*
 * Tests a payment panel: the name shown for a payment method, when its update button is offered,
 * and the path from that button to the server. The last test follows the whole chain: a click
 * opens the picker, the choice goes through the action object as a POST to the harness's fake
 * server, and the reply ends in the action's state.
 */
#include "features/order/presentation/widgets/payment_info.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "features/order/presentation/dialogs/payment_method_picker_dialog.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_panel_harness.h"

namespace {

class PaymentInfoTest : public ::testing::Test {
 protected:
  PaymentInfoTest() : panel_(new PaymentInfo(h_.action.get())) { h_.mount(panel_); }

  // The panel is constructed from h_.action, so the harness has to be declared first.
  OrderPanelHarness h_;
  PaymentInfo* panel_;
};

}  // namespace

TEST_F(PaymentInfoTest, NamesTheFourMethodsAndCallsAnyOtherIdInvalid) {
  // A missing id must give the same text as an unknown one, not an empty label.
  const QList<std::pair<std::optional<qint64>, QString>> cases = {
      {1, "Tiền mặt"},
      {2, "Chuyển khoản"},
      {3, "Ví điện tử"},
      {4, "Thẻ tín dụng"},
      {0, "Phương thức thanh toán không hợp lệ"},
      {7, "Phương thức thanh toán không hợp lệ"},
      {std::nullopt, "Phương thức thanh toán không hợp lệ"},
  };
  for (const auto& [id, name] : cases) {
    OrderDetailEntity order = OrderPanelHarness::order(1, 2);
    order.paymentMethod = id;
    panel_->setOrder(order);
    EXPECT_EQ(panel_->methodView()->text(), name);
  }
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  EXPECT_EQ(PaymentInfo::paymentMethodName(2), "Bank transfer");
  EXPECT_EQ(PaymentInfo::paymentMethodName(9), "Invalid payment method");
  // The locale is shared by the whole process, so it is put back for the tests that compare
  // Vietnamese texts.
  AppLocalizations::setCurrentLocale(QStringLiteral("vi"));
}

TEST_F(PaymentInfoTest, UpdateButtonOnlyWhileTheOrderIsOpenAndWithoutReceipt) {
  for (qint64 status : {1, 2, 3, 4, 11}) {
    panel_->setOrder(OrderPanelHarness::order(1, status));
    EXPECT_TRUE(panel_->updateButton()->isVisible()) << status;
  }
  for (qint64 status : {5, 6, 10}) {
    panel_->setOrder(OrderPanelHarness::order(1, status));
    EXPECT_FALSE(panel_->updateButton()->isVisible()) << status;
  }
  // Status 3 showed the button above, so here the receipt alone hides it.
  OrderDetailEntity billed = OrderPanelHarness::order(1, 3);
  billed.receipt = std::make_shared<ReceiptLiteEntity>();
  panel_->setOrder(billed);
  EXPECT_FALSE(panel_->updateButton()->isVisible());
}

TEST_F(PaymentInfoTest, ChosenMethodIsSentForTheOrder) {
  OrderDetailEntity order = OrderPanelHarness::order(1, 3);
  order.paymentMethod = 1;
  panel_->setOrder(order);
  // The reply has to be registered before the choice is made, because choosing sends the request.
  h_.rest.server.on(QStringLiteral("POST"), QStringLiteral("/fnb/v1/admin/order/updatePaymentMethod"),
                    FakeReply::ok(orderDetailFixture()));

  panel_->updateButton()->click();
  ASSERT_EQ(h_.dialogs<PaymentMethodPickerDialog>().size(), 1);
  PaymentMethodPickerDialog* picker = h_.dialogs<PaymentMethodPickerDialog>().first();
  EXPECT_EQ(picker->currentPaymentMethodId(), 1);
  picker->choose(paymentTypes.at(1));

  // The reply arrives asynchronously. Waiting for success ensures the request has been received
  // before it is inspected.
  ASSERT_TRUE(waitUntil([&] { return h_.action->state().status == BaseStatus::success; }));
  const auto request = h_.rest.server.lastRequest(QStringLiteral("POST"),
                                                  QStringLiteral("/fnb/v1/admin/order/updatePaymentMethod"));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->json[QStringLiteral("order_id")].toInteger(), 501);
  // The order started with method 1, so a 2 proves that the chosen method is sent, not the old
  // one.
  EXPECT_EQ(request->json[QStringLiteral("payment_method_id")].toInteger(), 2);
  EXPECT_TRUE(h_.action->state().orderDetail.has_value());
}
