/*
 * Edits whether an order needs an invoice and which photo holds the invoice details. The content
 * is built before the dialog exists, then found again by object name and wired to
 * setRequestInvoice and pickImage. handleUpdate sends the flag and photo through the action cubit,
 * waits a moment, reads the outcome from the cubit's state, and on success stores the order in
 * result_ and closes. setLoading switches the buttons' handlers on and off around that request.
 * Code that resumes after an await first checks a QPointer, because the dialog may have been
 * destroyed meanwhile.
 */
#include "features/order/presentation/dialogs/invoice_update_dialog.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/errors/error_message.h"
#include "core/logs/talker_service.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/utils/start_detached.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "l10n/app_localizations.h"

using namespace DetailPanel;

namespace {

constexpr int kPhotoHeight = 250;
const QColor kAreaFill{0xF5, 0xF5, 0xF5};
const QColor kAreaBorder{0xBD, 0xBD, 0xBD};
const QColor kPromptGrey{0x9E, 0x9E, 0x9E};

// The texts of one update, in the language it started in.
struct Texts {
  bool vietnamese;
  QString operator()(const char* vi, const char* en) const { return QString::fromUtf8(vietnamese ? vi : en); }
};

}  // namespace

// Photo area.

InvoicePhotoArea::InvoicePhotoArea(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kPhotoHeight);
  setCursor(Qt::PointingHandCursor);
  promptBox_ = new QWidget(this);
  // Lets presses on the icon and text fall through to the area itself, which does the click
  // handling.
  promptBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QVBoxLayout(promptBox_);
  layout->setSpacing(8);
  layout->addStretch(1);
  layout->addWidget(new DetailGlyphView(DetailGlyph::image, 48, kPromptGrey), 0, Qt::AlignHCenter);
  prompt_ = text(QStringLiteral("Chọn ảnh thông tin hóa đơn"), 14, 400, Palette::grey);
  prompt_->setObjectName(QStringLiteral("photoPrompt"));
  prompt_->setTextAlign(Qt::AlignHCenter);
  layout->addWidget(prompt_);
  layout->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(promptBox_);
}

void InvoicePhotoArea::setPhoto(const QString& path) {
  // Cleared first, so an empty path and an unreadable file end the same way: a null image, which
  // brings the prompt back.
  image_ = QImage();
  if (!path.isEmpty()) {
    QImageReader reader(path);
    // Applies the orientation stored in the file, so that a photo taken with the camera turned is
    // shown upright.
    reader.setAutoTransform(true);
    image_ = reader.read();
  }
  promptBox_->setVisible(image_.isNull());
  update();
}

void InvoicePhotoArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Inset by half a pixel so that the 1 px border falls on whole pixels instead of being smeared
  // over two.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath clip;
  clip.addRoundedRect(box, 8, 8);
  p.fillPath(clip, kAreaFill);
  if (!image_.isNull()) {
    // Cropped to fill, centred.
    const QSizeF scaled = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    // The offset is zero or negative on the side that overflows. In a 400 x 250 widget the box is
    // 399 x 249; a 200 x 100 photo scales by 2.49 to 498 x 249 and starts at x = (399 - 498) / 2 +
    // 0.5 = -49, so both sides are cut equally.
    const QRectF target((box.width() - scaled.width()) / 2 + box.x(),
                        (box.height() - scaled.height()) / 2 + box.y(), scaled.width(), scaled.height());
    p.save();
    p.setClipPath(clip);
    p.drawImage(target, image_);
    p.restore();
  }
  // The border comes last and outside the clip, so the photo cannot cover it.
  p.setPen(QPen(kAreaBorder, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(clip);
}

// QWidget ignores presses by default, which would hand the press and its release to the parent;
// accepting it makes this widget receive the release.
void InvoicePhotoArea::mousePressEvent(QMouseEvent* event) { event->accept(); }

void InvoicePhotoArea::mouseReleaseEvent(QMouseEvent* event) {
  // Counts as a click only if the left button is released inside, so dragging out of the area
  // cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
  QWidget::mouseReleaseEvent(event);
}

// Dialog.

namespace {

// The content, whole before the dialog takes it: the kit sizes its scroll area from it once.
QWidget* invoiceContent(bool request) {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  auto* box = new QCheckBox(pick("Yêu cầu lấy hoá đơn đỏ", "Customer requests invoice"), content);
  // The constructor finds this box, the section and the photo area by their object names, so a
  // name changed here must be changed there too.
  box->setObjectName(QStringLiteral("requestInvoice"));
  box->setChecked(request);
  box->setCursor(Qt::PointingHandCursor);
  layout->addWidget(box);

  auto* section = new QWidget(content);
  section->setObjectName(QStringLiteral("invoicePhotoSection"));
  auto* sectionLayout = new QVBoxLayout(section);
  sectionLayout->setContentsMargins(0, 0, 0, 0);
  sectionLayout->setSpacing(8);
  sectionLayout->addWidget(text(pick("Ảnh thông tin hóa đơn", "Invoice Info Photo"), 14, 500));
  auto* area = new InvoicePhotoArea(section);
  area->setObjectName(QStringLiteral("invoicePhotoArea"));
  sectionLayout->addWidget(area);
  // The constructor does not call setRequestInvoice, so the starting visibility has to be set here
  // to match the box.
  section->setVisible(request);
  layout->addWidget(section);
  return content;
}

}  // namespace

InvoiceUpdateDialog::InvoiceUpdateDialog(qint64 orderId, qint64 invoice, OrderActionCubit* actionCubit,
                                         QWidget* parent)
    : KimoDialog(pick("Cập nhật thông tin hóa đơn", "Update Invoice Information"),
                 invoiceContent(invoice == 1), parent),
      orderId_(orderId),
      invoice_(invoice),
      actionCubit_(actionCubit),
      requestInvoice_(invoice == 1),
      picker_(&InvoiceUpdateDialog::pickWithFileDialog) {
  setDialogWidth(500);
  requestBox_ = content()->findChild<QCheckBox*>(QStringLiteral("requestInvoice"));
  photoSection_ = content()->findChild<QWidget*>(QStringLiteral("invoicePhotoSection"));
  photoArea_ = content()->findChild<InvoicePhotoArea*>(QStringLiteral("invoicePhotoArea"));
  // Connected after the box got its starting state, so opening the dialog does not count as a
  // change by the user.
  connect(requestBox_, &QCheckBox::toggled, this, &InvoiceUpdateDialog::setRequestInvoice);
  connect(photoArea_, &InvoicePhotoArea::clicked, this,
          [this] { startDetached(pickImage(), QStringLiteral("invoice photo")); });

  cancel_ = new KimoButton(pick("Hủy", "Cancel"), KimoButtonVariant::ghost, KimoButtonSize::medium);
  cancel_->setObjectName(QStringLiteral("cancel"));
  update_ = new KimoButton(pick("Cập nhật", "Update"), KimoButtonVariant::success, KimoButtonSize::medium);
  update_->setObjectName(QStringLiteral("update"));
  setActions({cancel_, update_});
  // Also installs the handlers of both buttons, so it has to come after they and requestBox_ are
  // set.
  setLoading(false);
}

// Needed after the photo section is shown or hidden, since that changes the content's height.
void InvoiceUpdateDialog::refitContent() {
  // The kit's scroll area takes the content's size only when told.
  if (auto* scroll = card()->findChild<QScrollArea*>()) scroll->updateGeometry();
}

QCoro::Task<std::optional<QString>> InvoiceUpdateDialog::pickWithFileDialog(QWidget* parent) {
  // A missing pictures folder would be offered as a file name.
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  QPointer<QFileDialog> dialog =
      new QFileDialog(parent, QString(), QDir(pictures).exists() ? pictures : QDir::homePath(),
                      QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp *.webp *.gif *.tif *.tiff *.apng)"));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  // open() returns at once, and the coroutine waits for finished while the event loop keeps
  // running. The parent may delete the file dialog in that time, hence the QPointer.
  dialog->open();
  const int result = co_await qCoro(dialog.data(), &QDialog::finished);
  if (!dialog) co_return std::nullopt;
  const QStringList files = dialog->selectedFiles();
  dialog->deleteLater();
  // Cancelling yields no value, which pickImage treats as no change.
  if (result != QDialog::Accepted || files.isEmpty()) co_return std::nullopt;
  co_return files.first();
}

void InvoiceUpdateDialog::closeWithOrder(const OrderDetailEntity& order) {
  // Stored before accept(), so that code reacting to the close can already read the order.
  result_ = order;
  accept();
}

void InvoiceUpdateDialog::setRequestInvoice(bool request) {
  requestInvoice_ = request;
  // setChecked emits toggled, which calls this method again with the same value; the comparison is
  // then false and the recursion ends. This keeps the box right when the method is called from
  // code.
  if (requestBox_->isChecked() != request) requestBox_->setChecked(request);
  if (!request) {
    // Unticking forgets the photo, so ticking the box again requires a new pick.
    photo_.reset();
    photoArea_->setPhoto(QString());
  }
  photoSection_->setVisible(request);
  refitContent();
}

void InvoiceUpdateDialog::setLoading(bool loading) {
  loading_ = loading;
  setShowCloseButton(!loading);
  requestBox_->setEnabled(!loading);
  // An empty function takes the handler away while the request runs, so the dialog cannot be
  // cancelled or the update sent twice.
  cancel_->setOnPressed(loading ? std::function<void()>() : [this] { reject(); });
  update_->setLoading(loading);
  update_->setOnPressed(loading ? std::function<void()>() : [this] {
    startDetached(handleUpdate(), QStringLiteral("invoice update"));
  });
}

QCoro::Task<void> InvoiceUpdateDialog::pickImage() {
  QPointer<InvoiceUpdateDialog> self(this);
  const Texts tr{AppLocalizations::current().isVietnamese()};
  try {
    // Copied into the coroutine frame, so the function and anything it captured outlive the dialog
    // if it is destroyed during the await.
    const ImagePicker picker = picker_;
    const std::optional<QString> path = co_await picker(this);
    if (!self) co_return;
    // A cancelled pick keeps the photo chosen earlier.
    if (path && !path->isEmpty()) {
      photo_ = *path;
      photoArea_->setPhoto(*path);
    }
  } catch (...) {
    if (self && self->isVisible()) {
      ToastHelper::showError(this, tr("Lỗi", "Error"), tr("Có lỗi xảy ra", "An error occurred"));
    }
  }
}

QCoro::Task<void> InvoiceUpdateDialog::handleUpdate() {
  QPointer<InvoiceUpdateDialog> self(this);
  const Texts tr{AppLocalizations::current().isVietnamese()};
  // Turning the request off needs no photo, so that case goes straight on.
  if (requestInvoice_ && !photo_) {
    ToastHelper::showError(this,
                           tr("Vui lòng chọn ảnh thông tin hóa đơn", "Please select invoice info photo"));
    co_return;
  }
  QPointer<OrderActionCubit> cubit = actionCubit_;
  // Returns before setLoading(true), which leaves the buttons usable.
  if (!cubit) co_return;
  setLoading(true);
  try {
    // Arguments made first: a conditional inside the awaited call is miscompiled by some compilers.
    const qint64 flag = requestInvoice_ ? 1 : 0;
    std::optional<QString> photo;
    // Stays empty when no invoice is requested, so flag 0 is never sent with a photo.
    if (requestInvoice_) photo = photo_;
    co_await cubit->updateInvoiceInfo(flag, photo, orderId_);
    co_await QCoro::sleepFor(kSettleDelay);
    // A dialog closed during the request or the pause gets no toast and is not accepted
    // afterwards.
    if (self && self->isVisible() && cubit) {
      const OrderActionState state = cubit->state();
      if (state.isSuccess()) {
        // The toast is shown after the dialog closes, so it is attached to the parent where there
        // is one.
        QWidget* context = parentWidget() ? parentWidget() : this;
        result_ = state.orderDetail;
        accept();
        ToastHelper::showSuccess(
            context, tr("Cập nhật thông tin hóa đơn thành công", "Invoice information updated successfully"));
      } else if (state.isFailure()) {
        // The dialog stays open with its choices kept, and a state without a message falls back to
        // the general text.
        ToastHelper::showError(
            this, tr("Lỗi", "Error"),
            state.message.isEmpty() ? tr("Có lỗi xảy ra", "An error occurred") : state.message);
      }
    }
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    TalkerService::handle(error);
    if (self && self->isVisible()) {
      ToastHelper::showError(this, tr("Lỗi", "Error"), QStringLiteral("Lỗi: ") + errorMessage(error));
    }
  }
  // Runs after success, failure and exceptions alike; without it a dialog left open would have no
  // working buttons.
  if (self) setLoading(false);
}
