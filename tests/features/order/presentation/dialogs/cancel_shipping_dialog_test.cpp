/*
 * Drives the cancel-shipping dialog against a scripted REST server: the reason list, the required
 * choice, the request sent, and how the open dialog reacts to the state of the action cubit it
 * shares with other shipping actions. The fixture opens a dialog on the harness's window and
 * cubit. Tests that send a request script the reply first, then poll the cubit's state or the
 * dialog's visibility, because replies come in through the event loop. The locale is global, so
 * the fixture puts it back to Vietnamese after each test.
 */
#include "features/order/presentation/dialogs/cancel_shipping_dialog.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_panel_harness.h"

namespace {

const QString kCancelPath = QStringLiteral("/fnb/v1/admin/order/cancelShip");

class CancelShippingDialogTest : public ::testing::Test {
 protected:
  CancelShippingDialogTest() { h_.mount(new QWidget); }
  ~CancelShippingDialogTest() override { AppLocalizations::setCurrentLocale(QStringLiteral("vi")); }

  CancelShippingDialog* open() {
    auto* dialog = new CancelShippingDialog(QStringLiteral("AHM-88812"), h_.action.get(), h_.window.get());
    dialog->open();
    QCoreApplication::processEvents();  // laid out, as before any click of staff
    return dialog;
  }
  // Lets a test name a reason by its code instead of its position. An unknown code gives -1, which
  // is no valid row, so pass only codes found in reasons().
  static qsizetype indexOf(const QString& code) {
    for (qsizetype i = 0; i < CancelShippingDialog::reasons().size(); ++i) {
      if (CancelShippingDialog::reasons().at(i).code == code) return i;
    }
    return -1;
  }

  OrderPanelHarness h_;
};

}  // namespace

TEST_F(CancelShippingDialogTest, TwelveReasonsInOrderAndAReasonIsRequired) {
  CancelShippingDialog* dialog = open();
  ASSERT_EQ(dialog->reasonRows().size(), 12);
  EXPECT_EQ(dialog->reasonLabels().first()->text(), "Tôi muốn thay đổi địa chỉ giao hàng");
  EXPECT_EQ(dialog->reasonLabels().last()->text(), "Tôi đặt do nhầm lẫn");
  EXPECT_EQ(CancelShippingDialog::reasons().last().code, "user_user_wrong");

  QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog->errorView()->isVisible());
  EXPECT_EQ(dialog->errorView()->text(), "Vui lòng chọn lý do hủy");
  // A request would go out through the event loop, so events run once before the check that the
  // server saw none.
  QCoreApplication::processEvents();
  EXPECT_TRUE(h_.rest.server.requests().isEmpty());

  // A tap on the row's text picks it and clears the error.
  QWidget* row = dialog->reasonRows().at(indexOf("user_no_driver_accept"));
  // The click goes to the row widget, 10 px inside its right edge at half height, so picking a
  // reason does not depend on hitting the radio button.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 10, row->height() / 2));
  EXPECT_FALSE(dialog->errorView()->isVisible());
  EXPECT_EQ(dialog->reason()->code, "user_no_driver_accept");
  // A tap on a radio button picks that one.
  QTest::mouseClick(dialog->reasonButtons().at(0), Qt::LeftButton);
  EXPECT_EQ(dialog->reason()->code, "user_incorrect_dropoff");
  // The row tap and the radio tap picked different reasons, so a count of 1 shows that the first
  // pick was unchecked.
  int checked = 0;
  for (QRadioButton* radio : dialog->reasonButtons()) checked += radio->isChecked() ? 1 : 0;
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(dialog->reasonLabels().at(0)->effectiveStyle().weight, 500);
  EXPECT_EQ(dialog->reasonLabels().at(1)->effectiveStyle().weight, 400);
}

TEST_F(CancelShippingDialogTest, ConfirmSendsTheCodeAndTheLabelAsCommentThenClosesOnSuccess) {
  // The 100 ms delay keeps the loading state up long enough for the checks on the spinner and the
  // buttons.
  h_.rest.server.on("POST", kCancelPath, FakeReply::ok(orderDetailFixture()).after(100));
  CancelShippingDialog* dialog = open();
  dialog->selectReason(indexOf("user_no_item"));
  QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);

  // While it runs: a spinner in place of both buttons.
  ASSERT_TRUE(waitUntil([&] { return h_.action->state().shippingStatus == BaseStatus::loading; }));
  EXPECT_TRUE(dialog->spinner()->isVisible());
  EXPECT_FALSE(dialog->confirmButton()->isVisible());
  EXPECT_FALSE(dialog->backButton()->isVisible());

  ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
  const auto request = h_.rest.server.lastRequest("POST", kCancelPath);
  ASSERT_TRUE(request);
  // The whole body is compared, so an extra field fails as well as a missing one.
  EXPECT_EQ(request->json.toObject(), (QJsonObject{{"shipping_partner_transaction_id", "AHM-88812"},
                                                   {"cancel_code", "user_no_item"},
                                                   {"comment", QStringLiteral("Tôi chưa có hàng để giao")}}));
  EXPECT_EQ(h_.toastTitles(), QStringList{"Hủy vận chuyển thành công"});
}

TEST_F(CancelShippingDialogTest, AFailureIsToastedAndTheChoiceStays) {
  h_.rest.server.on("POST", kCancelPath, FakeReply::error(422, QStringLiteral("Tài xế đã lấy hàng")));
  CancelShippingDialog* dialog = open();
  dialog->selectReason(indexOf("user_user_wrong"));
  dialog->confirm();
  // The wait is on the cubit's state, since a failure leaves the dialog open and its visibility
  // would tell nothing.
  ASSERT_TRUE(waitUntil([&] { return h_.action->state().shippingStatus == BaseStatus::failure; }));
  EXPECT_EQ(h_.toastTitles(), QStringList{"Tài xế đã lấy hàng"});
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->reason()->code, "user_user_wrong");
  EXPECT_TRUE(dialog->confirmButton()->isVisible());
  EXPECT_TRUE(dialog->backButton()->isVisible());
  EXPECT_FALSE(dialog->spinner()->isVisible());

  // The back button closes it.
  QTest::mouseClick(dialog->backButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CancelShippingDialogTest, ABookingNeitherClosesItNorToasts) {
  h_.rest.server.on("POST", QStringLiteral("/fnb/v1/admin/order/bookShip"),
                    FakeReply::ok(orderDetailFixture()));
  CancelShippingDialog* dialog = open();
  // Booking reports through the same shippingStatus as cancelling, so the dialog has to tell a
  // success of its own from this one.
  runTask(h_.action->bookShipping(501, 2));
  ASSERT_EQ(h_.action->state().shippingStatus, BaseStatus::success);
  // Gives a reaction queued by the state change its chance to run before the checks that nothing
  // happened.
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(h_.toastTitles().isEmpty());
}

TEST_F(CancelShippingDialogTest, EnglishTexts) {
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  CancelShippingDialog* dialog = open();
  EXPECT_EQ(dialog->titleView()->text(), "Cancel Shipping");
  EXPECT_EQ(dialog->backButton()->label(), "Back");
  EXPECT_EQ(dialog->confirmButton()->label(), "Confirm");
  EXPECT_EQ(dialog->confirmButton()->variant(), KimoButtonVariant::danger);
  // The reason labels stay Vietnamese in the English locale; the title, the buttons and the error
  // are translated.
  EXPECT_EQ(dialog->reasonLabels().at(6)->text(), "Tôi chưa có hàng để giao");
  dialog->confirm();
  EXPECT_EQ(dialog->errorView()->text(), "Please select a cancel reason");
}
