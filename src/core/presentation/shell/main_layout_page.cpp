/*
 * Lays out the frame around the signed-in pages and switches it between two modes by window width.
 * On wide windows the sidebar sits in row_ beside childStack_; on narrow ones it leaves the layout
 * and floats over the page as a drawer, with scrim_ between them. resizeEvent() passes the width
 * to applyWidth(), which changes narrow_ and the sidebar's place together. Sidebar taps arrive
 * through callbacks and go out to the router, whose location changes come back to mark the
 * matching entry.
 */
#include "core/presentation/shell/main_layout_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>

#include "core/logs/talker_service.h"
#include "core/presentation/shell/shell_icons.h"
#include "core/presentation/shell/sidebar_drawer.h"
#include "core/presentation/widgets/toast_helper.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/routes/app_router.h"
#include "core/services/realtime_connector.h"
#include "core/theme/app_theme.h"
#include "di/service_locator.h"

namespace {
// Used for success and warning notices; info and error notices leave the duration to ToastHelper.
constexpr std::chrono::milliseconds kNoticeDuration{5000};

// The dim layer behind the drawer of narrow windows; a press closes the drawer.
class Scrim : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Alpha 0x52 is 82 of 255, so the page behind is darkened by about 32 %.
    p.fillRect(rect(), QColor(0, 0, 0, 0x52));
  }
};
}  // namespace

MainLayoutPage::MainLayoutPage(AppRouter* router, QWidget* parent) : QWidget(parent), router_(router) {
  setObjectName(QStringLiteral("mainLayout"));
  AppTheme::fillPageBackground(this);

  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);

  sidebar_ = new SidebarDrawer(router->scope(), this);
  sidebar_->setExpanded(expanded_, false);
  sidebar_->setOnToggle([this] { toggleSidebar(); });
  sidebar_->setOnNavigate([this](const QString& location) { navigate(location); });
  sidebar_->setCurrentPath(router->currentPath());
  connect(router, &AppRouter::locationChanged, this, [this] {
    if (router_) sidebar_->setCurrentPath(router_->currentPath());
  });

  childStack_ = new QStackedWidget(this);
  childStack_->setObjectName(QStringLiteral("shellStack"));

  menuButton_ = new QToolButton(this);
  menuButton_->setObjectName(QStringLiteral("menuButton"));
  menuButton_->setAutoRaise(true);
  menuButton_->setIcon(ShellIcons::icon(ShellGlyph::menu, KimoColors::textPrimary, 24));
  menuButton_->setIconSize(QSize(24, 24));
  menuButton_->setFixedSize(48, 48);
  menuButton_->setCursor(Qt::PointingHandCursor);
  menuButton_->setStyleSheet(
      QStringLiteral("QToolButton#menuButton { border: none; border-radius: 24px; background: transparent; }"
                     "QToolButton#menuButton:hover { background: #F1F3F5; }"));
  connect(menuButton_, &QToolButton::clicked, this, [this] { openDrawer(); });

  scrim_ = new Scrim(this);
  scrim_->hide();
  scrim_->installEventFilter(this);

  row_->addWidget(sidebar_);
  row_->addWidget(childStack_, 1);
  row_->addWidget(menuButton_, 0, Qt::AlignTop);
  menuButton_->hide();

  if (AuthCubit* auth = router->scope().auth) {
    connect(auth, &CubitBase::stateChanged, this, [this] { onAuthState(); });
  }

  // If the locator throws, the page still works, just without notices. notices_ then stays an
  // empty connection, which disconnect() in the destructor accepts.
  try {
    RealtimeConnector* realtime = sl.get<RealtimeConnector>();
    notices_ = connect(realtime, &RealtimeConnector::notification, this,
                       [this](const PusherNotification& notice) { showNotice(notice); });
  } catch (...) {
    TalkerService::handle(std::current_exception());
  }
}

MainLayoutPage::~MainLayoutPage() { disconnect(notices_); }

void MainLayoutPage::toggleSidebar() {
  expanded_ = !expanded_;
  sidebar_->setExpanded(expanded_, true);
}

// Runs on each auth state change, not just on logout; a token that is not empty leaves the current
// page alone.
void MainLayoutPage::onAuthState() {
  if (!router_) return;
  const AuthCubit* auth = router_->scope().auth;
  if (auth && auth->state().token.isEmpty()) router_->go(AppRouter::loginPath);
}

void MainLayoutPage::showNotice(const PusherNotification& notice) {
  // Without a window (and its toast overlay) there is nowhere to show it.
  if (!window() || !ToastOverlay::of(this)) return;
  try {
    switch (notice.notificationType) {
      case NotificationType::success:
        ToastHelper::showSuccess(this, notice.message, {}, kNoticeDuration);
        break;
      case NotificationType::warning:
        ToastHelper::showWarning(this, notice.message, {}, kNoticeDuration);
        break;
      case NotificationType::info: ToastHelper::showInfo(this, notice.message); break;
      case NotificationType::error: ToastHelper::showError(this, notice.message); break;
    }
  } catch (...) {
    TalkerService::handle(std::current_exception());
  }
}

void MainLayoutPage::navigate(const QString& location) {
  // A drawer left open would cover the page just chosen.
  if (narrow_) closeDrawer();
  if (router_) router_->go(location);
}

void MainLayoutPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The mode is settled first, because isDrawerOpen() depends on narrow_. An open drawer is
  // outside the layout, so its height and the scrim have to follow the window by hand.
  applyWidth(width());
  if (isDrawerOpen()) {
    scrim_->setGeometry(rect());
    sidebar_->setGeometry(0, 0, sidebar_->width(), height());
  }
}

void MainLayoutPage::applyWidth(int width) {
  const bool narrow = width < kWideLayoutMinWidth;
  // Only crossing the limit does any work: 900 to 800 stays wide, 800 to 799 turns narrow. The
  // first call relies on narrow_ starting as false, which matches the row built in the
  // constructor.
  if (narrow == narrow_) return;
  narrow_ = narrow;
  if (narrow_) {
    row_->removeWidget(sidebar_);
    sidebar_->hide();
    menuButton_->show();
  } else {
    // narrow_ is already false here, so this just hides the scrim; the sidebar then returns to
    // index 0, before the page.
    closeDrawer();
    row_->insertWidget(0, sidebar_);
    sidebar_->show();
    menuButton_->hide();
  }
}

bool MainLayoutPage::isDrawerOpen() const { return narrow_ && sidebar_->isVisible(); }

void MainLayoutPage::openDrawer() {
  if (!narrow_) return;
  scrim_->setGeometry(rect());
  scrim_->show();
  // The scrim goes above the page first and the sidebar above the scrim after it. In the reverse
  // order the scrim would take the clicks meant for the drawer.
  scrim_->raise();
  sidebar_->setGeometry(0, 0, sidebar_->width(), height());
  sidebar_->show();
  sidebar_->raise();
}

void MainLayoutPage::closeDrawer() {
  scrim_->hide();
  if (narrow_) sidebar_->hide();
}

bool MainLayoutPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scrim_ && event->type() == QEvent::MouseButtonPress) {
    closeDrawer();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
