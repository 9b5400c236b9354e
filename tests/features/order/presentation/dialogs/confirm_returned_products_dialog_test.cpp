/*
 * Drives the dialog in which staff confirm or reject an order's returned products, with mouse
 * clicks against a fake back office. open() builds the dialog from order JSON, ask() presses a
 * footer button and hands back the second confirmation, and action() finds the buttons in that
 * alert. Accepting the alert sends the request through the harness's action cubit, which other
 * actions share, so the tests also check whose outcome closes the dialog. Replies must be
 * registered on the fake server before the click that triggers them.
 */
#include "features/order/presentation/dialogs/confirm_returned_products_dialog.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTest>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/utils/start_detached.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/widgets/picture_box.h"
#include "features/order/presentation/widgets/product_returned_item.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_panel_harness.h"

namespace {

// Ends in a slash because the tests append the bare endpoint name, as in kOrder +
// "rejectReturnedProducts".
const QString kOrder = QStringLiteral("/fnb/v1/admin/order/");

// The fixture order: one line of six has a returned quantity (1 of "Trà đào cam sả").
QJsonObject withPayment(const QJsonValue& payment) {
  // Changes a local copy, so a null payment leaves the key present with a JSON null rather than
  // removing it.
  QJsonObject order = orderDetailFixture();
  order["order_payment"] = payment;
  return order;
}

// GoogleTest builds a new fixture for each test, so replies, recorded requests and cubit state do
// not carry over between tests.
class ConfirmReturnedProductsDialogTest : public ::testing::Test {
 protected:
  ConfirmReturnedProductsDialogTest() { h_.mount(new QWidget); }
  // The locale is static and outlives the fixture, so it goes back to Vietnamese here; otherwise
  // the English test would change the texts that later tests compare.
  ~ConfirmReturnedProductsDialogTest() override { AppLocalizations::setCurrentLocale(QStringLiteral("vi")); }

  // QDialog::open() returns at once, unlike exec(), so the test body goes on running while the
  // dialog is up.
  ConfirmReturnedProductsDialog* open(const QJsonObject& json = orderDetailFixture()) {
    auto* dialog = new ConfirmReturnedProductsDialog(OrderPanelHarness::fromJson(json), h_.action.get(),
                                                     h_.window.get());
    dialog->open();
    QCoreApplication::processEvents();  // laid out, as before any click of staff
    return dialog;
  }
  // Presses a footer button and waits for the second confirmation.
  KimoDialog* ask(ConfirmReturnedProductsDialog* dialog, KimoButton* button) {
    // The lambda checks the pointer first because there may be no alert yet, and then the
    // visibility, so that an alert dismissed earlier does not count as the new one. The result of
    // the wait is dropped: if no alert shows up, the caller gets whatever confirmation() holds,
    // possibly null.
    QTest::mouseClick(button, Qt::LeftButton);
    waitUntil([&] { return dialog->confirmation() && dialog->confirmation()->isVisible(); });
    QCoreApplication::processEvents();
    return dialog->confirmation();
  }
  // Relies on the alert's content widget being a KimoText; for another type the cast gives null.
  static QString question(KimoDialog* alert) { return qobject_cast<KimoText*>(alert->content())->text(); }
  // Looks the button up by object name, which does not change with the locale as its label does.
  // Gives null when no child has that name.
  static KimoButton* action(KimoDialog* alert, const char* name) {
    return alert->findChild<KimoButton*>(QString::fromLatin1(name));
  }

  OrderPanelHarness h_;
};

}  // namespace

