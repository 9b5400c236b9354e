#pragma once

#include <QJsonValue>
#include <QObject>
#include <QPointer>

#include "core/entities/pusher/pusher_event_data.h"

class PusherClient;
class SoundService;
struct PusherRawEvent;

// Turns the client's raw events into typed ones: maps the event name to its
// type, reads the payload into its record, starts the event's sound and then
// publishes the event. Listens to the client from construction on.
class PusherEventHandler : public QObject {
  Q_OBJECT

 public:
  PusherEventHandler(PusherClient* client, SoundService* sound, QObject* parent = nullptr);

  // The payload of an event's data: none unless the data is a map or the JSON
  // text of one; the map itself for unknown events; otherwise the type's record,
  // or the data as it came (text or map) when that cannot be read (logged).
  static PusherPayload parseEventData(PusherEventType type, const QJsonValue& data);

 Q_SIGNALS:
  // One per raw event, in arrival order, after its sound has started.
  void eventPublished(const PusherEventData& event);

 private:
  void handleEvent(const PusherRawEvent& event);
  void playSoundForEvent(const PusherEventData& event);

  QPointer<SoundService> sound_;
};
