#include "support/station_harness.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/ui_kit/inputs/kimo_text_field.h"
#include "core/presentation/widgets/app_dialog.h"
#include "core/services/sound_service.h"
#include "di/injection.h"
#include "di/service_locator.h"
#include "features/auth/presentation/pages/login_page.h"
#include "support/async_test.h"
#include "support/demo_data.h"

StationHarness::StationHarness() {
  DemoData::serveAuth(server);
  api = std::make_unique<ApiClient>(&network, server.baseUrl().toString());
  sl.reset();
  init();
  sl.registerInstance<ApiClient>(api.get());
  sl.registerInstance<RealtimeConnector>(&realtime);
  auto player = std::make_unique<RecordingAudioPlayer>();
  audio = player.get();
  auto* sound = new SoundService(std::move(player));
  sl.registerLazySingleton<SoundService>([sound] { return sound; });
  sl.get<SoundService>();  // the locator owns it from here
}

StationHarness::~StationHarness() {
  router.reset();
  toasts.reset();
  window.reset();
  auth.reset();
  locale.reset();
  orderList.reset();
  orderCount.reset();
  // Let pages given to deleteLater go before the locator's objects.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  sl.reset();
}

void StationHarness::start() {
  const bool loggedIn = SharedPrefs::isTokenValid();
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
  AppDialog::openOnSessionExpiry(api.get(), window.get(), [holder] { return holder->onLogout(); });
  window->show();
}

void StationHarness::signInWithForm(const QString& phone, const QString& password, bool remember) {
  auto* login = page<LoginPage>();
  if (!login) return;
  login->phoneField()->lineEdit()->setText(phone);
  login->passwordField()->lineEdit()->setText(password);
  login->rememberBox()->setChecked(remember);
  QTest::mouseClick(login->submitButton(), Qt::LeftButton);
}

bool StationHarness::waitForPath(const QString& path, int timeoutMs) {
  return waitUntil([&] { return router && router->currentPath() == path; }, timeoutMs);
}

QStringList StationHarness::toastTitles() const {
  QStringList titles;
  if (!toasts) return titles;
  for (ToastWidget* toast : toasts->toasts()) titles.append(toast->title());
  return titles;
}
