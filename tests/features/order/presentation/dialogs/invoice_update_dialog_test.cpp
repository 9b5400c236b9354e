/*
 * Drives the invoice update dialog with clicks and checks its widgets, the multipart request it
 * sends and the order it hands back. The fixture opens dialogs on one harness window, replaces the
 * gallery with a coroutine whose answer each test sets, and keeps a real PNG on disk to upload. A
 * typical test registers a server reply, opens the dialog with the order's current invoice flag,
 * picks a photo, presses update and waits for a toast or for the dialog to hide. The reply has to
 * be registered before the press that triggers the request.
 */
#include "features/order/presentation/dialogs/invoice_update_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_panel_harness.h"
#include "support/scripted_order_repository.h"
#include "support/test_images.h"

namespace {

const QString kUpdatePath = QStringLiteral("/fnb/v1/admin/order/updateReturnedProduct");

class InvoiceUpdateDialogTest : public ::testing::Test {
 protected:
  InvoiceUpdateDialogTest() {
    h_.mount(new QWidget);
    // The upload test expects exactly this file name and the 40 by 30 size below to arrive at the
    // server, so change them together.
    photo_ = QDir(dir_.path()).filePath(QStringLiteral("hoa-don.png"));
    // A local QFile is closed when the constructor ends, which flushes the bytes before any dialog
    // reads the photo.
    QFile file(photo_);
    file.open(QIODevice::WriteOnly);
    file.write(solidPng(QColor(0x21, 0x96, 0xF3), QSize(40, 30)));
  }
  // The locale is process-wide, and a fixture destructor runs even when an ASSERT ends the test
  // early, so English cannot leak into the next test.
  ~InvoiceUpdateDialogTest() override { AppLocalizations::setCurrentLocale(QStringLiteral("vi")); }

  // Opens the dialog for order 501; a null cubit means the harness's own, which talks to the fake
  // server. The returned pointer is still read after the dialog hides, for result() and
  // resultOrder().
  InvoiceUpdateDialog* open(qint64 invoice, OrderActionCubit* cubit = nullptr) {
    auto* dialog = new InvoiceUpdateDialog(501, invoice, cubit ? cubit : h_.action.get(), h_.window.get());
    dialog->setImagePicker([this](QWidget*) -> QCoro::Task<std::optional<QString>> {
      // Counted before the throw, so pick() sees that the picker ran even when it fails.
      ++picks_;
      // The co_return below makes this body a coroutine, so the exception is kept in the task and
      // surfaces where the dialog awaits it, not at the call.
      if (pickerThrows_) throw std::runtime_error("no gallery");
      co_return nextPick_;
    });
    dialog->open();
    QCoreApplication::processEvents();  // laid out, as before any click of staff
    return dialog;
  }
  // Clicks the photo area and waits for one more picker call than before, for instance from 1 to 2
  // on a second pick. The events processed at the end let the dialog take in the answer. A failed
  // ASSERT here leaves only this helper, not the calling test.
  void pick(InvoiceUpdateDialog* dialog, std::optional<QString> path) {
    nextPick_ = std::move(path);
    const int before = picks_;
    QTest::mouseClick(dialog->photoArea(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return picks_ == before + 1; }));
    QCoreApplication::processEvents();
  }
  // The body texts of the toasts; toastTitles() gives the headings alone, which are the same for
  // different errors.
  QStringList descriptions() const {
    QStringList all;
    for (ToastWidget* toast : h_.toasts->toasts()) all.append(toast->description());
    return all;
  }

  OrderPanelHarness h_;
  QTemporaryDir dir_;
  QString photo_;
  // What the next picker call returns; nullopt is a gallery closed without a choice.
  std::optional<QString> nextPick_;
  bool pickerThrows_ = false;
  int picks_ = 0;
};

// Nested JSON objects are read out as copies, so the changed payment has to be put back into the
// order. The id stays the fixture's 52817 while the dialog is opened for 501, which lets a test
// tell that the result came out of the reply.
QJsonObject updatedOrder(int invoice) {
  QJsonObject order = orderDetailFixture();
  QJsonObject payment = order["order_payment"].toObject();
  payment["invoice"] = invoice;
  order["order_payment"] = payment;
  return QJsonObject{{"order", order}};
}

}  // namespace

