/*
 * Checks the customer and invoice part of the order panel: which views and buttons an order's
 * type, status, receipt, membership and payment settings bring up, and what the dialogs opened
 * from it do to the order. Tests change an order value and pass it to setOrder again, so one panel
 * goes through several states in a row. Results travel back through the harness's detail cubit: an
 * updated invoice is put straight into its state, while a picked customer causes a new fetch. The
 * fake server supplies pictures and its request log tells these two paths apart.
 */
#include "features/order/presentation/widgets/customer_info.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "features/order/presentation/dialogs/customer_picker_dialog.h"
#include "features/order/presentation/dialogs/invoice_update_dialog.h"
#include "features/order/presentation/dialogs/photo_viewer_dialog.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/picture_box.h"
#include "features/order/presentation/widgets/zoomable_photo_view.h"
#include "l10n/app_localizations.h"
#include "support/async_test.h"
#include "support/order_detail_fixture.h"
#include "support/order_panel_harness.h"

namespace {

const QString kOrderPath = QStringLiteral("/fnb/v1/admin/order/getOrderList");

CustomerEntity customer() {
  CustomerEntity c;
  c.id = 77;
  c.fullName = QStringLiteral("Nguyễn Thị Lan");
  c.phone = QStringLiteral("0912345678");
  return c;
}

// An absent photoUrl leaves the order without a photo, while an empty string attaches a photo that
// has no address. The check below tests presence, not emptiness, and the test for a photo without
// address relies on that difference.
std::shared_ptr<OrderPayment> invoiceSettings(qint64 invoice,
                                              std::optional<QString> photoUrl = std::nullopt) {
  auto payment = std::make_shared<OrderPayment>();
  payment->invoice = invoice;
  if (photoUrl) {
    AvatarEntity photo;
    photo.url = *photoUrl;
    payment->invoiceInfoPhoto = photo;
  }
  return payment;
}

class CustomerInfoTest : public ::testing::Test {
 protected:
  // Both cubits come from h_, which is declared first and therefore exists by the time the panel
  // is built.
  CustomerInfoTest() : panel_(new CustomerInfo(h_.detail.get(), h_.action.get())) { h_.mount(panel_); }

  OrderPanelHarness h_;
  CustomerInfo* panel_;
};

}  // namespace

TEST_F(CustomerInfoTest, MembershipChipJoinsTheDiscountAndTheNameUnseparated) {
  MembershipEntity gold;
  gold.name = QStringLiteral("Gold");
  gold.discountValue = 10;
  // The discount keeps one decimal and runs directly into the name: 10 and "Gold" give "10.0Gold".
  EXPECT_EQ(CustomerInfo::membershipText(gold), "Thành viên 10.0Gold");
  gold.discountValue = 5.5;
  EXPECT_EQ(CustomerInfo::membershipText(gold), "Thành viên 5.5Gold");

  OrderDetailEntity order = OrderPanelHarness::order(3, 2);
  order.customer = customer();
  panel_->setOrder(order);
  // A customer alone brings no chip; it is created only once the order itself carries a
  // membership, and is null until then.
  EXPECT_EQ(panel_->membershipChip(), nullptr);
  gold.discountValue = 10;
  order.membership = gold;
  panel_->setOrder(order);
  ASSERT_NE(panel_->membershipChip(), nullptr);
  EXPECT_EQ(panel_->membershipChip()->text(), "Thành viên 10.0Gold");

  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  EXPECT_EQ(CustomerInfo::membershipText(gold), "Member 10.0Gold");
  // Restores the language the other tests compare against, since the setting is not tied to this
  // fixture.
  AppLocalizations::setCurrentLocale(QStringLiteral("vi"));
}

