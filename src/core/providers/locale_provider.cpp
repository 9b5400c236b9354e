#include "core/providers/locale_provider.h"

#include "core/storage/shared_prefs.h"
#include "l10n/app_localizations.h"

LocaleProvider::LocaleProvider(QObject* parent) : QObject(parent) {
  // The store answers at once, so the first build already has the stored language.
  loadSavedLocale();
}

void LocaleProvider::setLocale(const QString& code) {
  if (!AppLocalizations::isSupported(code)) return;
  locale_ = code;
  SharedPrefs::setLocale(code);
  Q_EMIT changed();
}

void LocaleProvider::loadSavedLocale() {
  const std::optional<QString> stored = SharedPrefs::getLocale();
  if (!stored) return;
  // A stored code the station does not know keeps the current language.
  if (!AppLocalizations::isSupported(*stored)) return;
  locale_ = *stored;
  Q_EMIT changed();
}
