#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/entities/pusher/pusher_event_type.h"

// The kind of a notification, and so of its toast, by index.
enum class NotificationType { success = 0, warning = 1, error = 2, info = 3 };

// What the real-time service tells the screens about an event.
struct PusherNotification {
  PusherEventType type = PusherEventType::unknown;  // the event it comes from
  QString message;
  NotificationType notificationType = NotificationType::info;
  std::optional<qint64> orderId;    // the order the event is about
  std::optional<QVariantMap> data;  // e.g. {"shouldCloseModal": true} for payments

  bool operator==(const PusherNotification&) const = default;
};

Q_DECLARE_METATYPE(PusherNotification)