TEST_F(CustomerInfoTest, WalkInCustomerCanBeAddedOnlyToAnOpenOrderWithoutReceipt) {
  panel_->setOrder(OrderPanelHarness::order(0, 2));
  EXPECT_EQ(panel_->nameView()->text(), "Khách lẻ");
  // Qt reports a widget as visible only if all its ancestors are shown too, so these checks depend
  // on the panel having been mounted by the fixture.
  EXPECT_FALSE(panel_->avatarView()->isVisible());
  EXPECT_FALSE(panel_->phoneView()->isVisible());
  EXPECT_TRUE(panel_->addCustomerButton()->isVisible());

  OrderDetailEntity withReceipt = OrderPanelHarness::order(0, 2);
  withReceipt.receipt = std::make_shared<ReceiptLiteEntity>();
  // Each order has one reason to refuse a customer: status 5, status 6, or a receipt on the
  // otherwise open status 2.
  for (const OrderDetailEntity& order :
       {OrderPanelHarness::order(0, 5), OrderPanelHarness::order(0, 6), withReceipt}) {
    panel_->setOrder(order);
    EXPECT_EQ(panel_->nameView()->text(), "Khách lẻ");
    EXPECT_FALSE(panel_->addCustomerButton()->isVisible());
  }

  // Same type and status as the first order, so the customer alone accounts for the button going
  // away.
  OrderDetailEntity known = OrderPanelHarness::order(0, 2);
  known.customer = customer();
  panel_->setOrder(known);
  EXPECT_EQ(panel_->nameView()->text(), "Nguyễn Thị Lan");
  EXPECT_EQ(panel_->phoneView()->text(), "0912345678");
  EXPECT_TRUE(panel_->avatarView()->isVisible());
  EXPECT_FALSE(panel_->addCustomerButton()->isVisible());
}

TEST_F(CustomerInfoTest, InvoiceUpdateButtonFollowsTypeStatusAndReceipt) {
  struct Case {
    qint64 type;
    qint64 status;
    bool receipt;
    bool shown;
  };
  QList<Case> cases;
  // Type 3 gets the button only at statuses 8, 9 and 10; the next loop lists the statuses where
  // types 3 and 2 go without it.
  for (qint64 status : {8, 9, 10}) cases.append({3, status, false, true});
  for (qint64 status : {1, 11, 12, 13, 2, 3, 4, 7}) {
    cases.append({3, status, false, false});
    cases.append({2, status, false, false});
  }
  // Type 1 has the button at each of these statuses, including those where type 3 does not.
  for (qint64 status : {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13}) cases.append({1, status, false, true});
  // Statuses 5 and 6 hide the button whatever the type.
  for (qint64 type : {0, 1, 2, 3}) {
    cases.append({type, 5, false, false});
    cases.append({type, 6, false, false});
  }
  // Both pairs are shown without a receipt in the rows above, so here the receipt alone hides the
  // button.
  cases.append({1, 3, true, false});
  cases.append({3, 9, true, false});
  for (const Case& c : cases) {
    OrderDetailEntity order = OrderPanelHarness::order(c.type, c.status);
    if (c.receipt) order.receipt = std::make_shared<ReceiptLiteEntity>();
    panel_->setOrder(order);
    EXPECT_EQ(panel_->invoiceUpdateButton()->isVisible(), c.shown)
        << "type " << c.type << " status " << c.status << " receipt " << c.receipt;
  }
}

