/*
 * Fulfils the settings contract with a local store; neither method waits on anything, so both
 * finish within the call.
 */
#pragma once

#include "features/settings/domain/repositories/settings_repository.h"

class SettingsRepositoryImpl : public SettingsRepository {
 public:
  static inline const QString saveFailedMessage =
      QStringLiteral("Không lưu được cấu hình âm thanh thông báo");

  QCoro::Task<Result<bool>> getNotificationSoundEnabled() override;
  QCoro::Task<Result<Unit>> setNotificationSoundEnabled(bool soundEnabled) override;
};
