/*
 * Follows the chosen language from the provider into the stored settings and back after a restart.
 * Each test sets up its preferences before it builds a provider.
 */
#include "core/providers/locale_provider.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/storage/shared_prefs.h"
#include "support/test_prefs.h"

TEST(LocaleProvider, FirstStartIsVietnameseAndStoresNothing) {
  TestPrefs prefs;
  LocaleProvider provider;
  EXPECT_EQ(provider.locale(), QStringLiteral("vi"));
  // Falling back to "vi" must not write it, so the setting stays absent until a language is set.
  EXPECT_FALSE(SharedPrefs::getLocale().has_value());
}

TEST(LocaleProvider, APickedLanguageIsStoredAndKeptOverRestarts) {
  TestPrefs prefs;
  {
    LocaleProvider provider;
    QSignalSpy changed(&provider, &LocaleProvider::changed);
    provider.setLocale(QStringLiteral("en"));
    EXPECT_EQ(provider.locale(), QStringLiteral("en"));
    EXPECT_EQ(changed.count(), 1);
  }
  // The second restart shows that reading the stored value on the first one left it intact.
  for (int start = 0; start < 2; ++start) {
    prefs.restart();
    LocaleProvider provider;
    EXPECT_EQ(provider.locale(), QStringLiteral("en"));
    EXPECT_EQ(SharedPrefs::getLocale(), QStringLiteral("en"));
  }
}

TEST(LocaleProvider, TheCurrentLanguageAgainNotifiesAndAnUnknownOneIsIgnored) {
  TestPrefs prefs;
  LocaleProvider provider;
  QSignalSpy changed(&provider, &LocaleProvider::changed);
  provider.setLocale(QStringLiteral("vi"));
  // Setting "vi" again is no silent no-op: it signals once and stores what was only a default
  // before.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(SharedPrefs::getLocale(), QStringLiteral("vi"));

  provider.setLocale(QStringLiteral("fr"));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(provider.locale(), QStringLiteral("vi"));
  EXPECT_EQ(SharedPrefs::getLocale(), QStringLiteral("vi"));
}
