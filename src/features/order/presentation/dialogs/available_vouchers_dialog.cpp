/*
 * Builds the voucher dialog once and then redraws it from its promotions cubit. Each state change
 * runs onState, which sets the error banner, picks the spinner, text or list page, and refreshes
 * the pending marks, the total and the code entry. Buttons and the code field only start requests
 * on the cubit; their outcome comes back through its state. Closing passes through letGo, which
 * either closes the cubit or lets it outlive the dialog until its pending requests end.
 */
#include "features/order/presentation/dialogs/available_vouchers_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/ui_kit/layout/kimo_divider.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/order/presentation/cubit/engine_promotions_cubit.h"
#include "features/order/presentation/widgets/detail_panel_parts.h"
#include "features/order/presentation/widgets/engine_promotion_item.h"
#include "features/order/presentation/widgets/promotion_row.h"

using DetailPanel::pick;
using DetailPanel::text;
namespace Shade = PromotionRow::Shade;

namespace {

constexpr int kWidth = 500;
constexpr int kMaxHeight = 600;

// A scroll area as tall as its content.
class FitScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  // QScrollArea limits its own hint, so the content's hint is used instead, widened by the scroll
  // bar when that is showing.
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    QSize size = widget()->sizeHint();
    if (verticalScrollBar()->isVisible()) size.rwidth() += verticalScrollBar()->sizeHint().width();
    return size;
  }
  // Lets the card squeeze the list and make it scroll: content 400 high may shrink to 120, while
  // content 80 high keeps its 80.
  QSize minimumSizeHint() const override {
    return {0, std::min(120, widget() ? widget()->sizeHint().height() : 0)};
  }
};

// The error of the last apply or remove: a pale red box with an icon.
class NoticeBanner : public QWidget {
 public:
  // The row layout makes the message a child of the banner, which then owns it.
  NoticeBanner(KimoText* message, QWidget* parent = nullptr) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    row->addWidget(new KimoIconView(KimoGlyph::error, 16, Shade::red700), 0, Qt::AlignTop);
    row->addWidget(message, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Shade::red100, 1));
    p.setBrush(Shade::red50);
    // The half-pixel inset centres the 1-pixel outline on whole pixels and keeps it inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
};

// The holder starts without a parent and takes over the child; the caller must place it in a
// layout or stack that will own it.
QWidget* padded(QWidget* child, int left, int top, int right, int bottom) {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(left, top, right, bottom);
  layout->addWidget(child);
  return holder;
}

}  // namespace

