/*
 * Shows one order and offers the actions its state allows. OrderDetailPage owns two cubits: the
 * detail cubit supplies the order and decides whether the page is blank, loading, failed or
 * filled, while the action cubit reports on operations. An order that arrives with a successful
 * action is passed to the detail cubit, so the content is fed from one source. OrderDetailContent
 * draws the order and opens the dialogs; after an accepted transfer or return it asks the detail
 * cubit for a reload. A reload destroys the content and builds a new one, which is why its
 * coroutines keep guarded pointers and copied ids.
 */
#include "features/order/presentation/pages/order_detail_page.h"

#include <QAbstractButton>
#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/enums/service_type.h"
#include "core/logs/talker_service.h"
#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/failure_box.h"
#include "core/presentation/widgets/loading_overlay.h"
#include "core/presentation/widgets/surface.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/routes/app_router.h"
#include "core/services/realtime_connector.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/order/presentation/cubit/order_detail_cubit.h"
#include "features/order/presentation/dialogs/collect_money_dialog.h"
#include "features/order/presentation/dialogs/confirm_returned_products_dialog.h"
#include "features/order/presentation/dialogs/receipt_detail_dialog.h"
#include "features/order/presentation/dialogs/temporary_receipt_dialog.h"
#include "features/order/presentation/dialogs/transfer_order_detail_dialog.h"
#include "features/order/presentation/widgets/general_info_tab.h"
#include "features/order/presentation/widgets/products_tab.h"

namespace {

// The round back button of the header.
class BackButton : public QAbstractButton {
 public:
  explicit BackButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button when the pointer enters or leaves. paintEvent() reads
    // underMouse(), so without this the hover colours could stay out of date.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppThemeData& theme = AppTheme::light();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hover = underMouse();
    p.setPen(QPen(hover ? theme.colors.primaryContainer : QColor(0xE0, 0xE0, 0xE0), 1));
    // Pressed is tested before hover, since the pointer is normally over the button while it is
    // held down.
    p.setBrush(isDown() ? QColor(0xFF, 0xE6, 0xD5) : (hover ? QColor(0xFF, 0xF4, 0xEC) : QColor(Qt::white)));
    // The pen is 1 wide and centred on the outline. Moving the ellipse in by half a pixel, from
    // 0.5 to 39.5 in the 40 by 40 button, keeps the whole line inside the widget.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    KimoIcons::paint(p, QRectF(10, 10, 20, 20), KimoGlyph::arrowBack,
                     hover ? theme.colors.primary : KimoColors::textPrimary);
  }
};

// Opens a dialog and waits until it closes; true when it was accepted.
QCoro::Task<bool> runDialog(QDialog* dialog) {
  // The dialog is a child of the content and can be destroyed along with it, so it is checked
  // before being touched again after the wait.
  QPointer<QDialog> guard(dialog);
  // open() returns at once, unlike exec(), so no nested event loop runs; the coroutine picks up
  // again on the finished signal.
  dialog->open();
  const int result = co_await qCoro(dialog, &QDialog::finished);
  // Deferred, because this code may still be running inside the dialog's own finished signal.
  if (guard) guard->deleteLater();
  co_return result == QDialog::Accepted;
}

// Adds up the received amounts; an empty list gives 0, so orders without deposits or payments need
// no special case.
double receivedOf(const QList<PaymentEntity>& payments) {
  double sum = 0;
  for (const PaymentEntity& payment : payments) sum += payment.receivedAmount;
  return sum;
}

}  // namespace

// All three conditions must hold: a table or on-site order, a status outside the list, and no
// receipt yet. An on-site order with status 7 and no receipt passes; the same order with status 9,
// or with a receipt, does not. This looks at the order alone, and shows() adds the staff member's
// permission.
bool canTransferOrderDetail(const OrderDetailEntity& order) {
  static const QList<qint64> closed{5, 6, 8, 9, 10};
  return (order.type == ServiceTypes::tableBookingId || order.type == ServiceTypes::onsiteServiceId) &&
         !closed.contains(order.statusId) && !order.receipt;
}

