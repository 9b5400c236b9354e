#pragma once

#include <QString>
#include <QVariantMap>

class QWidget;
struct PageContext;

namespace RoutePages {
// The bare text shown in place of a page whose parameters are missing.
QWidget* bareText(const QString& text);
// The page at "/not-found"; its button goes home.
QWidget* notFound(const PageContext& context);
// Stands for a page that later work builds: its title over "Đang phát triển".
// The page's object name is pageName; arguments become its properties.
QWidget* pending(const QString& pageName, const QString& title, const QVariantMap& arguments = {});
}  // namespace RoutePages
