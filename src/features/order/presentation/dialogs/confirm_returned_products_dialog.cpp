/*
 * Shows the returned lines of an order with the customer's split-bill and invoice wishes, and lets
 * staff confirm or reject the return. The constructor lays out the whole card once; later only the
 * loading overlay and the two footer handlers change, driven by the status of the action holder. A
 * footer button first asks a yes/no question in a nested dialog, and a yes goes on to run(), which
 * awaits the request and closes this dialog on success. The steps after a wait hold guarded
 * pointers, because the dialog or the holder may be destroyed meanwhile.
 */
#include "features/order/presentation/dialogs/confirm_returned_products_dialog.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/picture_box.h"
#include "features/order/presentation/widgets/product_returned_item.h"

using namespace DetailPanel;

namespace {

constexpr int kWidth = 600;
constexpr int kMaxHeight = 700;

// A strip with a 1 px line at its top or bottom edge.
class EdgeLined : public QWidget {
 public:
  EdgeLined(bool top, QWidget* parent = nullptr) : QWidget(parent), top_(top) {}

 protected:
  // The line is painted inside the strip's own area: a strip 57 px high with top_ false gets it at
  // y = 56. The layout margins of the strip keep its children off that row.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRect(0, top_ ? 0 : height() - 1, width(), 1), Palette::lightGrey);
  }

 private:
  bool top_;
};

// As tall as its content; the dialog's height limit decides the rest.
class FitScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  // QScrollArea limits its own hint to a size based on the font height, so a long list would ask
  // for less room than it needs. Asking for the full content height lets the card grow until its
  // maximum is reached.
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    QSize size = widget()->sizeHint();
    // A visible bar takes its width from the viewport, so it is added to leave the content its
    // full hinted width.
    if (verticalScrollBar()->isVisible()) size.rwidth() += verticalScrollBar()->sizeHint().width();
    return size;
  }
  // A low minimum lets the layout shrink this area and start scrolling once the card is at its
  // maximum height, instead of squeezing the header and footer. Content 90 px high gives a minimum
  // of 90, content of 500 gives 160, and no widget gives 0.
  QSize minimumSizeHint() const override {
    return {0, std::min(160, widget() ? widget()->sizeHint().height() : 0)};
  }
};

// An icon before a line of text.
QWidget* iconLine(QWidget* icon, KimoText* line) {
  // The row has no parent here; it and its two children are owned by the parent widget once the
  // caller adds the row to a layout.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(icon, 0, Qt::AlignVCenter);
  layout->addWidget(line, 1, Qt::AlignVCenter);
  return row;
}

QWidget* warningIcon() { return new KimoIconView(KimoGlyph::warningAmberRounded, 20, Palette::orange); }
QWidget* checkIcon() { return new KimoIconView(KimoGlyph::checkCircle, 20, Palette::green); }

}  // namespace

