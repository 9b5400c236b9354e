#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/logs/talker_service.h"

class AppBlocObserver;
class MyApp;

// The station's single window; it shows the root, or an error page when the
// start-up failed after it was shown.
class AppWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kSize{1280, 800};

  explicit AppWindow(QWidget* parent = nullptr);

  // Normal state, 1280 x 800 (at most the screen's free area), centred on the
  // screen under the pointer; the minimum is the same size or the free area,
  // whichever is smaller.
  void prepare();
  // Replaces what the window shows.
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }

 private:
  QPointer<QWidget> content_;
};

// The start-up sequence of the process, step by step, each waiting for the one
// before it. A failure once the window shows is reported and replaces the root
// with an error page.
class AppStartup : public QObject {
  Q_OBJECT

 public:
  struct Options {
    TalkerSettings log;  // the logger as built: switched off
    // The error page's retry after a failed start-up; by default starts the
    // station again.
    std::function<void()> retry;
    // The locator's registrations; by default init().
    std::function<void()> registrations;
  };

  explicit AppStartup(Options options);
  AppStartup();
  ~AppStartup() override;

  QCoro::Task<void> run();

  AppWindow* window() const { return window_.get(); }
  MyApp* root() const;
  bool isLoggedIn() const { return loggedIn_; }
  // The version text, "version+build".
  QString appVersion() const { return appVersion_; }
  bool failed() const { return failed_; }

 Q_SIGNALS:
  void finished();

 private:
  void runApp();
  void fail(std::exception_ptr error);

  Options options_;
  std::unique_ptr<AppWindow> window_;
  std::unique_ptr<AppBlocObserver> observer_;
  QPointer<MyApp> root_;
  QString appVersion_;
  bool loggedIn_ = false;
  bool failed_ = false;
};
