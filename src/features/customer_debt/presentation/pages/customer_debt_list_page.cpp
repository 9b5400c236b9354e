#include "features/customer_debt/presentation/pages/customer_debt_list_page.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/presentation/pages/error_page.h"
#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/buttons/kimo_icon_button.h"
#include "core/presentation/ui_kit/inputs/kimo_search_field.h"
#include "core/presentation/widgets/data_grid/data_grid.h"
#include "core/presentation/widgets/data_grid/grid_model.h"
#include "core/presentation/widgets/top_bar.h"
#include "core/routes/app_router.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "features/customer_debt/presentation/cubit/customer_debt_list_cubit.h"
#include "features/customer_debt/presentation/widgets/customer_debt_data_source.h"
#include "features/customer_debt/presentation/widgets/pull_to_refresh.h"

using customer_debt::CustomerDebtDataSource;
using customer_debt::CustomerDebtEntity;

namespace {
const QString kStep = QStringLiteral("customer debts");
}  // namespace

// Delegates to the other constructor, so the widgets exist before the body runs and the language
// handler can use them. Without a scope there is no cubit, and the texts are Vietnamese.
CustomerDebtListPage::CustomerDebtListPage(const PageContext& context, QWidget* parent)
    : CustomerDebtListPage(context.router, context.scope ? context.scope->customerDebtList.data() : nullptr,
                           context.scope ? context.scope->isVietnamese() : true, parent) {
  // The texts follow a language switch while the page is shown.
  if (context.scope && context.scope->locale) {
    // Copied into the handler because the context is just a reference and may not outlive this
    // call. The language is read anew at each change.
    const AppScope scope = *context.scope;
    connect(scope.locale, &LocaleProvider::changed, this, [this, scope] { setVietnamese(scope.isVietnamese()); });
  }
}

CustomerDebtListPage::CustomerDebtListPage(AppRouter* router, CustomerDebtListCubit* cubit, bool vietnamese,
                                           QWidget* parent)
    : QWidget(parent), router_(router), cubit_(cubit) {
  setObjectName(QStringLiteral("CustomerDebtListPage"));
  build(vietnamese);
  if (cubit_) {
    connect(cubit_, &CubitBase::stateChanged, this, &CustomerDebtListPage::render);
    connect(cubit_, &CustomerDebtListCubit::markedStale, this, &CustomerDebtListPage::reloadIfStale);
    startDetached(cubit_->fetchCustomerDebts(), kStep);
  }
  render();
}

void CustomerDebtListPage::build(bool vietnamese) {
  const AppThemeData& theme = AppTheme::light();
  AppTheme::fillPageBackground(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new TopBar(kTitle, this);
  refresh_ = new KimoIconButton(KimoGlyph::refresh, 24, theme.appBarForeground, bar);
  refresh_->setObjectName(QStringLiteral("refreshDebts"));
  refresh_->setOnPressed([this] { onRefresh(); });
  bar->row()->addWidget(refresh_);
  column->addWidget(bar);

  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(16, 16, 16, 8);
  search_ = new KimoSearchField(QString(), this);
  search_->setObjectName(QStringLiteral("debtSearch"));
  // Searching starts when the text is submitted, not on each key press.
  search_->setOnSubmitted([this](const QString& text) { onSearch(text); });
  searchRow->addWidget(search_, 1);
  column->addLayout(searchRow);

  // The pages must be added in the order of the View enum, since showView uses the enum value as
  // the index: none 0, loading 1, failure 2, grid 3.
  stack_ = new QStackedWidget(this);
  stack_->addWidget(new QWidget);
  loading_ = new LoadingPage;
  stack_->addWidget(loading_);
  // The error page has a fixed text; the message in the cubit's state is not shown here.
  error_ = new ErrorPage(kErrorText, [this] { onRefresh(); });
  stack_->addWidget(error_);
  auto* gridFrame = new QWidget;
  auto* gridColumn = new QVBoxLayout(gridFrame);
  gridColumn->setContentsMargins(16, 8, 16, 16);
  grid_ = new grid::DataGrid(gridFrame);
  grid_->setObjectName(QStringLiteral("customerDebtGrid"));
  // An empty source gives the grid its spec before the first load.
  grid_->setSpec(CustomerDebtDataSource::spec(
      std::make_shared<CustomerDebtDataSource>(QList<CustomerDebtEntity>{}, nullptr)));
  new PullToRefresh(grid_->body(), [this] { onRefresh(); });
  gridColumn->addWidget(grid_);
  stack_->addWidget(gridFrame);
  column->addWidget(stack_, 1);
  // Runs last because it writes to the refresh button and the search field made above.
  setVietnamese(vietnamese);
}

void CustomerDebtListPage::setVietnamese(bool vietnamese) {
  refresh_->setToolTip(vietnamese ? QStringLiteral("Tải lại") : QStringLiteral("Refresh"));
  search_->setHint(vietnamese ? QStringLiteral("Nhập và bấm enter để tìm kiếm")
                              : QStringLiteral("Enter and press enter to search"));
}

void CustomerDebtListPage::onSearch(const QString& text) {
  if (cubit_) startDetached(cubit_->searchDebts(text), kStep);
}

void CustomerDebtListPage::onRefresh() {
  // Repeats the keyword of the last load, so text typed but not yet submitted has no effect.
  if (cubit_) startDetached(cubit_->refreshDebts(), kStep);
}

void CustomerDebtListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  reloadIfStale();
}

