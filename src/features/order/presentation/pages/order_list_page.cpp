/*
 * Builds the order list screen and keeps it in step with the chosen restaurant, the service tab,
 * the status chips and the state of the list cubit. Each of these choices ends in fetchOrders,
 * which asks the list cubit for orders and then the count cubit for totals. Results come back
 * through the list cubit's state signal, and onListState turns that state into one page of the
 * stacked body. No fetch runs until a restaurant is set, either from the signed-in profile or from
 * the picker. Every path that sets it also tells the picker and the status chips.
 */
#include "features/order/presentation/pages/order_list_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/enums/order_status.h"
#include "core/logs/talker_service.h"
#include "core/presentation/pages/empty_page.h"
#include "core/presentation/pages/loading_page.h"
#include "core/presentation/ui_kit/feedback/kimo_spinner.h"
#include "core/presentation/ui_kit/icons/kimo_icons.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/presentation/widgets/failure_box.h"
#include "core/presentation/widgets/surface.h"
#include "core/routes/app_router.h"
#include "core/services/realtime_connector.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "features/order/presentation/widgets/order_card_grid.h"
#include "features/order/presentation/widgets/order_glyphs.h"
#include "features/order/presentation/widgets/order_status_tabs.h"
#include "features/order/presentation/widgets/service_tab_bar.h"
#include "features/order/presentation/widgets/tab_controller.h"
#include "features/restaurant/presentation/widgets/restaurant_dropdown.h"

namespace {

// Fixed height of the title row. Its margins of 12 and 8 leave 44 pixels, enough for the picker,
// which is capped at 40.
constexpr int kAppBarRow = 64;
constexpr int kBand = 60;

// The round refresh button: its glyph, or a small ring while the list loads.
class RefreshButton : public QAbstractButton {
 public:
  explicit RefreshButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint on enter and leave, which paintEvent relies on because it picks its colours
    // with underMouse().
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    spinner_ = new KimoSpinner(18, AppTheme::light().colors.primary, 2.0, this);
    // Centres the ring once, which is enough as the size is fixed: (40 - 18) / 2 puts it at 11,
    // 11.
    spinner_->move((width() - 18) / 2, (height() - 18) / 2);
    spinner_->hide();
  }

  // The button is disabled while loading, so it cannot start a second fetch. The explicit update()
  // matters because the glyph is painted, not a child widget, and must vanish when the ring
  // appears.
  void setLoading(bool loading) {
    spinner_->setVisible(loading);
    setEnabled(!loading);
    update();
  }
  bool isLoading() const { return spinner_->isVisible(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppThemeData& theme = AppTheme::light();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the widget: the circle runs from 0.5
    // to 39.5 and the pen covers 0 to 40.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(underMouse() && isEnabled() ? theme.colors.primaryContainer : QColor(0xE0, 0xE0, 0xE0), 1));
    p.setBrush(isDown() ? QColor(0xFF, 0xE6, 0xD5)
                        : (underMouse() && isEnabled() ? QColor(0xFF, 0xF4, 0xEC) : Qt::white));
    p.drawEllipse(r);
    if (!spinner_->isVisible()) {
      OrderGlyphs::paint(p, QPointF((width() - 20) / 2.0, (height() - 20) / 2.0), OrderGlyph::refresh,
                         theme.colors.primary, 20);
    }
  }

 private:
  KimoSpinner* spinner_;
};

// Pulling the empty page down asks for a refresh, as on the grid.
class PullWatcher : public QObject {
 public:
  // The target is also the parent, so the watcher lives exactly as long as the widget it filters
  // and the caller need not keep a pointer.
  PullWatcher(QWidget* target, std::function<void()> onPull) : QObject(target), onPull_(std::move(onPull)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) start_ = e->position().y();
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The pull is judged only on release, as the downward distance from the left press.
        // Without a recorded press start_ is empty and nothing happens; an upward drag gives a
        // negative distance and fails the test.
        if (start_ && e->button() == Qt::LeftButton &&
            e->position().y() - *start_ >= OrderCardGrid::kPullThreshold) {
          onPull_();
        }
        start_.reset();
        break;
      }
      default: break;
    }
    // Returning false lets the watched widget still handle the mouse events itself.
    return false;
  }

 private:
  std::function<void()> onPull_;
  std::optional<qreal> start_;
};

bool vietnamese(const AppScope& scope) { return scope.isVietnamese(); }

}  // namespace

