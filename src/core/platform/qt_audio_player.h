#pragma once

#include <QObject>

#include "core/platform/audio_player.h"

class QAudioOutput;
class QMediaPlayer;

// AudioPlayer on Qt Multimedia, reading the files from the application's
// resources. Without an audio device it reports an error at once.
class QtAudioPlayer : public QObject, public AudioPlayer {
  Q_OBJECT

 public:
  // Longest wait for playback to start.
  static constexpr int kStartLimitMs = 2000;

  explicit QtAudioPlayer(QObject* parent = nullptr);
  ~QtAudioPlayer() override;

  QCoro::Task<std::optional<QString>> play(const QString& assetPath) override;

 private:
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* output_ = nullptr;
};
