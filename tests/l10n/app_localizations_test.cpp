/*
 * Checks that of() gives the table of the language asked for and that only supported codes change
 * the current locale. That locale is static state, so it outlasts a test; the second test leaves
 * it at Vietnamese.
 */
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

TEST(AppLocalizations, EachTableGivesItsLanguage) {
  const AppLocalizations& en = AppLocalizations::of(QStringLiteral("en"));
  const AppLocalizations& vi = AppLocalizations::of(QStringLiteral("vi"));
  EXPECT_FALSE(en.isVietnamese());
  EXPECT_TRUE(vi.isVietnamese());
  // The cast checks the concrete class as well as the flag above.
  EXPECT_NE(dynamic_cast<const AppLocalizationsVi*>(&vi), nullptr);
  EXPECT_EQ(en.anErrorOccurred(), QStringLiteral("An error occurred"));
  EXPECT_EQ(vi.anErrorOccurred(), QStringLiteral("Có lỗi xảy ra"));
  EXPECT_EQ(en.errorWhilePrinting(QStringLiteral("offline")),
            QStringLiteral("Error while printing: offline"));
  EXPECT_EQ(vi.errorWhilePrinting(QStringLiteral("offline")), QStringLiteral("Lỗi khi in: offline"));
}

TEST(AppLocalizations, SupportsEnglishAndVietnameseInThatOrder) {
  EXPECT_EQ(AppLocalizations::supportedLocales(), (QStringList{QStringLiteral("en"), QStringLiteral("vi")}));
  EXPECT_FALSE(AppLocalizations::isSupported(QStringLiteral("fr")));
  AppLocalizations::setCurrentLocale(QStringLiteral("en"));
  EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("en"));
  // An unsupported code is ignored: "fr" after "en" leaves "en" current.
  AppLocalizations::setCurrentLocale(QStringLiteral("fr"));
  EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("en"));
  AppLocalizations::setCurrentLocale(QStringLiteral("vi"));
  EXPECT_TRUE(AppLocalizations::current().isVietnamese());
}
