#pragma once

#include <QCoroTask>

#include "core/errors/result.h"

// The general settings kept in the local store. Never throws: failures come
// back as CacheFailure.
class SettingsRepository {
 public:
  virtual ~SettingsRepository() = default;

  // The notification-sound switch; true when nothing is stored.
  virtual QCoro::Task<Result<bool>> getNotificationSoundEnabled() = 0;
  virtual QCoro::Task<Result<Unit>> setNotificationSoundEnabled(bool soundEnabled) = 0;
};
