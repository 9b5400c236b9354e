/*
 * Shows an order's customer, membership and invoice request, and opens the dialogs that change
 * them. The constructor builds the views once; setOrder then fills them and switches their
 * visibility, and only the membership chip is made anew each time. The static predicates decide
 * from the order alone which buttons and invoice views appear. The dialogs work on the order last
 * given to setOrder, and their outcome goes to the detail cubit, not straight into these views, so
 * another setOrder is needed to show it.
 */
#include "features/order/presentation/widgets/customer_info.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/layout/kimo_divider.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/utils/json_readers.h"
#include "core/utils/start_detached.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/dialogs/customer_picker_dialog.h"
#include "features/order/presentation/dialogs/invoice_update_dialog.h"
#include "features/order/presentation/dialogs/photo_viewer_dialog.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/picture_box.h"

using namespace DetailPanel;

namespace {

// A bold red "▲" and a line of text.
QWidget* warningLine(const QString& line) {
  // The row is created without a parent; the caller must add it to a layout that belongs to a
  // widget, which then owns it.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(text(QStringLiteral("▲"), 12, 700, Palette::red), 0, Qt::AlignTop);
  layout->addWidget(text(line, 13, 400, Palette::ink), 1);
  return row;
}

// Reloads the order once the customer changed, then says so. The panel may be
// rebuilt meanwhile, so only the holder and the window are kept.
QCoro::Task<void> reloadAfterCustomerChange(QPointer<OrderDetailCubit> cubit, QPointer<QWidget> window) {
  // The cubit is tested before the reload because the dialog's callback can come after it is gone.
  // The window is tested after the wait because it can close in the meantime.
  if (!cubit) co_return;
  co_await cubit->refreshOrderDetail();
  if (window) ToastHelper::showSuccess(window, pick("Khách hàng đã được cập nhật", "Customer updated"));
}

}  // namespace

