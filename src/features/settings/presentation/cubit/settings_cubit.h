#pragma once

#include <QCoroTask>
#include <optional>

#include "core/presentation/base_state.h"
#include "core/presentation/cubit.h"

class SettingsRepository;
class SoundService;

struct SettingsState : BaseState {
  bool soundEnabled = true;

  // Keeps every field not given; the third text is always emptied.
  SettingsState copyWith(BaseStatus newStatus, std::optional<QString> newMessage = std::nullopt,
                         std::optional<bool> newSoundEnabled = std::nullopt) const;

  bool operator==(const SettingsState&) const = default;
};

// The general settings page's holder: the notification-sound switch.
class SettingsCubit : public Cubit<SettingsState> {
  Q_OBJECT

 public:
  SettingsCubit(SettingsRepository* repository, SoundService* sound, QObject* parent = nullptr);

  QCoro::Task<void> loadSettings();
  // Optimistic: shows and applies the value at once, goes back when storing fails.
  QCoro::Task<void> toggleNotificationSound(bool value);
  QCoro::Task<void> playTestSound();

 private:
  SettingsRepository* repository_;
  SoundService* sound_;
};