// A total of 500000 with a fee of 20000, a deposit of 100000 and payments of 150000 leaves 270000.
// The result has no lower bound: when more was received than is due, it is negative.
double remainingAmountOf(const OrderDetailEntity& order) {
  return order.totalPrice + order.codCommissionFee - receivedOf(order.deposits) - receivedOf(order.payments);
}

// Content.

OrderDetailContent::OrderDetailContent(const OrderDetailEntity& order, OrderDetailCubit* detail,
                                       OrderActionCubit* action, const AppScope& scope, QWidget* parent)
    : QWidget(parent), order_(order), detail_(detail), action_(action), scope_(scope) {
  // Has to run first, because the refresh methods and setOrder() write to the views it creates.
  // setOrder() closes the constructor, filling those views through the same path that later
  // updates take.
  build();
  // The action cubit may be null. The overlay then keeps its initial state, and openReceipt() does
  // nothing.
  if (action_) {
    connect(action_, &CubitBase::stateChanged, this, [this] {
      refreshOverlay();
      refreshButtons();
    });
  }
  // The transfer button depends on the profile's permissions, so it is worked out again when the
  // signed-in state changes and not just when the order does.
  if (scope_.auth) connect(scope_.auth, &CubitBase::stateChanged, this, &OrderDetailContent::refreshButtons);
  setOrder(order);
}

// Chooses the language at the time of the call. Labels made with it in build() do not change
// afterwards; the page replaces the whole content when the language switches.
QString OrderDetailContent::pick(const char* vietnamese, const char* english) const {
  return QString::fromUtf8(scope_.isVietnamese() ? vietnamese : english);
}