// The comma-separated filter used when no status is chosen: every OrderStatus value except 5 and
// 6, in the order values() gives. Values 1, 5 and 7 would yield "1,7".
QString OrderListPage::defaultStatuses() {
  static const QStringList excluded{QStringLiteral("5"), QStringLiteral("6")};
  QStringList statuses;
  for (const OrderStatus& status : OrderStatus::values()) {
    const QString value = QString::number(status.value);
    if (!excluded.contains(value)) statuses.append(value);
  }
  return statuses.join(QLatin1Char(','));
}

// Maps a tab index to the order types sent to the list cubit. Index 0 and any index other than 1
// or 2 fall to the default, which fetchOrders joins as "3,2".
QStringList OrderListPage::typesForTab(int tab) {
  switch (tab) {
    case 1: return {QStringLiteral("1")};
    case 2: return {QStringLiteral("0")};
    default: return {QStringLiteral("3"), QStringLiteral("2")};
  }
}

// Without a scope the page gets an empty AppScope and null cubits. It then shows the blank view,
// and fetchOrders returns at once.
OrderListPage::OrderListPage(const PageContext& context, QWidget* parent)
    : OrderListPage(context.router, context.scope ? *context.scope : AppScope{},
                    context.scope ? context.scope->orderList.data() : nullptr,
                    context.scope ? context.scope->orderCount.data() : nullptr, parent) {}

OrderListPage::OrderListPage(AppRouter* router, const AppScope& scope, OrderListCubit* list,
                             OrderCountCubit* counts, QWidget* parent)
    : QWidget(parent), router_(router), scope_(scope), list_(list), counts_(counts) {
  setObjectName(QStringLiteral("OrderListPage"));
  controller_ = new TabController(3, this);
  connect(controller_, &TabController::changed, this, &OrderListPage::onTabChanged);
  try {
    realtime_ = sl.get<RealtimeConnector>();
  } catch (...) {
    // Without it the screen works the same; events just do not reload it.
    TalkerService::error(QStringLiteral("OrderListPage: Failed to get PusherService"),
                         std::current_exception());
  }
  // Must come before the connections and the direct calls below, since their handlers use the
  // widgets created here.
  build();

  if (list_) connect(list_, &CubitBase::stateChanged, this, &OrderListPage::onListState);
  if (scope_.locale) connect(scope_.locale, &LocaleProvider::changed, this, &OrderListPage::refreshTexts);
  // Called once by hand because the cubit may already hold a state, and a signal reports only
  // later changes.
  onListState();

  // The direct call with true covers a user who is already signed in; later auth changes arrive
  // with false and must not replace a restaurant that is already set.
  if (AuthCubit* auth = scope_.auth) {
    connect(auth, &CubitBase::stateChanged, this, [this] { onAuthChanged(false); });
    onAuthChanged(true);
  }
}

// Undoes what showEvent and registerWithRealtime set up, so the real-time service stops using the
// cubits this page gave it. The unregister calls run even if no fetch ever registered them.
OrderListPage::~OrderListPage() {
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  if (realtime_) {
    realtime_->unregisterOrderListCubit();
    realtime_->unregisterOrderCountCubit();
  }
}

