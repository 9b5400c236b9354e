/*
 * Takes a payment for an order, records it as debt or settles an existing debt receipt. Input
 * handlers change model_ and then call refresh(), which copies the model's state into the widgets,
 * so the model holds the truth and the widgets only mirror it. Confirming raises a veil with a
 * question, and its confirm button starts submitPayment(), which validates, locks the button and
 * calls the order action holder in one of three modes. Settling a debt receipt goes on to print
 * through static steps that carry their own data and can outlive the dialog. Code that resumes
 * after an await must check that the dialog still exists before using it.
 */
#include "features/order/presentation/dialogs/collect_money_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/errors/error_message.h"
#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/inputs/currency_line_edit.h"
#include "core/presentation/ui_kit/inputs/text_input_formatter.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/providers/printer_provider.h"
#include "core/services/printer_service.h"
#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/order/domain/repositories/order_repository.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/widgets/cash_keyboard.h"
#include "features/order/presentation/widgets/payment_item.h"
#include "features/order/presentation/widgets/payment_method_item.h"
#include "features/receipt/presentation/layouts/order_receipt_widget.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kOuterMargin = 12;
const QColor kGreen{0x4C, 0xAF, 0x50};
const QColor kFieldBorder{0xBD, 0xBD, 0xBD};
const QColor kTotalBox{0xE3, 0xF2, 0xFD};
const QColor kTotalBorder{0x90, 0xCA, 0xF9};
const QColor kTotalInk{0x0D, 0x47, 0xA1};
const QColor kWarning{0xFF, 0x98, 0x00};

// A check box that stands before its label and turns green when ticked.
class GreenCheckBox : public QCheckBox {
 public:
  static constexpr int kBox = 18;
  static constexpr int kGap = 8;

  GreenCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::light().text.bodyMedium.font());
  }

  // Room for the box, the gap and the full text, plus 2 spare pixels. A text 100 wide and 16 high
  // gives 128 by 26: 18 + 8 + 100 + 2 across and 18 + 8 down.
  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    return {kBox + kGap + metrics.horizontalAdvance(text()) + 2, std::max(kBox, metrics.height()) + 8};
  }
  // The minimum leaves out the text, so a layout may squeeze the control and paintEvent() then
  // shortens the label with an ellipsis.
  QSize minimumSizeHint() const override { return {kBox + kGap, sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, (height() - kBox) / 2.0, kBox, kBox);
    if (isChecked()) {
      p.setPen(Qt::NoPen);
      p.setBrush(kGreen);
      p.drawRoundedRect(box, 3, 3);
      KimoIcons::paint(p, box.adjusted(1, 1, -1, -1), KimoGlyph::check, Qt::white);
    } else {
      p.setPen(QPen(hasFocus() ? kGreen : QColor(0x75, 0x75, 0x75), 1.6));
      p.setBrush(Qt::white);
      p.drawRoundedRect(box.adjusted(0.8, 0.8, -0.8, -0.8), 3, 3);
    }
    p.setPen(KimoColors::textPrimary);
    p.setFont(font());
    const QRectF label(kBox + kGap + 1, 0, width() - kBox - kGap - 1, height());
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font()).elidedText(text(), Qt::ElideRight, static_cast<int>(label.width())));
  }
  // The whole widget reacts to a click. The base class decides by the style's own layout of box
  // and label, which does not match what is painted here.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// An outlined single-line money field with an optional suffix.
class MoneyField : public QWidget {
 public:
  MoneyField(const QString& hint, const QString& suffix, bool large, QWidget* parent) : QWidget(parent) {
    const AppThemeData& theme = AppTheme::light();
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    edit_->setPlaceholderText(hint);
    edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit_->setStyleSheet(
        QStringLiteral("border: none; background: transparent; padding: 0px;"
                       " selection-background-color: #FFA366; selection-color: #212121;"));
    edit_->setFont(
        (large ? theme.text.titleMedium.withSize(18).withWeight(600) : theme.text.bodyMedium).font());
    // The frame is drawn by this widget but the focus belongs to the inner edit, so the edit's
    // focus events are watched to know when to repaint.
    edit_->installEventFilter(this);
    row->addWidget(edit_, 1);
    if (!suffix.isEmpty()) {
      auto* tail = new KimoText(suffix, KimoTextStyle::nonSelectable, this);
      tail->setTextStyle(theme.text.bodyMedium.withWeight(600).withColor(KimoColors::textSecondary));
      row->addWidget(tail);
    }
    setFixedHeight(large ? 52 : 40);
  }

  QLineEdit* edit() const { return edit_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = edit_->hasFocus();
    // A pen is centred on its path, so the 2 pixel focus line needs the 1 pixel inset of the
    // rectangle below to avoid being cut at the edge.
    p.setPen(QPen(focused ? KimoColors::primary : kFieldBorder, focused ? 2 : 1));
    p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(0xF5, 0xF5, 0xF5));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The event is only observed. It goes on to the base filter, so the edit still handles its own
    // focus change.
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
  }

 private:
  QLineEdit* edit_;
};

// The failure's message, or none for a value.
template <typename T>
std::optional<QString> failureOf(const Result<T>& result) {
  if (result.isFailure()) return result.failure().message();
  return std::nullopt;
}

