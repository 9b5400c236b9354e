/*
 * Builds a list of radio rows over the payment types and passes the chosen one to a callback after
 * a short wait. A click goes through the button group to select(), which updates the stored
 * method. The update button then starts a coroutine that locks the dialog, sleeps, calls the
 * callback and accepts. The loading flag is shared by these paths, and setLoading() is what gives
 * the buttons their actions or takes them away.
 */
#include "features/order/presentation/dialogs/payment_method_picker_dialog.h"

#include <QButtonGroup>
#include <QCoroTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/errors/error_message.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"

using DetailPanel::pick;

namespace {

// A radio row that a press anywhere on its width picks.
class RadioRow : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  // The stock radio button reacts only on its indicator and label, so the empty space to the right
  // of a short name would ignore presses.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

// The selection is settled before any row exists, because the loop below compares each row with it
// to decide which starts checked.
PaymentMethodPickerDialog::PaymentMethodPickerDialog(qint64 currentPaymentMethodId,
                                                     std::function<void(PaymentMethod)> onSelected,
                                                     QWidget* parent)
    : KimoOverlayDialog(parent, 8.0),
      currentId_(currentPaymentMethodId),
      onSelected_(std::move(onSelected)),
      selected_(initialMethod(currentPaymentMethodId)) {
  const AppThemeData& theme = AppTheme::light();
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("paymentPickerBody"));
  body->setStyleSheet(QStringLiteral("QWidget#paymentPickerBody { background: transparent; }"));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(24, 24, 24, 20);
  layout->setSpacing(16);

  title_ = new KimoText(pick("Phương thức thanh toán", "Payment method"), KimoTextStyle::nonSelectable, body);
  title_->setTextStyle(theme.text.titleLarge.withWeight(700));
  layout->addWidget(title_);

  auto* choices = new QWidget(body);
  choices->setFixedWidth(300);
  auto* choiceLayout = new QVBoxLayout(choices);
  choiceLayout->setContentsMargins(0, 0, 0, 0);
  choiceLayout->setSpacing(2);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  for (qsizetype i = 0; i < paymentTypes.size(); ++i) {
    auto* row = new RadioRow(paymentTypes.at(i).name, choices);
    row->setObjectName(QStringLiteral("paymentType%1").arg(paymentTypes.at(i).id));
    row->setFont(theme.text.bodyLarge.font());
    row->setMinimumHeight(40);
    row->setCursor(Qt::PointingHandCursor);
    row->setChecked(paymentTypes.at(i).id == selected_.id);
    // The button id is the position in paymentTypes, not the payment id, so idClicked delivers an
    // index that select() can use directly on both lists.
    group_->addButton(row, static_cast<int>(i));
    rows_.append(row);
    choiceLayout->addWidget(row);
  }
  // idClicked fires for clicks but not for setChecked(), so the setChecked() inside select() does
  // not call back into it.
  connect(group_, &QButtonGroup::idClicked, this, [this](int index) { select(index); });
  layout->addWidget(choices);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(8);
  actions->addStretch(1);
  cancel_ = new KimoButton(pick("Hủy", "Cancel"), KimoButtonVariant::ghost, KimoButtonSize::medium, body);
  cancel_->setObjectName(QStringLiteral("cancel"));
  update_ =
      new KimoButton(pick("Cập nhật", "Update"), KimoButtonVariant::primary, KimoButtonSize::medium, body);
  update_->setObjectName(QStringLiteral("update"));
  actions->addWidget(cancel_);
  actions->addWidget(update_);
  layout->addLayout(actions);

  overlay_ = new LoadingOverlay(body, card());
  cardLayout()->addWidget(overlay_);
  // Must come last: it touches the rows, both buttons and the overlay, and gives the buttons their
  // first actions.
  setLoading(false);
}

// An absent or unknown id falls back to the first entry, so the list must not be empty.
PaymentMethod PaymentMethodPickerDialog::initialMethod(std::optional<qint64> paymentMethodId) {
  for (const PaymentMethod& method : paymentTypes) {
    if (paymentMethodId && method.id == *paymentMethodId) return method;
  }
  return paymentTypes.first();
}

void PaymentMethodPickerDialog::select(qsizetype index) {
  // With four types, indexes 0 to 3 pass while -1 and 4 return, and nothing changes during
  // loading.
  if (loading_ || index < 0 || index >= paymentTypes.size()) return;
  selected_ = paymentTypes.at(index);
  rows_.at(index)->setChecked(true);
}

void PaymentMethodPickerDialog::choose(const PaymentMethod& method) {
  for (qsizetype i = 0; i < paymentTypes.size(); ++i) {
    if (paymentTypes.at(i).id == method.id) select(i);
  }
  // An id that matched no row keeps the earlier selection and still presses the button. While
  // loading the button has no action, so nothing happens.
  if (update_->hasAction()) update_->click();
}

void PaymentMethodPickerDialog::setLoading(bool loading) {
  loading_ = loading;
  for (QRadioButton* row : rows_) row->setEnabled(!loading);
  // An empty function removes the action, which keeps a second press from starting another update
  // during the wait.
  cancel_->setOnPressed(loading ? std::function<void()>() : [this] { reject(); });
  update_->setOnPressed(loading ? std::function<void()>() : [this] {
    startDetached(updatePaymentMethod(), QStringLiteral("payment method picker"));
  });
  overlay_->setLoading(loading, pick("Cập nhật", "Update"));
}

QCoro::Task<void> PaymentMethodPickerDialog::updatePaymentMethod() {
  // The dialog may be destroyed while the coroutine sleeps, so members are touched after the wait
  // only once this guarded pointer has been checked.
  QPointer<PaymentMethodPickerDialog> self(this);
  setLoading(true);
  try {
    co_await QCoro::sleepFor(delay_);
    // A dialog hidden during the wait counts as dismissed, and the callback is not called.
    if (self && self->isVisible()) {
      if (onSelected_) onSelected_(selected_);
      accept();
    }
  } catch (...) {
    const QString error = errorMessage(std::current_exception());
    if (self && self->isVisible()) {
      ToastHelper::showError(
          this, pick("Lỗi cập nhật phương thức thanh toán: ", "Error updating payment method: ") + error);
    }
  }
  if (self) setLoading(false);
}