void OrderDetailContent::build() {
  const AppThemeData& theme = AppTheme::light();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* inner = new Surface(theme.scaffoldBackground, false);
  // The header and the body both go into inner, the widget handed to the overlay, so a running
  // action is shown over the whole content and not over one panel.
  overlay_ = new LoadingOverlay(inner, this);
  outer->addWidget(overlay_);

  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Header: back, identity, actions.
  auto* header = new Surface(theme.appBarBackground, false, inner);
  header->setFixedHeight(76);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(20, 0, 20, 0);
  row->setSpacing(0);
  auto* back = new BackButton(header);
  back->setToolTip(pick("Quay lại", "Back"));
  connect(back, &QAbstractButton::clicked, this, &OrderDetailContent::backRequested);
  back_ = back;
  row->addWidget(back_);
  row->addSpacing(16);

  auto* identityBox = new QWidget(header);
  // Together with the stretch of 1 in the row, this gives the title all the width the buttons
  // leave and pushes them to the right edge.
  identityBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  auto* identity = new QVBoxLayout(identityBox);
  identity->setContentsMargins(0, 0, 0, 0);
  identity->setSpacing(2);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(0);
  auto* lead = new KimoText(QStringLiteral("Đơn hàng "), KimoTextStyle::bodyMedium, header);
  lead->setTextStyle(theme.text.titleMedium.withWeight(400).withSize(17));
  // The code has its own view because it is the only bold part of the title; refreshHeader() fills
  // it and the suffix beside it.
  codeView_ = new KimoText({}, KimoTextStyle::bodyMedium, header);
  codeView_->setTextStyle(theme.text.titleMedium.withWeight(600).withSize(17));
  suffixView_ = new KimoText({}, KimoTextStyle::bodyMedium, header);
  suffixView_->setTextStyle(theme.text.titleMedium.withWeight(400).withSize(17));
  suffixView_->setMaxLines(1);
  titleRow->addWidget(lead);
  titleRow->addWidget(codeView_);
  titleRow->addWidget(suffixView_, 1);
  identity->addLayout(titleRow);
  idView_ = new KimoText({}, KimoTextStyle::bodyMedium, header);
  idView_->setTextStyle(theme.text.bodySmall.withSize(13));
  identity->addWidget(idView_);
  row->addWidget(identityBox, 1, Qt::AlignVCenter);
  row->addSpacing(16);

  // The buttons keep 8 px between them; hidden ones take no room.
  auto* actions = new QHBoxLayout;
  actions->setSpacing(8);
  row->addLayout(actions);
  // Each button is placed in the row and recorded with its action in buttons_. The order of these
  // calls is the order on screen, and a button left out of buttons_ would not be reached by
  // refreshButtons() or button().
  const auto add = [&](Action action, KimoButton* button, std::function<void()> onPressed) {
    button->setOnPressed(std::move(onPressed));
    actions->addWidget(button);
    buttons_.append({action, button});
  };
  auto* transfer =
      new KimoButton(QStringLiteral("Chuyển món"), KimoButtonVariant::outline, KimoButtonSize::small);
  transfer->setGlyph(KimoGlyph::swapHoriz);
  add(Action::transfer, transfer, [this] { startDetached(openTransfer(), QStringLiteral("transfer")); });
  add(Action::confirmReturned,
      new KimoButton(pick("Xác nhận hàng trả", "Confirm returned products"), KimoButtonVariant::outline,
                     KimoButtonSize::small),
      [this] { startDetached(openReturnedProducts(), QStringLiteral("returned products")); });
  // The deposit buttons start no action: the back office offers no deposit operation.
  add(Action::collectDeposit,
      new KimoButton(pick("Thu tiền cọc", "Collect deposit"), KimoButtonVariant::info, KimoButtonSize::small),
      [] {});
  add(Action::confirmDeposit,
      new KimoButton(pick("Xác nhận cọc", "Confirm deposit"), KimoButtonVariant::info, KimoButtonSize::small),
      [] {});
  add(Action::collectMoney,
      new KimoButton(pick("Thu tiền", "Collect money"), KimoButtonVariant::primary, KimoButtonSize::small),
      [this] { openCollectMoney(); });
  add(Action::temporaryBill,
      new KimoButton(pick("Phiếu tạm tính", "Temporary Receipt"), KimoButtonVariant::success,
                     KimoButtonSize::small),
      [this] { openTemporaryBill(); });
  add(Action::receipt,
      new KimoButton(pick("Hóa đơn", "Receipt"), KimoButtonVariant::primary, KimoButtonSize::small),
      [this] { startDetached(openReceipt(), QStringLiteral("receipt")); });
  column->addWidget(header);

  // Body: a white card with the information column and the products.
  auto* bodyArea = new Surface(theme.scaffoldBackground, true, inner);
  auto* bodyLayout = new QVBoxLayout(bodyArea);
  bodyLayout->setContentsMargins(16, 16, 16, 16);
  auto* card = new QFrame(bodyArea);
  // The style sheet below selects by this name. Without it the border and radius would also reach
  // the QFrame children of the card, such as the divider and the scroll area.
  card->setObjectName(QStringLiteral("orderDetailCard"));
  card->setStyleSheet(QStringLiteral("QFrame#orderDetailCard { background: white; border: 1px solid %1;"
                                     " border-radius: 8px; }")
                          .arg(theme.colors.outlineVariant.name()));
  auto* cardRow = new QHBoxLayout(card);
  // Leaves one pixel on each side, so the children do not paint over the card's border.
  cardRow->setContentsMargins(1, 1, 1, 1);
  cardRow->setSpacing(0);

  infoScroll_ = new QScrollArea(card);
  infoScroll_->setObjectName(QStringLiteral("orderInfoColumn"));
  infoScroll_->setFixedWidth(kInfoWidth);
  infoScroll_->setWidgetResizable(true);
  infoScroll_->setFrameShape(QFrame::NoFrame);
  infoScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* info = new QWidget;
  infoColumn_ = new QVBoxLayout(info);
  infoColumn_->setContentsMargins(0, 0, 0, 0);
  infoColumn_->setSpacing(0);
  info_ = new GeneralInfoTab(detail_, action_, info);
  infoColumn_->addWidget(info_);
  // Keeps the information at the top of the column when it is shorter than the viewport.
  infoColumn_->addStretch(1);
  infoScroll_->setWidget(info);
  cardRow->addWidget(infoScroll_);
  auto* divider = new QFrame(card);
  divider->setFixedWidth(1);
  divider->setStyleSheet(
      QStringLiteral("background: %1; border: none;").arg(theme.colors.outlineVariant.name()));
  cardRow->addWidget(divider);
  products_ = new ProductsTab(card);
  cardRow->addWidget(products_, 1);
  bodyLayout->addWidget(card);
  column->addWidget(bodyArea, 1);
}

