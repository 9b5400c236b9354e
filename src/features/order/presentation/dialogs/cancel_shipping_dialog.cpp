/*
 * Lets the user pick one fixed reason and sends the cancellation of a partner shipment through the
 * shared order action holder. Choosing a row or its radio button goes to selectReason(), which
 * stores an index and has refreshReasons() repaint the rows from it. confirm() either shows the
 * inline error or starts the request without waiting for it. The outcome comes back through the
 * holder's stateChanged signal: onActionState() swaps the buttons for the spinner, closes the
 * dialog on success and leaves it open on failure. The index is the link between reasons(),
 * radios_ and labels_, so these lists must keep the same order and length.
 */
#include "features/order/presentation/dialogs/cancel_shipping_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "features/order/domain/entities/shipping_order_status.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"

using namespace DetailPanel;

namespace {

const QColor kChosen{0, 0, 0, 222};  // black at 87 %
const QColor kErrorRed{0xF4, 0x43, 0x36};

// A reason row: a press anywhere on it picks the reason.
class ReasonRow : public QWidget {
 public:
  // The callback is called without a null check, so a row has to be built with a real function.
  ReasonRow(std::function<void()> onPressed, QWidget* parent = nullptr)
      : QWidget(parent), onPressed_(std::move(onPressed)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Accepting the press makes this row the receiver of the matching release. The default QWidget
  // handler would ignore it and pass it to the parent, and the row would not see the release.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The choice is made on release, and only while the pointer is still inside the row, so a
    // press can be called off by dragging away first.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onPressed_();
    QWidget::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> onPressed_;
};

// As tall as its content, up to a limit.
class CappedScrollArea : public QScrollArea {
 public:
  CappedScrollArea(int maxHeight, QWidget* parent = nullptr) : QScrollArea(parent), maxHeight_(maxHeight) {}
  // The size hint follows the content up to maxHeight_. With a limit of 350, content 200 high asks
  // for 200, while content 480 high asks for 350 and scrolls for the rest. Without a widget there
  // is nothing to measure, so the base hint is used.
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const QSize content = widget()->sizeHint();
    return {content.width(), std::min(content.height(), maxHeight_)};
  }

 private:
  int maxHeight_;
};

}  // namespace

const QList<CancelShippingDialog::Reason>& CancelShippingDialog::reasons() {
  // Built once on the first call and kept for the life of the program, so references into it stay
  // valid. The selected reason is kept as a position in this list, and the rows are created in the
  // same order.
  static const QList<Reason> all{
      {QStringLiteral("user_incorrect_dropoff"), QStringLiteral("Tôi muốn thay đổi địa chỉ giao hàng")},
      {QStringLiteral("user_not_input_promotion"), QStringLiteral("Tôi chưa nhập mã khuyến mãi")},
      {QStringLiteral("user_incorrect_time_delivery"),
       QStringLiteral("Tôi muốn thay đổi thời gian giao hàng")},
      {QStringLiteral("user_no_driver_accept"), QStringLiteral("Không có tài xế nhận đơn")},
      {QStringLiteral("user_driver_asked_cancel"), QStringLiteral("Tài xế yêu cầu huỷ đơn")},
      {QStringLiteral("user_driver_takes_too_time_to_pickup"), QStringLiteral("Tài xế đến lấy hàng lâu")},
      {QStringLiteral("user_no_item"), QStringLiteral("Tôi chưa có hàng để giao")},
      {QStringLiteral("user_user_change_driver"), QStringLiteral("Tôi muốn thay đổi tài xế khác")},
      {QStringLiteral("user_user_change_vehicle"), QStringLiteral("Tôi muốn thay đổi phương tiện khác")},
      {QStringLiteral("user_incorrect_payment_method"),
       QStringLiteral("Tôi muốn thay đổi phương thức thanh toán")},
      {QStringLiteral("user_driver_behavior"), QStringLiteral("Tôi không hài lòng với thái độ tài xế")},
      {QStringLiteral("user_user_wrong"), QStringLiteral("Tôi đặt do nhầm lẫn")},
  };
  return all;
}