CustomerInfo::CustomerInfo(OrderDetailCubit* detailCubit, OrderActionCubit* actionCubit, QWidget* parent)
    : QWidget(parent), detailCubit_(detailCubit), actionCubit_(actionCubit) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(blockTitle(pick("Khách hàng", "Customer")));

  // Avatar and name.
  auto* who = new QHBoxLayout;
  who->setSpacing(10);
  avatar_ = new PictureBox(30, 30, PictureBox::Shape::circle);
  avatar_->setPlaceholder(DetailGlyph::person, Palette::grey, Palette::placeholder, 18);
  avatar_->setFrame(Palette::lightGrey);
  who->addWidget(avatar_, 0, Qt::AlignVCenter);
  auto* names = new QVBoxLayout;
  names->setSpacing(1);
  name_ = text({}, 14, 600);
  name_->setObjectName(QStringLiteral("customerName"));
  name_->setMaxLines(2);
  phone_ = text({}, 12, 400, Palette::grey);
  phone_->setObjectName(QStringLiteral("customerPhone"));
  names->addWidget(name_);
  names->addWidget(phone_);
  who->addLayout(names, 1);
  layout->addLayout(who);

  // An empty layout that holds the chip's place between the name and the add button, so setOrder
  // can insert or remove the chip without disturbing its neighbours.
  membershipRow_ = new QVBoxLayout;
  membershipRow_->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(membershipRow_);

  addCustomer_ = new KimoButton(pick("Thêm khách hàng", "Add customer"), KimoButtonVariant::success,
                                KimoButtonSize::medium);
  addCustomer_->setObjectName(QStringLiteral("addCustomer"));
  addCustomer_->setGlyph(KimoGlyph::personAdd);
  addCustomer_->setFullWidth(true);
  addCustomer_->setOnPressed([this] { openCustomerPicker(); });
  layout->addWidget(addCustomer_);

  layout->addSpacing(4);
  layout->addWidget(new KimoDivider);
  layout->addSpacing(4);

  // Invoice.
  invoiceBox_ = new FramedBox(Palette::paleGreen, Palette::greenFrame, 8);
  invoiceBox_->setObjectName(QStringLiteral("invoiceRequested"));
  auto* requested = new QHBoxLayout;
  requested->setSpacing(8);
  requested->addWidget(new DetailGlyphView(DetailGlyph::checkCircle, 18, Palette::green), 0,
                       Qt::AlignVCenter);
  requested->addWidget(
      text(pick("Yêu cầu lấy hoá đơn đỏ", "Customer requests invoice"), 13, 600, Palette::green), 1);
  invoiceBox_->boxLayout()->addLayout(requested);
  layout->addWidget(invoiceBox_);

  invoicePhoto_ = new PictureBox(120, 120, PictureBox::Shape::rounded);
  invoicePhoto_->setObjectName(QStringLiteral("invoicePhoto"));
  invoicePhoto_->setPlaceholder(DetailGlyph::image, Palette::green, Palette::paleGrey, 28);
  invoicePhoto_->setFrame(Palette::lightGrey, 6);
  invoicePhoto_->setShowsProgress(true);
  invoicePhoto_->setCursor(Qt::PointingHandCursor);
  connect(invoicePhoto_, &PictureBox::clicked, this, [this] { openPhotoViewer(); });
  layout->addWidget(invoicePhoto_);

  noInvoice_ = new QWidget;
  noInvoice_->setObjectName(QStringLiteral("noInvoice"));
  auto* lines = new QVBoxLayout(noInvoice_);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(4);
  lines->addWidget(warningLine(
      pick("Khách hàng không yêu cầu tách hóa đơn", "Customer does not request separate invoice")));
  lines->addWidget(
      warningLine(pick("Khách hàng không yêu cầu lấy hoá đơn đỏ", "Customer does not request red invoice")));
  layout->addWidget(noInvoice_);

  // The gap is a widget and not layout spacing, so that it can be hidden together with the update
  // button and leaves no blank strip.
  invoiceUpdateGap_ = new QWidget;
  invoiceUpdateGap_->setFixedHeight(4);
  layout->addWidget(invoiceUpdateGap_);
  invoiceUpdate_ =
      new KimoButton(pick("Cập nhật", "Update"), KimoButtonVariant::success, KimoButtonSize::medium);
  invoiceUpdate_->setObjectName(QStringLiteral("invoiceUpdate"));
  invoiceUpdate_->setFullWidth(true);
  invoiceUpdate_->setOnPressed(
      [this] { startDetached(openInvoiceUpdate(), QStringLiteral("invoice update")); });
  layout->addWidget(invoiceUpdate_);
}

QString CustomerInfo::membershipText(const MembershipEntity& membership) {
  return pick("Thành viên ", "Member ") + realToString(membership.discountValue) + membership.name;
}

// Unlike CampaignInfo::canEdit, this does not exclude status 10: an order there with no customer
// and no receipt can still be given one.
bool CustomerInfo::canAddCustomer(const OrderDetailEntity& order) {
  return !order.customer && order.statusId != 5 && order.statusId != 6 && !order.receipt;
}

// A receipt or status 5 or 6 rules the update out for every order type. The status list then
// applies to types 2 and 3 only: without a receipt, type 3 at status 2 gives false, type 3 at
// status 8 gives true, and type 1 at status 2 gives true.
bool CustomerInfo::canUpdateInvoice(const OrderDetailEntity& order) {
  if (order.receipt || order.statusId == 5 || order.statusId == 6) return false;
  static const QList<qint64> openAtTable{1, 11, 12, 13, 2, 3, 4, 7};
  if ((order.type == 2 || order.type == 3) && openAtTable.contains(order.statusId)) return false;
  return true;
}

// An order without payment data counts as not requested, as does any invoice value other than 1. A
// true result therefore also guarantees that orderPayment is set, which setOrder relies on.
bool CustomerInfo::invoiceRequested(const OrderDetailEntity& order) {
  return order.orderPayment && order.orderPayment->invoice == 1;
}