// Keeps a tip or reduction free of a minus sign before the money formatter sees it.
TextInputFormatter withoutMinus() {
  // The caret moves back by the number of minus signs in front of it. With "-12-3" and the caret
  // at 4, two signs stand before it, so the text becomes "123" and the caret 2, still between the
  // 2 and the 3.
  return [](const TextEditValue&, const TextEditValue& newValue) {
    TextEditValue value = newValue;
    const int before = static_cast<int>(value.text.left(value.caret).count(QLatin1Char('-')));
    value.text.remove(QLatin1Char('-'));
    value.caret = std::max(0, value.caret - before);
    return value;
  };
}

// The veil of the confirmation: dims the dialog and keeps every press from the controls below.
class ConfirmLayer : public QWidget {
 public:
  explicit ConfirmLayer(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoMousePropagation); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // The same radius of 12 as the constructor passes to the base dialog, so the dimmed area
    // follows the rounded corners.
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(clip, QColor(0, 0, 0, 77));
  }
  // Plain widgets ignore mouse and wheel events by default, which would hand them on to the
  // parent. Accepting all four kinds ends them at the veil.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
  void wheelEvent(QWheelEvent* event) override { event->accept(); }
};

// A white card with rounded corners.
class WhiteCard : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
  }
};

// The framed total to collect.
class TotalBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTotalBorder, 1));
    p.setBrush(kTotalBox);
    // Half a pixel of inset puts the centre of the 1 pixel pen in the middle of a pixel, so the
    // border stays whole and inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
};

class Line : public QWidget {
 public:
  explicit Line(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), AppTheme::light().colors.outlineVariant);
  }
};

KimoText* sectionLabel(const QString& text, QWidget* parent) {
  auto* label = new KimoText(text, KimoTextStyle::nonSelectable, parent);
  label->setTextStyle(AppTheme::light().text.titleSmall.withWeight(600).withSize(15));
  return label;
}

// Wraps the content in a frameless scroll area that scrolls only vertically and lets the card's
// white show through. setWidget() gives the scroll area ownership of the content, so callers may
// create it without a parent.
QScrollArea* plainScroll(QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  content->setAttribute(Qt::WA_TranslucentBackground);
  content->setAutoFillBackground(false);
  scroll->setWidget(content);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

void syncText(QLineEdit* edit, const QString& text) {
  // When the text is already right the field is left alone. Setting it on each refresh would throw
  // the caret to the end while staff are typing in the middle of a number.
  if (edit->text() == text) return;
  edit->setText(text);
  edit->setCursorPosition(static_cast<int>(text.size()));
}

void syncChecked(QCheckBox* box, bool checked) {
  // setChecked() emits toggled but not clicked, and the dialog listens to clicked, so writing the
  // model's value back does not come in again as user input.
  if (box->isChecked() != checked) box->setChecked(checked);
}

}  // namespace

DebtReceiptLayout CollectMoneyDialog::paymentReceiptLayout() {
  // The returned function captures nothing, so it can be copied into a DebtPayment and called
  // after the dialog is gone.
  return [](const OrderDetailEntity& order, const ReceiptLiteEntity& receipt, int width) {
    // The debt has just been paid: the receipt no longer says it is owed.
    return std::make_shared<const OrderReceiptWidget>(order, receipt, width, QDateTime::currentDateTime(),
                                                      true);
  };
}

CollectMoneyDialog::CollectMoneyDialog(qint64 orderId, double amount, std::optional<qint64> customerId,
                                       bool isDebtCollection, std::optional<qint64> debtReceiptId,
                                       std::function<void()> onSuccess, OrderActionCubit* actionCubit,
                                       QWidget* parent)
    : KimoOverlayDialog(parent, 12.0),
      orderId_(orderId),
      amount_(amount),
      customerId_(customerId),
      isDebtCollection_(isDebtCollection),
      debtReceiptId_(debtReceiptId),
      onSuccess_(std::move(onSuccess)),
      actionCubit_(actionCubit),
      receiptLayout_(paymentReceiptLayout()),
      vietnamese_(AppLocalizations::current().isVietnamese()),
      model_(amount, customerId, isDebtCollection) {
  layout()->setContentsMargins(kOuterMargin, kOuterMargin, kOuterMargin, kOuterMargin);
  // The dialog covers its window; the card fits in it rather than the window growing.
  layout()->setSizeConstraint(QLayout::SetNoConstraint);
  // The widgets have to exist before the two steps below: both the loading coroutine and refresh()
  // use them without null checks. The default payment is set in the model before the first
  // refresh, so it shows from the start.
  build();
  startDetached(loadPaymentMethods(), QStringLiteral("collect money: payment methods"));
  model_.initializeDefaultPayment();
  refresh();
}

QString CollectMoneyDialog::pick(const char* vietnamese, const char* english) const {
  // The language was read once in the constructor, so the dialog does not mix languages if the
  // setting changes while it is open. The literals hold UTF-8 text, hence fromUtf8().
  return QString::fromUtf8(vietnamese_ ? vietnamese : english);
}

void CollectMoneyDialog::done(int result) {
  // Set before the base class closes the dialog, so code that runs as part of the closing already
  // finds it marked as finished.
  finished_ = true;
  KimoOverlayDialog::done(result);
}

// Screen.

