/*
 * Turns an action state into one of three stacked pages: a failure message with retry, the receipt
 * document, or an empty note. Each new state passes through setActionState() to refresh(), which
 * sets the overlay and picks the page by view(). Printing takes a separate path that builds a
 * paper layout from the same stored state when asked.
 */
#include "features/order/presentation/dialogs/receipt_detail_dialog.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/document_scroll_area.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "features/receipt/presentation/layouts/receipt_detail_print_layout.h"
#include "features/receipt/presentation/layouts/receipt_detail_screen_layout.h"

namespace {

QWidget* whitePage(const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(name);
  // The selector names this one widget, so the white background does not cascade to the labels and
  // buttons inside it.
  page->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; }").arg(name));
  return page;
}

}  // namespace

// Keeps its own copies of the order and the state, so later changes reach the dialog only through
// setActionState().
ReceiptDetailDialog::ReceiptDetailDialog(const OrderDetailEntity& order, OrderActionCubit* actionCubit,
                                         const OrderActionState& actionState, const AppScope& scope,
                                         QWidget* parent)
    : CashierDocumentDialog(QStringLiteral("Hóa đơn thanh toán"),
                            QString::fromUtf8(scope.isVietnamese() ? "In hóa đơn" : "Print Receipt"),
                            QSize(600, 900), scope, parent),
      order_(order),
      actionCubit_(actionCubit),
      actionState_(actionState) {
  const AppThemeData& theme = AppTheme::light();
  pages_ = new QStackedWidget;

  failurePage_ = whitePage(QStringLiteral("receiptFailure"));
  auto* failure = new QVBoxLayout(failurePage_);
  failure->setContentsMargins(32, 32, 32, 32);
  failure->setSpacing(12);
  failure->addStretch(1);
  failure->addWidget(new KimoIconView(KimoGlyph::error, 64, QColor(0xEF, 0x9A, 0x9A), failurePage_), 0,
                     Qt::AlignHCenter);
  auto* heading = new KimoText(QStringLiteral("Lỗi tải dữ liệu"), KimoTextStyle::nonSelectable, failurePage_);
  heading->setTextStyle(theme.text.headlineSmall);
  heading->setTextAlign(Qt::AlignHCenter);
  failure->addWidget(heading);
  failureMessage_ = new KimoText({}, KimoTextStyle::nonSelectable, failurePage_);
  failureMessage_->setColor(KimoColors::textSecondary);
  failureMessage_->setTextAlign(Qt::AlignHCenter);
  failureMessage_->setWordWrap(true);
  failure->addWidget(failureMessage_);
  retry_ = new KimoButton(tr2("Thử lại", "Try again"), KimoButtonVariant::primary, KimoButtonSize::medium,
                          failurePage_);
  retry_->setOnPressed([this] {
    // The holder can be destroyed before the dialog, in which case the guarded pointer is null and
    // a press does nothing. The outcome of the reload is not read here; it shows once a new state
    // is handed in.
    if (actionCubit_) {
      startDetached(actionCubit_->getReceiptDetail(order_.id), QStringLiteral("reload the receipt detail"));
    }
  });
  failure->addWidget(retry_, 0, Qt::AlignHCenter);
  failure->addStretch(1);
  pages_->addWidget(failurePage_);

  document_ = new DocumentScrollArea;
  pages_->addWidget(document_);

  emptyPage_ = whitePage(QStringLiteral("receiptEmpty"));
  auto* empty = new QVBoxLayout(emptyPage_);
  auto* none = new KimoText(tr2("Không có dữ liệu receipt", "No receipt data"), KimoTextStyle::nonSelectable,
                            emptyPage_);
  none->setTextAlign(Qt::AlignCenter);
  empty->addWidget(none, 0, Qt::AlignCenter);
  pages_->addWidget(emptyPage_);

  // The overlay wraps the whole stack, so the spinner can cover whichever page is current.
  loading_ = new LoadingOverlay(pages_, body());
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(loading_);

  setPrintTexts(
      {.success = tr2("In hóa đơn thành công", "Print receipt successful"),
       .failure = tr2("In hóa đơn thất bại. Vui lòng thử lại", "Print receipt failed. Please try again"),
       .warnWithoutPrinter = false});
  // The layout is made on each call rather than now, so it uses the state held at that moment.
  setLayoutMaker([this] { return printableReceipt(); });
  // Runs after all pages and the overlay exist, since it uses them to show the initial state.
  refresh();
}

void ReceiptDetailDialog::setActionState(const OrderActionState& state) {
  actionState_ = state;
  refresh();
}

ReceiptDetailDialog::View ReceiptDetailDialog::view() const {
  // Failure is tested first, so a failed reload shows the error page even when the state still
  // carries an earlier receipt.
  if (actionState_.receiptStatus == BaseStatus::failure) return View::failure;
  return actionState_.receiptDetail ? View::receipt : View::empty;
}

void ReceiptDetailDialog::refresh() {
  // Loading is independent of the page choice: a reload with a receipt in the state keeps that
  // document under the spinner, and one without it keeps the empty page there.
  loading_->setLoading(actionState_.receiptStatus == BaseStatus::loading, tr2("Cập nhật", "Update"));
  switch (view()) {
    case View::failure:
      failureMessage_->setText(actionState_.message.isEmpty() ? tr2("Có lỗi xảy ra", "An error occurred")
                                                              : actionState_.message);
      pages_->setCurrentWidget(failurePage_);
      break;
    case View::receipt:
      // The screen layout is rebuilt only when the receipt differs from the one last shown. The
      // first receipt always differs, because shownReceipt_ starts empty. Going from receipt to
      // failure and back to an equal receipt just switches pages.
      if (shownReceipt_ != actionState_.receiptDetail) {
        shownReceipt_ = actionState_.receiptDetail;
        document_->setDocument(std::make_shared<ReceiptDetailScreenLayout>(*shownReceipt_, order_));
      }
      pages_->setCurrentWidget(document_);
      break;
    case View::empty: pages_->setCurrentWidget(emptyPage_); break;
  }
}

// Gives null after an error toast when there is no receipt. Otherwise it builds the print layout,
// a different class from the screen one, from the same receipt and order. With a failed status and
// a receipt still held, the failure page is showing but this returns a layout.
std::shared_ptr<const PrintLayout> ReceiptDetailDialog::printableReceipt() {
  // Whatever the last load did, the receipt the state still holds is printed.
  if (!actionState_.receiptDetail) {
    ToastHelper::showError(this, tr2("Không có dữ liệu receipt để in", "No receipt data to print"));
    return nullptr;
  }
  return std::make_shared<ReceiptDetailPrintLayout>(*actionState_.receiptDetail, order_);
}
