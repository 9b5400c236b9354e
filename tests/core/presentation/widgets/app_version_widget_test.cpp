/*
 * Gives the version widget a reader function and checks its text before and after events are
 * processed. A reader passed in makes success, an exception and an empty result easy to produce,
 * while a widget built without arguments covers the default source.
 */
#include "core/presentation/widgets/app_version_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <stdexcept>

#include "core/config/environment.h"

TEST(AppVersionWidget, ShowsNothingUntilTheVersionIsReadThenTheVersionWithProd) {
  AppVersionWidget widget([]() -> std::optional<QString> { return QStringLiteral("1.4.0+27"); }, nullptr);
  widget.show();
  // The text is still empty right after show(); it is filled in while events are processed.
  EXPECT_EQ(widget.text(), QString());
  QCoreApplication::processEvents();
  EXPECT_EQ(widget.text(), QStringLiteral("Version: 1.4.0+27-prod"));
}

TEST(AppVersionWidget, AFailedReadShowsNotAvailable) {
  AppVersionWidget failing([]() -> std::optional<QString> { throw std::runtime_error("no package"); },
                           nullptr);
  AppVersionWidget unknown([]() -> std::optional<QString> { return std::nullopt; }, nullptr);
  failing.show();
  unknown.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(failing.text(), QStringLiteral("Version: N/A"));
  EXPECT_EQ(unknown.text(), QStringLiteral("Version: N/A"));
}

TEST(AppVersionWidget, ByDefaultReadsTheBuildSettings) {
  AppVersionWidget widget;
  widget.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(widget.text(), QStringLiteral("Version: ") + Environment::appVersion() + QStringLiteral("-prod"));
}
