/*
 * Shows an order's payment method with a button to change it. Data enters through setOrder, which
 * keeps a copy of the order, writes the method's name and shows or hides the button. A press opens
 * a picker for the kept order, and the choice goes to the action cubit as a detached task. Nothing
 * here rewrites the label after a choice; that takes another setOrder.
 */
#include "features/order/presentation/widgets/payment_info.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/utils/start_detached.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/dialogs/payment_method_picker_dialog.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"

using namespace DetailPanel;

PaymentInfo::PaymentInfo(OrderActionCubit* actionCubit, QWidget* parent)
    : QWidget(parent), actionCubit_(actionCubit) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(blockTitle(pick("Phương thức thanh toán", "Payment method")));

  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  method_ = text({}, 14, 500);
  method_->setObjectName(QStringLiteral("paymentMethodName"));
  row->addWidget(method_, 1, Qt::AlignVCenter);
  update_ = new KimoButton(pick("Cập nhật", "Update"), KimoButtonVariant::outline, KimoButtonSize::small);
  update_->setObjectName(QStringLiteral("paymentMethodUpdate"));
  update_->setOnPressed([this] { openPicker(); });
  row->addWidget(update_, 0, Qt::AlignVCenter);
  // Until this call the row belongs to no widget. Adding it to the layout makes the label and the
  // button children of this widget, which then owns them.
  layout->addLayout(row);
}

QString PaymentInfo::paymentMethodName(qint64 id) {
  switch (id) {
    case 1: return pick("Tiền mặt", "Cash");
    case 2: return pick("Chuyển khoản", "Bank transfer");
    case 3: return pick("Ví điện tử", "E-wallet");
    case 4: return pick("Thẻ tín dụng", "Credit card");
    default: return pick("Phương thức thanh toán không hợp lệ", "Invalid payment method");
  }
}

bool PaymentInfo::canUpdate(const OrderDetailEntity& order) {
  return !order.receipt && order.statusId != 5 && order.statusId != 6 && order.statusId != 10;
}

void PaymentInfo::setOrder(const OrderDetailEntity& order) {
  order_ = order;
  // A missing method becomes 0, which has no case in paymentMethodName, so the label shows the
  // invalid text in red.
  const qint64 id = order.paymentMethod.value_or(0);
  method_->setText(paymentMethodName(id));
  method_->setColor(id >= 1 && id <= 4 ? Palette::ink : Palette::red);
  update_->setVisible(canUpdate(order));
}

void PaymentInfo::openPicker() {
  // The dialog does not block, so setOrder may replace order_ while it is open. The copied id
  // keeps the choice tied to the order it was opened for, and the QPointer covers a cubit
  // destroyed in the meantime.
  const qint64 orderId = order_.id;
  QPointer<OrderActionCubit> cubit(actionCubit_);
  auto* dialog = new PaymentMethodPickerDialog(
      order_.paymentMethod.value_or(0),
      [cubit, orderId](PaymentMethod method) {
        if (cubit)
          startDetached(cubit->updatePaymentMethod(orderId, method.id), QStringLiteral("payment method"));
      },
      this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}
