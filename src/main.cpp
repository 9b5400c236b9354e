#include <QApplication>
#include <QLabel>

#include "core/config/environment.h"
#include "core/logs/talker_service.h"
#include "di/injection.h"
#include "di/service_locator.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kimo-pos"));
  QApplication::setOrganizationName(QStringLiteral("Kimo"));

  TalkerService::initialize();
  TalkerService::info(QStringLiteral("App starting..."));
  init();

  QLabel root(Environment::appName());
  root.setAlignment(Qt::AlignCenter);
  root.resize(1280, 800);
  root.show();
  const int code = QApplication::exec();
  sl.reset();
  return code;
}