void CustomerDebtListPage::reloadIfStale() {
  // The load clears the mark, so a page shown again reloads once however many debts were collected.
  if (cubit_ && cubit_->isStale() && isVisible()) onRefresh();
}

void CustomerDebtListPage::navigateToDetail(const CustomerDebtEntity& customer) {
  if (!router_) return;
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("customerId"), QString::number(customer.id));
  // Percent-encoded whole, so "+", "&" and "#" in a name come back as they are.
  query.addQueryItem(QStringLiteral("customerName"),
                     QString::fromLatin1(QUrl::toPercentEncoding(customer.fullName)));
  // For id 7 and the name "A & B" the query reads customerId=7&customerName=A%20%26%20B, so the
  // ampersand in the name does not start a new item.
  router_->push(kDetailPath + QLatin1Char('?') + query.toString(QUrl::FullyEncoded));
}

void CustomerDebtListPage::render() {
  if (!cubit_) {
    showView(View::none);
    return;
  }
  const CustomerDebtListState& state = cubit_->state();
  switch (state.status) {
    case BaseStatus::initial: showView(View::none); break;
    case BaseStatus::loading: showView(View::loading); break;
    case BaseStatus::failure: showView(View::failure); break;
    case BaseStatus::success:
      // Filled before it is shown. An empty list also ends here, as a grid without rows.
      fillGrid();
      showView(View::grid);
      break;
  }
}

void CustomerDebtListPage::showView(View view) {
  view_ = view;
  stack_->setCurrentIndex(static_cast<int>(view));
}

void CustomerDebtListPage::fillGrid() {
  // Needs a live cubit_; render, its one caller, has checked that.
  const QList<CustomerDebtEntity>& debts = cubit_->state().debts;
  // An unchanged list keeps its rows, source and buttons. shown_ starts empty, so the first
  // success builds the grid even for an empty list.
  if (shown_ && *shown_ == debts) return;
  shown_ = debts;
  // The source is shared with the grid's spec, so the callback must cope with a page that is
  // already gone.
  QPointer<CustomerDebtListPage> self(this);
  source_ = std::make_shared<CustomerDebtDataSource>(debts, [self](const CustomerDebtEntity& customer) {
    if (self) self->navigateToDetail(customer);
  });
  grid_->setSpec(CustomerDebtDataSource::spec(source_));

  // One "Xem" per row, whatever the customer's collectable flag.
  viewButtons_.clear();
  // The action column is the last one, so its index is the column count less one.
  const int actionColumn = int(CustomerDebtDataSource::columns().size()) - 1;
  for (int row = 0; row < int(debts.size()); ++row) {
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* button = new KimoButton(kView, KimoButtonVariant::primary, KimoButtonSize::small, holder);
    button->setObjectName(QStringLiteral("viewDebt"));
    // Held weakly, so a button neither keeps its source alive nor acts on one that is gone; the
    // row number is valid for this source alone.
    std::weak_ptr<CustomerDebtDataSource> source = source_;
    button->setOnPressed([source, row] {
      if (auto live = source.lock()) live->view(row);
    });
    centre->addWidget(button, 0, Qt::AlignCenter);
    // Must follow setSpec, since the index comes from the new model. The view then owns the holder
    // and the button inside it.
    grid_->body()->setIndexWidget(grid_->model()->index(row, actionColumn), holder);
    viewButtons_.append(button);
  }
}
