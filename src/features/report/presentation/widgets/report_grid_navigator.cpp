/*
 * Gives grid links two push functions backed by the app router, held through a weak pointer: with
 * a null or since destroyed router, a click does nothing.
 */
#include <QPointer>
#include <QUrlQuery>

#include "core/routes/app_router.h"
#include "features/report/presentation/widgets/report_grids.h"

namespace report {

GridNavigator GridNavigator::of(AppRouter* router) {
  QPointer<AppRouter> guarded(router);
  GridNavigator navigator;
  navigator.pushNamed = [guarded](const QString& routeName, const QVariantMap& arguments) {
    if (guarded) guarded->pushNamed(routeName, QUrlQuery(), QVariant(arguments));
  };
  navigator.push = [guarded](const QString& location) {
    if (guarded) guarded->push(location);
  };
  return navigator;
}

}  // namespace report
