/*
 * Keeps one table per language and a pointer to the current one, which starts at Vietnamese.
 * setCurrentLocale ignores an unsupported code and leaves the pointer alone, whereas of falls back
 * to English.
 */
#include "l10n/app_localizations.h"

namespace {

const AppLocalizationsEn kEnglish;
const AppLocalizationsVi kVietnamese;
const AppLocalizations* g_current = &kVietnamese;

}  // namespace

const AppLocalizations& AppLocalizations::of(const QString& code) {
  if (code == QLatin1String("vi")) return kVietnamese;
  return kEnglish;
}

const AppLocalizations& AppLocalizations::current() { return *g_current; }

void AppLocalizations::setCurrentLocale(const QString& code) {
  if (isSupported(code)) g_current = &of(code);
}

QStringList AppLocalizations::supportedLocales() { return {QStringLiteral("en"), QStringLiteral("vi")}; }

bool AppLocalizations::isSupported(const QString& code) { return supportedLocales().contains(code); }