TEST_F(ConfirmReturnedProductsDialogTest, ListsOnlyTheReturnedLines) {
  ConfirmReturnedProductsDialog* dialog = open();
  ASSERT_EQ(dialog->items().size(), 1);
  // The dialog shows the name in upper case, while the order holds "Trà đào cam sả".
  EXPECT_EQ(dialog->items().first()->nameView()->text(), "TRÀ ĐÀO CAM SẢ");
  EXPECT_EQ(dialog->items().first()->quantityView()->text(), "1");
  EXPECT_EQ(dialog->emptyText(), nullptr);
  EXPECT_EQ(dialog->titleView()->text(), "Xác nhận hàng trả");

  // Second half: the same order with every returned quantity set to zero, which must lead to the
  // empty text instead of items.
  QJsonObject none = orderDetailFixture();
  QJsonArray lines = none["order_details"].toArray();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // toObject() gives a copy, so the changed line has to be written back into the array, and the
    // array back into the order below; without both steps the dialog would still see the returned
    // line.
    QJsonObject line = lines[i].toObject();
    line["returned_quantity"] = 0;
    lines[i] = line;
  }
  none["order_details"] = lines;
  ConfirmReturnedProductsDialog* empty = open(none);
  EXPECT_TRUE(empty->items().isEmpty());
  // An ASSERT, since the next line dereferences the pointer.
  ASSERT_NE(empty->emptyText(), nullptr);
  EXPECT_EQ(empty->emptyText()->text(), "Không có sản phẩm trả hàng");
  // Nothing returned still lets staff confirm.
  EXPECT_TRUE(empty->confirmButton()->isEnabled());
  EXPECT_TRUE(empty->rejectButton()->isEnabled());
}

// Covers the two optional blocks by table. Missing settings (JSON null) show neither block, while
// settings with zeros show both with a "not requested" text. A bill_splitting of 2 counts as a
// request just like 1, and an empty note creates no note widget.
TEST_F(ConfirmReturnedProductsDialogTest, SplitBillAndInvoiceRequestsAsThePaymentSettingsSay) {
  const QString photoUrl = h_.pictureUrl(QStringLiteral("/inv/preview.png"));
  const struct {
    const char* name;
    QJsonValue payment;
    const char* splitBill;  // null: no block
    const char* note;
    const char* invoice;
    bool picture;
  } cases[] = {
      {"no settings", QJsonValue::Null, nullptr, nullptr, nullptr, false},
      {"nothing requested", QJsonObject{{"bill_splitting", 0}, {"invoice", 0}},
       "Khách hàng không yêu cầu tách hóa đơn", nullptr, "Khách hàng không yêu cầu hóa đơn", false},
      {"split with an empty note, invoice without picture",
       QJsonObject{{"bill_splitting", 1}, {"bill_splitting_note", ""}, {"invoice", 1}},
       "Khách hàng yêu cầu tách hóa đơn", nullptr, "Khách hàng yêu cầu hóa đơn", false},
      {"split with a note, invoice with picture",
       QJsonObject{{"bill_splitting", 2},
                   {"bill_splitting_note", "Tách 2 hóa đơn"},
                   {"invoice", 1},
                   {"invoice_info_photo", QJsonObject{{"url", "https://x/full.png"}, {"preview", photoUrl}}}},
       "Khách hàng yêu cầu tách hóa đơn", "Ghi chú: Tách 2 hóa đơn", "Khách hàng yêu cầu hóa đơn", true},
  };
  for (const auto& c : cases) {
    // Names the case in failure messages, since the checks below are shared by the whole table.
    SCOPED_TRACE(c.name);
    ConfirmReturnedProductsDialog* dialog = open(withPayment(c.payment));
    if (c.splitBill) {
      ASSERT_NE(dialog->splitBillText(), nullptr);
      EXPECT_EQ(dialog->splitBillText()->text(), QString::fromUtf8(c.splitBill));
    } else {
      EXPECT_EQ(dialog->splitBillText(), nullptr);
    }
    if (c.note) {
      ASSERT_NE(dialog->splitBillNote(), nullptr);
      EXPECT_EQ(dialog->splitBillNote()->text(), QString::fromUtf8(c.note));
    } else {
      EXPECT_EQ(dialog->splitBillNote(), nullptr);
    }
    if (c.invoice) {
      ASSERT_NE(dialog->invoiceText(), nullptr);
      EXPECT_EQ(dialog->invoiceText()->text(), QString::fromUtf8(c.invoice));
    } else {
      EXPECT_EQ(dialog->invoiceText(), nullptr);
    }
    // Compares presence with the flag in both directions, so a picture that appears without a
    // photo fails as well.
    EXPECT_EQ(dialog->invoicePicture() != nullptr, c.picture);
    if (c.picture) {
      // The order carries both a full url and a preview; the box must load the preview, the
      // address the harness serves.
      EXPECT_EQ(dialog->invoicePicture()->source(), photoUrl);
      EXPECT_EQ(dialog->invoicePicture()->size(), QSize(400, 400));
      // The picture arrives over HTTP, so it has to be waited for.
      EXPECT_TRUE(waitUntil([&] { return dialog->invoicePicture()->hasImage(); }));
    }
    // Closes this case's dialog before the next one opens on the same window.
    dialog->reject();
  }
}