ConfirmReturnedProductsDialog::ConfirmReturnedProductsDialog(const OrderDetailEntity& order,
                                                             OrderActionCubit* actionCubit, QWidget* parent)
    : KimoOverlayDialog(parent, 12.0), order_(order), actionCubit_(actionCubit) {
  const AppThemeData& theme = AppTheme::light();
  card()->setFixedWidth(kWidth);
  card()->setMaximumHeight(kMaxHeight);

  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("returnedProductsBody"));
  // The id selector keeps the transparent background on this widget; a bare rule would also apply
  // to its children.
  body->setStyleSheet(QStringLiteral("QWidget#returnedProductsBody { background: transparent; }"));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Header.
  auto* header = new EdgeLined(false, body);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(20, 16, 16, 16);
  title_ = new KimoText(pick("Xác nhận hàng trả", "Confirm returned products"), KimoTextStyle::nonSelectable,
                        header);
  title_->setTextStyle(theme.text.titleLarge.withWeight(700));
  headerRow->addWidget(title_, 1);
  close_ = new KimoIconButton(KimoGlyph::close, 24, theme.colors.onSurfaceVariant, header);
  close_->setToolTip(QStringLiteral("Đóng"));
  // This only dismisses the dialog with the Rejected result. It does not send a rejection of the
  // returned products, which goes through the footer button.
  close_->setOnPressed([this] { reject(); });
  headerRow->addWidget(close_, 0, Qt::AlignVCenter);
  layout->addWidget(header);

  // Content.
  auto* scroll = new FitScrollArea(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  content->setObjectName(QStringLiteral("returnedProductsContent"));
  content->setStyleSheet(QStringLiteral("QWidget#returnedProductsContent { background: transparent; }"));
  auto* contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(20, 12, 20, 16);
  contentLayout->setSpacing(8);

  const QList<OrderItemEntity> lines = returnedLines(order_);
  if (!lines.isEmpty()) {
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(12, 0, 12, 0);
    heading->addWidget(text(QStringLiteral("Sản phẩm"), 14, 600), 1);
    KimoText* quantity = text(QStringLiteral("SL trả"), 14, 600);
    quantity->setFixedWidth(60);
    quantity->setTextAlign(Qt::AlignRight | Qt::AlignVCenter);
    heading->addWidget(quantity);
    contentLayout->addLayout(heading);
    auto* list = new QVBoxLayout;
    list->setSpacing(0);
    for (const OrderItemEntity& line : lines) {
      auto* item = new ProductReturnedItem(line, content);
      items_.append(item);
      list->addWidget(item);
    }
    contentLayout->addLayout(list);
  } else {
    empty_ = text(QStringLiteral("Không có sản phẩm trả hàng"), 14, 400, Palette::grey);
    empty_->setObjectName(QStringLiteral("noReturnedProducts"));
    contentLayout->addWidget(iconLine(warningIcon(), empty_));
  }

  // An order without a payment shows neither the split-bill nor the invoice section.
  if (const OrderPayment* payment = order_.orderPayment.get()) {
    contentLayout->addSpacing(8);
    // Values below 1 count as not requested, so 0 takes this branch and 1 the other.
    if (payment->billSplitting < 1) {
      splitBill_ = text(QStringLiteral("Khách hàng không yêu cầu tách hóa đơn"), 14, 400);
      contentLayout->addWidget(iconLine(warningIcon(), splitBill_));
    } else {
      splitBill_ = text(QStringLiteral("Khách hàng yêu cầu tách hóa đơn"), 14, 500);
      contentLayout->addWidget(iconLine(checkIcon(), splitBill_));
      // A missing note and an empty note are treated alike: no note row is added.
      const QString note = payment->billSplittingNote.value_or(QString());
      if (!note.isEmpty()) {
        splitBillNote_ = text(QStringLiteral("Ghi chú: ") + note, 13, 400, Palette::grey);
        // The indent is the 20 px icon plus the 8 px spacing of iconLine, so the note starts under
        // the text above it.
        splitBillNote_->setContentsMargins(28, 0, 0, 0);
        contentLayout->addWidget(splitBillNote_);
      }
    }
    splitBill_->setObjectName(QStringLiteral("splitBill"));
    if (payment->invoice < 1) {
      invoice_ = text(QStringLiteral("Khách hàng không yêu cầu hóa đơn"), 14, 400);
      contentLayout->addWidget(iconLine(warningIcon(), invoice_));
    } else {
      invoice_ = text(QStringLiteral("Khách hàng yêu cầu hóa đơn"), 14, 500);
      contentLayout->addWidget(iconLine(checkIcon(), invoice_));
      if (payment->invoiceInfoPhoto) {
        invoicePicture_ = new PictureBox(400, 400, PictureBox::Shape::rounded, content);
        invoicePicture_->setObjectName(QStringLiteral("invoicePicture"));
        invoicePicture_->setPlaceholder(DetailGlyph::imageNotSupported, Palette::grey, Palette::placeholder,
                                        40);
        invoicePicture_->setFrame(Palette::lightGrey, 8);
        invoicePicture_->setSource(payment->invoiceInfoPhoto->preview);
        contentLayout->addWidget(invoicePicture_, 0, Qt::AlignLeft);
      }
    }
    invoice_->setObjectName(QStringLiteral("invoiceRequest"));
  }
  // Takes up spare height when the viewport is taller than the content, so the rows stay together
  // at the top.
  contentLayout->addStretch(1);
  scroll->setWidget(content);
  layout->addWidget(scroll, 1);

  // Footer.
  auto* footer = new EdgeLined(true, body);
  auto* footerRow = new QHBoxLayout(footer);
  footerRow->setContentsMargins(20, 13, 20, 16);
  footerRow->setSpacing(12);
  footerRow->addStretch(1);
  reject_ =
      new KimoButton(pick("Từ chối", "Reject"), KimoButtonVariant::outline, KimoButtonSize::medium, footer);
  reject_->setObjectName(QStringLiteral("reject"));
  reject_->setGlyph(KimoGlyph::close);
  footerRow->addWidget(reject_);
  confirm_ =
      new KimoButton(pick("Xác nhận", "Confirm"), KimoButtonVariant::primary, KimoButtonSize::medium, footer);
  confirm_->setObjectName(QStringLiteral("confirm"));
  confirm_->setGlyph(KimoGlyph::checkCircle);
  footerRow->addWidget(confirm_);
  footerRow->addStretch(1);
  layout->addWidget(footer);

  overlay_ = new LoadingOverlay(body, card());
  cardLayout()->addWidget(overlay_);

  if (actionCubit_)
    connect(actionCubit_, &CubitBase::stateChanged, this, &ConfirmReturnedProductsDialog::onActionState);
  // Gives the footer buttons their first handlers, and also picks up an action already loading
  // when the dialog is created. It must come last, because it uses the overlay and both buttons
  // without checking them.
  onActionState();
}