void CollectMoneyDialog::build() {
  card()->setFixedSize(kWidth, kHeight);
  // The confirmation veil is in no layout. Watching the card's resize events is how eventFilter()
  // keeps the veil the same size as the card.
  card()->installEventFilter(this);
  stack_ = new QStackedWidget(card());
  cardLayout()->addWidget(stack_);

  loading_ = new LoadingPage(stack_);
  loading_->setAttribute(Qt::WA_TranslucentBackground);
  // The order of adding matters: refresh() selects the pages by number, 0 for this loading page
  // and 1 for the main one.
  stack_->addWidget(loading_);

  auto* main = new QWidget(stack_);
  auto* column = new QVBoxLayout(main);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(main);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(24, 16, 16, 16);
  title_ = new KimoText(isDebtCollection_ ? QStringLiteral("Thu tiền công nợ") : QStringLiteral("Thu tiền"),
                        KimoTextStyle::nonSelectable, header);
  title_->setTextStyle(AppTheme::light().text.titleLarge.withWeight(700));
  headerRow->addWidget(title_, 1);
  close_ = new KimoIconButton(KimoGlyph::close, 24, AppTheme::light().colors.onSurfaceVariant, header);
  close_->setToolTip(QStringLiteral("Đóng"));
  close_->setOnPressed([this] { reject(); });
  headerRow->addWidget(close_, 0, Qt::AlignVCenter);
  column->addWidget(header);
  column->addWidget(new Line(main));

  auto* body = new QWidget(main);
  auto* bodyRow = new QHBoxLayout(body);
  bodyRow->setContentsMargins(24, 20, 24, 16);
  bodyRow->setSpacing(24);
  auto* block = new QWidget(body);
  block->setFixedWidth(650);
  auto* blockRow = new QHBoxLayout(block);
  blockRow->setContentsMargins(0, 0, 0, 0);
  blockRow->setSpacing(20);
  // Of the 650 pixels, 20 are spacing. The stretch factors 4 and 2 share the other 630 as about
  // 420 for the amount and 210 for the methods, as long as the minimum sizes allow it.
  blockRow->addWidget(buildAmountColumn(), 4);
  blockRow->addWidget(buildMethodsColumn(), 2);
  bodyRow->addWidget(block);
  bodyRow->addWidget(buildSummaryColumn(), 1);
  column->addWidget(body, 1);
  column->addWidget(new Line(main));
  column->addWidget(buildFooter());
  stack_->addWidget(main);

  buildOverlay();
}

QWidget* CollectMoneyDialog::buildAmountColumn() {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(sectionLabel(QStringLiteral("Nhập số tiền"), panel));
  auto* field = new MoneyField(pick("Nhập số tiền", "Enter amount"), QStringLiteral("VNĐ"), true, panel);
  amountField_ = field->edit();
  auto* formatting = new LineEditFormatting(amountField_);
  formatting->addFormatter(CurrencyLineEdit::formatter());
  // Each edit goes to the model first. refresh() then writes the model's text back, so the field
  // and everything computed from the amount change in the same step.
  connect(formatting, &LineEditFormatting::edited, this, [this](const QString& text) {
    model_.onAmountChanged(text);
    refresh();
  });
  column->addWidget(field);
  column->addSpacing(8);
  column->addWidget(sectionLabel(QStringLiteral("Bàn phím nhanh"), panel));
  // Quick amounts use their own model call, separate from typed text, so the model decides how a
  // tap changes the amount. The refresh afterwards puts the result into the amount field.
  keyboard_ = new CashKeyboard(
      [this](double amount) {
        model_.onAmountTap(amount);
        refresh();
      },
      panel);
  keyboard_->setFixedHeight(350);
  column->addWidget(keyboard_);
  column->addStretch(1);
  return panel;
}

QWidget* CollectMoneyDialog::buildMethodsColumn() {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(sectionLabel(QStringLiteral("Hình thức thanh toán"), panel));
  auto* list = new QWidget;
  methodList_ = new QVBoxLayout(list);
  methodList_->setContentsMargins(0, 0, 0, 0);
  methodList_->setSpacing(8);
  // The stretch stays last and pushes the items to the top. refreshMethods() inserts from index 0
  // upwards, which keeps the items in front of it.
  methodList_->addStretch(1);
  column->addWidget(plainScroll(list, panel), 1);
  return panel;
}

