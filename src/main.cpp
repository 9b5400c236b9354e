/*
 * Runs start-up and the event loop inside one scope, so the start-up object is destroyed before
 * the service locator is reset, while the application object still lives.
 */
#include <QApplication>

#include "core/presentation/shell/app_startup.h"
#include "core/utils/start_detached.h"
#include "di/service_locator.h"

int main(int argc, char* argv[]) {
  // 1. Bind the toolkit to the platform.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kimo-pos"));
  QApplication::setOrganizationName(QStringLiteral("Kimo"));

  int code = 0;
  {
    AppStartup startup;
    startDetached(startup.run(), QStringLiteral("start-up"));
    code = QApplication::exec();
  }
  sl.reset();
  return code;
}