TEST_F(CustomerInfoTest, InvoiceRequestShowsTheBoxAndThePhoto) {
  OrderDetailEntity order = OrderPanelHarness::order(1, 2);
  panel_->setOrder(order);
  EXPECT_TRUE(panel_->noInvoiceLines()->isVisible());
  EXPECT_FALSE(panel_->invoiceRequestBox()->isVisible());

  // The invoice flag decides, not the photo: with 0 the photo stays hidden although it has an
  // address.
  order.orderPayment = invoiceSettings(0, QStringLiteral("https://cdn.example/invoice.jpg"));
  panel_->setOrder(order);
  EXPECT_TRUE(panel_->noInvoiceLines()->isVisible());
  EXPECT_FALSE(panel_->invoicePhoto()->isVisible());

  // With the flag at 1 the box replaces the "no invoice" lines, and the photo view still waits for
  // a photo to be attached.
  order.orderPayment = invoiceSettings(1);
  panel_->setOrder(order);
  EXPECT_TRUE(panel_->invoiceRequestBox()->isVisible());
  EXPECT_FALSE(panel_->noInvoiceLines()->isVisible());
  EXPECT_FALSE(panel_->invoicePhoto()->isVisible());

  order.orderPayment = invoiceSettings(1, QStringLiteral("https://cdn.example/invoice.jpg"));
  panel_->setOrder(order);
  EXPECT_TRUE(panel_->invoicePhoto()->isVisible());
  panel_->openPhotoViewer();
  EXPECT_EQ(h_.dialogs<PhotoViewerDialog>().size(), 1);
}

TEST_F(CustomerInfoTest, AvatarAndInvoicePhotoLoadFromTheirAddresses) {
  OrderDetailEntity order = OrderPanelHarness::order(1, 2);
  order.customer = customer();
  AvatarEntity avatar;
  // The avatar is loaded from its thumbnail, whereas the invoice photo uses its url, so the two
  // addresses are set in different fields.
  avatar.thumbnail = h_.pictureUrl(QStringLiteral("/img/lan.png"));
  order.customer->avatar = avatar;
  order.orderPayment = invoiceSettings(1, h_.pictureUrl(QStringLiteral("/img/invoice.png")));
  panel_->setOrder(order);
  // Both pictures arrive asynchronously over HTTP, so the test waits for the pair before it goes
  // on.
  ASSERT_TRUE(
      waitUntil([&] { return panel_->avatarView()->hasImage() && panel_->invoicePhoto()->hasImage(); }));

  // Emits the signal directly, which tests the panel's reaction to a click without sending a mouse
  // event.
  Q_EMIT panel_->invoicePhoto()->clicked();
  ASSERT_EQ(h_.dialogs<PhotoViewerDialog>().size(), 1);
  PhotoViewerDialog* viewer = h_.dialogs<PhotoViewerDialog>().first();
  EXPECT_TRUE(waitUntil([&] { return viewer->photoView()->hasImage(); }));
  EXPECT_FALSE(viewer->isLoading());
  viewer->closeButton()->click();
  EXPECT_TRUE(h_.dialogs<PhotoViewerDialog>().isEmpty());

  // Passing the order again without an avatar address must drop the picture already loaded, or the
  // previous customer's face would stay on screen.
  order.customer->avatar->thumbnail = QString();
  panel_->setOrder(order);
  EXPECT_FALSE(panel_->avatarView()->hasImage());
}

TEST_F(CustomerInfoTest, InvoicePhotoShowsATurningRingWhileItLoads) {
  // The delayed reply leaves the photo in its loading state for the checks made right after
  // setOrder.
  h_.rest.server.on(QStringLiteral("GET"), QStringLiteral("/img/slow.png"),
                    FakeReply::withRaw(200, OrderPanelHarness::png(), "image/png").after(300));
  OrderDetailEntity order = OrderPanelHarness::order(1, 2);
  order.orderPayment = invoiceSettings(1, h_.rest.server.baseUrl().toString() + "/img/slow.png");
  panel_->setOrder(order);
  EXPECT_TRUE(panel_->invoicePhoto()->isLoading());
  EXPECT_TRUE(panel_->invoicePhoto()->isSpinning());
  ASSERT_TRUE(waitUntil([&] { return panel_->invoicePhoto()->hasImage(); }));
  EXPECT_FALSE(panel_->invoicePhoto()->isSpinning());
}

