/*
 * Checks how the payment method dialog preselects a row, waits under a loading overlay after
 * update is pressed, and then passes the chosen method to a callback. The fixture's callback
 * records the id and starts the order update on the harness's cubit, so a choice can be followed
 * from the row to the request the fake server receives. Other tests hand in an empty callback,
 * when update is not pressed, or one that throws. The dialog hides once the callback has returned
 * normally and stays open when it throws.
 */
#include "features/order/presentation/dialogs/payment_method_picker_dialog.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <stdexcept>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/utils/start_detached.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_panel_harness.h"

namespace {

const QString kUpdatePath = QStringLiteral("/fnb/v1/admin/order/updatePaymentMethod");

class PaymentMethodPickerDialogTest : public ::testing::Test {
 protected:
  PaymentMethodPickerDialogTest() { h_.mount(new QWidget); }
  // Two tests finish their loops in English; going back to Vietnamese keeps the process-wide
  // locale from reaching the next test.
  ~PaymentMethodPickerDialogTest() override { AppLocalizations::setCurrentLocale(QStringLiteral("vi")); }

  PaymentMethodPickerDialog* open(qint64 current, std::function<void(PaymentMethod)> onSelected) {
    auto* dialog = new PaymentMethodPickerDialog(current, std::move(onSelected), h_.window.get());
    dialog->open();
    QCoreApplication::processEvents();  // laid out, as before any click of staff
    return dialog;
  }
  // What the payment block hands the dialog: the order update, not awaited.
  std::function<void(PaymentMethod)> updatesTheOrder() {
    return [this](PaymentMethod method) {
      // Recorded before the update starts, so picked_ shows the hand-over whether or not the
      // server ever answers.
      picked_.append(method.id);
      // The callback returns while the request is still running, so the dialog's closing does not
      // depend on the server's reply.
      startDetached(h_.action->updatePaymentMethod(501, method.id), QStringLiteral("test"));
    };
  }
  // Returns a list, so that two rows checked at once, or none, would fail the comparison.
  QStringList checkedRows(PaymentMethodPickerDialog* dialog) const {
    QStringList checked;
    for (QRadioButton* row : dialog->rows()) {
      if (row->isChecked()) checked.append(row->text());
    }
    return checked;
  }

  OrderPanelHarness h_;
  QList<qint64> picked_;
};

}  // namespace

TEST_F(PaymentMethodPickerDialogTest, PreselectsTheOrdersMethodOrCash) {
  // Ids 1 to 4 select their own row. The ids 0, 7 and -1 match no method and fall back to the
  // first one, as does a missing id, checked after the loop.
  const struct {
    qint64 current;
    const char* selected;
  } cases[] = {{0, "Tiền mặt"},     {7, "Tiền mặt"},   {-1, "Tiền mặt"},   {1, "Tiền mặt"},
               {2, "Chuyển khoản"}, {3, "Ví điện tử"}, {4, "Thẻ tín dụng"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    PaymentMethodPickerDialog* dialog = open(c.current, {});
    EXPECT_EQ(dialog->selectedMethod().name, QString::fromUtf8(c.selected));
    EXPECT_EQ(checkedRows(dialog), QStringList{QString::fromUtf8(c.selected)});
    dialog->reject();
  }
  EXPECT_EQ(PaymentMethodPickerDialog::initialMethod(std::nullopt).id, 1);
}

TEST_F(PaymentMethodPickerDialogTest, TextsFollowTheLanguageButTheNamesStayVietnamese) {
  for (const char* locale : {"vi", "en"}) {
    AppLocalizations::setCurrentLocale(QString::fromLatin1(locale));
    PaymentMethodPickerDialog* dialog = open(2, {});
    const bool vi = QByteArray(locale) == "vi";
    EXPECT_EQ(dialog->titleView()->text(), vi ? "Phương thức thanh toán" : "Payment method");
    EXPECT_EQ(dialog->cancelButton()->label(), vi ? "Hủy" : "Cancel");
    EXPECT_EQ(dialog->cancelButton()->variant(), KimoButtonVariant::ghost);
    EXPECT_EQ(dialog->updateButton()->label(), vi ? "Cập nhật" : "Update");
    EXPECT_EQ(dialog->updateButton()->variant(), KimoButtonVariant::primary);
    QStringList names;
    for (QRadioButton* row : dialog->rows()) names.append(row->text());
    // The same list is expected in both passes: the names do not go through the translations.
    EXPECT_EQ(names, (QStringList{"Tiền mặt", "Chuyển khoản", "Ví điện tử", "Thẻ tín dụng"}));
    dialog->reject();
  }
}

TEST_F(PaymentMethodPickerDialogTest, UpdateWaitsUnderTheOverlayThenHandsTheUnchangedMethodOver) {
  h_.rest.server.on("POST", kUpdatePath, FakeReply::ok(orderDetailFixture()));
  // The apply delay is left at its default here, which leaves time to inspect the dialog during
  // the wait.
  PaymentMethodPickerDialog* dialog = open(3, updatesTheOrder());
  QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);

  // During the wait: covered, nothing pressable, nothing handed over yet.
  EXPECT_TRUE(dialog->isLoading());
  EXPECT_TRUE(dialog->overlay()->isLoading());
  EXPECT_EQ(dialog->overlay()->message(), "Cập nhật");
  EXPECT_FALSE(dialog->updateButton()->isEnabled());
  EXPECT_FALSE(dialog->cancelButton()->isEnabled());
  // click() does nothing on a disabled button, so the method stays 3 and the dialog stays open.
  dialog->rows().at(0)->click();
  dialog->cancelButton()->click();
  EXPECT_EQ(dialog->selectedMethod().id, 3);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(picked_.isEmpty());

  ASSERT_TRUE(waitUntil([&] { return h_.rest.server.count("POST", kUpdatePath) == 1; }));
  // Method 3 was already the order's own, yet it is handed over and sent like a new choice.
  EXPECT_EQ(picked_, QList<qint64>{3});
  EXPECT_FALSE(dialog->isVisible());
  const auto request = h_.rest.server.lastRequest("POST", kUpdatePath);
  EXPECT_EQ(request->json["payment_method_id"].toInteger(), 3);
  EXPECT_EQ(request->json["order_id"].toInteger(), 501);
  // Lets the detached update finish before the fixture destroys the cubit it runs on.
  ASSERT_TRUE(waitUntil([&] { return h_.action->state().isSuccess(); }));
}