void CustomerInfo::setOrder(const OrderDetailEntity& order) {
  order_ = order;
  const std::optional<CustomerEntity>& customer = order.customer;
  avatar_->setVisible(customer.has_value());
  const QString thumbnail = customer && customer->avatar ? customer->avatar->thumbnail : QString();
  // The same non-empty address is not set again, so repeated updates of one order leave the loaded
  // picture alone. An empty address is always passed on, also on the first call, when avatarUrl_
  // is still empty and would compare equal.
  if (thumbnail != avatarUrl_ || thumbnail.isEmpty()) {
    avatarUrl_ = thumbnail;
    avatar_->setSource(thumbnail);
  }
  name_->setText(customer ? customer->fullName : pick("Khách lẻ", "Walk-in customer"));
  phone_->setText(customer ? customer->phone : QString());
  // The test for a customer must come first, since it protects the access to the phone number
  // behind it.
  phone_->setVisible(customer.has_value() && !customer->phone.isEmpty());

  clearLayout(membershipRow_);
  // Reset before the test below, so that membershipChip() returns null for an order without a
  // membership and not the chip of the previous order.
  membership_ = nullptr;
  if (order.membership) {
    membership_ = new PillLabel(membershipText(*order.membership), Palette::orange, QColor(0xFF, 0xF7, 0xED));
    membership_->setObjectName(QStringLiteral("membershipChip"));
    membership_->setFrame(Palette::orange);
    membership_->setTextFont(12, 600);
    membership_->setPadding(10, 4);
    membershipRow_->addWidget(membership_, 0, Qt::AlignLeft);
  }
  addCustomer_->setVisible(canAddCustomer(order));

  const bool requested = invoiceRequested(order);
  invoiceBox_->setVisible(requested);
  noInvoice_->setVisible(!requested);
  // Reading orderPayment is allowed here only because requested is tested first; the address below
  // depends on hasPhoto in the same way.
  const bool hasPhoto = requested && order.orderPayment->invoiceInfoPhoto.has_value();
  invoicePhoto_->setVisible(hasPhoto);
  const QString url = hasPhoto ? order.orderPayment->invoiceInfoPhoto->url : QString();
  if (url != photoUrl_ || url.isEmpty()) {
    // openPhotoViewer reads this field, so it has to follow the order even when the photo is
    // removed; an empty value turns the viewer off.
    photoUrl_ = url;
    invoicePhoto_->setSource(url);
  }
  const bool canUpdate = canUpdateInvoice(order);
  invoiceUpdateGap_->setVisible(canUpdate);
  invoiceUpdate_->setVisible(canUpdate);
}

void CustomerInfo::openCustomerPicker() {
  QPointer<OrderDetailCubit> cubit(detailCubit_);
  // The window is looked up now, while the panel surely exists, and the callback captures no
  // pointer to the panel.
  QPointer<QWidget> window(this->window());
  auto* dialog = new CustomerPickerDialog(
      order_.id, [cubit, window] { reloadAfterCustomerChange(cubit, window); }, actionCubit_, this);
  // open() returns at once, so the dialog has to delete itself when it closes.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

QCoro::Task<void> CustomerInfo::openInvoiceUpdate() {
  QPointer<OrderDetailCubit> cubit(detailCubit_);
  // An order without payment data opens the dialog with 0, which invoiceRequested also reads as no
  // request.
  const qint64 invoice = order_.orderPayment ? order_.orderPayment->invoice : 0;
  QPointer<InvoiceUpdateDialog> dialog(new InvoiceUpdateDialog(order_.id, invoice, actionCubit_, this));
  dialog->open();
  co_await qCoro(dialog.data(), &QDialog::finished);
  if (!dialog) co_return;
  // The result is copied out before the dialog is scheduled for deletion. It is empty when the
  // dialog yields no order, and then the cubit is left unchanged. Otherwise the returned order is
  // handed over directly, without calling refreshOrderDetail.
  const std::optional<OrderDetailEntity> result = dialog->resultOrder();
  dialog->deleteLater();
  if (result && cubit) cubit->updateOrderDetail(*result);
}

void CustomerInfo::openPhotoViewer() {
  if (photoUrl_.isEmpty()) return;
  PhotoViewerDialog::show(this, photoUrl_);
}