CancelShippingDialog::CancelShippingDialog(const QString& partnerTransactionId, OrderActionCubit* actionCubit,
                                           QWidget* parent)
    : KimoOverlayDialog(parent, 16.0),
      partnerTransactionId_(partnerTransactionId),
      actionCubit_(actionCubit) {
  const AppThemeData& theme = AppTheme::light();
  card()->setFixedWidth(450);
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(24, 24, 24, 20);
  layout->setSpacing(0);
  cardLayout()->addLayout(layout);

  title_ = new KimoText(pick("Hủy vận chuyển", "Cancel Shipping"), KimoTextStyle::nonSelectable, card());
  title_->setTextStyle(theme.text.titleLarge.withWeight(700));
  layout->addWidget(title_);
  layout->addSpacing(16);
  auto* subtitle =
      new KimoText(pick("Chọn lý do hủy", "Select cancel reason"), KimoTextStyle::nonSelectable, card());
  subtitle->setTextStyle(theme.text.titleSmall.withWeight(500));
  layout->addWidget(subtitle);
  layout->addSpacing(8);

  auto* scroll = new CappedScrollArea(350, card());
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget(scroll);
  list->setObjectName(QStringLiteral("cancelReasons"));
  list->setStyleSheet(QStringLiteral("QWidget#cancelReasons { background: transparent; }"));
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  for (qsizetype i = 0; i < reasons().size(); ++i) {
    // The index is captured by value; a reference to the loop variable would be dangling by the
    // time the row is pressed.
    auto* row = new ReasonRow([this, i] { selectReason(i); }, list);
    row->setObjectName(reasons().at(i).code);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 4, 0, 4);
    rowLayout->setSpacing(8);
    auto* radio = new QRadioButton(row);
    // Qt makes radio buttons exclusive only among children of one parent, and here each has its
    // own row. Exclusivity therefore comes from refreshReasons(). A click on the chosen radio
    // would untick it, but the clicked handler selects the same index again and ticks it back.
    radio->setAutoExclusive(false);
    connect(radio, &QRadioButton::clicked, this, [this, i] { selectReason(i); });
    rowLayout->addWidget(radio, 0, Qt::AlignVCenter);
    KimoText* label = text(reasons().at(i).label, 14, 400, Palette::grey);
    // The label lets the mouse through, so a press on the text lands on the row beneath it and
    // counts as a choice.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    rowLayout->addWidget(label, 1);
    listLayout->addWidget(row);
    rows_.append(row);
    radios_.append(radio);
    labels_.append(label);
  }
  scroll->setWidget(list);
  layout->addWidget(scroll);

  error_ = text({}, 13, 400, kErrorRed);
  error_->setObjectName(QStringLiteral("cancelReasonError"));
  error_->setContentsMargins(0, 8, 0, 0);
  error_->hide();
  layout->addWidget(error_);
  layout->addSpacing(20);

  buttons_ = new QWidget(card());
  auto* buttonRow = new QHBoxLayout(buttons_);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(12);
  buttonRow->addStretch(1);
  back_ =
      new KimoButton(pick("Trở về", "Back"), KimoButtonVariant::outline, KimoButtonSize::medium, buttons_);
  back_->setObjectName(QStringLiteral("back"));
  back_->setOnPressed([this] { reject(); });
  buttonRow->addWidget(back_);
  confirm_ = new KimoButton(pick("Xác nhận", "Confirm"), KimoButtonVariant::danger, KimoButtonSize::medium,
                            buttons_);
  confirm_->setObjectName(QStringLiteral("confirm"));
  confirm_->setOnPressed([this] { confirm(); });
  buttonRow->addWidget(confirm_);
  spinner_ = new KimoSpinner(28, theme.colors.primary, 3.0, buttons_);
  buttonRow->addWidget(spinner_);
  buttonRow->addStretch(1);
  layout->addWidget(buttons_);

  if (actionCubit_) {
    // The current status is taken before listening, as the starting point for comparison. A
    // success or failure left in the holder by an earlier action is then not announced as the
    // result of this dialog.
    shippingStatus_ = actionCubit_->state().shippingStatus;
    connect(actionCubit_, &CubitBase::stateChanged, this, &CancelShippingDialog::onActionState);
  }
  refreshReasons();
  // The dialog can open while a shipping action is already running, so the first look of the
  // button row comes from the status instead of assuming idle.
  const bool busy = shippingStatus_ == BaseStatus::loading;
  spinner_->setVisible(busy);
  back_->setVisible(!busy);
  confirm_->setVisible(!busy);
}