AvailableVouchersDialog::AvailableVouchersDialog(qint64 orderId, QWidget* parent)
    : KimoOverlayDialog(parent, 12.0), orderId_(orderId), cubit_(sl.get<EnginePromotionsCubit>()) {
  cubit_->setParent(this);
  card()->setFixedWidth(kWidth);
  card()->setMaximumHeight(kMaxHeight);

  // Header.
  auto* header = new QWidget(card());
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 12, 12, 12);
  headerRow->setSpacing(8);
  title_ = new KimoText(pick("Ưu đãi khả dụng", "Available Vouchers"), KimoTextStyle::nonSelectable, header);
  title_->setTextStyle(AppTheme::light().text.titleLarge.withWeight(700));
  title_->setMaxLines(1);
  headerRow->addWidget(title_, 1);
  close_ = new KimoIconButton(KimoGlyph::close, 24, AppTheme::light().colors.onSurfaceVariant, header);
  close_->setToolTip(QStringLiteral("Đóng"));
  close_->setOnPressed([this] { reject(); });
  headerRow->addWidget(close_, 0, Qt::AlignVCenter);
  cardLayout()->addWidget(header);
  cardLayout()->addWidget(new KimoDivider(card()));

  // Notice banner.
  bannerText_ = text({}, 12, 400, Shade::red900);
  bannerText_->setObjectName(QStringLiteral("noticeText"));
  bannerText_->setMaxLines(2);
  banner_ = new NoticeBanner(bannerText_);
  banner_->setObjectName(QStringLiteral("noticeBanner"));
  bannerHolder_ = padded(banner_, 16, 12, 16, 0);
  // The holder is hidden rather than the banner, so its 12-pixel top margin goes too.
  bannerHolder_->setVisible(false);
  cardLayout()->addWidget(bannerHolder_);

  // Code entry.
  auto* entry = new QWidget(card());
  auto* entryRow = new QHBoxLayout(entry);
  entryRow->setContentsMargins(16, 4, 16, 4);
  entryRow->setSpacing(8);
  codeField_ = new KimoTextField({}, QStringLiteral("Nhập mã ưu đãi"), 1, entry);
  codeField_->setObjectName(QStringLiteral("codeField"));
  // Upper-cases while typing and passes the caret on, so editing in the middle of a code does not
  // move it.
  codeField_->addInputFormatter([](const TextEditValue&, const TextEditValue& next) {
    return TextEditValue{next.text.toUpper(), next.caret};
  });
  codeField_->setOnChanged([this](const QString&) { refreshCodeEntry(); });
  codeField_->setOnSubmitted(
      [this](const QString&) { startDetached(submitCode(), QStringLiteral("voucher code")); });
  entryRow->addWidget(codeField_, 1);
  codeButton_ =
      new KimoButton(QStringLiteral("Áp mã"), KimoButtonVariant::primary, KimoButtonSize::medium, entry);
  codeButton_->setObjectName(QStringLiteral("applyCode"));
  entryRow->addWidget(codeButton_, 0, Qt::AlignVCenter);
  cardLayout()->addWidget(entry);

  // Body: spinner, a text, or the list.
  body_ = new QStackedWidget(card());
  auto* spinnerPage = new QWidget;
  auto* spinnerLayout = new QVBoxLayout(spinnerPage);
  spinnerLayout->setContentsMargins(16, 32, 16, 32);
  spinner_ = new KimoSpinner(32, AppTheme::light().colors.primary, 3.0, spinnerPage);
  spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
  // The order of adding sets the page numbers onState uses: 0 spinner, 1 text, 2 list.
  body_->addWidget(spinnerPage);

  bodyText_ = text({}, 14, 400, PromotionRow::Shade::blueGrey600);
  bodyText_->setObjectName(QStringLiteral("bodyText"));
  bodyText_->setTextAlign(Qt::AlignCenter);
  bodyText_->setWordWrap(true);
  body_->addWidget(padded(bodyText_, 16, 32, 16, 32));

  auto* scroll = new FitScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listPage_ = new QWidget(scroll);
  listPage_->setObjectName(QStringLiteral("promotionList"));
  // The selector names this one widget, so the transparent background does not spread to the rows
  // inside it.
  listPage_->setStyleSheet(QStringLiteral("QWidget#promotionList { background: transparent; }"));
  list_ = new QVBoxLayout(listPage_);
  list_->setContentsMargins(16, 8, 16, 12);
  list_->setSpacing(8);
  scroll->setWidget(listPage_);
  body_->addWidget(scroll);
  cardLayout()->addWidget(body_, 1);

  // Total.
  totalRow_ = new QWidget(card());
  totalRow_->setObjectName(QStringLiteral("totalRow"));
  auto* totalLayout = new QVBoxLayout(totalRow_);
  totalLayout->setContentsMargins(0, 0, 0, 0);
  totalLayout->setSpacing(0);
  totalLayout->addWidget(new KimoDivider(totalRow_));
  auto* totalLine = new QHBoxLayout;
  totalLine->setContentsMargins(16, 12, 16, 14);
  totalLine->addWidget(text(QStringLiteral("Tổng giảm"), 14, 600));
  totalLine->addStretch(1);
  totalAmount_ = text({}, 14, 600);
  totalAmount_->setObjectName(QStringLiteral("totalAmount"));
  totalLine->addWidget(totalAmount_);
  totalLayout->addLayout(totalLine);
  totalRow_->hide();
  cardLayout()->addWidget(totalRow_);

  // The order matters: connect first so no change from the load is missed, draw the starting state
  // once because connecting does not replay it, then load.
  connect(cubit_, &CubitBase::stateChanged, this, &AvailableVouchersDialog::onState);
  onState();
  startDetached(cubit_->load(orderId_), QStringLiteral("engine promotions"));
}

// Covers a dialog deleted without being closed; after done it has no effect.
AvailableVouchersDialog::~AvailableVouchersDialog() { letGo(); }

// The given result is ignored: whether some request changed the order decides it. That is read
// before letGo, while the cubit is still held.
void AvailableVouchersDialog::done(int) {
  const bool changed = cubit_->state().mutated;
  letGo();
  KimoOverlayDialog::done(changed ? QDialog::Accepted : QDialog::Rejected);
}

// Closes the holder, or, while applies or removes still run, hands it on to
// follow them: it leaves the dialog, and once the last one has ended it closes,
// goes and runs the opener's reload.
void AvailableVouchersDialog::letGo() {
  // Both done and the destructor come here. After a handover the cubit may already have deleted
  // itself, so a second pass must not touch it.
  if (letGo_) return;
  letGo_ = true;
  if (cubit_->state().pendingTargets.isEmpty()) {
    cubit_->close();
    return;
  }
  EnginePromotionsCubit* cubit = cubit_;
  // Without this the dialog's destruction would delete the cubit in the middle of its requests.
  cubit->setParent(nullptr);
  // The cubit is its own context and the reload is copied in, so nothing here depends on the
  // dialog. A reload set after this point is not seen.
  connect(cubit, &CubitBase::stateChanged, cubit, [cubit, reload = reloadOrder_] {
    // With two requests pending, the end of the first still leaves one target and returns here;
    // the second gets through.
    if (!cubit->state().pendingTargets.isEmpty() || cubit->isClosed()) return;
    cubit->close();
    // Deletion is deferred because this runs inside the cubit's own signal.
    cubit->deleteLater();
    if (reload) reload();
  });
}

QWidget* AvailableVouchersDialog::bodyView() const { return body_->currentWidget(); }

QString AvailableVouchersDialog::typedCode() const { return codeField_->text().trimmed().toUpper(); }