QWidget* CollectMoneyDialog::buildSummaryColumn() {
  const AppThemeData& theme = AppTheme::light();
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(sectionLabel(QStringLiteral("Số tiền cần thu"), panel));

  auto* total = new TotalBox(panel);
  auto* totalRow = new QHBoxLayout(total);
  totalRow->setContentsMargins(16, 14, 16, 14);
  auto* totalLabel = new KimoText(QStringLiteral("Tổng cộng:"), KimoTextStyle::nonSelectable, total);
  totalLabel->setTextStyle(theme.text.bodyLarge.withWeight(500).withColor(kTotalInk));
  totalRow->addWidget(totalLabel, 1, Qt::AlignVCenter);
  // The total is written once, while the dialog is built. refresh() does not touch it, so a change
  // that lets the amount to collect vary later has to update this text as well.
  auto* totalValue =
      new KimoText(CurrencyFormatter::format(model_.amountToCollect()), KimoTextStyle::bodyMedium, total);
  totalValue->setObjectName(QStringLiteral("collectTotal"));
  totalValue->setTextStyle(theme.text.headlineSmall.withSize(26).withWeight(700).withColor(kTotalInk));
  totalRow->addWidget(totalValue, 0, Qt::AlignVCenter);
  column->addWidget(total);
  column->addSpacing(4);

  column->addWidget(sectionLabel(QStringLiteral("Hình thức đã chọn"), panel));
  auto* lines = new QWidget;
  paymentList_ = new QVBoxLayout(lines);
  paymentList_->setContentsMargins(0, 0, 0, 0);
  paymentList_->setSpacing(8);
  paymentList_->addStretch(1);
  // 260 high where the window leaves room for it, less on a low window.
  auto* linesScroll = plainScroll(lines, panel);
  // The list may grow from 120 to 260. Its expanding policy and stretch take the free height
  // first, and on a low window it gives way and scrolls.
  linesScroll->setMinimumHeight(120);
  linesScroll->setMaximumHeight(260);
  linesScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  column->addWidget(linesScroll, 3);

  debtBox_ = new GreenCheckBox(QStringLiteral("Khách nợ"), panel);
  // clicked comes only from the user, while toggled would also fire when refresh() sets the box
  // from the model.
  connect(debtBox_, &QCheckBox::clicked, this, [this](bool checked) {
    model_.onDebtChanged(checked);
    refresh();
  });
  column->addWidget(debtBox_);

  changeRow_ = new QWidget(panel);
  auto* changeLine = new QHBoxLayout(changeRow_);
  changeLine->setContentsMargins(0, 4, 0, 4);
  changeLabel_ = new KimoText({}, KimoTextStyle::nonSelectable, changeRow_);
  changeLabel_->setTextStyle(theme.text.bodyLarge.withWeight(500));
  changeLine->addWidget(changeLabel_, 1);
  changeValue_ = new KimoText({}, KimoTextStyle::nonSelectable, changeRow_);
  changeValue_->setTextStyle(theme.text.titleMedium.withSize(18).withWeight(700));
  changeLine->addWidget(changeValue_);
  column->addWidget(changeRow_);

  auto* options = new QWidget;
  auto* optionColumn = new QVBoxLayout(options);
  optionColumn->setContentsMargins(0, 0, 4, 0);
  optionColumn->setSpacing(6);
  // Tip and reduction share one row shape. The lambda fills the four member pointers through its
  // reference parameters and returns the formatter object, so that each caller can connect the
  // edits to its own model method.
  const auto optionRow = [&](const QString& label, QWidget*& row, QCheckBox*& box, QWidget*& frame,
                             QLineEdit*& edit) {
    row = new QWidget(options);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    box = new GreenCheckBox(label, row);
    line->addWidget(box, 2);
    auto* field = new MoneyField({}, {}, false, row);
    field->edit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* formatting = new LineEditFormatting(field->edit());
    formatting->addFormatter(withoutMinus());
    formatting->addFormatter(CurrencyLineEdit::formatter());
    // The outer frame and the inner edit are kept apart: refresh() hides the whole bordered field
    // through the first and writes text through the second.
    frame = field;
    edit = field->edit();
    line->addWidget(field, 1);
    optionColumn->addWidget(row);
    return formatting;
  };
  LineEditFormatting* tipEdits =
      optionRow(QStringLiteral("Khách tip/không lấy tiền thừa"), tipRow_, tipBox_, tipFrame_, tipField_);
  connect(tipBox_, &QCheckBox::clicked, this, [this](bool checked) {
    model_.onTipChanged(checked);
    refresh();
  });
  connect(tipEdits, &LineEditFormatting::edited, this, [this](const QString& text) {
    model_.onTipAmountChanged(text);
    refresh();
  });
  LineEditFormatting* reducedEdits =
      optionRow(QStringLiteral("Giảm lẻ"), reducedRow_, reducedBox_, reducedFrame_, reducedField_);
  connect(reducedBox_, &QCheckBox::clicked, this, [this](bool checked) {
    model_.onReducedChanged(checked);
    refresh();
  });
  connect(reducedEdits, &LineEditFormatting::edited, this, [this](const QString& text) {
    model_.onReducedAmountChanged(text);
    refresh();
  });
  optionColumn->addStretch(1);
  auto* optionScroll = plainScroll(options, panel);
  // A fixed height keeps the column steady when the model shows or hides the tip and reduction
  // rows; they scroll inside this area if they do not fit.
  optionScroll->setFixedHeight(120);
  column->addWidget(optionScroll);
  column->addStretch(1);
  return panel;
}

QWidget* CollectMoneyDialog::buildFooter() {
  auto* footer = new QWidget;
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(24, 14, 24, 14);
  row->setSpacing(12);
  row->addStretch(1);
  cancel_ = new KimoButton(QStringLiteral("Hủy"), KimoButtonVariant::danger, KimoButtonSize::medium, footer);
  cancel_->setOnPressed([this] { reject(); });
  cancel_->setMinimumWidth(120);
  row->addWidget(cancel_);
  // No press handler is set here, unlike on the cancel button. refresh() gives and takes it away
  // as the model allows a confirmation or not.
  confirm_ =
      new KimoButton(QStringLiteral("Xác nhận"), KimoButtonVariant::success, KimoButtonSize::medium, footer);
  confirm_->setMinimumWidth(140);
  row->addWidget(confirm_);
  return footer;
}