// The way a new order enters existing content. order_ is replaced first, because the refresh
// methods and the dialogs opened later all read the member and not the argument. The views are
// updated in place, so a dialog that is already open stays as it is.
void OrderDetailContent::setOrder(const OrderDetailEntity& order) {
  order_ = order;
  refreshHeader();
  refreshButtons();
  refreshOverlay();
  info_->setOrder(order_);
  products_->setOrder(order_);
}

// Table and on-site orders name their tables and, if known, the number of guests: tables A1 and A2
// with a slot of 4 give " - Bàn A1, A2 (4 khách)". Without a table the suffix is empty, even when
// a slot is set. Other types show the label of their service type.
QString OrderDetailContent::titleSuffix(const OrderDetailEntity& order) {
  if (order.type == ServiceTypes::tableBookingId || order.type == ServiceTypes::onsiteServiceId) {
    if (order.tables.isEmpty()) return {};
    QStringList names;
    for (const TableEntity& table : order.tables) names.append(table.name);
    QString suffix = QStringLiteral(" - Bàn ") + names.join(QStringLiteral(", "));
    if (order.slot) suffix += QStringLiteral(" (") + QString::number(*order.slot) + QStringLiteral(" khách)");
    return suffix;
  }
  return QStringLiteral(" - ") + ServiceTypes::fromId(static_cast<int>(order.type)).label;
}

// Puts together the three parts of the title as they appear on screen. The leading words are
// repeated from build(), so both places have to change together.
QString OrderDetailContent::titleText() const {
  return QStringLiteral("Đơn hàng ") + codeView_->text() + suffixView_->text();
}

QString OrderDetailContent::idText() const { return idView_->text(); }

void OrderDetailContent::refreshHeader() {
  codeView_->setText(order_.code);
  suffixView_->setText(titleSuffix(order_));
  idView_->setText(QStringLiteral("Mã đơn: ") + QString::number(order_.id));
}

bool OrderDetailContent::mayTransfer() const {
  // Missing sign-in data, or a profile that has not arrived, counts as no permission, and the
  // button stays hidden until the auth state brings one.
  if (!scope_.auth) return false;
  const std::optional<Profile>& profile = scope_.auth->state().profile;
  return profile && profile->permission.contains(kTransferPermission);
}

// Depends on its arguments alone, so the rule for each button can be checked without building a
// widget. Collecting money and the temporary bill share one rule: status 9 qualifies for every
// order type, while take-away and delivery orders qualify in other statuses too as long as there
// is no receipt. A take-away order with status 3 and no receipt shows both buttons; a table order
// with status 3 shows neither.
bool OrderDetailContent::shows(Action action, const OrderDetailEntity& order, bool mayTransfer) {
  const bool takeAwayOrDelivery =
      order.type == ServiceTypes::takeAwayId || order.type == ServiceTypes::deliveryId;
  // Money is never collected for a cancelled order.
  const bool collect = order.statusId != 6 && (order.statusId == 9 || (takeAwayOrDelivery && !order.receipt));
  switch (action) {
    case Action::transfer: return mayTransfer && canTransferOrderDetail(order);
    case Action::confirmReturned: return order.statusId == 8;
    case Action::collectDeposit: return order.statusId == 11;
    case Action::confirmDeposit: return order.statusId == 12;
    case Action::collectMoney:
    case Action::temporaryBill: return collect;
    case Action::receipt: return static_cast<bool>(order.receipt);
  }
  return false;
}

void OrderDetailContent::refreshButtons() {
  // Worked out once for the whole loop, as the permission is the same for each button.
  const bool transfer = mayTransfer();
  for (const auto& [action, button] : buttons_) button->setVisible(shows(action, order_, transfer));
}

