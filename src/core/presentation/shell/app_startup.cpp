/*
 * Brings the application up in a fixed order, from theme and logger through window, registrations,
 * stored settings and update check to the state holders and the root widget. A failure before the
 * window exists ends the process; a later one replaces the window's content with an error page
 * that offers a retry. The window owns the app-wide state holders, so its lifetime bounds theirs.
 * finished() is emitted after success and failure alike, but not when this object is destroyed
 * during a wait.
 */
#include "core/presentation/shell/app_startup.h"

#include <QApplication>
#include <QCursor>
#include <QProcess>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>

#include "core/config/environment.h"
#include "core/errors/error_message.h"
#include "core/logs/app_bloc_observer.h"
#include "core/presentation/pages/error_page.h"
#include "core/presentation/shell/my_app.h"
#include "core/presentation/widgets/qt_file_save_dialog.h"
#include "core/providers/locale_provider.h"
#include "core/providers/printer_provider.h"
#include "core/services/app_update_service.h"
#include "core/services/sentry_service.h"
#include "core/services/sound_service.h"
#include "core/storage/shared_prefs.h"
#include "core/theme/app_theme.h"
#include "core/utils/start_detached.h"
#include "di/injection.h"
#include "di/service_locator.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/customer_debt/presentation/cubit/customer_debt_detail_cubit.h"
#include "features/customer_debt/presentation/cubit/customer_debt_list_cubit.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "features/product/presentation/cubit/product_cubit.h"
#include "features/report/presentation/cubit/report_cubit.h"

namespace {

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The first argument is the program itself, so mid(1) passes on only the real ones. The new
// process is detached and outlives this one.
void restartStation() {
  QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
  QCoreApplication::quit();
}

}  // namespace

AppWindow::AppWindow(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setAutoFillBackground(true);
}

// Must run before show(), because changing the window flags hides a visible window.
void AppWindow::prepare() {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setWindowState(Qt::WindowNoState);
  // The screen under the cursor wins, then the primary one; with no screen at all the area is
  // kSize at the origin.
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kSize);
  // On a screen smaller than kSize the window shrinks to the free area. The same size becomes the
  // minimum, so the window can grow but not get smaller.
  const QSize size = kSize.boundedTo(area.size());
  setMinimumSize(size);
  resize(size);
  QRect frame(QPoint(0, 0), size);
  frame.moveCenter(area.center());
  move(frame.topLeft());
}

// The old page is deleted later, from the event loop, because the call may come from one of its
// own handlers. Adding the new one to the layout makes this window its parent.
void AppWindow::setContent(QWidget* content) {
  if (content_ == content) return;
  if (content_) content_->deleteLater();
  content_ = content;
  if (content) layout()->addWidget(content);
}

// Callbacks left empty get the real ones; a caller that sets them can start up with its own
// registrations or retry.
AppStartup::AppStartup(Options options) : options_(std::move(options)) {
  if (!options_.retry) options_.retry = restartStation;
  if (!options_.registrations) options_.registrations = init;
}

AppStartup::AppStartup() : AppStartup(Options{}) {}

MyApp* AppStartup::root() const { return root_.data(); }

AppStartup::~AppStartup() {
  // The window and everything in it go before the observer.
  window_.reset();
  // Cleared only if it is still this object's observer, so one set by someone else stays in place.
  if (CubitBase::observer() == observer_.get()) CubitBase::setObserver(nullptr);
}