TEST_F(ConfirmReturnedProductsDialogTest, ConfirmAsksAgainThenSendsTheOrderAndClosesAccepted) {
  // The delayed reply keeps the request in flight long enough to observe the overlay and the
  // disabled buttons.
  h_.rest.server.on("POST", kOrder + "confirmReturnedProducts", FakeReply::ok(true).after(100));
  ConfirmReturnedProductsDialog* dialog = open();

  // Cancelling the second confirmation leaves everything as it was.
  KimoDialog* alert = ask(dialog, dialog->confirmButton());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->titleView()->text(), "Xác nhận thông tin trả hàng");
  EXPECT_EQ(question(alert), "Bạn xác nhận thông tin trả sản phẩm chính xác?");
  EXPECT_EQ(action(alert, "accept")->variant(), KimoButtonVariant::success);
  QTest::mouseClick(action(alert, "cancel"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible());
  // No request at all is expected, not even a read: the dialog works from the order it was given.
  EXPECT_TRUE(h_.rest.server.requests().isEmpty());

  alert = ask(dialog, dialog->confirmButton());
  QTest::mouseClick(action(alert, "accept"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return dialog->overlay()->isLoading(); }));
  EXPECT_EQ(dialog->overlay()->message(), "Đang xử lý");
  // Both footer buttons are locked while the request runs, so a second decision cannot be sent on
  // top of the first.
  EXPECT_FALSE(dialog->confirmButton()->isEnabled());
  EXPECT_FALSE(dialog->rejectButton()->isEnabled());

  ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  const auto request = h_.rest.server.lastRequest("POST", kOrder + "confirmReturnedProducts");
  // Checked before the dereference below; it is empty if no such request was recorded.
  ASSERT_TRUE(request);
  // The extra parentheses keep the commas inside the braces from being split into macro arguments.
  EXPECT_EQ(request->json.toObject(), (QJsonObject{{"order_id", 52817}}));
  EXPECT_EQ(h_.rest.server.count("POST", kOrder + "rejectReturnedProducts"), 0);
}