void CollectMoneyDialog::buildOverlay() {
  const AppThemeData& theme = AppTheme::light();
  // A child of the card but outside its layout, so it can lie over the other contents. Its size
  // and its place on top come from eventFilter() and refresh().
  overlay_ = new ConfirmLayer(card());
  overlay_->setObjectName(QStringLiteral("collectConfirmOverlay"));
  auto* center = new QVBoxLayout(overlay_);
  center->setAlignment(Qt::AlignCenter);
  auto* box = new WhiteCard(overlay_);
  box->setFixedWidth(400);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(12);
  column->addWidget(new KimoIconView(KimoGlyph::warningAmberRounded, 64, kWarning, box), 0, Qt::AlignHCenter);
  overlayTitle_ = new KimoText({}, KimoTextStyle::nonSelectable, box);
  overlayTitle_->setTextStyle(theme.text.titleLarge.withWeight(700));
  overlayTitle_->setTextAlign(Qt::AlignCenter);
  column->addWidget(overlayTitle_);
  overlayMessage_ = new KimoText({}, KimoTextStyle::nonSelectable, box);
  overlayMessage_->setTextAlign(Qt::AlignCenter);
  overlayMessage_->setWordWrap(true);
  column->addWidget(overlayMessage_);
  column->addSpacing(8);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  overlayCancel_ =
      new KimoButton(QStringLiteral("Hủy"), KimoButtonVariant::danger, KimoButtonSize::medium, box);
  // Backing out only lowers the veil. The amounts and methods in the model are kept for further
  // changes.
  overlayCancel_->setOnPressed([this] { hideConfirmation(); });
  buttons->addWidget(overlayCancel_);
  overlayConfirm_ =
      new KimoButton(QStringLiteral("Xác nhận"), KimoButtonVariant::success, KimoButtonSize::medium, box);
  // The veil comes down before the submission starts, so the loading state of the footer button
  // and any validation error are seen on an uncovered dialog.
  overlayConfirm_->setOnPressed([this] {
    hideConfirmation();
    startDetached(submitPayment(), QStringLiteral("collect money: submit"));
  });
  buttons->addWidget(overlayConfirm_);
  column->addLayout(buttons);
  center->addWidget(box);
  overlay_->hide();
}

void CollectMoneyDialog::fitCard() {
  // The card wants its full size but leaves the margin free on both sides. In a window 300 wide,
  // 300 - 24 gives 276, and the lower limit of 320 below then wins. The height follows the same
  // rule.
  const int width = std::min(kWidth, this->width() - 2 * kOuterMargin);
  const int height = std::min(kHeight, this->height() - 2 * kOuterMargin);
  card()->setFixedSize(std::max(width, 320), std::max(height, 320));
}

// The first showing and each later resize both end in fitCard(), so the card is matched to the
// dialog before any manual resize as well.
void CollectMoneyDialog::showEvent(QShowEvent* event) {
  KimoOverlayDialog::showEvent(event);
  fitCard();
}

void CollectMoneyDialog::resizeEvent(QResizeEvent* event) {
  KimoOverlayDialog::resizeEvent(event);
  fitCard();
}

bool CollectMoneyDialog::eventFilter(QObject* watched, QEvent* event) {
  // Runs after the card has its new size, so the veil gets the final rectangle. It is resized even
  // while hidden and is ready when it appears.
  if (watched == card() && event->type() == QEvent::Resize) overlay_->setGeometry(card()->rect());
  return KimoOverlayDialog::eventFilter(watched, event);
}

QList<PaymentMethodItem*> CollectMoneyDialog::methodItems() const {
  QList<PaymentMethodItem*> items;
  for (int i = 0; i < methodList_->count(); ++i) {
    // The trailing stretch has no widget, so the cast yields null and it is skipped. The result
    // follows the order on screen.
    if (auto* item = qobject_cast<PaymentMethodItem*>(methodList_->itemAt(i)->widget())) items.append(item);
  }
  return items;
}

QList<PaymentItem*> CollectMoneyDialog::paymentRows() const {
  QList<PaymentItem*> rows;
  for (int i = 0; i < paymentList_->count(); ++i) {
    if (auto* row = qobject_cast<PaymentItem*>(paymentList_->itemAt(i)->widget())) rows.append(row);
  }
  return rows;
}

void CollectMoneyDialog::refreshMethods() {
  // refresh() runs on each keystroke, so the items are rebuilt only when the list of methods has
  // changed.
  if (shownMethods_ == model_.paymentMethods()) return;
  shownMethods_ = model_.paymentMethods();
  // methodItems() returns a list of its own, so taking items out of the layout does not disturb
  // this loop. deleteLater() puts off the destruction until control is back in the event loop.
  for (PaymentMethodItem* item : methodItems()) {
    methodList_->removeWidget(item);
    item->deleteLater();
  }
  int index = 0;
  for (const PaymentMethodEntity& method : shownMethods_) {
    // The callback keeps its own copy of the method, because shownMethods_ can be replaced while
    // an old item is still waiting to be deleted.
    auto* item = new PaymentMethodItem(
        method,
        [this, method] {
          model_.onPaymentMethodTap(method);
          refresh();
        },
        methodList_->parentWidget());
    methodList_->insertWidget(index++, item);
  }
}

