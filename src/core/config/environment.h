#pragma once

#include <QString>

#include "build_config.h"

// Fixed settings of the build (see cmake/StationSettings.cmake).
namespace Environment {
inline QString host() { return QStringLiteral(KIMO_API_BASE_URL); }
inline QString pusherKey() { return QStringLiteral(KIMO_PUSHER_KEY); }
inline QString pusherCluster() { return QStringLiteral(KIMO_PUSHER_CLUSTER); }
inline QString pusherHost() { return QStringLiteral(KIMO_PUSHER_HOST); }
inline QString pusherScheme() { return QStringLiteral(KIMO_PUSHER_SCHEME); }
inline int pusherPort() { return KIMO_PUSHER_PORT; }
inline QString sentryDsn() { return QStringLiteral(KIMO_SENTRY_DSN); }
inline QString appName() { return QStringLiteral("KIMO VURER"); }
inline QString updateManifestUrl() { return QStringLiteral(KIMO_UPDATE_MANIFEST_URL); }
inline QString downloadPageUrl() { return QStringLiteral(KIMO_DOWNLOAD_PAGE_URL); }
// The SePay QR image service the temporary bills take their payment QR from.
inline QString sepayQrUrl() { return QStringLiteral(KIMO_SEPAY_QR_URL); }
// The stand-in printer of a build made for the demo back office; empty otherwise.
inline QString demoPrinter() { return QStringLiteral(KIMO_DEMO_PRINTER); }
// "version+build", e.g. 1.4.0+27.
inline QString appVersion() {
  return QStringLiteral(KIMO_APP_VERSION "+" KIMO_BUILD_NUMBER);
}

inline constexpr auto keyAccessToken = "access_token";
inline constexpr auto keyTokenExpiresAt = "token_expires_at";
inline constexpr auto keyLocale = "locale";
inline constexpr auto keyLastSelectedRestaurant = "last_selected_restaurant";
}  // namespace Environment

namespace ApiConstants {
inline QString baseUrl() { return Environment::host(); }
inline QString pusherAppKey() { return Environment::pusherKey(); }
}  // namespace ApiConstants
