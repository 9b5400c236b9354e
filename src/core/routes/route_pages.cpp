#include "core/routes/route_pages.h"

#include "core/presentation/ui_kit/typography/kimo_text.h"
#include "core/routes/app_router.h"
#include "features/home/presentation/widgets/placeholder_page.h"

namespace RoutePages {

QWidget* bareText(const QString& text) {
  auto* label = new KimoText(text, KimoTextStyle::nonSelectable);
  label->setObjectName(QStringLiteral("missingParameters"));
  label->setTextAlign(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, AppTheme::light().scaffoldBackground);
  label->setPalette(pal);
  return label;
}

QWidget* pending(const QString& pageName, const QString& title, const QVariantMap& arguments) {
  auto* page = new PlaceholderPage(title, QStringLiteral("Đang phát triển"));
  page->setObjectName(pageName);
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {
    page->setProperty(it.key().toUtf8().constData(), it.value());
  }
  return page;
}

QWidget* notFound(const PageContext& context) {
  (void)context;
  auto* page = new PlaceholderPage(QString(), QStringLiteral("Trang không tồn tại, vui lòng thử lại sau"));
  page->setObjectName(QStringLiteral("NotFoundPage"));
  return page;
}

}  // namespace RoutePages
