#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// Plays the sound files that ship with the station, one at a time.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  // Starts the file (a path in the asset folder, such as "sounds/new-order.mp3"),
  // replacing one still playing, and returns once it has started. Never throws:
  // gives the error text when playback could not start.
  virtual QCoro::Task<std::optional<QString>> play(const QString& assetPath) = 0;
};
