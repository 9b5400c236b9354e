/*
 * Builds the root widget and refreshes its language-dependent parts on each locale change. The
 * constructor puts the theme, toast overlay, update notifier and ContextProvider in place before
 * the first build(), so content made there can already use them. build() switches the texts to the
 * current locale first and only then asks builder_ for the content.
 */
#include "core/presentation/shell/my_app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QVBoxLayout>

#include "core/config/environment.h"
#include "core/network/api_client.h"
#include "core/presentation/shell/context_provider.h"
#include "core/presentation/widgets/app_dialog.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/presentation/widgets/update_notice_toast.h"
#include "core/routes/app_router.h"
#include "core/services/app_update_service.h"
#include "core/theme/app_theme.h"
#include "di/service_locator.h"
#include "l10n/app_localizations.h"

MyApp::MyApp(bool isLoggedIn, AppScope scope, QWidget* parent)
    : QWidget(parent), isLoggedIn_(isLoggedIn), scope_(std::move(scope)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setAutoFillBackground(true);

  // Setting an application style sheet restyles the widgets, so this is skipped when the theme's
  // sheet is already in place.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
      app && app->styleSheet() != AppTheme::light().styleSheet) {
    AppTheme::apply(*app);
  }

  overlay_ = new ToastOverlay(this, this);
  notifier_ = std::make_unique<UpdateNoticeToast>();
  AppUpdateService::setNotifier(notifier_.get());
  ContextProvider::setContext(this);

  if (sl.isRegistered<ApiClient>()) {
    // The expiry callback may run after the cubit is gone; the QPointer is null then and the
    // logout is skipped.
    QPointer<AuthCubit> auth = scope_.auth;
    AppDialog::openOnSessionExpiry(sl.get<ApiClient>(), this, [auth]() -> QCoro::Task<void> {
      if (auth) co_await auth->onLogout();
    });
  }

  builder_ = [](MyApp& app) -> QWidget* {
    app.router_ = AppRouter::router(app.isLoggedIn_, app.scope_);
    return app.router_->view();
  };
  if (scope_.locale) connect(scope_.locale, &LocaleProvider::changed, this, &MyApp::build);
  build();
}

MyApp::~MyApp() {
  // Has to happen before notifier_ is destroyed, or the service would be left with a dangling
  // pointer.
  AppUpdateService::setNotifier(nullptr);
  QCoreApplication::removeTranslator(&toolkitTexts_);
}

QString MyApp::localeCode() const {
  return scope_.locale ? scope_.locale->locale() : AppLocalizations::current().localeName();
}

void MyApp::setContentBuilder(ContentBuilder builder) {
  builder_ = std::move(builder);
  build();
}

void MyApp::build() {
  ++builds_;
  const QString code = localeCode();
  AppLocalizations::setCurrentLocale(code);
  setLocale(QLocale(code == QLatin1String("vi") ? QLocale::Vietnamese : QLocale::English));
  // The toolkit's own texts (standard buttons, context menus) in the language, when shipped.
  QCoreApplication::removeTranslator(&toolkitTexts_);
  if (toolkitTexts_.load(QStringLiteral("qtbase_") + code,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&toolkitTexts_);
  }
  if (window()) window()->setWindowTitle(Environment::appName());
  setWindowTitle(Environment::appName());

  QWidget* next = builder_ ? builder_(*this) : nullptr;
  // A builder that hands back the widget already shown leaves it in place. Otherwise the old one
  // is deleted later, because build() can be running inside a signal from one of its children,
  // such as the language selector.
  if (next == content_) return;
  if (content_) content_->deleteLater();
  content_ = next;
  if (next) layout()->addWidget(next);
}
