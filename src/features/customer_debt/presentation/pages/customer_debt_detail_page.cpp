/*
 * Shows one customer's debt receipts as a stack of views that follows the state of a cubit shared
 * across the app. The constructor builds the widgets, connects the cubit and starts the load; from
 * then on each state change goes through render, which picks a view and fills the grid on success.
 * A collect button leads through the row's data source to the collect-money dialog, whose callback
 * marks the customer list stale and reloads the receipts. A session change refills the grid as
 * well, because the permission decides whether the buttons exist.
 */
#include "features/customer_debt/presentation/pages/customer_debt_detail_page.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/presentation/pages/loading_page.h"
#include "core/presentation/shell/shell_icons.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "core/presentation/widgets/top_bar.h"
#include "core/routes/app_router.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/customer_debt/presentation/cubit/customer_debt_detail_cubit.h"
#include "features/customer_debt/presentation/cubit/customer_debt_list_cubit.h"
#include "features/customer_debt/presentation/widgets/debt_receipt_data_source.h"
#include "features/customer_debt/presentation/widgets/pull_to_refresh.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/dialogs/collect_money_dialog.h"

using customer_debt::DebtReceiptDataSource;
using customer_debt::DebtReceiptEntity;

namespace {

const QString kStep = QStringLiteral("customer debt detail");

// A centred column of widgets with 16 px between them.
QWidget* centredColumn(std::initializer_list<QWidget*> widgets) {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  // The stretches above and below keep the group in the middle at any height. Gaps go between
  // widgets only: three widgets get two gaps, 32 px in all.
  column->addStretch();
  bool first = true;
  for (QWidget* widget : widgets) {
    if (!first) column->addSpacing(16);
    first = false;
    column->addWidget(widget, 0, Qt::AlignHCenter);
  }
  column->addStretch();
  return view;
}

}  // namespace

CustomerDebtDetailPage::CustomerDebtDetailPage(qint64 customerId, QString customerName, AppRouter* router,
                                               const AppScope& scope, QWidget* parent)
    : QWidget(parent),
      customerId_(customerId),
      customerName_(std::move(customerName)),
      router_(router),
      scope_(scope),
      cubit_(scope.customerDebtDetail) {
  setObjectName(QStringLiteral("CustomerDebtDetailPage"));
  // Must come before the connections and the load: render and refreshTexts use the widgets made
  // here without null checks.
  build();
  if (cubit_) {
    connect(cubit_, &CubitBase::stateChanged, this, &CustomerDebtDetailPage::render);
    // Started before the page is first drawn, so the last customer's receipts never show here.
    startDetached(cubit_->fetchDebtDetail(customerId_, customerName_), kStep);
  }
  // The profile can arrive or change after the receipts. The call rebuilds the rows when the
  // permission differs from the one they were built with, and otherwise returns early.
  if (scope_.auth) connect(scope_.auth, &CubitBase::stateChanged, this, [this] { fillGrid(false); });
  refreshTexts();
  if (scope_.locale) connect(scope_.locale, &LocaleProvider::changed, this, &CustomerDebtDetailPage::refreshTexts);
  // Draws the first view even when there is no cubit, or when its state has not changed since the
  // connection.
  render();
}

// Needs the buttons from build. Only the tooltips follow the language; the title prefix and the
// button and empty texts are fixed constants.
void CustomerDebtDetailPage::refreshTexts() {
  const bool vietnamese = scope_.isVietnamese();
  back_->setToolTip(vietnamese ? QStringLiteral("Quay lại") : QStringLiteral("Back"));
  refresh_->setToolTip(vietnamese ? QStringLiteral("Tải lại") : QStringLiteral("Refresh"));
}