// Returns null for an action that build() did not register, so callers have to be ready for that.
KimoButton* OrderDetailContent::button(Action action) const {
  for (const auto& [kind, button] : buttons_) {
    if (kind == action) return button;
  }
  return nullptr;
}

QStringList OrderDetailContent::shownButtonLabels() const {
  QStringList labels;
  for (const auto& entry : buttons_) {
    // Tests the explicit hidden flag and not isVisible(), which would be false for all the buttons
    // while the page itself is not on screen.
    if (!entry.second->isHidden()) labels.append(entry.second->label());
  }
  return labels;
}

// The overlay has room for one message, so the first loading field in this order wins: receipt,
// shipping, then customer. It is taken away only when none of the three is loading; when one ends
// while another still runs, the message simply changes.
void OrderDetailContent::refreshOverlay() {
  if (!action_) return;
  const OrderActionState& state = action_->state();
  if (state.receiptStatus == BaseStatus::loading) {
    overlay_->setLoading(true, QStringLiteral("Đang tải thông tin receipt..."));
  } else if (state.shippingStatus == BaseStatus::loading) {
    overlay_->setLoading(true, QStringLiteral("Đang xử lý vận chuyển..."));
  } else if (state.createCustomerStatus == BaseStatus::loading) {
    overlay_->setLoading(true, QStringLiteral("Đang tạo khách hàng..."));
  } else {
    overlay_->setLoading(false);
  }
}

// The reloads go through the page's holder: the content itself may have been
// built afresh by a real-time reload while the dialog was open.
QCoro::Task<void> OrderDetailContent::openTransfer() {
  // The cubit pointer and the id are copied into the coroutine before the wait. The content may be
  // gone when it resumes, so nothing after the wait may read a member.
  QPointer<OrderDetailCubit> detail = detail_;
  const qint64 id = order_.id;
  auto* dialog = new TransferOrderDetailDialog(order_, this);
  dialog->setDismissOnOutsideTap(false);
  const bool transferred = co_await runDialog(dialog);
  // Ends without a reload when staff closed the dialog, or when the page and its cubit went away
  // in the meantime.
  if (!transferred || !detail || detail->isClosed()) co_return;
  co_await detail->getOrderDetail(id);
}

QCoro::Task<void> OrderDetailContent::openReturnedProducts() {
  // Follows the same pattern as openTransfer(): copy first, wait, then reload through the copied
  // pointer and never through this.
  QPointer<OrderDetailCubit> detail = detail_;
  const qint64 id = order_.id;
  const bool done = co_await runDialog(new ConfirmReturnedProductsDialog(order_, action_, this));
  if (!done || !detail || detail->isClosed()) co_return;
  co_await detail->getOrderDetail(id);
}

void OrderDetailContent::openCollectMoney() {
  // The outcome arrives through the page's listener on the action holder.
  auto* dialog = new CollectMoneyDialog(
      order_.id, remainingAmountOf(order_), order_.customerId, false, std::nullopt, [] {}, action_, this);
  // A click beside the dialog does not close it, so an entry in progress is not dropped by
  // accident.
  dialog->setDismissOnOutsideTap(false);
  // An outcome without the order (a debt recorded, its order unread) reloads
  // it; a failed reload shows the page's failure view.
  dialog->setReloadOrder([detail = detail_, id = order_.id] {
    // Checked when the dialog calls back, which can be long after it was opened.
    if (detail && !detail->isClosed())
      startDetached(detail->getOrderDetail(id), QStringLiteral("order detail"));
  });
  // Whether the dialog was accepted is not used here, because a collected payment reaches the page
  // as a state of the action cubit.
  startDetached(runDialog(dialog), QStringLiteral("collect money"));
}

void OrderDetailContent::openTemporaryBill() {
  // A QCoro task starts running as soon as it is called, so the dialog opens here. The rest of
  // runDialog(), which disposes of the dialog, carries on when it is closed.
  runDialog(new TemporaryReceiptDialog(order_, action_, scope_, this));
}

