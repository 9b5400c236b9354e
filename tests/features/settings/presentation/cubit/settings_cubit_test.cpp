/*
 * Checks that the cubit's switch, the stored preference and the sound service agree after loads,
 * toggles and failures. Tests of normal behaviour put TestPrefs under the real repository, while
 * the two failure tests script the repository's answers. Cubit tasks are driven to their end by
 * runTask, and a StateRecorder attached beforehand shows the order of the states.
 */
#include "features/settings/presentation/cubit/settings_cubit.h"

#include <gtest/gtest.h>

#include "core/services/sound_service.h"
#include "features/settings/data/repositories/settings_repository_impl.h"
#include "support/async_test.h"
#include "support/recording_audio_player.h"
#include "support/state_recorder.h"
#include "support/test_prefs.h"

namespace {

// Answers from a script; the real store is used by the other tests.
class ScriptedSettingsRepository : public SettingsRepository {
 public:
  QCoro::Task<Result<bool>> getNotificationSoundEnabled() override {
    if (readFailure) co_return CacheFailure(*readFailure);
    co_return stored;
  }
  QCoro::Task<Result<Unit>> setNotificationSoundEnabled(bool value) override {
    writes.append(value);
    // A refused write leaves stored at its old value and carries the real repository's own
    // message.
    if (refuseWrites) co_return CacheFailure(SettingsRepositoryImpl::saveFailedMessage);
    stored = value;
    co_return Result<Unit>(Unit{});
  }
  bool stored = true;
  std::optional<QString> readFailure;
  bool refuseWrites = false;
  QList<bool> writes;
};

using Sound = RecordedSoundService;

}  // namespace

TEST(SettingsCubitTest, LoadsTheStoredSwitchTrueWhenNothingIsStored) {
  TestPrefs prefs;
  SettingsRepositoryImpl repository;
  Sound sound;
  SettingsCubit cubit(&repository, sound.service.get());
  EXPECT_TRUE(cubit.state().soundEnabled);
  StateRecorder<SettingsCubit> states(&cubit);
  runTask(cubit.loadSettings());
  // Exactly two states follow the recorder's attachment: loading, then success.
  ASSERT_EQ(states.states.size(), 2);
  EXPECT_EQ(states.states[0].status, BaseStatus::loading);
  EXPECT_EQ(cubit.state().status, BaseStatus::success);
  EXPECT_TRUE(cubit.state().soundEnabled);

  // Changing the store behind the cubit shows that a second load reads it again instead of keeping
  // the first answer.
  SharedPrefs::setBool(SharedPrefs::keyNotificationSoundEnabled, false);
  runTask(cubit.loadSettings());
  EXPECT_FALSE(cubit.state().soundEnabled);
}

TEST(SettingsCubitTest, SwitchingOffStoresAndSilencesEventSoundsButNotTheTestSound) {
  TestPrefs prefs;
  SettingsRepositoryImpl repository;
  Sound sound;
  SettingsCubit cubit(&repository, sound.service.get());
  runTask(cubit.toggleNotificationSound(false));
  EXPECT_EQ(SharedPrefs::getBool(SharedPrefs::keyNotificationSoundEnabled), false);
  EXPECT_FALSE(sound.service->soundEnabled());
  runTask(sound.service->playNewOrderSound(true, 3));
  EXPECT_TRUE(sound.player->played.isEmpty());
  runTask(cubit.playTestSound());
  EXPECT_EQ(sound.player->played, QStringList{SoundService::newOrder});

  // Twice quickly: the second value wins.
  cubit.toggleNotificationSound(true);
  // QCoro tasks start when called, so the first toggle is already under way although nobody waits
  // for it. Store and state are both checked, because they could end on different values.
  runTask(cubit.toggleNotificationSound(false));
  EXPECT_EQ(SharedPrefs::getBool(SharedPrefs::keyNotificationSoundEnabled), false);
  EXPECT_FALSE(cubit.state().soundEnabled);
}

TEST(SettingsCubitTest, ARefusedWriteTurnsTheSwitchAndTheServiceBack) {
  ScriptedSettingsRepository repository;
  repository.refuseWrites = true;
  Sound sound;
  SettingsCubit cubit(&repository, sound.service.get());
  StateRecorder<SettingsCubit> states(&cubit);
  runTask(cubit.toggleNotificationSound(false));
  // The switch moves before the write is answered: the first state is success with sound off, the
  // second is failure with sound on again.
  ASSERT_EQ(states.states.size(), 2);
  EXPECT_EQ(states.states[0].status, BaseStatus::success);
  EXPECT_FALSE(states.states[0].soundEnabled);
  EXPECT_EQ(cubit.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit.state().message, QStringLiteral("Không lưu được cấu hình âm thanh thông báo"));
  EXPECT_TRUE(cubit.state().soundEnabled);
  EXPECT_TRUE(sound.service->soundEnabled());
}

TEST(SettingsCubitTest, AFailedReadKeepsTheSwitchOn) {
  ScriptedSettingsRepository repository;
  repository.readFailure = QStringLiteral("store closed");
  Sound sound;
  SettingsCubit cubit(&repository, sound.service.get());
  runTask(cubit.loadSettings());
  EXPECT_EQ(cubit.state().status, BaseStatus::failure);
  EXPECT_EQ(cubit.state().message, QStringLiteral("store closed"));
  EXPECT_TRUE(cubit.state().soundEnabled);
}
