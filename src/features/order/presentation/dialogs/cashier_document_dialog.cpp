/*
 * Builds the shared frame of the document dialogs and runs one direct print at a time. The
 * constructor lays out the header and an empty body, which derived dialogs fill, and puts both
 * beneath a loading overlay. A press on the print button starts printOnCashier(), which looks up
 * the default printer, asks the derived dialog's layout maker for a document, hands both to the
 * printer service and reports the result in a toast. The texts and the layout maker have to be set
 * by the derived class before the first press.
 */
#include "features/order/presentation/dialogs/cashier_document_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/errors/error_message.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/services/printer_service.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"

namespace {

const QColor kHeaderGrey(0xF0, 0xF0, 0xF0);

// The header: light grey, its top corners rounded like the card's.
class Header : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHeaderGrey);
    // The rectangle reaches 8 pixels below the widget, where painting is clipped. A header 60 high
    // draws a shape 68 high, so its lower curves fall outside and the edge towards the body is
    // straight.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 8), 8, 8);
  }
};

// The body: white, its bottom corners rounded like the card's.
class Body : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The mirror case: starting 8 pixels above the widget clips the upper curves and leaves only
    // the bottom corners round.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, -8, 0, 0), 8, 8);
  }
};

}  // namespace

CashierDocumentDialog::CashierDocumentDialog(const QString& title, const QString& printLabel, QSize size,
                                             const AppScope& scope, QWidget* parent)
    : KimoOverlayDialog(parent, 8.0), scope_(scope) {
  const AppThemeData& theme = AppTheme::light();
  if (parentWidget()) {
    // The whole box inside the window, whatever its size.
    const QSize room = parentWidget()->size() - QSize(80, 80);
    // Each side is limited on its own. In a 1000 by 700 window the room is 920 by 620, so a wanted
    // 1100 by 600 becomes 920 by 600. A window of 80 or less on either side leaves the wanted size
    // alone.
    if (room.width() > 0 && room.height() > 0) size = size.boundedTo(room);
  }
  card()->setFixedSize(size);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new Header(content);
  headerLayout_ = new QVBoxLayout(header);
  headerLayout_->setContentsMargins(16, 8, 16, 8);
  headerLayout_->setSpacing(4);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  title_ = new KimoText(title, KimoTextStyle::nonSelectable, header);
  title_->setTextStyle(theme.text.titleLarge.withWeight(700));
  titleRow->addWidget(title_, 1);
  print_ = new KimoButton(printLabel, KimoButtonVariant::primary, KimoButtonSize::small, header);
  print_->setGlyph(KimoGlyph::print);
  print_->setOnPressed(
      [this] { startDetached(printOnCashier(), QStringLiteral("print on the cashier printer")); });
  titleRow->addWidget(print_);
  close_ = new KimoIconButton(KimoGlyph::close, 24, theme.colors.onSurfaceVariant, header);
  close_->setToolTip(tr2("Đóng", "Close"));
  close_->setOnPressed([this] { reject(); });
  titleRow->addWidget(close_);
  headerLayout_->addLayout(titleRow);
  column->addWidget(header);

  auto* bodyFrame = new Body(content);
  auto* bodyColumn = new QVBoxLayout(bodyFrame);
  bodyColumn->setContentsMargins(0, 0, 0, 8);  // the rounded corners stay clear
  body_ = new QWidget(bodyFrame);
  bodyColumn->addWidget(body_);
  column->addWidget(bodyFrame, 1);

  // The overlay is given the whole content and takes its place in the card, so header and body are
  // covered together during a print.
  printOverlay_ = new LoadingOverlay(content, card());
  cardLayout()->addWidget(printOverlay_);
}

QString CashierDocumentDialog::tr2(const char* vietnamese, const char* english) const {
  return QString::fromUtf8(scope_.isVietnamese() ? vietnamese : english);
}

QCoro::Task<void> CashierDocumentDialog::printOnCashier() {
  // The flag is set before the first suspension, so a second press during a running print returns
  // here and emits no printFinished().
  if (printing_) co_return;
  printing_ = true;
  // The dialog can be destroyed during any await. Each resumption tests this pointer before a
  // member is touched, and a coroutine that finds it null just ends.
  QPointer<CashierDocumentDialog> self(this);
  try {
    std::optional<QString> name;
    // Without a printer provider the name stays empty and the case is handled like a printer that
    // was not chosen.
    if (QPointer<PrinterProvider> printers = scope_.printers) name = co_await printers->defaultPrinter();
    if (!self) co_return;
    std::shared_ptr<const PrintLayout> layout;
    if (!name || name->isEmpty()) {
      const QString text =
          tr2("Vui lòng chọn máy in mặc định trong cài đặt", "Please select a default printer in settings");
      if (texts_.warnWithoutPrinter) {
        ToastHelper::showWarning(this, text);
      } else {
        ToastHelper::showError(this, text);
      }
    } else if ((layout = makeLayout_ ? makeLayout_() : nullptr)) {
      // Reached only with a printer and a layout. A missing layout falls through without a toast
      // here, since the maker has already told the user why.
      printOverlay_->setLoading(true);
      const bool printed = co_await sl.get<PrinterService>()->printReceipt(*name, layout);
      if (!self) co_return;
      printOverlay_->setLoading(false);
      if (printed) {
        ToastHelper::showSuccess(this, texts_.success);
      } else {
        ToastHelper::showError(this, texts_.failure);
      }
    }
  } catch (...) {
    if (!self) co_return;
    // The exception may come from before or during the print, so the overlay is taken down either
    // way.
    printOverlay_->setLoading(false);
    ToastHelper::showError(
        this, tr2("Lỗi khi in: ", "Error while printing: ") + errorMessage(std::current_exception()));
  }
  // Success, failure, no printer, no layout and a caught exception all meet here while the dialog
  // lives, which frees the button for the next press.
  printing_ = false;
  Q_EMIT printFinished();
}