QCoro::Task<void> AppStartup::run() {
  // The event loop runs during each co_await and this object may be destroyed meanwhile. self is
  // checked after each wait, before any member is touched.
  QPointer<AppStartup> self = this;

  try {
    // 1. The toolkit is bound once the application object exists; give it the theme.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) AppTheme::apply(*app);

    // 2. The logger.
    TalkerService::initialize(options_.log);
    TalkerService::info(QStringLiteral("App starting..."));

    // 3. Version text.
    appVersion_ = Environment::appVersion();
    TalkerService::info(QStringLiteral("App version: ") + appVersion_);
  } catch (...) {
    // No window yet: nothing to show, so the process ends.
    failed_ = true;
    std::fprintf(stderr, "Start-up failed: %s\n",
                 errorMessage(std::current_exception()).toLocal8Bit().constData());
    QCoreApplication::exit(1);
    Q_EMIT finished();
    co_return;
  }

  // 4. The window, shown and focused.
  window_ = std::make_unique<AppWindow>();
  window_->prepare();
  window_->show();
  window_->raise();
  window_->activateWindow();

  try {
    // 5. Registrations only; nothing is built.
    options_.registrations();
    // The widget side's save dialog, unless the registrations brought their own.
    if (!sl.isRegistered<FileSaveDialog>()) {
      sl.registerLazySingleton<FileSaveDialog>([] { return new QtFileSaveDialog(); });
    }
    TalkerService::info(QStringLiteral("Dependency injection initialized"));

    // 6. The key-value store.
    co_await SharedPrefs::init();
    if (!self) co_return;
    TalkerService::info(QStringLiteral("SharedPrefs initialized"));

    // 7. The sound switch, on the locator's single sound service.
    const bool soundOn = SharedPrefs::getNotificationSoundEnabled();
    sl.get<SoundService>()->setSoundEnabled(soundOn);
    TalkerService::info(QStringLiteral("Notification sound hydrated: ") + yesNo(soundOn));

    // 8. First update check, then the hourly timer.
    co_await AppUpdateService::initialize();
    if (!self) co_return;
    TalkerService::info(QStringLiteral("Auto updater initialized"));

    // 9. The stored session decides the first page.
    loggedIn_ = SharedPrefs::isTokenValid();
    TalkerService::info(QStringLiteral("User logged in: ") + yesNo(loggedIn_));

    // 10. Every state holder from here on is observed.
    observer_ = std::make_unique<AppBlocObserver>();
    CubitBase::setObserver(observer_.get());
    TalkerService::info(QStringLiteral("BlocObserver initialized"));
  } catch (...) {
    fail(std::current_exception());
    Q_EMIT finished();
    co_return;
  }

  // 11. The crash-report client, which then runs the application.
  SentryOptions sentry;
  sentry.dsn = Environment::sentryDsn();
  sentry.release = appVersion_;
  // Exceptions are caught inside the callback, so a failure while the widgets are built still
  // reaches the error page instead of passing through the crash-report client.
  SentryService::init(sentry, [this] {
    try {
      runApp();
    } catch (...) {
      SentryService::captureException(std::current_exception());
      fail(std::current_exception());
    }
  });
  Q_EMIT finished();
}

void AppStartup::runApp() {
  TalkerService::info(QStringLiteral("Running app..."));
  // Each holder taken from the locator is given this parent, so Qt deletes it together with the
  // window.
  QObject* keeper = window_.get();  // app-wide holders live as long as the window

  AppScope scope;
  AuthCubit* auth = sl.get<AuthCubit>();
  auth->setParent(keeper);
  scope.auth = auth;
  // The check runs while the first frames are drawn.
  startDetached(auth->onCheckAuth(), QStringLiteral("start-up check"));

  scope.orderList = sl.get<OrderListCubit>();
  scope.orderList->setParent(keeper);
  scope.orderCount = sl.get<OrderCountCubit>();
  scope.orderCount->setParent(keeper);
  scope.product = sl.get<ProductCubit>();
  scope.product->setParent(keeper);
  scope.report = sl.get<ReportCubit>();
  scope.report->setParent(keeper);
  scope.customerDebtList = sl.get<CustomerDebtListCubit>();
  scope.customerDebtList->setParent(keeper);
  scope.customerDebtDetail = sl.get<CustomerDebtDetailCubit>();
  scope.customerDebtDetail->setParent(keeper);

  scope.locale = new LocaleProvider(keeper);
  scope.printers = new PrinterProvider(keeper);
  // The root gets the login state read in step 9 and does not wait for the check started above.
  auto* root = new MyApp(loggedIn_, scope);
  root_ = root;
  window_->setContent(root);
  window_->setWindowTitle(root->windowTitle());
}

// Logs the failure, reports it, then shows it. Without a reporter, as when start-up fails before
// step 11, the message goes to stderr instead.
void AppStartup::fail(std::exception_ptr error) {
  failed_ = true;
  const QString message = errorMessage(error);
  TalkerService::error(QStringLiteral("Start-up failed"), error);
  if (SentryService::reporter()) {
    SentryService::captureException(error);
  } else {
    std::fprintf(stderr, "Start-up failed: %s\n", message.toLocal8Bit().constData());
  }
  if (!window_) return;
  // Replaces whatever the window shows, including a root already set; the page's button runs
  // options_.retry, by default a restart of the program.
  window_->setContent(new ErrorPage(message, options_.retry));
}