void CollectMoneyDialog::refreshPayments() {
  // shownPayments_ starts without a value, which differs from an empty list, so the first pass
  // gets past this test even when there are no payments yet.
  if (shownPayments_ == model_.payments()) return;
  shownPayments_ = model_.payments();
  for (PaymentItem* row : paymentRows()) {
    // Leaving the layout takes the row out of paymentRows() at once, and hiding it keeps it from
    // being drawn over the new rows until it is really deleted.
    paymentList_->removeWidget(row);
    row->hide();
    row->deleteLater();  // the row's own button may be what is running now
  }
  int index = 0;
  for (const PaymentItemEntity& line : *shownPayments_) {
    // The line is copied into the callback, so the remove button still knows its payment after the
    // list has been replaced.
    auto* row = new PaymentItem(
        line,
        [this, line] {
          model_.onRemovePayment(line);
          refresh();
        },
        paymentList_->parentWidget());
    paymentList_->insertWidget(index++, row);
  }
}

void CollectMoneyDialog::refresh() {
  // This is the one place where the model's state reaches the widgets. Handlers change the model
  // and call here, with no widget updated on its own, so all visible parts agree. Running it again
  // without a change in the model leaves lists and texts as they are.
  stack_->setCurrentIndex(model_.isLoadingMethods() ? 0 : 1);
  refreshMethods();
  refreshPayments();
  syncText(amountField_, model_.amountText());

  debtBox_->setVisible(model_.showsDebtOption());
  syncChecked(debtBox_, model_.isDebt());

  changeRow_->setVisible(model_.showsChangeRow());
  changeLabel_->setText(model_.changeLabel());
  changeValue_->setText(model_.changeValue());
  // Green means the payment is settled or accepted as debt, red means money is still missing. With
  // extraMoney() at -20,000 the value is red, and it turns green once the debt box is ticked,
  // though the number stays negative.
  changeValue_->setColor(model_.extraMoney() >= 0 || model_.isDebt() ? QColor(0x2E, 0x7D, 0x32)
                                                                     : QColor(0xD3, 0x2F, 0x2F));

  tipRow_->setVisible(model_.showsTipRow());
  syncChecked(tipBox_, model_.isTipEnabled());
  // The amount field appears only when its box is ticked. The text is synchronised even while
  // hidden, so it is right when the field shows up.
  tipFrame_->setVisible(model_.isTipEnabled());
  syncText(tipField_, model_.tipText());
  reducedRow_->setVisible(model_.showsReducedRow());
  syncChecked(reducedBox_, model_.isReducedEnabled());
  reducedFrame_->setVisible(model_.isReducedEnabled());
  syncText(reducedField_, model_.reducedText());

  const bool disabled = isSubmitting_ || model_.isConfirmButtonDisabled();
  // When confirming is not allowed the button gets an empty function, so a press has nothing to
  // run. Otherwise it only asks the question; the payment starts from the veil's own button.
  confirm_->setOnPressed(disabled ? std::function<void()>() : [this] { showCollectConfirm(); });
  confirm_->setLoading(isSubmitting_);

  const bool debt = model_.isDebt();
  overlayTitle_->setText(debt ? QStringLiteral("Xác nhận tạo công nợ?")
                              : QStringLiteral("Xác nhận thu tiền?"));
  overlayMessage_->setText(debt ? QStringLiteral("Bạn có chắc chắn muốn tạo công nợ cho khách hàng?")
                                : QStringLiteral("Bạn có chắc chắn muốn thu tiền?"));
  overlay_->setVisible(isConfirmVisible_);
  if (isConfirmVisible_) {
    // The veil is fitted and raised each time it is shown, since it has to lie above whatever else
    // the card contains.
    overlay_->setGeometry(card()->rect());
    overlay_->raise();
  }
}

void CollectMoneyDialog::showCollectConfirm() {
  isConfirmVisible_ = true;
  refresh();
}

void CollectMoneyDialog::hideConfirmation() {
  isConfirmVisible_ = false;
  refresh();
}

void CollectMoneyDialog::setSubmitting(bool submitting) {
  // The flag works in two ways: refresh() turns it into a loading button without a handler, and
  // submitPayment() checks it on entry.
  isSubmitting_ = submitting;
  refresh();
}

// Loading the methods.

QCoro::Task<void> CollectMoneyDialog::loadPaymentMethods() {
  // Copies for use after the await. When the coroutine resumes the dialog may be destroyed, and
  // then neither its members nor its language flag can be read.
  QPointer<CollectMoneyDialog> self(this);
  QPointer<OrderActionCubit> cubit = actionCubit_;
  const bool vietnamese = vietnamese_;
  try {
    // A missing holder is handled as an exception, so it takes the same way out as any other
    // unexpected error in the handler below.
    if (!cubit) throw std::runtime_error("no order action holder");
    const Result<QList<PaymentMethodEntity>> result = co_await cubit->getPaymentMethods();
    // A late answer is dropped when the dialog is gone or no longer shown, so no toast appears for
    // a screen that staff have left.
    if (!self || !self->isShown()) co_return;
    // A failure returned by the holder is an expected outcome with its own message. Thrown errors
    // are reported separately under the title for unexpected ones.
    if (result.isFailure()) {
      model_.failLoadingMethods();
      refresh();
      ToastHelper::showError(this,
                             pick("Lỗi tải danh sách hình thức thanh toán", "Error loading payment methods"),
                             result.failure().message());
      co_return;
    }
    model_.setPaymentMethods(result.value());
    refresh();
  } catch (...) {
    const QString text = errorMessage(std::current_exception());
    if (!self || !self->isShown()) co_return;
    self->model_.failLoadingMethods();
    self->refresh();
    ToastHelper::showError(
        self, vietnamese ? QStringLiteral("Lỗi không mong muốn") : QStringLiteral("Unexpected error"), text);
  }
}