QCoro::Task<void> OrderDetailContent::openReceipt() {
  if (!action_) co_return;
  QPointer<OrderDetailContent> self(this);
  QPointer<OrderActionCubit> action = action_;
  // The dialog is opened only after this wait. Meanwhile the cubit's receipt status drives the
  // loading overlay through refreshOverlay().
  co_await action->getReceiptDetail(order_.id);
  // Both can vanish during the load: the content through a reload or a language switch, the cubit
  // together with the page.
  if (!self || !action) co_return;
  // Shown whatever the outcome: the dialog shows a failed load itself.
  auto* dialog = new ReceiptDetailDialog(order_, action, action->state(), scope_, this);
  // The dialog starts from a snapshot of the state, and this connection passes on later changes.
  // The dialog is the context object, so the connection ends when it is destroyed.
  connect(action, &CubitBase::stateChanged, dialog,
          [dialog, action] { dialog->setActionState(action->state()); });
  co_await runDialog(dialog);
}

// Page.

OrderDetailPage::OrderDetailPage(qint64 id, AppRouter* router, const AppScope& scope, QWidget* parent)
    : QWidget(parent), id_(id), router_(router), scope_(scope) {
  setObjectName(QStringLiteral("OrderDetailPage"));
  const AppThemeData& theme = AppTheme::light();
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  body_ = new QStackedWidget(this);
  blank_ = new Surface(theme.scaffoldBackground, false, body_);
  loading_ = new LoadingPage(body_);
  auto* failureBox = new FailureBox(false, body_);
  failureBox_ = failureBox;
  failure_ = failureBox->message();
  // The first page added to a QStackedWidget becomes the current one, so the page starts blank
  // until a state selects another view.
  body_->addWidget(blank_);
  body_->addWidget(loading_);
  body_->addWidget(failureBox_);
  root->addWidget(body_);

  try {
    // When this throws, realtime_ is not set here; the registration below and the destructor both
    // test the pointer, so the page still loads and shows its order.
    realtime_ = sl.get<RealtimeConnector>();
    connect(realtime_, &RealtimeConnector::notification, this, &OrderDetailPage::onNotification);
  } catch (...) {
    // Without it the page neither reloads on events nor hears notifications.
    TalkerService::handle(std::current_exception());
  }

  detail_ = sl.get<OrderDetailCubit>();
  // Makes the page the owner of the cubit. The same is done for the action cubit below, and the
  // destructor closes both.
  detail_->setParent(this);
  action_ = sl.get<OrderActionCubit>();
  action_->setParent(this);
  // Both values are taken before the connections are made. An order or failure already present in
  // the action state then counts as seen, and is not applied or toasted at the first change.
  lastAction_ = action_->state();
  appliedActionOrder_ = lastAction_.orderDetail;
  connect(detail_, &CubitBase::stateChanged, this, &OrderDetailPage::onDetailState);
  connect(action_, &CubitBase::stateChanged, this, &OrderDetailPage::onActionState);
  // Draws whatever state the cubit holds now, since a change signal covers later states only.
  onDetailState();
  // The content is built in the language of the moment: a switch builds it again.
  if (scope_.locale) {
    connect(scope_.locale, &LocaleProvider::changed, this, [this] {
      // There is no content while the page is blank, loading or failed, so there is nothing to
      // rebuild. Otherwise clearing the pointer makes onDetailState() build new content from the
      // order already held, with no request sent.
      if (!content_) return;
      content_->deleteLater();
      content_ = nullptr;
      onDetailState();
    });
  }
  // Started after the connections, so the loading state that opens the request is not missed.
  startDetached(detail_->getOrderDetail(id_), QStringLiteral("order detail"));
  if (realtime_) realtime_->registerOrderDetailCubit(id_, detail_);
}

OrderDetailPage::~OrderDetailPage() {
  // A later page of the same order keeps its registration.
  if (realtime_ && realtime_->orderDetailCubit(id_) == detail_) realtime_->unregisterOrderDetailCubit(id_);
  // The cubits are children of the page and are deleted only after this body has run. Closing them
  // here lets pending work that checks isClosed() stop.
  detail_->close();
  action_->close();
}