void AvailableVouchersDialog::onState() {
  const EnginePromotionsState& state = cubit_->state();

  bannerText_->setText(state.actionMessage);
  bannerHolder_->setVisible(!state.actionMessage.isEmpty());

  const QList<EnginePromotionEntity> promotions =
      state.result ? state.result->promotions : QList<EnginePromotionEntity>{};
  // The spinner shows only before the first result. During a later load the result already held
  // stays on view.
  if (!state.isSettled() && !state.result) {
    body_->setCurrentIndex(0);
  } else if (promotions.isEmpty()) {
    // A failure's text comes first, then a non-empty reason from the engine, then this default.
    QString message = QStringLiteral("Không có ưu đãi nào cho đơn này.");
    if (state.isFailure()) {
      message = state.message;
    } else if (state.result && state.result->reasonMessage && !state.result->reasonMessage->isEmpty()) {
      message = *state.result->reasonMessage;
    }
    bodyText_->setText(message);
    body_->setCurrentIndex(1);
  } else {
    // Rows are rebuilt only when the result differs. A change that merely marks a request as
    // pending keeps them and goes through refreshPending.
    if (!listBuilt_ || shownResult_ != state.result) rebuildList();
    body_->setCurrentIndex(2);
  }
  // Stored after the comparison above, which needs the previous result.
  shownResult_ = state.result;
  refreshPending();

  // Tests whether a total is present, not its size, so a total of 0 still shows the row.
  const bool total = state.result && state.result->discountTotal;
  if (total) totalAmount_->setText(PromotionRow::amountText(*state.result->discountTotal));
  totalRow_->setVisible(total);
  refreshCodeEntry();
}

// Needs a result to be present; onState calls it only with at least one promotion.
void AvailableVouchersDialog::rebuildList() {
  listBuilt_ = true;
  DetailPanel::clearLayout(list_);
  // refreshPending walks this list, so it must not keep rows from the previous build.
  items_.clear();
  const QList<EnginePromotionEntity> promotions = cubit_->state().result->promotions;
  for (const EnginePromotionEntity& promotion : promotions) {
    const std::optional<QString> code = promotion.code;
    const std::optional<qint64> id = promotion.promotionId;
    // A row's callbacks can outlast the cubit, so they hold a guarded pointer and their own copies
    // of the code and id.
    QPointer<EnginePromotionsCubit> cubit(cubit_);
    auto* item = new EnginePromotionItem(
        promotion,
        [cubit, code, id] {
          if (cubit) startDetached(cubit->apply(code, id), QStringLiteral("apply promotion"));
        },
        [cubit, code, id] {
          if (cubit) startDetached(cubit->remove(code, id), QStringLiteral("remove promotion"));
        },
        false, PromotionRow::blockedByNames(promotion, promotions));
    items_.append(item);
    list_->addWidget(item);
  }
  list_->addStretch(1);
}

void AvailableVouchersDialog::refreshPending() {
  const EnginePromotionsState& state = cubit_->state();
  for (EnginePromotionItem* item : items_) {
    // A promotion without a key cannot be matched to a request and is never shown as pending.
    const std::optional<QString> key = cubit_->keyOf(item->promotion());
    item->setPending(key && state.isPending(*key));
  }
}

void AvailableVouchersDialog::refreshCodeEntry() {
  const QString code = typedCode();
  // The key must be spelled as the cubit spells it: typing sale10 with a space after it looks up
  // code:SALE10.
  const bool pending = !code.isEmpty() && cubit_->state().isPending(QStringLiteral("code:") + code);
  // The field gives up the keyboard while it is disabled; it takes it back afterwards.
  if (pending && codeField_->lineEdit()->hasFocus()) refocusCode_ = true;
  codeField_->setEnabled(!pending);
  // Focus returns only if the field had it when the request began, and the flag is cleared so this
  // happens once.
  if (!pending && refocusCode_) {
    refocusCode_ = false;
    codeField_->lineEdit()->setFocus(Qt::OtherFocusReason);
  }
  codeButton_->setLoading(pending);
  // An empty or pending code takes the button's handler away, so a press starts nothing.
  if (code.isEmpty() || pending) {
    codeButton_->setOnPressed(nullptr);
  } else {
    codeButton_->setOnPressed([this] { startDetached(submitCode(), QStringLiteral("voucher code")); });
  }
}

QCoro::Task<void> AvailableVouchersDialog::submitCode() {
  QPointer<AvailableVouchersDialog> self(this);
  QPointer<EnginePromotionsCubit> cubit(cubit_);
  const QString code = typedCode();
  // The Enter key does not pass through the button, so an empty or already running code is turned
  // away here as well.
  if (code.isEmpty() || cubit->state().isPending(QStringLiteral("code:") + code)) co_return;
  co_await cubit->apply(code);
  // Either the dialog or the cubit may have gone during the wait.
  if (!self || !cubit) co_return;
  // No action message is taken as success and empties the field. After an error the code stays so
  // that it can be corrected.
  if (cubit->state().actionMessage.isEmpty()) {
    codeField_->setText(QString());
    refreshCodeEntry();
  }
}
