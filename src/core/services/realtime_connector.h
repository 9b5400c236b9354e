#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

struct Profile;

// Kinds of real-time notification, by index.
enum class NotificationType { success = 0, warning = 1, error = 2, info = 3 };

// What the main layout shows of a real-time notification.
struct RealtimeNotice {
  NotificationType type = NotificationType::info;
  QString message;
};

// The calls the session and the main layout make to the real-time service:
// connect to the restaurants of a profile, disconnect, and a broadcast of
// notifications. The real-time service implements it.
class RealtimeConnector : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual QCoro::Task<void> connectProfile(Profile profile) = 0;
  virtual QCoro::Task<void> disconnectAll() = 0;

 Q_SIGNALS:
  // Every open main layout hears every notification.
  void notification(const RealtimeNotice& notice);
};

// Stands in until the real-time service exists: connects nowhere.
class NoopRealtimeConnector : public RealtimeConnector {
  Q_OBJECT

 public:
  using RealtimeConnector::RealtimeConnector;

  QCoro::Task<void> connectProfile(Profile profile) override;
  QCoro::Task<void> disconnectAll() override;
};
