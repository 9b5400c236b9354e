/*
 * Shows an order's delivery address, a card for its latest shipment and at most one button, to
 * book or to cancel. setOrder is the entry for data: it stores the order, picks the shipment and
 * then rebuilds the card and the button from it. Changes in the action cubit come in through
 * onActionState, which rebuilds only the button and reports the outcome of a booking in a toast.
 * The card and the button are built anew each time, so pointers to them hold only until the next
 * rebuild.
 */
#include "features/order/presentation/widgets/shipping_info.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/layout/kimo_divider.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/utils/json_readers.h"
#include "features/order/domain/entities/shipping_order_status.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/dialogs/cancel_shipping_dialog.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"

using namespace DetailPanel;

namespace {

// A grey glyph and a line of text.
QWidget* iconLine(DetailGlyph glyph, KimoText* line) {
  // Created without a parent; the layout it is added to gives it one, and the text line becomes a
  // child of this row in the same way.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(new DetailGlyphView(glyph, 14, Palette::grey), 0, Qt::AlignVCenter);
  layout->addWidget(line, 1);
  return row;
}

}  // namespace

ShippingInfo::ShippingInfo(OrderActionCubit* actionCubit, QWidget* parent)
    : QWidget(parent), actionCubit_(actionCubit) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  address_ = text({}, 13, 400);
  address_->setObjectName(QStringLiteral("shippingAddress"));
  address_->setMaxLines(3);
  layout->addWidget(address_);
  cardHolder_ = new QVBoxLayout;
  cardHolder_->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(cardHolder_);
  actionHolder_ = new QVBoxLayout;
  actionHolder_->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(actionHolder_);

  if (actionCubit_) {
    // Takes the present status as the starting point, so an outcome reached before this widget
    // existed is not announced as new.
    shippingStatus_ = actionCubit_->state().shippingStatus;
    connect(actionCubit_, &CubitBase::stateChanged, this, [this] { onActionState(); });
  }
}

// Keeps the best candidate in one pass; an empty list gives no shipment. A dated shipment beats an
// undated one wherever it stands. For dates 10:00, none, 10:00 the first is taken, the undated one
// is passed over and the third wins the tie. If none has a date, the last in the list is returned.
std::optional<ShippingOrderEntity> ShippingInfo::currentShipment(const OrderDetailEntity& order) {
  std::optional<ShippingOrderEntity> latest;
  std::optional<QDateTime> latestDate;
  for (const ShippingOrderEntity& shipment : order.shippingOrders) {
    const std::optional<QDateTime> date = parseIsoDateTime(shipment.date);
    // Later in the list wins a tie, as a stable sort would leave it last.
    const bool later = !latest || (date && (!latestDate || *date >= *latestDate)) || (!date && !latestDate);
    if (later) {
      latest = shipment;
      latestDate = date;
    }
  }
  return latest;
}

ShippingInfo::Action ShippingInfo::actionFor(const std::optional<ShippingOrderEntity>& shipment) {
  // An order without a shipment offers booking. Bookable is tested before cancelable, so a status
  // that met both would offer booking.
  if (!shipment || ShippingOrderStatus::isBookable(shipment->status)) return Action::book;
  if (ShippingOrderStatus::isCancelable(shipment->status)) return Action::cancel;
  return Action::none;
}

// IDLE and FAILED red, ASSIGNING orange, ACCEPTED blue, IN-PROCESS indigo,
// COMPLETED green, CANCELLED and any other grey.
QColor ShippingInfo::statusColor(const QString& status) {
  if (status == ShippingOrderStatus::idle || status == ShippingOrderStatus::failed) return Palette::red;
  if (status == ShippingOrderStatus::assigning) return Palette::orange;
  if (status == ShippingOrderStatus::accepted) return Palette::blue;
  if (status == ShippingOrderStatus::inProcess) return Palette::indigo;
  if (status == ShippingOrderStatus::completed) return Palette::green;
  return Palette::grey;
}

void ShippingInfo::setOrder(const OrderDetailEntity& order) {
  order_ = order;
  // Must be set before the two rebuilds, which read shipment_ and not the order passed in.
  shipment_ = currentShipment(order);
  address_->setText(pick("Địa chỉ giao hàng", "Shipping address") + QStringLiteral(": ") + order.address);
  rebuildCard();
  rebuildAction();
}