TEST_F(CustomerInfoTest, InvoicePhotoWithoutAddressOpensNoViewer) {
  OrderDetailEntity order = OrderPanelHarness::order(1, 2);
  // An empty address still counts as an attached photo: the view is shown, but a click has nothing
  // to open.
  order.orderPayment = invoiceSettings(1, QString());
  panel_->setOrder(order);
  EXPECT_TRUE(panel_->invoicePhoto()->isVisible());
  Q_EMIT panel_->invoicePhoto()->clicked();
  EXPECT_TRUE(h_.dialogs<PhotoViewerDialog>().isEmpty());
}

TEST_F(CustomerInfoTest, UpdatedInvoiceReplacesTheOrderInPlace) {
  OrderDetailEntity order = OrderPanelHarness::order(1, 2);
  order.orderPayment = invoiceSettings(1);
  panel_->setOrder(order);
  panel_->invoiceUpdateButton()->click();
  ASSERT_EQ(h_.dialogs<InvoiceUpdateDialog>().size(), 1);
  InvoiceUpdateDialog* dialog = h_.dialogs<InvoiceUpdateDialog>().first();
  // The dialog takes its id and invoice flag from the order given to setOrder; nothing has been
  // loaded into the detail cubit at this point.
  EXPECT_EQ(dialog->orderId(), 501);
  EXPECT_EQ(dialog->invoice(), 1);
  EXPECT_EQ(dialog->actionCubit(), h_.action.get());

  OrderDetailEntity updated = order;
  updated.orderPayment = invoiceSettings(0);
  dialog->closeWithOrder(updated);
  // The detail state starts without an order here, so a value appearing in it shows that the
  // dialog's result was handed over.
  ASSERT_TRUE(waitUntil([&] { return h_.detail->state().orderDetail.has_value(); }));
  EXPECT_EQ(h_.detail->state().orderDetail->orderPayment->invoice, 0);
  // The order came from the dialog, so no request of any kind may have been sent.
  EXPECT_TRUE(h_.rest.server.requests().isEmpty());
}

TEST_F(CustomerInfoTest, InvoiceDialogClosedWithoutResultChangesNothing) {
  OrderDetailEntity order = OrderPanelHarness::order(1, 2);
  panel_->setOrder(order);
  panel_->invoiceUpdateButton()->click();
  ASSERT_EQ(h_.dialogs<InvoiceUpdateDialog>().size(), 1);
  // The order has no payment settings, and the dialog then starts from invoice 0.
  EXPECT_EQ(h_.dialogs<InvoiceUpdateDialog>().first()->invoice(), 0);
  h_.dialogs<InvoiceUpdateDialog>().first()->reject();
  QCoreApplication::processEvents();
  // Rejecting carries no order, so the detail state stays as empty as it was at the start.
  EXPECT_FALSE(h_.detail->state().orderDetail.has_value());
}

TEST_F(CustomerInfoTest, PickedCustomerReloadsTheOrderThenSaysSo) {
  h_.loadOrder(orderDetailFixture());
  OrderDetailEntity order = *h_.detail->state().orderDetail;
  // No customer, no receipt and status 2 are the conditions under which the add button is offered.
  order.customer.reset();
  order.receipt.reset();
  order.statusId = 2;
  panel_->setOrder(order);
  const qsizetype loads = h_.rest.server.count(QStringLiteral("GET"), kOrderPath);

  panel_->addCustomerButton()->click();
  ASSERT_EQ(h_.dialogs<CustomerPickerDialog>().size(), 1);
  CustomerPickerDialog* picker = h_.dialogs<CustomerPickerDialog>().first();
  EXPECT_EQ(picker->orderId(), order.id);
  EXPECT_EQ(picker->actionCubit(), h_.action.get());
  // Ends the picker as if a customer had been chosen, without going through its list.
  picker->finishSelection();

  // The toast comes after the reload, so once it is there the count is final and can be compared
  // without another wait.
  ASSERT_TRUE(waitUntil([&] { return h_.toastTitles().contains("Khách hàng đã được cập nhật"); }));
  EXPECT_EQ(h_.rest.server.count(QStringLiteral("GET"), kOrderPath), loads + 1);
}
