/*
 * Assembles a running station for tests in two ways: StationHarness wires the parts by hand in a
 * window of its own, while CounterStation gives AppStartup its own registrations and lets the
 * start-up sequence build the rest. In both, the constructor readies the fake peers and start()
 * builds the interface, which the form and path helpers then drive. Both clear the global locator
 * sl on construction and destruction, so two stations can't live side by side.
 */
#include "support/station_harness.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/logs/talker_service.h"
#include "core/network/pusher_client.h"
#include "core/platform/file_save_dialog.h"
#include "core/presentation/shell/app_startup.h"
#include "core/presentation/shell/my_app.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/widgets/app_dialog.h"
#include "core/services/app_update_service.h"
#include "core/services/sound_service.h"
#include "di/injection.h"
#include "di/service_locator.h"
#include "features/auth/presentation/pages/login_page.h"
#include "support/async_test.h"
#include "support/demo_collect_money.h"
#include "support/demo_data.h"
#include "support/demo_dialogs.h"
#include "support/demo_events.h"
#include "support/demo_order_actions.h"
#include "support/demo_orders.h"
#include "support/demo_products.h"
#include "support/demo_reports.h"

namespace {

// A null login means another page is showing, and the call then does nothing. The click only
// starts the sign-in, so callers wait for its outcome, for example with waitForPath().
void fillLoginForm(LoginPage* login, const QString& phone, const QString& password, bool remember) {
  if (!login) return;
  login->phoneField()->lineEdit()->setText(phone);
  login->passwordField()->lineEdit()->setText(password);
  login->rememberBox()->setChecked(remember);
  QTest::mouseClick(login->submitButton(), Qt::LeftButton);
}

}  // namespace

StationHarness::StationHarness() {
  DemoData::serveAuth(server);
  api = std::make_unique<ApiClient>(&network, server.baseUrl().toString());
  sl.reset();
  init();
  sl.registerInstance<ApiClient>(api.get());
  sl.registerInstance<RealtimeConnector>(&realtime);
  auto player = std::make_unique<RecordingAudioPlayer>();
  // The raw pointer has to be taken before the move, which leaves player empty. It dangles once
  // the locator deletes the sound service.
  audio = player.get();
  auto* sound = new SoundService(std::move(player));
  // The factory hands out an object that already exists, so it is fetched at once; if nobody asked
  // for it, nothing would delete it.
  sl.registerLazySingleton<SoundService>([sound] { return sound; });
  sl.get<SoundService>();  // the locator owns it from here
}

StationHarness::~StationHarness() {
  // Users go before what they use: the router was given plain pointers to the cubits and the
  // locale, and the toast overlay was built on the window.
  router.reset();
  toasts.reset();
  window.reset();
  auth.reset();
  locale.reset();
  orderList.reset();
  orderCount.reset();
  // Let pages given to deleteLater go before the locator's objects.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The locator was given plain pointers to api and realtime. Both are members, so they are still
  // alive here.
  sl.reset();
}

void StationHarness::start() {
  // Read before onCheckAuth(), so the router starts from the session as it was stored, whatever
  // the check does to it.
  const bool loggedIn = SharedPrefs::isTokenValid();
  // The harness deletes the cubits it gets here, so the locator must not keep them as its own.
  auth.reset(sl.get<AuthCubit>());
  auth->onCheckAuth();
  locale = std::make_unique<LocaleProvider>();
  window = std::make_unique<QWidget>();
  window->setObjectName(QStringLiteral("stationWindow"));
  window->resize(1280, 800);
  auto* layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  orderList.reset(sl.get<OrderListCubit>());
  orderCount.reset(sl.get<OrderCountCubit>());
  router = std::make_unique<AppRouter>(loggedIn,
                                       AppScope{auth.get(), locale.get(), orderList.get(), orderCount.get()});
  layout->addWidget(router->view());
  toasts = std::make_unique<ToastOverlay>(window.get());
  AuthCubit* holder = auth.get();
  // The callback holds a plain AuthCubit pointer, which is one more reason for the destructor to
  // drop the window before auth.
  AppDialog::openOnSessionExpiry(api.get(), window.get(), [holder] { return holder->onLogout(); });
  window->show();
}

void StationHarness::signInWithForm(const QString& phone, const QString& password, bool remember) {
  fillLoginForm(page<LoginPage>(), phone, password, remember);
}

bool StationHarness::waitForPath(const QString& path, int timeoutMs) {
  // A missing router counts as "not there yet", so a call before start() ends in false and not in
  // a crash.
  return waitUntil([&] { return router && router->currentPath() == path; }, timeoutMs);
}

QStringList StationHarness::toastTitles() const {
  QStringList titles;
  if (!toasts) return titles;
  for (ToastWidget* toast : toasts->toasts()) titles.append(toast->title());
  return titles;
}

