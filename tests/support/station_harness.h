#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "core/network/api_client.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/providers/locale_provider.h"
#include "core/routes/app_router.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/order/presentation/cubit/order_count_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "support/fake_back_office.h"
#include "support/fake_file_save_dialog.h"
#include "support/fake_pusher_server.h"
#include "support/recording_audio_player.h"
#include "support/recording_crash_reporter.h"
#include "support/recording_realtime_connector.h"
#include "support/test_prefs.h"

class AppStartup;
class MyApp;

// The station put together as start-up does, on the offscreen platform, against
// a FakeBackOffice serving the demo account: the locator's registrations (with
// the REST client pointed at the fake, a recording audio player and a recording
// real-time service), the app-wide AuthCubit and LocaleProvider, the router in a
// 1280 x 800 window with its toast overlay and the session-expired dialog.
// Store a session in SharedPrefs before start() to start signed in.
class StationHarness {
 public:
  StationHarness();
  ~StationHarness();

  // Takes the stored-session flag, builds the router and starts the check.
  void start();
  // Signs in through the login page's form.
  void signInWithForm(const QString& phone, const QString& password, bool remember = false);
  // Waits until the router shows the path.
  bool waitForPath(const QString& path, int timeoutMs = 5000);
  // Titles of the toasts on screen.
  QStringList toastTitles() const;

  template <typename T>
  T* page() const {
    return router ? qobject_cast<T*>(router->currentPage()) : nullptr;
  }

  TestPrefs prefs;
  RecordingCrashReporter reports;
  FakeBackOffice server;
  QNetworkAccessManager network;
  std::unique_ptr<ApiClient> api;
  RecordingRealtimeConnector realtime;
  RecordingAudioPlayer* audio = nullptr;  // owned by the sound service
  std::unique_ptr<AuthCubit> auth;
  std::unique_ptr<LocaleProvider> locale;
  std::unique_ptr<OrderListCubit> orderList;  // the app-wide order list and counts
  std::unique_ptr<OrderCountCubit> orderCount;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<ToastOverlay> toasts;
  std::unique_ptr<AppRouter> router;
};

// The whole station as the start-up sequence assembles it (AppStartup, MyApp,
// the locator's own registrations) on the offscreen platform, with HOME in a
// fresh temporary folder. Only the peers and the devices are stand-ins: the
// REST client talks to a FakeBackOffice serving everything the demo back
// office serves, the Pusher client to a FakePusherServer, sounds go to a
// recording player and exports ask a scripted save dialog. Printing is the
// platform's own (CUPS on the scheduler of CUPS_SERVER); the PNG copy of each
// print lands in the temporary HOME too (TMPDIR points into it).
class CounterStation {
 public:
  CounterStation();
  ~CounterStation();

  // Runs the start-up sequence to its end; the stored session picks the first page.
  void start();
  // Signs in through the login page's form.
  void signInWithForm(const QString& phone, const QString& password, bool remember = false);
  bool waitForPath(const QString& path, int timeoutMs = 15000);

  MyApp* root() const;
  AppRouter* router() const;
  ToastOverlay* toasts() const;
  QWidget* window() const;
  template <typename T>
  T* page() const {
    AppRouter* shown = router();
    return shown ? qobject_cast<T*>(shown->currentPage()) : nullptr;
  }

 private:
  struct HomeScope {
    HomeScope();
    ~HomeScope();
    QTemporaryDir dir;
    QByteArray previousHome, previousTemp;
    bool hadHome = false, hadTemp = false;
  };
  HomeScope home_;

 public:
  TestPrefs prefs;
  RecordingCrashReporter reports;
  FakeBackOffice server;
  FakePusherServer pusher;
  RecordingAudioPlayer* audio = nullptr;     // owned by the sound service
  FakeFileSaveDialog* saveDialog = nullptr;  // owned by the locator
  std::unique_ptr<AppStartup> startup;
};
