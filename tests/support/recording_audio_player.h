#pragma once

#include <QStringList>

#include "core/platform/audio_player.h"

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