// Keeps the order of the lines: returned quantities 0, 2 and 1 give the second and third line.
QList<OrderItemEntity> ConfirmReturnedProductsDialog::returnedLines(const OrderDetailEntity& order) {
  QList<OrderItemEntity> lines;
  for (const OrderItemEntity& line : order.orderDetails) {
    if (line.returnedQuantity > 0) lines.append(line);
  }
  return lines;
}

// Looks only at the holder's status, not at which action caused it, so any loading on that holder
// blocks this dialog too. Without a holder the dialog counts as idle.
void ConfirmReturnedProductsDialog::onActionState() {
  const bool loading = actionCubit_ && actionCubit_->state().status == BaseStatus::loading;
  overlay_->setLoading(loading, pick("Đang xử lý", "Processing"));
  if (loading) {
    // With the handlers removed, a second press cannot start another request while one is running.
    reject_->setOnPressed(nullptr);
    confirm_->setOnPressed(nullptr);
  } else {
    reject_->setOnPressed([this] {
      startDetached(showConfirmationDialog(Kind::reject), QStringLiteral("reject returned products"));
    });
    confirm_->setOnPressed([this] {
      startDetached(showConfirmationDialog(Kind::confirm), QStringLiteral("confirm returned products"));
    });
  }
}

QCoro::Task<void> ConfirmReturnedProductsDialog::showConfirmationDialog(Kind kind) {
  // Members may be used after the wait only if this pointer is still set, since the dialog can be
  // destroyed while the question is open.
  QPointer<ConfirmReturnedProductsDialog> self(this);
  const bool confirming = kind == Kind::confirm;
  KimoText* question =
      text(confirming ? QStringLiteral("Bạn xác nhận thông tin trả sản phẩm chính xác?")
                      : QStringLiteral("Bạn xác nhận thông tin trả sản phẩm trả chưa chính xác?"),
           14, 400);
  question->setWordWrap(true);
  auto* alert = new KimoDialog(confirming ? QStringLiteral("Xác nhận thông tin trả hàng")
                                          : QStringLiteral("Từ chối thông tin trả sản phẩm"),
                               question, this);
  alert->setObjectName(QStringLiteral("returnedProductsConfirmation"));
  alert->setDialogWidth(420);
  auto* cancel = new KimoButton(pick("Hủy", "Cancel"), KimoButtonVariant::ghost, KimoButtonSize::medium);
  cancel->setObjectName(QStringLiteral("cancel"));
  cancel->setOnPressed([alert] { alert->reject(); });
  auto* accept = new KimoButton(pick("Xác nhận", "Confirm"),
                                confirming ? KimoButtonVariant::success : KimoButtonVariant::primary,
                                KimoButtonSize::medium);
  accept->setObjectName(QStringLiteral("accept"));
  accept->setOnPressed([alert] { alert->accept(); });
  alert->setActions({cancel, accept});
  confirmation_ = alert;
  QPointer<KimoDialog> guard(alert);
  // open() returns at once, so the answer arrives through the finished signal, which both buttons
  // trigger by way of accept() or reject().
  alert->open();
  const int result = co_await qCoro(alert, &QDialog::finished);
  // Deletion is deferred because this code may still be running inside the alert's own signal. The
  // guard covers an alert already destroyed along with its parent, this dialog.
  if (guard) guard->deleteLater();
  if (!self || result != QDialog::Accepted) co_return;
  co_await run(kind);
}

QCoro::Task<void> ConfirmReturnedProductsDialog::run(Kind kind) {
  QPointer<ConfirmReturnedProductsDialog> self(this);
  // A local copy, because the member cannot be read once the dialog is gone.
  QPointer<OrderActionCubit> cubit = actionCubit_;
  if (!cubit) co_return;
  if (kind == Kind::confirm) {
    co_await cubit->confirmReturnedProducts({}, order_.id);
  } else {
    co_await cubit->rejectReturnedProducts({}, order_.id);
  }
  // The last state is this action's outcome unless the holder went away meanwhile.
  if (!self || !cubit || cubit->isClosed()) co_return;
  // On failure the dialog stays open, and onActionState() restores the buttons when loading ends,
  // so staff can try again. The visibility check keeps a dialog that was closed during the request
  // from being accepted afterwards.
  if (cubit->state().isSuccess() && self->isVisible()) accept();
}