void OrderListPage::build() {
  const AppThemeData& theme = AppTheme::light();
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  // App bar: title, gap and picker; the service tabs below.
  auto* appBar = new Surface(theme.appBarBackground, false, this);
  auto* barColumn = new QVBoxLayout(appBar);
  barColumn->setContentsMargins(0, 0, 0, 0);
  barColumn->setSpacing(0);
  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(24, 12, 24, 8);
  titleRow->setSpacing(0);
  title_ = new KimoText({}, KimoTextStyle::nonSelectable, appBar);
  title_->setTextStyle(theme.text.headlineSmall.withWeight(600));
  titleRow->addWidget(title_);
  titleGap_ = new QWidget(appBar);
  titleGap_->setFixedWidth(24);
  titleRow->addWidget(titleGap_);
  titleRow->addStretch(1);
  picker_ = new RestaurantDropdown(scope_, appBar);
  picker_->setMinimumWidth(100);
  picker_->setMaximumWidth(300);
  picker_->setMaximumHeight(40);
  picker_->setOnChanged([this](const RestaurantDto& restaurant) { onRestaurantPicked(restaurant.id); });
  titleRow->addWidget(picker_);
  auto* titleBox = new QWidget(appBar);
  titleBox->setLayout(titleRow);
  titleBox->setFixedHeight(kAppBarRow);
  barColumn->addWidget(titleBox);

  // The callback and the controller's changed signal both lead to onTabChanged. While
  // indexIsChanging() is true, neither has any effect.
  tabBar_ = new ServiceTabBar(
      controller_,
      [this](int) {
        if (!controller_->indexIsChanging()) onTabChanged();
      },
      counts_, appBar);
  auto* tabRow = new QHBoxLayout;
  tabRow->setContentsMargins(8, 0, 8, 0);
  tabRow->addWidget(tabBar_);
  barColumn->addLayout(tabRow);
  root->addWidget(appBar);

  // Band: status chips and the refresh button.
  auto* band = new Surface(theme.scaffoldBackground, true, this);
  band->setFixedHeight(kBand);
  auto* bandRow = new QHBoxLayout(band);
  bandRow->setContentsMargins(20, 6, 20, 0);
  bandRow->setSpacing(12);
  // An empty optional or empty string from the chips means no particular choice, and fetchOrders
  // then uses defaultStatuses().
  statusTabs_ = new OrderStatusTabs(controller_, list_, [this](std::optional<QString> statuses) {
    startDetached(fetchOrders(std::move(statuses)), QStringLiteral("order list"));
  });
  bandRow->addWidget(statusTabs_, 1);
  auto* refresh = new RefreshButton(band);
  refresh->setToolTip(kRefreshTooltip);
  connect(refresh, &QAbstractButton::clicked, this,
          [this] { startDetached(fetchOrders(), QStringLiteral("order list")); });
  // Held under its base type; onListState casts it back with static_cast, so this member must
  // always point to a RefreshButton.
  refresh_ = refresh;
  bandRow->addWidget(refresh_);
  root->addWidget(band);

  // The list area.
  body_ = new QStackedWidget(this);
  blank_ = new Surface(theme.scaffoldBackground, false, body_);
  loading_ = new LoadingPage(body_);
  grid_ = new OrderCardGrid(body_);
  grid_->setObjectName(QStringLiteral("orderCardGrid"));
  connect(grid_, &OrderCardGrid::orderActivated, this, &OrderListPage::openOrder);
  connect(grid_, &OrderCardGrid::refreshRequested, this,
          [this] { startDetached(fetchOrders(), QStringLiteral("order list")); });
  empty_ = new EmptyPage(body_);
  new PullWatcher(empty_, [this] { startDetached(fetchOrders(), QStringLiteral("order list")); });
  auto* failureBox = new FailureBox(true, body_);
  failureBox_ = failureBox;
  failure_ = failureBox->message();
  // The casts give the braced list a single element type, which the range loop needs to deduce it.
  for (QWidget* view : {blank_, static_cast<QWidget*>(loading_), static_cast<QWidget*>(grid_),
                        static_cast<QWidget*>(empty_), failureBox_}) {
    body_->addWidget(view);
  }
  root->addWidget(body_, 1);

  refreshTexts();
  applyWidthRules();
}

// Null stands for the blank view, and a failure is reported as its text widget rather than the box
// around it.
QWidget* OrderListPage::listView() const {
  QWidget* current = body_->currentWidget();
  if (current == blank_) return nullptr;
  if (current == failureBox_) return failure_;
  return current;
}

void OrderListPage::refreshTexts() {
  title_->setText(vietnamese(scope_) ? QStringLiteral("Đơn hàng") : QStringLiteral("Orders"));
}

// Waits until the state has both a token and a profile. After the first call it acts only while no
// restaurant is set, so a later auth change does not discard the one staff picked.
void OrderListPage::onAuthChanged(bool first) {
  if (!scope_.auth) return;
  const AuthState& state = scope_.auth->state();
  if (state.token.isEmpty() || !state.profile) return;
  if (!first && restaurantId_) return;
  selectFirstRestaurant();
}

// Requires a non-null auth and profile, which onAuthChanged has checked. With an empty restaurant
// list restaurantId_ stays unset, so a later auth state can try again.
void OrderListPage::selectFirstRestaurant() {
  const QList<RestaurantDto>& restaurants = scope_.auth->state().profile->restaurantList;
  if (restaurants.isEmpty()) return;
  restaurantId_ = restaurants.first().id;
  picker_->setSelectedId(restaurantId_);
  statusTabs_->setRestaurantId(QString::number(*restaurantId_));
  startDetached(fetchOrders(), QStringLiteral("order list"));
}

void OrderListPage::onTabChanged() {
  if (controller_->indexIsChanging()) return;
  // Stored even when no restaurant is set yet, so the first fetch after one is chosen already uses
  // this tab's types.
  types_ = typesForTab(controller_->index());
  if (restaurantId_) {
    // After the current event, so the chips go back to the defaults.
    QTimer::singleShot(0, this, [this] { startDetached(fetchOrders(), QStringLiteral("order list")); });
  }
  update();
}

void OrderListPage::onRestaurantPicked(qint64 id) {
  TalkerService::log(QStringLiteral("Selected restaurant from dropdown: ") + QString::number(id),
                     QStringLiteral("OrderListPage"));
  // Set before the fetch starts, because fetchOrders reads the restaurant from this member.
  // Picking the same restaurant again also fetches again.
  restaurantId_ = id;
  picker_->setSelectedId(id);
  statusTabs_->setRestaurantId(QString::number(id));
  startDetached(fetchOrders(), QStringLiteral("order list"));
}