TEST_F(PaymentMethodPickerDialogTest, ATappedRowIsTheMethodHandedOver) {
  h_.rest.server.on("POST", kUpdatePath, FakeReply::ok(orderDetailFixture()));
  PaymentMethodPickerDialog* dialog = open(1, updatesTheOrder());
  // Shortens the wait, as this test looks only at the outcome.
  dialog->setApplyDelay(std::chrono::milliseconds(1));
  // Rows count from 0 and ids from 1, so row 3 hands over id 4.
  QTest::mouseClick(dialog->rows().at(3), Qt::LeftButton);
  EXPECT_EQ(dialog->selectedMethod().name, "Thẻ tín dụng");
  EXPECT_EQ(checkedRows(dialog), QStringList{"Thẻ tín dụng"});
  QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
  EXPECT_EQ(picked_, QList<qint64>{4});
}

TEST_F(PaymentMethodPickerDialogTest, CancelAndATapOutsideHandNothingOver) {
  PaymentMethodPickerDialog* dialog = open(2, updatesTheOrder());
  QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);

  dialog = open(2, updatesTheOrder());
  QTest::mousePress(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_FALSE(dialog->isVisible());
  // Runs pending events once, so that a callback queued by the closing would show up in picked_.
  QTest::qWait(0);
  EXPECT_TRUE(picked_.isEmpty());
  EXPECT_TRUE(h_.rest.server.requests().isEmpty());
}

TEST_F(PaymentMethodPickerDialogTest, AThrowingCallbackIsToastedAndTheDialogStaysUsable) {
  for (const char* locale : {"vi", "en"}) {
    AppLocalizations::setCurrentLocale(QString::fromLatin1(locale));
    // The toast drops the leading "Exception: " of the thrown text: "Exception: máy in bận" ends
    // up as "máy in bận" after the localised sentence.
    const QString expected = QByteArray(locale) == "vi" ? "Lỗi cập nhật phương thức thanh toán: máy in bận"
                                                        : "Error updating payment method: máy in bận";
    PaymentMethodPickerDialog* dialog =
        open(2, [](PaymentMethod) { throw std::runtime_error("Exception: máy in bận"); });
    dialog->setApplyDelay(std::chrono::milliseconds(1));
    dialog->updateButton()->click();
    // Searches all toasts, since the second pass may still find the one from the first.
    ASSERT_TRUE(waitUntil([&] { return h_.toastTitles().contains(expected); }));
    EXPECT_TRUE(dialog->isVisible());
    // After the failure the overlay is gone and update can be pressed again.
    EXPECT_FALSE(dialog->isLoading());
    EXPECT_TRUE(dialog->updateButton()->isEnabled());
    dialog->reject();
  }
}
