/*
 * Reads and writes the notification-sound switch through SharedPrefs, turning a std::exception
 * into a CacheFailure so that callers check a result instead of catching.
 */
#include "features/settings/data/repositories/settings_repository_impl.h"

#include "core/errors/error_message.h"
#include "core/storage/shared_prefs.h"

QCoro::Task<Result<bool>> SettingsRepositoryImpl::getNotificationSoundEnabled() {
  try {
    co_return SharedPrefs::getNotificationSoundEnabled();
  } catch (const std::exception& error) {
    co_return CacheFailure(errorMessage(error));
  }
}

QCoro::Task<Result<Unit>> SettingsRepositoryImpl::setNotificationSoundEnabled(bool soundEnabled) {
  try {
    // A write can fail in two ways: a false return gets the fixed message, an exception one built
    // from the error.
    if (!SharedPrefs::setBool(SharedPrefs::keyNotificationSoundEnabled, soundEnabled)) {
      co_return CacheFailure(saveFailedMessage);
    }
    // Spelled out: a bare Unit would be taken for the task's own empty state.
    co_return Result<Unit>(Unit{});
  } catch (const std::exception& error) {
    co_return CacheFailure(errorMessage(error));
  }
}
