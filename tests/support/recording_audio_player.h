#pragma once

#include <QStringList>
#include <memory>

#include "core/platform/audio_player.h"
#include "core/services/sound_service.h"

// Records what was played; can be told to fail.
class RecordingAudioPlayer : public AudioPlayer {
 public:
  QCoro::Task<std::optional<QString>> play(const QString& assetPath) override {
    played.append(assetPath);
    std::optional<QString> outcome = failure;  // a copy: the member must not be moved from
    co_return outcome;
  }

  QStringList played;
  std::optional<QString> failure;  // the error every play gives, when set
};

// A sound service playing into a recording player.
struct RecordedSoundService {
  RecordedSoundService() {
    auto owned = std::make_unique<RecordingAudioPlayer>();
    player = owned.get();
    service = std::make_unique<SoundService>(std::move(owned));
  }
  RecordingAudioPlayer* player;
  std::unique_ptr<SoundService> service;
};