void ShippingInfo::rebuildCard() {
  clearLayout(cardHolder_);
  // Reset together with the layout, because the early return below and a shipment without a driver
  // leave some of these unset; they would otherwise still point at the previous card's widgets.
  card_ = nullptr;
  status_ = nullptr;
  updated_ = nullptr;
  driver_ = nullptr;
  driverPhone_ = nullptr;
  if (!shipment_) return;

  card_ = new FramedBox(Palette::paleGrey, Palette::lightGrey, 8);
  card_->setObjectName(QStringLiteral("shipmentCard"));
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  KimoText* code = text(QStringLiteral("Mã vận đơn: ") + shipment_->parnerTransactionId, 13, 600);
  code->setObjectName(QStringLiteral("shipmentCode"));
  code->setMaxLines(2);
  // The stretch gives the code all the width the pill leaves, and it may wrap to two lines.
  top->addWidget(code, 1);

  const QColor colour = statusColor(shipment_->status);
  QColor fill = colour;
  // The pill's background is its text colour at a tenth of the opacity, so the two stay matched
  // for each status.
  fill.setAlphaF(0.1f);
  status_ = new PillLabel(ShippingOrderStatus::getDisplayName(shipment_->status), colour, fill);
  status_->setObjectName(QStringLiteral("shipmentStatus"));
  status_->setTextFont(11, 600);
  top->addWidget(status_, 0, Qt::AlignTop);
  card_->boxLayout()->addLayout(top);
  // Under the code, across the whole card: beside the pill a full time does not fit the panel.
  updated_ = text(QStringLiteral("Cập nhật lúc ") + shipment_->date, 11, 400, Palette::grey);
  updated_->setObjectName(QStringLiteral("shipmentUpdated"));
  updated_->setMaxLines(1);
  card_->boxLayout()->addWidget(updated_);

  // The phone line depends on the name: a shipment with a phone number but no driver name shows
  // neither line.
  if (!shipment_->driverName.isEmpty()) {
    card_->boxLayout()->addWidget(new KimoDivider);
    driver_ = text(QStringLiteral("Tài xế: ") + shipment_->driverName, 12, 400, Palette::ink);
    card_->boxLayout()->addWidget(iconLine(DetailGlyph::person, driver_));
    if (!shipment_->driverPhone.isEmpty()) {
      driverPhone_ = text(QStringLiteral("SĐT: ") + shipment_->driverPhone, 12, 400, Palette::ink);
      card_->boxLayout()->addWidget(iconLine(DetailGlyph::phone, driverPhone_));
    }
  }
  cardHolder_->addWidget(card_);
}

// Builds the button from shipment_ and shippingStatus_, so both must be up to date before the
// call. While an action is loading the button gets no press handler, which keeps a second request
// from being started here; only the booking button also changes its text and shows the loading
// state.
void ShippingInfo::rebuildAction() {
  clearLayout(actionHolder_);
  action_ = nullptr;
  const bool busy = shippingStatus_ == BaseStatus::loading;
  switch (actionFor(shipment_)) {
    case Action::book:
      action_ =
          new KimoButton(busy ? QStringLiteral("Đang đặt vận chuyển...") : QStringLiteral("Đặt vận chuyển"),
                         KimoButtonVariant::primary, KimoButtonSize::medium);
      action_->setObjectName(QStringLiteral("bookShipping"));
      action_->setGlyph(KimoGlyph::localShipping);
      action_->setLoading(busy);
      if (!busy) action_->setOnPressed([this] { book(); });
      break;
    case Action::cancel:
      action_ = new KimoButton(QStringLiteral("Hủy vận chuyển"), KimoButtonVariant::outline,
                               KimoButtonSize::medium);
      action_->setObjectName(QStringLiteral("cancelShipping"));
      action_->setGlyph(KimoGlyph::cancel);
      if (!busy) action_->setOnPressed([this] { openCancel(); });
      break;
    // Has to leave the function and not just the switch, since action_ is null here and is used
    // right below.
    case Action::none: return;
  }
  action_->setFullWidth(true);
  actionHolder_->addWidget(action_);
}

void ShippingInfo::onActionState() {
  const OrderActionState& state = actionCubit_->state();
  // A state change that leaves the shipping status as it was stops here, so the same outcome does
  // not bring up its toast again.
  if (state.shippingStatus == shippingStatus_) return;
  // Stored before the rebuild, which reads this field to decide whether the button is busy.
  shippingStatus_ = state.shippingStatus;
  rebuildAction();
  // The button is refreshed for every kind of shipping action, but only a booking is reported from
  // here.
  if (state.shippingActionType != ShippingActionType::book) return;
  if (state.shippingStatus == BaseStatus::success) {
    ToastHelper::showSuccess(this, pick("Đặt vận chuyển thành công", "Book shipping successful"));
  } else if (state.shippingStatus == BaseStatus::failure) {
    ToastHelper::showError(this, state.message.isEmpty()
                                     ? pick("Đặt vận chuyển thất bại", "Book shipping failed")
                                     : state.message);
  }
}

void ShippingInfo::book() {
  if (!actionCubit_) return;
  // The partner id sent with the booking comes from the restaurant, so without one the user gets a
  // warning and no request is made.
  if (!order_.restaurant) {
    ToastHelper::showWarning(this,
                             pick("Đơn hàng không có thông tin nhà hàng, chưa thể đặt vận chuyển",
                                  "The order has no restaurant information, shipping cannot be booked"));
    return;
  }
  actionCubit_->bookShipping(order_.id, order_.restaurant->baseShippingPartnerId);
}

void ShippingInfo::openCancel() {
  if (!shipment_) return;
  auto* dialog = new CancelShippingDialog(shipment_->parnerTransactionId, actionCubit_, this);
  // open() returns at once, so the dialog cannot be deleted here and deletes itself when closed.
  // As a child of this widget it also goes away if the widget is destroyed first.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}