void OrderDetailPage::onNotification(const PusherNotification& notice) {
  // Notices without an order id, or about another order, are ignored.
  if (!notice.orderId || *notice.orderId != id_) return;
  // Paid and deposited events ask to close an open dialog of this order; the
  // page reads the request and leaves its dialogs as they are.
  const bool shouldCloseModal =
      notice.data && notice.data->value(QStringLiteral("shouldCloseModal")).toBool();
  Q_UNUSED(shouldCloseModal);
}

// Translates the stack page into what a caller wants to look at: null for the blank page, the
// message view in place of the failure box around it, and otherwise the loading page or the
// content itself.
QWidget* OrderDetailPage::bodyView() const {
  QWidget* current = body_->currentWidget();
  if (current == blank_) return nullptr;
  if (current == failureBox_) return failure_;
  return current;
}

// Turns each detail state into one page of the stack. Outside a success that carries an order,
// content_ is deleted and set to null, so a null content_ reliably means that the next success has
// to build it.
void OrderDetailPage::onDetailState() {
  const OrderDetailState& state = detail_->state();
  if (state.isLoading()) {
    // A reload builds the content afresh.
    body_->setCurrentWidget(loading_);
    // Deferred, as the reload may have been started from code of the content that is still
    // running. Dialogs opened by the content are its children and go with it.
    if (content_) content_->deleteLater();
    content_ = nullptr;
    return;
  }
  if (state.isSuccess() && state.orderDetail) {
    // A success that was not preceded by a loading state, such as an order passed on by
    // onActionState(), updates the existing content, so its open dialogs and scroll position
    // survive.
    if (content_) {
      content_->setOrder(*state.orderDetail);
    } else {
      content_ = new OrderDetailContent(*state.orderDetail, detail_, action_, scope_, body_);
      connect(content_, &OrderDetailContent::backRequested, this, &OrderDetailPage::goBack);
      body_->addWidget(content_);
    }
    body_->setCurrentWidget(content_);
    return;
  }
  // Reached by a failure, by any state that is neither loading nor success, and by a success that
  // carries no order. The last two end on the blank page.
  if (content_) content_->deleteLater();
  content_ = nullptr;
  if (state.isFailure()) {
    failure_->setText(state.message);
    body_->setCurrentWidget(failureBox_);
  } else {
    body_->setCurrentWidget(blank_);
  }
}

void OrderDetailPage::onActionState() {
  // A success shows the order it carries unless that order was applied
  // already, so the last of overlapping actions wins and an order from an
  // earlier action is not applied again over a later reload. A failure is
  // toasted when its progress field moves, so one failure gives one toast.
  const OrderActionState now = action_->state();
  // Stores the new state and returns the previous one in a single step. This happens before
  // updateOrderDetail() below, so any further state that call may lead to is compared with the
  // current one.
  const OrderActionState before = std::exchange(lastAction_, now);
  const bool succeeded = now.isSuccess() || now.shippingStatus == BaseStatus::success;
  if (succeeded && now.orderDetail && now.orderDetail != appliedActionOrder_) {
    // Recorded before the order is applied, so a nested call with the same order finds it already
    // marked.
    appliedActionOrder_ = now.orderDetail;
    detail_->updateOrderDetail(*now.orderDetail);
  }
  // The two progress fields are compared separately. When shipping moves from loading to failure
  // the toast appears; if another field changes next while shipping still reads failure, nothing
  // has moved and no second toast follows.
  const bool statusMoved = now.status != before.status;
  const bool shippingMoved = now.shippingStatus != before.shippingStatus;
  const bool failed =
      (statusMoved && now.isFailure()) || (shippingMoved && now.shippingStatus == BaseStatus::failure);
  if (failed) ToastHelper::showError(this, now.message);
}

void OrderDetailPage::goBack() {
  if (!router_) return;
  // With no earlier page on the stack there is nothing to return to, so the order list is opened
  // instead. Without a router the button does nothing.
  if (router_->canPop()) {
    router_->pop();
  } else {
    router_->go(QStringLiteral("/orders"));
  }
}