TEST_F(InvoiceUpdateDialogTest, ARequestedInvoiceNeedsAPhotoBeforeAnythingIsSent) {
  InvoiceUpdateDialog* dialog = open(1);
  EXPECT_EQ(dialog->titleView()->text(), "Cập nhật thông tin hóa đơn");
  EXPECT_TRUE(dialog->requestBox()->isChecked());
  EXPECT_EQ(dialog->requestBox()->text(), "Yêu cầu lấy hoá đơn đỏ");
  EXPECT_TRUE(dialog->photoSection()->isVisible());
  EXPECT_FALSE(dialog->photoArea()->hasPhoto());
  EXPECT_TRUE(dialog->photoArea()->promptView()->isVisible());
  EXPECT_EQ(dialog->updateButton()->variant(), KimoButtonVariant::success);

  QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !h_.toastTitles().isEmpty(); }));
  EXPECT_EQ(h_.toastTitles(), QStringList{"Vui lòng chọn ảnh thông tin hóa đơn"});
  EXPECT_TRUE(dialog->isVisible());
  // The photo check comes before the call, so the server must have seen no request at all.
  EXPECT_TRUE(h_.rest.server.requests().isEmpty());

  // Without a request the photo area is not shown.
  InvoiceUpdateDialog* plain = open(0);
  EXPECT_FALSE(plain->requestBox()->isChecked());
  EXPECT_FALSE(plain->photoSection()->isVisible());
}

TEST_F(InvoiceUpdateDialogTest, TheChosenPhotoTravelsAsAFilePartAndTheUpdatedOrderComesBack) {
  h_.rest.server.on("POST", kUpdatePath, FakeReply::ok(updatedOrder(1)));
  InvoiceUpdateDialog* dialog = open(1);
  pick(dialog, photo_);
  EXPECT_TRUE(dialog->photoArea()->hasPhoto());
  EXPECT_FALSE(dialog->photoArea()->promptView()->isVisible());
  EXPECT_EQ(dialog->invoicePhoto(), photo_);

  QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
  // Checked straight after the click, before the test waits for anything, so this is the state
  // while the request is under way.
  EXPECT_TRUE(dialog->isLoading());
  EXPECT_TRUE(dialog->updateButton()->isLoading());
  EXPECT_FALSE(dialog->cancelButton()->isEnabled());
  EXPECT_FALSE(dialog->closeButton()->isVisible());
  ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));

  const auto request = h_.rest.server.lastRequest("POST", kUpdatePath);
  ASSERT_TRUE(request);
  // The order id, the flag and the photo; with the box unticked only the first two are sent.
  ASSERT_EQ(request->parts.size(), 3);
  EXPECT_EQ(request->part("order_id")->text(), "501");
  EXPECT_EQ(request->part("invoice")->text(), "1");
  const ReceivedPart* file = request->part("invoice_info_photo");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->fileName, "hoa-don.png");
  // Decoding the received bytes shows that the picture itself was uploaded, not just its name.
  EXPECT_EQ(QImage::fromData(file->data).size(), QSize(40, 30));

  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  ASSERT_TRUE(dialog->resultOrder().has_value());
  EXPECT_EQ(dialog->resultOrder()->id, 52817);
  EXPECT_EQ(dialog->resultOrder()->orderPayment->invoice, 1);
  EXPECT_TRUE(h_.toastTitles().contains("Cập nhật thông tin hóa đơn thành công"));
}

TEST_F(InvoiceUpdateDialogTest, UntickingSendsFlagZeroWithoutThePhoto) {
  h_.rest.server.on("POST", kUpdatePath, FakeReply::ok(updatedOrder(0)));
  InvoiceUpdateDialog* dialog = open(1);
  pick(dialog, photo_);
  // Aims at the indicator near the left edge. The default position is the widget's centre, where a
  // check box wider than its text may not react.
  QTest::mouseClick(dialog->requestBox(), Qt::LeftButton, {}, QPoint(8, dialog->requestBox()->height() / 2));
  EXPECT_FALSE(dialog->requestsInvoice());
  EXPECT_FALSE(dialog->photoSection()->isVisible());
  // The photo picked above no longer counts once the box is unticked.
  EXPECT_FALSE(dialog->invoicePhoto());

  QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
  const auto request = h_.rest.server.lastRequest("POST", kUpdatePath);
  ASSERT_TRUE(request);
  ASSERT_EQ(request->parts.size(), 2);
  EXPECT_EQ(request->part("invoice")->text(), "0");
  EXPECT_EQ(request->part("invoice_info_photo"), nullptr);
  ASSERT_TRUE(dialog->resultOrder());
  EXPECT_EQ(dialog->resultOrder()->orderPayment->invoice, 0);
}

TEST_F(InvoiceUpdateDialogTest, TickingAgainShowsThePromptAndACancelledPickerKeepsThePhoto) {
  InvoiceUpdateDialog* dialog = open(0);
  dialog->requestBox()->click();
  ASSERT_TRUE(dialog->photoSection()->isVisible());
  pick(dialog, photo_);
  ASSERT_TRUE(dialog->photoArea()->hasPhoto());

  // The open-file dialog closed without a file: nothing changes.
  pick(dialog, std::nullopt);
  EXPECT_TRUE(dialog->photoArea()->hasPhoto());
  EXPECT_EQ(dialog->invoicePhoto(), photo_);

  // Unticking drops the photo, so ticking again starts from the prompt and not from the earlier
  // choice.
  dialog->requestBox()->click();
  dialog->requestBox()->click();
  EXPECT_TRUE(dialog->photoSection()->isVisible());
  EXPECT_FALSE(dialog->photoArea()->hasPhoto());
  EXPECT_TRUE(dialog->photoArea()->promptView()->isVisible());
  EXPECT_FALSE(dialog->invoicePhoto());
}

