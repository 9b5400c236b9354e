#pragma once

#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/routes/app_scope.h"

class AppRouter;
class ToastOverlay;
class UpdateNoticeToast;

// The root of the window: title, theme, the current language, the toast
// overlay and, inside, the router's view. It builds again whenever the
// language changes; the router for the logged-in flag is the same object every
// time, so the current page stays.
class MyApp : public QWidget {
  Q_OBJECT

 public:
  // What the root shows; by default the router's view for the logged-in flag.
  // A widget returned again on a later build stays in place.
  using ContentBuilder = std::function<QWidget*(MyApp& app)>;

  MyApp(bool isLoggedIn, AppScope scope, QWidget* parent = nullptr);
  ~MyApp() override;

  void setContentBuilder(ContentBuilder builder);

  bool isLoggedIn() const { return isLoggedIn_; }
  const AppScope& scope() const { return scope_; }
  QString localeCode() const;
  QWidget* content() const { return content_; }
  ToastOverlay* toastOverlay() const { return overlay_; }
  // The router shown by the default content, if it was built.
  AppRouter* router() const { return router_; }
  int buildCount() const { return builds_; }

 private:
  void build();

  bool isLoggedIn_;
  AppScope scope_;
  ContentBuilder builder_;
  QPointer<QWidget> content_;
  AppRouter* router_ = nullptr;  // the process-wide one for the flag
  ToastOverlay* overlay_;
  std::unique_ptr<UpdateNoticeToast> notifier_;
  QTranslator toolkitTexts_;
  int builds_ = 0;
};
