/*
 * Holds the state of the notification-sound switch and moves it between the repository, the sound
 * service and the listeners. Loading emits loading, then success or failure; toggling emits the
 * new value first and saves afterwards, so a failed save has to undo both the state and the
 * service.
 */
#include "features/settings/presentation/cubit/settings_cubit.h"

#include <QPointer>

#include "core/services/sound_service.h"
#include "features/settings/domain/repositories/settings_repository.h"

SettingsState SettingsState::copyWith(BaseStatus newStatus, std::optional<QString> newMessage,
                                      std::optional<bool> newSoundEnabled) const {
  SettingsState next = *this;
  next.status = newStatus;
  if (newMessage) next.message = std::move(*newMessage);
  if (newSoundEnabled) next.soundEnabled = *newSoundEnabled;
  next.extra.clear();
  return next;
}

SettingsCubit::SettingsCubit(SettingsRepository* repository, SoundService* sound, QObject* parent)
    : Cubit<SettingsState>(SettingsState{}, parent), repository_(repository), sound_(sound) {}

QCoro::Task<void> SettingsCubit::loadSettings() {
  // The cubit can be deleted while the coroutine waits; self turns null then, and the check after
  // co_await keeps it from touching freed members.
  QPointer<SettingsCubit> self(this);
  emit(state().copyWith(BaseStatus::loading));
  const Result<bool> result = co_await repository_->getNotificationSoundEnabled();
  if (!self) co_return;
  if (result.isFailure()) {
    // No value is passed, so a failed load leaves the switch as it was.
    emit(state().copyWith(BaseStatus::failure, result.failure().message()));
  } else {
    emit(state().copyWith(BaseStatus::success, std::nullopt, result.value()));
  }
}

QCoro::Task<void> SettingsCubit::toggleNotificationSound(bool value) {
  QPointer<SettingsCubit> self(this);
  // Read before the first emit, which overwrites it; a failed save needs it.
  const bool previous = state().soundEnabled;
  emit(state().copyWith(BaseStatus::success, std::nullopt, value));
  if (sound_) sound_->setSoundEnabled(value);
  const Result<Unit> result = co_await repository_->setNotificationSoundEnabled(value);
  if (!self || !result.isFailure()) co_return;
  if (sound_) sound_->setSoundEnabled(previous);
  emit(state().copyWith(BaseStatus::failure, result.failure().message(), previous));
}

QCoro::Task<void> SettingsCubit::playTestSound() {
  if (sound_) co_await sound_->playTestSound();
}