// Submission.

QCoro::Task<void> CollectMoneyDialog::submitPayment() {
  // A second press while the first one runs sends nothing.
  if (isSubmitting_) co_return;
  // Validation comes before the submitting flag is set, so a rejected input leaves the confirm
  // button usable at once.
  if (const std::optional<CollectMoneyModel::Invalid> invalid = model_.validate()) {
    ToastHelper::showError(this, CollectMoneyModel::invalidTitle(vietnamese_),
                           CollectMoneyModel::invalidText(*invalid, vietnamese_));
    co_return;
  }
  // Set before anything is awaited. There is no gap in which a second call could get past the
  // check at the top and send the payment twice.
  setSubmitting(true);

  QPointer<CollectMoneyDialog> self(this);
  QPointer<OrderActionCubit> cubit = actionCubit_;
  const bool vietnamese = vietnamese_;
  // The mode is fixed here for the rest of the run. The result is then reported for the action
  // that was sent, whatever the model says by then.
  const CollectMoneyModel::Mode mode = model_.mode();
  // Wanted also once staff have closed the dialog: the opener's screen must not keep a stale order.
  const std::function<void()> reloadOrder = reloadOrder_;
  try {
    // The inputs are read before the request starts and later edits do not reach it.
    const QList<PaymentInputEntity> payments = model_.paymentInputs();
    if (!cubit) throw std::runtime_error("no order action holder");
    switch (mode) {
      case CollectMoneyModel::Mode::payDebtReceipt: {
        // The missing id is turned into an exception before any request goes out. The handler at
        // the end then releases the button and shows the error.
        if (!debtReceiptId_) throw std::invalid_argument("no debt receipt id");
        // All that the closing steps need is gathered before the await: a guarded pointer to the
        // dialog, the printers, the repository, the layout maker, the ids, the amount, the
        // language and the callback. After the await no member is read, so the payment is followed
        // through even if the dialog has been destroyed meanwhile.
        DebtPayment payment{self,      printers_,      cubit->repository(),      receiptLayout_,
                            orderId_,  debtReceiptId_, model_.amountToCollect(), vietnamese_,
                            onSuccess_};
        Result<QJsonValue> result = co_await cubit->collectMoneyForDebtNew(payments, *debtReceiptId_);
        // The last steps run on their own, also once the dialog is gone.
        startDetached(finishDebtPayment(std::move(result), std::move(payment)),
                      QStringLiteral("collect money: debt receipt"));
        co_return;
      }
      case CollectMoneyModel::Mode::recordDebt: {
        // The answer has two levels. A failure means the debt was not created. A success may still
        // carry no order, and then the dialog finishes as usual and the reload callback is run in
        // addition.
        const Result<std::optional<OrderDetailEntity>> outcome = co_await cubit->createDebt(orderId_);
        if (self) self->finishOrderAction(mode, failureOf(outcome));
        // Recorded, but the order could not be read back: the opener's screen reloads it.
        if (outcome.isSuccess() && !outcome.value() && reloadOrder) reloadOrder();
        co_return;
      }
      case CollectMoneyModel::Mode::collect: {
        // The outcome is reduced to an optional message, so that finishOrderAction() can serve
        // both this mode and the debt mode in spite of their different result types.
        const Result<OrderDetailEntity> outcome = co_await cubit->collectMoneyNew(orderId_, payments);
        if (self) self->finishOrderAction(mode, failureOf(outcome));
        co_return;
      }
    }
  } catch (...) {
    const QString text = errorMessage(std::current_exception());
    if (!self) co_return;
    // The button is released even if the dialog has been closed but still exists, so it does not
    // stay locked; only the toast depends on being shown.
    self->setSubmitting(false);
    if (self->isShown()) {
      ToastHelper::showError(
          self, vietnamese ? QStringLiteral("Lỗi không mong muốn") : QStringLiteral("Unexpected error"),
          text);
    }
  }
}

