/*
 * Replaces the real-time connector with one that notes each connect and disconnect and can fail on
 * demand, while publish() lets a test emit a notification itself.
 */
#pragma once

#include <QList>
#include <stdexcept>

#include "core/services/realtime_connector.h"
#include "features/auth/domain/entities/profile.h"

// Records the session's calls to the real-time service; can be told to fail.
class RecordingRealtimeConnector : public RealtimeConnector {
  Q_OBJECT

 public:
  using RealtimeConnector::RealtimeConnector;

  QCoro::Task<void> connectProfile(Profile profile) override {
    connected.append(profile);
    // The profile is recorded before the throw, so failed attempts are listed too. The exception
    // is kept in the task and reaches whoever awaits it.
    if (failConnect) throw std::runtime_error("connect failed");
    co_return;
  }
  QCoro::Task<void> disconnectAll() override {
    ++disconnects;
    if (failDisconnect) throw std::runtime_error("disconnect failed");
    co_return;
  }

  void publish(NotificationType type, const QString& message) {
    Q_EMIT notification(
        PusherNotification{PusherEventType::unknown, message, type, std::nullopt, std::nullopt});
  }

  QList<Profile> connected;
  int disconnects = 0;
  bool failConnect = false;
  bool failDisconnect = false;
};
