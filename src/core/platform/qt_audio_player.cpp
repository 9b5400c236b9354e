#include "core/platform/qt_audio_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

#include "core/config/app_assets.h"
#include "core/utils/signal_wait.h"

QtAudioPlayer::QtAudioPlayer(QObject* parent) : QObject(parent) { initAppAssets(); }

QtAudioPlayer::~QtAudioPlayer() = default;

QCoro::Task<std::optional<QString>> QtAudioPlayer::play(const QString& assetPath) {
  const QString resource = QStringLiteral(":/") + assetPath;
  if (!QFile::exists(resource)) co_return QStringLiteral("Sound file not found: ") + assetPath;
  if (QMediaDevices::defaultAudioOutput().isNull()) co_return QStringLiteral("No audio output device");

  if (!player_) {
    // Made on first use, so a station that never plays a sound loads no backend.
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
  }
  QUrl url;
  url.setScheme(QStringLiteral("qrc"));
  url.setPath(QStringLiteral("/") + assetPath);
  player_->stop();
  player_->setSource(url);

  QPointer<QtAudioPlayer> self(this);
  QPointer<QMediaPlayer> player(player_);
  // Listening before play(): a start it reports at once is not missed. A sound
  // that replaces this one before it starts ends this wait, never a later one.
  SignalWait started(player.data(), &QMediaPlayer::playbackStateChanged,
                     std::chrono::milliseconds(kStartLimitMs));
  player_->play();
  if (player->playbackState() != QMediaPlayer::PlayingState && player->error() == QMediaPlayer::NoError) {
    co_await started;
  }
  if (!self || !player) co_return QStringLiteral("Audio player closed");
  if (player->error() != QMediaPlayer::NoError) co_return player->errorString();
  if (player->playbackState() != QMediaPlayer::PlayingState)
    co_return QStringLiteral("Playback did not start");
  co_return std::nullopt;
}