// The outcome of this dialog's own collection or debt. Once staff have closed
// the dialog nothing shows; the opener's screen hears the holder itself.
void CollectMoneyDialog::finishOrderAction(CollectMoneyModel::Mode mode, std::optional<QString> failure) {
  if (!isShown()) return;
  const bool debt = mode == CollectMoneyModel::Mode::recordDebt;
  if (failure) {
    ToastHelper::showError(this, debt ? QStringLiteral("Lỗi tạo công nợ") : QStringLiteral("Lỗi thu tiền"),
                           *failure);
    // The dialog stays open after a failure with the entries intact, and confirming works again.
    setSubmitting(false);
    return;
  }
  // Closing or the opener's callback may destroy this object. The parent, the callback and a
  // guarded pointer are therefore copied to locals before accept(), and members are left alone
  // until the pointer has been tested.
  QPointer<CollectMoneyDialog> self(this);
  QPointer<QWidget> host = parentWidget();
  const std::function<void()> onSuccess = onSuccess_;
  accept();
  if (onSuccess) onSuccess();
  // The toast needs a widget to appear on: this dialog if it survived the callback, otherwise its
  // former parent.
  QWidget* context = self ? static_cast<QWidget*>(self) : host.data();
  ToastHelper::showSuccess(
      context, debt ? QStringLiteral("Tạo công nợ thành công") : QStringLiteral("Thu tiền thành công"));
  // If the object outlives its closing, the flag is cleared so that it is not left in the
  // submitting state.
  if (self) self->setSubmitting(false);
}

bool CollectMoneyDialog::stillShown(const DebtPayment& payment) {
  // The pointer is tested first, because isShown() may be called only on an existing dialog.
  return payment.dialog && payment.dialog->isShown();
}

QCoro::Task<void> CollectMoneyDialog::finishDebtPayment(Result<QJsonValue> result, DebtPayment payment) {
  // Both parameters are taken by value and live in the coroutine's own frame, so this lambda's
  // reference to payment stays valid across the awaits.
  const auto text = [&](const char* vietnamese, const char* english) {
    return QString::fromUtf8(payment.vietnamese ? vietnamese : english);
  };
  if (result.isFailure()) {
    if (stillShown(payment)) {
      // Only the failure path unlocks the button. After a success the debt is settled, and the
      // button stays locked while the receipt prints and until the dialog closes.
      payment.dialog->setSubmitting(false);
      ToastHelper::showError(payment.dialog, text("Lỗi thu tiền", "Error collecting money"),
                             result.failure().message());
    }
    co_return;
  }
  if (stillShown(payment)) {
    ToastHelper::showSuccess(payment.dialog, text("Thu tiền thành công", "Money collected successfully"));
  }
  // The dialog waits for the print so that the printing toasts have a place to appear.
  // printDebtReceipt() catches its own exceptions, so a printer problem does not keep the lines
  // below from closing the dialog and telling the opener.
  co_await printDebtReceipt(result.value(), payment);
  if (stillShown(payment)) payment.dialog->accept();
  // Not tied to the dialog being shown: the payment went through, so the opener is told even when
  // staff closed the dialog early.
  if (payment.onSuccess) payment.onSuccess();
}

// The payment stands whatever happens here; every failure ends in a toast.
QCoro::Task<void> CollectMoneyDialog::printDebtReceipt(QJsonValue data, DebtPayment payment) {
  const auto text = [&](const char* vietnamese, const char* english) {
    return QString::fromUtf8(payment.vietnamese ? vietnamese : english);
  };
  try {
    std::optional<QString> printer;
    // If the provider is gone the name stays empty, and the printer counts as not set up. The
    // order is not fetched in that case.
    if (payment.printers) printer = co_await payment.printers->defaultPrinter();
    if (!printer || printer->isEmpty()) {
      if (stillShown(payment)) {
        ToastHelper::showError(payment.dialog, text("Chưa cài đặt máy in", "Printer not set up"),
                               text("Vui lòng chọn máy in mặc định trong cài đặt",
                                    "Please select a default printer in settings"));
      }
      // Leaving here, as at the other early exits, ends only the printing. The caller still closes
      // the dialog and runs the success callback.
      co_return;
    }
    if (!payment.repository) throw std::runtime_error("no order repository");
    // The order is read again after the payment, so the receipt is laid out from its current state
    // and not from what was known when the dialog opened.
    const Result<OrderDetailEntity> order = co_await payment.repository->getOrderDetail(payment.orderId);
    if (order.isFailure()) {
      if (stillShown(payment)) {
        ToastHelper::showError(
            payment.dialog,
            text("Không thể lấy thông tin đơn hàng để in", "Cannot get order information for printing"),
            order.failure().message());
      }
      co_return;
    }
    // The receipt record combines the data returned by the payment call with the order id, receipt
    // id and amount saved before the request, as the model may no longer exist.
    const ReceiptLiteEntity record =
        debtReceiptRecord(data, payment.orderId, payment.debtReceiptId, payment.amount);
    std::shared_ptr<const PrintLayout> layout = payment.layout(order.value(), record, kReceiptWidth);
    PrinterService* service = sl.get<PrinterService>();
    const bool printed = co_await service->printReceipt(*printer, std::move(layout));
    // The print has already run its course at this point. If the dialog is gone, its result is
    // dropped in silence.
    if (!stillShown(payment)) co_return;
    if (printed) {
      ToastHelper::showSuccess(payment.dialog, text("In hóa đơn thành công", "Print receipt successful"));
    } else {
      ToastHelper::showError(payment.dialog, text("In hóa đơn thất bại. Vui lòng thử lại",
                                                  "Print receipt failed. Please try again"));
    }
  } catch (...) {
    const QString error = errorMessage(std::current_exception());
    // The exception goes no further than this toast, which keeps a printing error from looking
    // like a failed payment.
    if (stillShown(payment))
      ToastHelper::showError(payment.dialog, text("Lỗi khi in: ", "Error while printing: ") + error);
  }
}