namespace {

// An unset variable and an empty one both read as an empty array, hence the separate flag: a
// TMPDIR that was unset is removed again, not left as "".
void restoreVariable(const char* name, bool had, const QByteArray& value) {
  if (had) {
    qputenv(name, value);
  } else {
    qunsetenv(name);
  }
}

}  // namespace

// As the first member of CounterStation, the scope is built before the preferences and servers and
// destroyed after them, so they live entirely within the temporary HOME.
CounterStation::HomeScope::HomeScope() {
  hadHome = qEnvironmentVariableIsSet("HOME");
  previousHome = qgetenv("HOME");
  hadTemp = qEnvironmentVariableIsSet("TMPDIR");
  previousTemp = qgetenv("TMPDIR");
  qputenv("HOME", dir.path().toLocal8Bit());
  QDir(dir.path()).mkpath(QStringLiteral("tmp"));
  qputenv("TMPDIR", QDir(dir.path()).filePath(QStringLiteral("tmp")).toLocal8Bit());
}

CounterStation::HomeScope::~HomeScope() {
  // The body runs before dir is destroyed, so the variables stop naming the folder before it is
  // deleted.
  restoreVariable("HOME", hadHome, previousHome);
  restoreVariable("TMPDIR", hadTemp, previousTemp);
}

CounterStation::CounterStation() {
  TalkerService::resetForTesting();
  AppUpdateService::resetForTesting();
  AppUpdateService::setManifestUrlForTesting(
      QStringLiteral("http://127.0.0.1:%1/public/apps.json").arg(FakeBackOffice::unusedPort()));
  AppRouter::resetForTesting();
  sl.reset();
  // Everything the demo back office serves, on both peers.
  DemoOrders::resetLiveChanges();
  DemoCollectMoney::reset();
  DemoReports::resetCollectedDebts();
  DemoData::serveAuth(server);
  DemoOrders::serve(server);
  DemoOrderActions::serve(server);
  DemoDialogs::serve(server);
  DemoProducts::serve(server);
  DemoReports::serve(server);
  // Has to listen before start() asks it for the client options.
  pusher.listenOn(0);
  DemoEvents::serve(server, pusher);
}

CounterStation::~CounterStation() {
  // The window and its pages go first, then their deferred deletions, then the locator's objects.
  // The static resets repeat those of the constructor so that the next test inherits nothing.
  startup.reset();
  AppRouter::resetForTesting();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  sl.reset();
  AppUpdateService::resetForTesting();
  TalkerService::resetForTesting();
  DemoOrders::resetLiveChanges();
  DemoCollectMoney::reset();
  DemoReports::resetCollectedDebts();
}

void CounterStation::start() {
  AppStartup::Options options;
  options.log.enabled = true;
  options.retry = [] {};
  const QString baseUrl = server.baseUrl().toString();
  const PusherSocketOptions pusherOptions = pusher.clientOptions();
  // Runs inside the start-up sequence, so audio and saveDialog stay null until then. The address
  // and the socket options are captured by value, because the factories may run long after start()
  // has returned.
  options.registrations = [this, baseUrl, pusherOptions] {
    init();
    sl.registerLazySingleton<ApiClient>(
        [baseUrl] { return new ApiClient(sl.get<QNetworkAccessManager>(), baseUrl); });
    sl.registerLazySingleton<PusherClient>([pusherOptions] { return new PusherClient(pusherOptions); });
    auto player = std::make_unique<RecordingAudioPlayer>();
    audio = player.get();
    auto* sound = new SoundService(std::move(player));
    sl.registerLazySingleton<SoundService>([sound] { return sound; });
    sl.get<SoundService>();  // the locator owns it from here
    auto* dialog = new FakeFileSaveDialog();
    saveDialog = dialog;
    sl.registerLazySingleton<FileSaveDialog>([dialog] { return dialog; });
    sl.get<FileSaveDialog>();
  };
  startup = std::make_unique<AppStartup>(std::move(options));
  runTask(startup->run(), 30000);
}

void CounterStation::signInWithForm(const QString& phone, const QString& password, bool remember) {
  fillLoginForm(page<LoginPage>(), phone, password, remember);
}

bool CounterStation::waitForPath(const QString& path, int timeoutMs) {
  // Asks for the router anew on each poll, since it is reached through startup and its root,
  // either of which may be null.
  return waitUntil([&] { return router() && router()->currentPath() == path; }, timeoutMs);
}

MyApp* CounterStation::root() const { return startup ? startup->root() : nullptr; }

AppRouter* CounterStation::router() const { return root() ? root()->router() : nullptr; }

ToastOverlay* CounterStation::toasts() const { return root() ? root()->toastOverlay() : nullptr; }

QWidget* CounterStation::window() const { return startup ? startup->window() : nullptr; }