std::optional<CancelShippingDialog::Reason> CancelShippingDialog::reason() const {
  if (!reason_) return std::nullopt;
  return reasons().at(*reason_);
}

void CancelShippingDialog::selectReason(qsizetype index) {
  // An index outside the list is ignored and the earlier choice stays. This keeps reason_ either
  // empty or valid, which lets reason() and confirm() use at() without a further check.
  if (index < 0 || index >= reasons().size()) return;
  reason_ = index;
  error_->setText(QString());
  error_->hide();
  refreshReasons();
}

void CancelShippingDialog::refreshReasons() {
  for (qsizetype i = 0; i < reasons().size(); ++i) {
    // With nothing chosen the test is false for each row. With index 2 chosen, only the third
    // radio is ticked and only its label gets weight 500 and the dark colour. setChecked() does
    // not emit clicked, so this does not call selectReason() again.
    const bool chosen = reason_ && *reason_ == i;
    radios_.at(i)->setChecked(chosen);
    labels_.at(i)->setTextStyle(TextStyle{14, chosen ? 500 : 400, chosen ? kChosen : Palette::grey});
  }
}

void CancelShippingDialog::confirm() {
  if (!reason_) {
    error_->setText(pick("Vui lòng chọn lý do hủy", "Please select a cancel reason"));
    error_->show();
    return;
  }
  // The holder is tracked by a QPointer, which turns null once it is destroyed. In that case
  // nothing is sent and the dialog stays as it is.
  if (!actionCubit_) return;
  const Reason& chosen = reasons().at(*reason_);
  startDetached(actionCubit_->cancelShipping(chosen.code, chosen.label, partnerTransactionId_),
                QStringLiteral("cancel shipping"));
}

void CancelShippingDialog::onActionState() {
  const OrderActionState& state = actionCubit_->state();
  // The holder also signals changes to other parts of its state. Going on only when the shipping
  // status differs keeps one result from giving two toasts: loading to success passes, a later
  // signal with success still set stops here.
  if (state.shippingStatus == shippingStatus_) return;
  shippingStatus_ = state.shippingStatus;
  const bool busy = shippingStatus_ == BaseStatus::loading;
  // The controls follow the status before the kind of action is looked at, so any running shipping
  // action hides both buttons, while results are announced only for a cancellation.
  spinner_->setVisible(busy);
  back_->setVisible(!busy);
  confirm_->setVisible(!busy);
  if (state.shippingActionType != ShippingActionType::cancel) return;
  if (shippingStatus_ == BaseStatus::success) {
    // The toast is anchored to the parent where there is one, because accept() closes this dialog
    // before the toast is shown.
    QWidget* context = parentWidget() ? parentWidget() : this;
    accept();
    ToastHelper::showSuccess(context, pick("Hủy vận chuyển thành công", "Cancel shipping successful"));
  } else if (shippingStatus_ == BaseStatus::failure) {
    // The dialog stays open with its reason still chosen, so the user can confirm again. An empty
    // message is replaced by the dialog's title text.
    ToastHelper::showError(
        this, state.message.isEmpty() ? pick("Hủy vận chuyển", "Cancel Shipping") : state.message);
  }
}