TEST_F(InvoiceUpdateDialogTest, AFailingPickerIsToastedAndThePhotoStays) {
  InvoiceUpdateDialog* dialog = open(1);
  pick(dialog, photo_);
  pickerThrows_ = true;
  // The nullopt plays no part here, as the picker throws before it returns anything.
  pick(dialog, std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return !h_.toastTitles().isEmpty(); }));
  EXPECT_EQ(h_.toastTitles(), QStringList{"Lỗi"});
  // The general text is shown; the exception's own "no gallery" does not reach the toast.
  EXPECT_EQ(descriptions(), QStringList{"Có lỗi xảy ra"});
  EXPECT_EQ(dialog->invoicePhoto(), photo_);
}

TEST_F(InvoiceUpdateDialogTest, AFailedUpdateIsToastedWithTheMessageOrAFallbackAndTheDialogStays) {
  h_.rest.server.on("POST", kUpdatePath, FakeReply::error(422, QStringLiteral("Ảnh quá lớn")));
  InvoiceUpdateDialog* dialog = open(1);
  pick(dialog, photo_);
  dialog->updateButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !h_.toastTitles().isEmpty(); }));
  EXPECT_EQ(h_.toastTitles(), QStringList{"Lỗi"});
  EXPECT_EQ(descriptions(), QStringList{"Ảnh quá lớn"});
  EXPECT_TRUE(dialog->isVisible());
  // Loading ends while tick and photo remain, so the same update can be pressed again.
  EXPECT_FALSE(dialog->isLoading());
  EXPECT_TRUE(dialog->requestsInvoice());
  EXPECT_EQ(dialog->invoicePhoto(), photo_);
  EXPECT_FALSE(dialog->resultOrder());

  // A failure without a message, in English.
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  // A scripted repository stands in for the server here, since the failure must carry an empty
  // message.
  ScriptedOrderRepository repository;
  repository.updateInvoiceInfoCall.fail(QString());
  OrderActionCubit cubit(&repository);
  // Flag 0 needs no photo, so the press goes straight to the failing call.
  InvoiceUpdateDialog* english = open(0, &cubit);
  english->updateButton()->click();
  // Looks for the title among all toasts, because the Vietnamese one from the first half may still
  // be listed.
  ASSERT_TRUE(waitUntil([&] { return h_.toastTitles().contains("Error"); }));
  EXPECT_TRUE(descriptions().contains("An error occurred"));
  EXPECT_TRUE(english->isVisible());
  // The cubit and the repository are locals that end with this test body, so the dialog using them
  // is closed first.
  english->reject();
}

TEST_F(InvoiceUpdateDialogTest, ClosedDuringTheUpdateGivesNoToastAndNoResult) {
  h_.rest.server.on("POST", kUpdatePath, FakeReply::ok(updatedOrder(0)).after(150));
  InvoiceUpdateDialog* dialog = open(0);
  dialog->updateButton()->click();
  // This point lies outside the card; pressing there closes the dialog even while it is loading.
  QTest::mousePress(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_FALSE(dialog->isVisible());
  ASSERT_TRUE(waitUntil([&] { return h_.action->state().isSuccess(); }));
  // Waits until the dialog's own handling of the reply is over; checking for toasts earlier could
  // pass before one had a chance to appear.
  ASSERT_TRUE(waitUntil([&] { return !dialog->isLoading(); }));
  EXPECT_TRUE(h_.toastTitles().isEmpty());
  EXPECT_FALSE(dialog->resultOrder());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // Closing does not cancel the request: the cubit still receives the updated order, only the
  // dialog keeps quiet about it.
  EXPECT_TRUE(h_.action->state().orderDetail.has_value());
}

TEST_F(InvoiceUpdateDialogTest, EnglishTexts) {
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  InvoiceUpdateDialog* dialog = open(1);
  EXPECT_EQ(dialog->titleView()->text(), "Update Invoice Information");
  EXPECT_EQ(dialog->requestBox()->text(), "Customer requests invoice");
  EXPECT_EQ(dialog->cancelButton()->label(), "Cancel");
  EXPECT_EQ(dialog->updateButton()->label(), "Update");
  // The prompt inside the photo area stays Vietnamese in English too.
  EXPECT_EQ(dialog->photoArea()->promptView()->text(), "Chọn ảnh thông tin hóa đơn");
  dialog->updateButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !h_.toastTitles().isEmpty(); }));
  EXPECT_EQ(h_.toastTitles(), QStringList{"Please select invoice info photo"});
}