TEST_F(ConfirmReturnedProductsDialogTest, RejectAsksWithItsOwnTextsAndSendsTheRejection) {
  h_.rest.server.on("POST", kOrder + "rejectReturnedProducts", FakeReply::ok(true));
  ConfirmReturnedProductsDialog* dialog = open();
  KimoDialog* alert = ask(dialog, dialog->rejectButton());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->titleView()->text(), "Từ chối thông tin trả sản phẩm");
  EXPECT_EQ(question(alert), "Bạn xác nhận thông tin trả sản phẩm trả chưa chính xác?");
  // The accept button is primary here but success when confirming, so the two alerts look
  // different.
  EXPECT_EQ(action(alert, "accept")->variant(), KimoButtonVariant::primary);
  QTest::mouseClick(action(alert, "accept"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
  // Rejecting the return also ends with Accepted: the result says that the return was handled, not
  // which way.
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(h_.rest.server.lastRequest("POST", kOrder + "rejectReturnedProducts")->json.toObject(),
            (QJsonObject{{"order_id", 52817}}));
  EXPECT_EQ(h_.rest.server.count("POST", kOrder + "confirmReturnedProducts"), 0);
}

// After a server error the dialog must be usable again: still open, overlay gone, button enabled.
// It raises no toast itself; the error is found in the cubit's state.
TEST_F(ConfirmReturnedProductsDialogTest, AFailureLiftsTheOverlayAndKeepsTheDialogWithoutAToastOfItsOwn) {
  h_.rest.server.on("POST", kOrder + "confirmReturnedProducts",
                    FakeReply::error(500, QStringLiteral("Lỗi kho")));
  ConfirmReturnedProductsDialog* dialog = open();
  QTest::mouseClick(action(ask(dialog, dialog->confirmButton()), "accept"), Qt::LeftButton);
  // Waits on the cubit, because a dialog that stays open gives no closing to wait for.
  ASSERT_TRUE(waitUntil([&] { return h_.action->state().isFailure(); }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->overlay()->isLoading());
  EXPECT_TRUE(dialog->confirmButton()->isEnabled());
  EXPECT_TRUE(h_.toastTitles().isEmpty());
}

TEST_F(ConfirmReturnedProductsDialogTest, OnlyItsOwnActionsSuccessClosesIt) {
  // Another action on the shared holder succeeds while the dialog is open.
  h_.rest.server.on("POST", kOrder + "updatePaymentMethod", FakeReply::ok(orderDetailFixture()));
  ConfirmReturnedProductsDialog* dialog = open();
  // Runs to its end before the next line, so the shared state is already a success that the dialog
  // must ignore.
  runTask(h_.action->updatePaymentMethod(52817, 2));
  ASSERT_TRUE(h_.action->state().isSuccess());
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible());

  // Its own action fails while another one, started meanwhile, succeeds after it.
  h_.rest.server.on("POST", kOrder + "confirmReturnedProducts",
                    FakeReply::error(409, QStringLiteral("Đã xử lý")));
  // The delay lets the 409 for the confirmation come back first, so this success is the later
  // state. A dialog that reacted to any success after its own start would close here.
  h_.rest.server.on("POST", kOrder + "updatePaymentMethod", FakeReply::ok(orderDetailFixture()).after(150));
  QTest::mouseClick(action(ask(dialog, dialog->confirmButton()), "accept"), Qt::LeftButton);
  startDetached(h_.action->updatePaymentMethod(52817, 3), QStringLiteral("test"));
  // Two, because the first half of the test already sent one.
  ASSERT_TRUE(waitUntil([&] { return h_.rest.server.count("POST", kOrder + "updatePaymentMethod") == 2; }));
  ASSERT_TRUE(waitUntil([&] { return h_.action->state().isSuccess(); }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(h_.rest.server.count("POST", kOrder + "confirmReturnedProducts"), 1);
}

TEST_F(ConfirmReturnedProductsDialogTest, EnglishTexts) {
  // Set before open(), so the dialog is built with the English texts.
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  ConfirmReturnedProductsDialog* dialog = open();
  EXPECT_EQ(dialog->titleView()->text(), "Confirm returned products");
  EXPECT_EQ(dialog->rejectButton()->label(), "Reject");
  EXPECT_EQ(dialog->confirmButton()->label(), "Confirm");
  KimoDialog* alert = ask(dialog, dialog->confirmButton());
  EXPECT_EQ(action(alert, "cancel")->label(), "Cancel");
  // The alert's title stays Vietnamese under the English locale, while its button label is
  // translated.
  EXPECT_EQ(alert->titleView()->text(), "Xác nhận thông tin trả hàng");
  alert->reject();
}