void CustomerDebtDetailPage::build() {
  const AppThemeData& theme = AppTheme::light();
  AppTheme::fillPageBackground(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new TopBar(kTitlePrefix + customerName_, this);
  title_ = bar->findChild<KimoText*>(QStringLiteral("topBarTitle"));
  back_ = new KimoIconButton(KimoGlyph::arrowBack, 24, theme.appBarForeground, bar);
  back_->setObjectName(QStringLiteral("debtDetailBack"));
  back_->setOnPressed([this] {
    if (router_ && router_->canPop()) router_->pop();
  });
  bar->row()->insertWidget(0, back_);
  bar->row()->insertSpacing(1, 12);
  refresh_ = new KimoIconButton(KimoGlyph::refresh, 24, theme.appBarForeground, bar);
  refresh_->setObjectName(QStringLiteral("refreshDebtDetail"));
  refresh_->setOnPressed([this] { onRefresh(); });
  bar->row()->addWidget(refresh_);
  column->addWidget(bar);

  stack_ = new QStackedWidget(this);
  // Pages are added in the order of the View enum, because showView uses the enum value as the
  // stack index: none 0, loading 1, failure 2, grid 3, empty 4. A new view needs the same position
  // in both places.
  stack_->addWidget(new QWidget);
  loading_ = new LoadingPage;
  stack_->addWidget(loading_);

  auto* errorIcon = new KimoIconView(KimoGlyph::error, 64, KimoColors::danger);
  failureText_ = new KimoText(QString(), KimoTextStyle::bodyMedium);
  failureText_->setObjectName(QStringLiteral("debtDetailFailure"));
  failureText_->setTextAlign(Qt::AlignCenter);
  retry_ = new KimoButton(kRetry, KimoButtonVariant::primary, KimoButtonSize::medium);
  retry_->setOnPressed([this] { onRefresh(); });
  stack_->addWidget(centredColumn({errorIcon, failureText_, retry_}));

  auto* gridFrame = new QWidget;
  auto* gridColumn = new QVBoxLayout(gridFrame);
  gridColumn->setContentsMargins(16, 16, 16, 16);
  grid_ = new grid::DataGrid(gridFrame);
  grid_->setObjectName(QStringLiteral("debtReceiptGrid"));
  // An empty source without a collect callback serves the grid until the first successful load
  // replaces it.
  grid_->setSpec(DebtReceiptDataSource::spec(
      std::make_shared<DebtReceiptDataSource>(QList<DebtReceiptEntity>{}, nullptr)));
  new PullToRefresh(grid_->body(), [this] { onRefresh(); });
  gridColumn->addWidget(grid_);
  stack_->addWidget(gridFrame);

  auto* receiptIcon = new ShellIconView(ShellGlyph::receiptLong, 64, KimoColors::textSecondary);
  emptyText_ = new KimoText(kEmpty, KimoTextStyle::bodyMedium);
  emptyText_->setObjectName(QStringLiteral("debtDetailEmpty"));
  emptyText_->setColor(KimoColors::textSecondary);
  stack_->addWidget(centredColumn({receiptIcon, emptyText_}));
  column->addWidget(stack_, 1);
}

// Shared by the refresh button, the retry button and the pull gesture. It repeats the load for the
// customer in the cubit's state and does not pass customerId_.
void CustomerDebtDetailPage::onRefresh() {
  if (cubit_) startDetached(cubit_->refreshDebtDetail(), kStep);
}

// No session or a profile not yet loaded counts as no permission, so the buttons appear only once
// the profile is there.
bool CustomerDebtDetailPage::canCollect() const {
  if (!scope_.auth) return false;
  const std::optional<Profile>& profile = scope_.auth->state().profile;
  return profile && profile->hasPermission(Permissions::customerDebtCollect);
}

void CustomerDebtDetailPage::render() {
  if (!cubit_) {
    showView(View::none);
    return;
  }
  const CustomerDebtDetailState& state = cubit_->state();
  // Another customer's state (the holder outlives its pages) is never shown here.
  if (state.customerId != customerId_) {
    showView(state.isInitial() ? View::none : View::loading);
    return;
  }
  switch (state.status) {
    case BaseStatus::initial: showView(View::none); break;
    case BaseStatus::loading: showView(View::loading); break;
    case BaseStatus::failure:
      failureText_->setText(state.message);
      showView(View::failure);
      break;
    case BaseStatus::success:
      if (state.receipts.isEmpty()) {
        showView(View::empty);
      } else {
        // Filled before it is shown, so the rows of an earlier load do not appear first.
        fillGrid(false);
        showView(View::grid);
      }
      break;
  }
}

void CustomerDebtDetailPage::showView(View view) {
  view_ = view;
  stack_->setCurrentIndex(static_cast<int>(view));
}

void CustomerDebtDetailPage::fillGrid(bool force) {
  // Repeats render's checks because the session handler calls this directly, whatever customer or
  // status the state holds.
  if (!cubit_ || cubit_->state().customerId != customerId_ || !cubit_->state().isSuccess()) return;
  const QList<DebtReceiptEntity>& receipts = cubit_->state().receipts;
  const bool withCollect = canCollect();
  // Rebuilding replaces every row and button, so it is skipped when nothing visible changed. A
  // reload with equal receipts keeps the rows; the same receipts with a newly granted permission
  // rebuild them.
  if (!force && shown_ && *shown_ == receipts && shownWithCollect_ == withCollect) return;
  shown_ = receipts;
  shownWithCollect_ = withCollect;
  QPointer<CustomerDebtDetailPage> self(this);
  // The source is shared and may outlive the page, so its callback holds a guarded pointer instead
  // of this.
  source_ = std::make_shared<DebtReceiptDataSource>(receipts, [self](const DebtReceiptEntity& receipt) {
    if (self) self->showCollectMoneyDialog(receipt);
  });
  grid_->setSpec(DebtReceiptDataSource::spec(source_));

  // Emptied before the permission check, so that collectButtons reports none when the rows are
  // built without buttons.
  collectButtons_.clear();
  if (!withCollect) return;
  // The action column is the last one: with 6 columns its index is 5. The buttons are placed after
  // setSpec because their indexes come from the grid's current model.
  const int actionColumn = int(DebtReceiptDataSource::columns().size()) - 1;
  for (int row = 0; row < int(receipts.size()); ++row) {
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* button = new KimoButton(kCollect, KimoButtonVariant::success, KimoButtonSize::small, holder);
    button->setObjectName(QStringLiteral("collectDebt"));
    // A receipt that cannot be collected still gets a button, which keeps collectButtons_ in step
    // with the rows, but the button has no press handler.
    if (source_->isCollectable(row)) {
      // The row number means something only within this source. The weak pointer keeps the button
      // from holding the source alive, and a press after the source is gone does nothing.
      std::weak_ptr<DebtReceiptDataSource> source = source_;
      button->setOnPressed([source, row] {
        if (auto live = source.lock()) live->collect(row);
      });
    }
    centre->addWidget(button, 0, Qt::AlignCenter);
    grid_->body()->setIndexWidget(grid_->model()->index(row, actionColumn), holder);
    collectButtons_.append(button);
  }
}

CollectMoneyDialog* CustomerDebtDetailPage::collectDialog() const {
  return qobject_cast<CollectMoneyDialog*>(dialog_.data());
}

void CustomerDebtDetailPage::showCollectMoneyDialog(const DebtReceiptEntity& receipt) {
  // One dialog at a time. The guarded pointer turns null when the dialog is deleted, so presses
  // are ignored until then.
  if (dialog_) return;
  auto* action = sl.get<OrderActionCubit>();
  // The reload goes through the app-wide holders, also when this page has gone meanwhile:
  // the receipts load again now, the customers' totals when their list is next shown.
  QPointer<CustomerDebtDetailCubit> cubit = cubit_;
  QPointer<CustomerDebtListCubit> list = scope_.customerDebtList;
  auto* dialog = new CollectMoneyDialog(
      receipt.orderId, receipt.totalAmount, std::nullopt, true, receipt.id,
      [cubit, list] {
        if (list) list->markStale();
        if (cubit) startDetached(cubit->refreshDebtDetail(), kStep);
      },
      action, this);
  // The dialog owns the action cubit, which is destroyed with it. Because deleteLater waits for
  // the event loop, the cubit is closed as soon as the dialog finishes.
  action->setParent(dialog);
  connect(dialog, &QDialog::finished, action, &CubitBase::close);
  connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
  dialog->setPrinterProvider(scope_.printers);
  dialog_ = dialog;
  // open returns at once, so the dialog must live on the heap and its outcome arrives through the
  // callback and the finished signal.
  dialog->open();
}
