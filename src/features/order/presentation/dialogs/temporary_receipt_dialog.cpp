/*
 * Shows a screen rendering of an order's temporary bill and hands the base dialog a maker for the
 * printed one. Both come from makeBill(), which reads order_ and the two option flags at the
 * moment of the call, so preview and print follow the same choices. Each checkbox stores its flag
 * and calls rebuild(), which replaces shown_ and, when the bill has a QR picture, starts loadQr()
 * to redraw the view once the load ends.
 */
#include "features/order/presentation/dialogs/temporary_receipt_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/presentation/widgets/document_scroll_area.h"
#include "core/presentation/widgets/layout_view.h"
#include "core/services/image_loader.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/receipt/presentation/layouts/order_temporary_receipt_widget.h"
#include "features/receipt/presentation/layouts/temporary_bill_screen_layout.h"

TemporaryReceiptDialog::TemporaryReceiptDialog(const OrderDetailEntity& order, OrderActionCubit* actionCubit,
                                               const AppScope& scope, QWidget* parent)
    : CashierDocumentDialog(QStringLiteral("Phiếu tạm tính"),
                            QString::fromUtf8(scope.isVietnamese() ? "In phiếu" : "Print"), QSize(600, 800),
                            scope, parent),
      order_(order),
      actionCubit_(actionCubit) {
  // Only a configuration value of exactly 1 turns the option on; an order without a restaurant
  // starts with it off. This must be set before the checkbox below takes its initial state from
  // it.
  qrIncludeAmount_ =
      order_.restaurant && order_.restaurant->configuration.includeAmountInSepayPaymentQrCode == 1;

  auto* options = new QHBoxLayout;
  options->setSpacing(20);
  centreNoteBox_ = new QCheckBox(tr2("Canh giữa Lưu ý", "Center Note"));
  centreNoteBox_->setChecked(centreNote_);
  qrAmountBox_ = new QCheckBox(tr2("Thêm số tiền vào QR", "Add amount to QR"));
  qrAmountBox_->setChecked(qrIncludeAmount_);
  options->addWidget(centreNoteBox_);
  options->addWidget(qrAmountBox_);
  options->addStretch(1);
  headerLayout()->addLayout(options);
  // Connected after setChecked(), so setting the initial tick does not call rebuild() while
  // document_ is still null.
  connect(centreNoteBox_, &QCheckBox::toggled, this, [this](bool on) {
    centreNote_ = on;
    rebuild();
  });
  connect(qrAmountBox_, &QCheckBox::toggled, this, [this](bool on) {
    qrIncludeAmount_ = on;
    rebuild();
  });

  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  document_ = new DocumentScrollArea(body());
  column->addWidget(document_);

  setPrintTexts({.success = tr2("In phiếu thành công", "Print temporary receipt successful"),
                 .failure = tr2("In phiếu thất bại. Vui lòng thử lại",
                                "Print temporary receipt failed. Please try again"),
                 .warnWithoutPrinter = true});
  setLayoutMaker([this]() -> std::shared_ptr<const PrintLayout> { return makeBill(); });
  rebuild();
}

std::shared_ptr<const OrderTemporaryReceiptWidget> TemporaryReceiptDialog::makeBill() const {
  return std::make_shared<OrderTemporaryReceiptWidget>(order_, centreNote_, qrIncludeAmount_, 288);
}

void TemporaryReceiptDialog::rebuild() {
  shown_ = std::make_shared<TemporaryBillScreenLayout>(makeBill());
  document_->setDocument(shown_);
  // A bill without a QR block, or with an empty address, is complete as drawn and starts no load.
  const QUrl qr = shown_->hasQrBlock() ? shown_->bill().qrImageUrl() : QUrl();
  if (!qr.isEmpty()) startDetached(loadQr(qr), QStringLiteral("load the temporary bill's QR image"));
}

QCoro::Task<void> TemporaryReceiptDialog::loadQr(QUrl url) {
  if (!sl.isRegistered<ImageLoader>()) co_return;
  // The dialog can be destroyed while the load is awaited, so members are read again only through
  // this guard.
  QPointer<TemporaryReceiptDialog> self(this);
  co_await sl.get<ImageLoader>()->load(url);
  // Shown once it is there, unless the options have moved on to another picture.
  if (self && self->shown_ && self->shown_->bill().qrImageUrl() == url) self->document_->view()->refresh();
}
