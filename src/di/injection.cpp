#include "di/injection.h"

#include <QNetworkAccessManager>

#include "core/network/api_client.h"
#include "core/services/sound_service.h"
#include "di/service_locator.h"

void init() {
  // Each feature adds its registrations here.
  sl.registerLazySingleton<QNetworkAccessManager>([] { return new QNetworkAccessManager(); });
  sl.registerLazySingleton<ApiClient>([] { return new ApiClient(sl.get<QNetworkAccessManager>()); });
  sl.registerLazySingleton<SoundService>([] { return new SoundService(); });
}
