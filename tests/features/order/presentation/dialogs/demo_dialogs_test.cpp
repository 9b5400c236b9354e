// The order dialogs against the demo back office, and what it remembers of them.
#include "support/demo_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "di/service_locator.h"
#include "features/order/presentation/cubit/engine_promotions_cubit.h"
#include "features/order/presentation/dialogs/available_vouchers_dialog.h"
#include "features/order/presentation/dialogs/cancel_shipping_dialog.h"
#include "features/order/presentation/dialogs/confirm_returned_products_dialog.h"
#include "features/order/presentation/dialogs/invoice_update_dialog.h"
#include "features/order/presentation/widgets/engine_promotion_item.h"
#include "features/order/presentation/widgets/picture_box.h"
#include "features/order/presentation/widgets/product_returned_item.h"
#include "support/async_test.h"
#include "support/demo_order_actions.h"
#include "support/demo_orders.h"
#include "support/order_panel_harness.h"
#include "support/test_images.h"

namespace {

// Runs the dialogs against the stateful demo handlers rather than fixed replies, so a test can
// reload an order and see what an action changed.
class DemoDialogsTest : public ::testing::Test {
 protected:
  DemoDialogsTest() {
    // Registers how to make the promotions cubit: each call gives a new one working on the
    // harness's repository, and so on the same fake server.
    sl.registerFactory<EnginePromotionsCubit>(
        [this] { return new EnginePromotionsCubit(&h_.rest.repository); });
    DemoOrders::serve(h_.rest.server);
    DemoOrderActions::serve(h_.rest.server);
    DemoDialogs::serve(h_.rest.server);
    h_.mount(new QWidget);
  }
  // The changes made by the demo handlers are static and outlive the fixture, so both stores are
  // reset for the next test.
  ~DemoDialogsTest() override {
    DemoDialogs::reset();
    DemoOrders::resetLiveChanges();
  }

  // Keeps the concrete dialog type, so a test can create, show and use a dialog in one expression.
  template <typename Dialog>
  Dialog* show(Dialog* dialog) {
    dialog->open();
    QCoreApplication::processEvents();
    return dialog;
  }
  // Reads the order again through the repository, so the checks see what the back office stored
  // and not what a dialog holds. The order has to load, since value() is taken unchecked.
  OrderDetailEntity order(qint64 id) { return runTask(h_.rest.repository.getOrderDetail(id)).value(); }

  OrderPanelHarness h_;
};

}  // namespace

TEST_F(DemoDialogsTest, PromotionsBlockEachOtherAndTheAppliedOnesReachTheOrder) {
  auto* dialog = show(new AvailableVouchersDialog(52808, h_.window.get()));
  // Neither Rejected (0) nor Accepted (1), so a dialog that never finished would be noticed.
  int result = -1;
  QObject::connect(dialog, &QDialog::finished, [&](int code) { result = code; });
  ASSERT_TRUE(waitUntil([&] { return dialog->items().size() == 5; }));
  QStringList states;
  for (EnginePromotionItem* item : dialog->items()) states.append(item->statusView()->text());
  // One item per state, in display order: applied, blocked by the applied one, usable, needing a
  // code, not usable.
  EXPECT_EQ(states, (QStringList{"Đang áp cho đơn này",
                                 "Không áp chung được với ưu đãi đang áp: Giảm 10% khung giờ trưa.",
                                 "Dùng được cho đơn này", "Cần nhập mã", "Không dùng được cho đơn này"}));
  EXPECT_EQ(dialog->items().at(4)->actionHolder()->toolTip(), "Đơn tối thiểu 500.000 đ");
  // Ten percent of the order's 480,000.
  EXPECT_EQ(dialog->totalAmount()->text(), "48,000đ");

  // Typed with a leading blank and in lower case; the code must be accepted all the same.
  QTest::keyClicks(dialog->codeField()->lineEdit(), QStringLiteral(" kimo50k"));
  QTest::mouseClick(dialog->codeButton(), Qt::LeftButton);
  // The code adds 50,000 to the 48,000 already applied.
  ASSERT_TRUE(waitUntil([&] { return dialog->totalAmount()->text() == "98,000đ"; }));
  QTest::keyClicks(dialog->codeField()->lineEdit(), QStringLiteral("sai-ma"));
  // Enter applies the code just as the button did above.
  QTest::keyClick(dialog->codeField()->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return dialog->noticeBanner()->isVisible(); }));
  EXPECT_EQ(dialog->noticeText()->text(), "Mã ưu đãi không tồn tại hoặc đã hết hạn");
  dialog->reject();
  // Although the dialog is dismissed with reject(), it finishes as Accepted once a code has been
  // applied, so its opener can tell that the order changed.
  EXPECT_EQ(result, QDialog::Accepted);

  const OrderDetailEntity changed = order(52808);
  EXPECT_DOUBLE_EQ(changed.discountCoupon, 98000);
  // 480,000 less 98,000 leaves 382,000.
  EXPECT_DOUBLE_EQ(changed.totalPrice, 480000 - 98000);
  ASSERT_EQ(changed.appliedPromotions.size(), 2);
}

