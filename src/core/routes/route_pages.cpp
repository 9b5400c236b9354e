/*
 * Builds the simple pages that routes can fall back on: a centred text, a placeholder that carries
 * its arguments as properties, and a not-found page whose action leads home. The caller takes over
 * the returned widget.
 */
#include "core/routes/route_pages.h"

#include "core/presentation/pages/not_found_page.h"
#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/routes/app_router.h"
#include "features/home/presentation/widgets/placeholder_page.h"

namespace RoutePages {

QWidget* bareText(const QString& text) {
  auto* label = new KimoText(text, KimoTextStyle::nonSelectable);
  label->setObjectName(QStringLiteral("missingParameters"));
  label->setTextAlign(Qt::AlignCenter);
  AppTheme::fillPageBackground(label);
  return label;
}

QWidget* pending(const QString& pageName, const QString& title, const QVariantMap& arguments) {
  auto* page = new PlaceholderPage(title, QStringLiteral("Đang phát triển"));
  page->setObjectName(pageName);
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {
    // The temporary UTF-8 bytes live until this statement ends, long enough for the call.
    page->setProperty(it.key().toUtf8().constData(), it.value());
  }
  return page;
}

QWidget* notFound(const PageContext& context) {
  // Held as a QPointer, so the action does nothing once the router is gone.
  QPointer<AppRouter> router = context.router;
  auto* page = new NotFoundPage([router] {
    if (router) router->go(AppRouter::homePath);
  });
  page->setObjectName(QStringLiteral("NotFoundPage"));
  return page;
}

}  // namespace RoutePages