// Loads the orders, then the counts for the same restaurant. The statuses are taken by value and
// the restaurant id is copied to a local, so a new pick during the wait cannot mix two restaurants
// in one run.
QCoro::Task<void> OrderListPage::fetchOrders(std::optional<QString> statuses) {
  if (!restaurantId_ || !list_) co_return;
  registerWithRealtime();
  const qint64 restaurantId = *restaurantId_;
  const QString types = types_.join(QLatin1Char(','));
  const QString wanted = statuses && !statuses->isEmpty() ? *statuses : defaultStatuses();
  QPointer<OrderListPage> self(this);
  QPointer<OrderListCubit> list = list_;
  // A fetch overtaken by a newer choice leaves the counts to that one.
  const bool current = co_await list->fetchOrders(restaurantId, wanted, types);
  // The page may have been destroyed during the wait. self is tested first because reading counts_
  // goes through this, which would then be dangling.
  if (!self || !counts_ || !current) co_return;
  co_await counts_->countOrders(restaurantId);
}

// Runs on every fetch that has a restaurant and a list cubit, so the service points at this page's
// cubits again each time.
void OrderListPage::registerWithRealtime() {
  if (!realtime_) return;
  realtime_->setOrderListCubit(list_);
  realtime_->setOrderCountCubit(counts_);
}

void OrderListPage::onListState() {
  if (!list_) {
    body_->setCurrentWidget(blank_);
    return;
  }
  const OrderListState& state = list_->state();
  // Done before the switch so that every status, failure included, updates the button and ends the
  // ring once loading is over.
  static_cast<RefreshButton*>(refresh_)->setLoading(state.isLoading());
  switch (state.status) {
    case BaseStatus::initial: body_->setCurrentWidget(blank_); break;
    case BaseStatus::loading: body_->setCurrentWidget(loading_); break;
    case BaseStatus::failure:
      failure_->setText(state.message);
      body_->setCurrentWidget(failureBox_);
      break;
    case BaseStatus::success: {
      // A new selection starts at the top; a reload of the same one keeps the place.
      const QString query = QString::number(state.restaurantId.value_or(0)) + QLatin1Char('|') +
                            state.types.value_or(QString()) + QLatin1Char('|') +
                            state.statuses.value_or(QString());
      // The key joins restaurant, types and statuses, for example "12|3,2|1,4". It is stored only
      // on success, so a loading or failure state between two loads of the same selection does not
      // reset the scroll position.
      const bool sameQuery = query == shownQuery_;
      shownQuery_ = query;
      grid_->setOrders(state.orders);
      if (!sameQuery) grid_->verticalScrollBar()->setValue(0);
      // The cast gives both branches a common type, as the two page classes are otherwise
      // unrelated pointers.
      body_->setCurrentWidget(state.orders.isEmpty() ? static_cast<QWidget*>(empty_) : grid_);
      break;
    }
  }
}

// Navigates by route, so order 52 opens "/orders/detail?id=52". Without a router the activation is
// ignored.
void OrderListPage::openOrder(qint64 orderId) {
  if (!router_) return;
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("id"), QString::number(orderId));
  router_->go(QStringLiteral("/orders/detail?") + query.toString(QUrl::FullyEncoded));
}

// Measures the whole window, not this page. At 800 pixels the title is hidden but the gap stays;
// at exactly 600 both are hidden, as the comparisons are strict.
void OrderListPage::applyWidthRules() {
  const QWidget* host = window();
  const int windowWidth = host ? host->width() : width();
  title_->setVisible(windowWidth > 900);
  titleGap_->setVisible(windowWidth > 600);
}

void OrderListPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidthRules();
}

void OrderListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWidget* host = window();
  // The page may be placed in another window after construction, so the filter is installed on
  // show and moved if the host changes. When the page is its own window, resizeEvent already
  // covers it.
  if (host != this && host != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = host;
    host->installEventFilter(this);
  }
  applyWidthRules();
  // The cards take the keyboard (arrows and Enter), not the picker.
  if (!QApplication::focusWidget() || !isAncestorOf(QApplication::focusWidget()))
    grid_->setFocus(Qt::OtherFocusReason);
}

bool OrderListPage::eventFilter(QObject* watched, QEvent* event) {
  // A window can change width without this page being resized, so its resize events are followed
  // too. The event is then passed on, not consumed.
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) applyWidthRules();
  return QWidget::eventFilter(watched, event);
}