TEST_F(DemoDialogsTest, TheBillOrdersReturnsStayOffTheBillWhenConfirmedAndComeBackWhenRejected) {
  // One spring roll (50,000) and two peach teas (40,000 each) came back.
  const struct {
    const char* what;
    bool confirm;
    int status;
    int returnedLines;
    double added;  // to the total
  } cases[] = {
      {"confirmed", true, 9, 2, 0},
      {"rejected", false, 8, 0, 130000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases act on order 52803, so what the first one changed must be undone before the
    // second reads it.
    DemoDialogs::reset();
    DemoOrders::resetLiveChanges();
    const OrderDetailEntity before = order(52803);
    auto* dialog = show(new ConfirmReturnedProductsDialog(before, h_.action.get(), h_.window.get()));
    ASSERT_EQ(dialog->items().size(), 2);
    EXPECT_EQ(dialog->items().at(0)->nameView()->text(), "CHẢ GIÒ");
    EXPECT_EQ(dialog->items().at(1)->quantityView()->text(), "2");
    ASSERT_NE(dialog->splitBillNote(), nullptr);
    ASSERT_NE(dialog->invoicePicture(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return dialog->invoicePicture()->hasImage(); }));

    (c.confirm ? dialog->confirmButton() : dialog->rejectButton())->click();
    // The alert appears after the click, so the pointer is checked before its visibility.
    ASSERT_TRUE(waitUntil([&] { return dialog->confirmation() && dialog->confirmation()->isVisible(); }));
    dialog->confirmation()->findChild<KimoButton*>(QStringLiteral("accept"))->click();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const OrderDetailEntity after = order(52803);
    EXPECT_EQ(after.statusId, c.status);
    // Confirming keeps the two returned lines on the order; rejecting clears them.
    EXPECT_EQ(ConfirmReturnedProductsDialog::returnedLines(after).size(), c.returnedLines);
    EXPECT_EQ(after.priceOriginal, before.priceOriginal + c.added);
    EXPECT_EQ(after.totalPrice, before.totalPrice + c.added);
    // Deferred deletion, as events for the dialog may still be queued.
    dialog->deleteLater();
  }
}

TEST_F(DemoDialogsTest, TheAssigningShipmentCanBeCancelledOnce) {
  const OrderDetailEntity delivery = order(52812);
  ASSERT_EQ(delivery.shippingOrders.size(), 1);
  EXPECT_EQ(delivery.shippingOrders.first().status, "ASSIGNING");
  auto* dialog = show(new CancelShippingDialog(delivery.shippingOrders.first().parnerTransactionId,
                                               h_.action.get(), h_.window.get()));
  // The choice with index 3 must reach the order as the reason text checked below.
  dialog->selectReason(3);
  dialog->confirm();
  ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
  const OrderDetailEntity after = order(52812);
  EXPECT_EQ(after.shippingOrders.first().status, "CANCELLED");
  EXPECT_EQ(after.shippingOrders.first().cancelReason, "Không có tài xế nhận đơn");

  // Skips the dialog and goes straight to the cubit, to show that the back office itself refuses a
  // second cancellation.
  runTask(h_.action->cancelShipping("user_user_wrong", QStringLiteral("x"), "AHM-88812"));
  EXPECT_EQ(h_.action->state().message, "Chuyến giao hàng đã bị hủy");
}

TEST_F(DemoDialogsTest, AnUploadedInvoicePhotoIsKeptAndServed) {
  // Deletes the folder when it goes out of scope, so it has to live until the upload is done.
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("mst.png"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(solidPng(Qt::darkGreen, QSize(12, 9)));
  // Flushes the picture to disk before the dialog reads it by path.
  file.close();

  auto* dialog = show(new InvoiceUpdateDialog(52801, 0, h_.action.get(), h_.window.get()));
  // Stands in for the system's file chooser, which a test could not operate, and hands back the
  // prepared path at once.
  dialog->setImagePicker([path](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return path; });
  dialog->requestBox()->click();
  QTest::mouseClick(dialog->photoArea(), Qt::LeftButton);
  // The photo has to be in the dialog before the update is pressed, or the order would be saved
  // without it.
  ASSERT_TRUE(waitUntil([&] { return dialog->invoicePhoto().has_value(); }));
  dialog->updateButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
  ASSERT_TRUE(dialog->resultOrder());

  const OrderDetailEntity after = order(52801);
  // Both levels are optional and are checked before the dereferences below.
  ASSERT_TRUE(after.orderPayment && after.orderPayment->invoiceInfoPhoto);
  EXPECT_EQ(after.orderPayment->invoice, 1);
  const QString url = after.orderPayment->invoiceInfoPhoto->url;
  EXPECT_TRUE(url.startsWith(h_.rest.server.baseUrl().toString() + DemoDialogs::invoicePhotoPath));
  PictureBox picture(40, 30, PictureBox::Shape::rounded);
  // Loading the stored address proves that the uploaded bytes are served again as a readable
  // picture.
  picture.setSource(url);
  ASSERT_TRUE(waitUntil([&] { return picture.hasImage(); }));
}
