/*
 * Takes raw events from the client and passes each through name mapping, payload parsing, sound
 * and publication, in that order. Parsing and sound catch their own errors, so an event with an
 * unreadable payload or a failed sound still reaches the subscribers. Sounds run as detached
 * tasks, and publication does not wait for them to end.
 */
#include "core/services/pusher_event_handler.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include "core/errors/exceptions.h"
#include "core/logs/talker_service.h"
#include "core/network/pusher_client.h"
#include "core/services/sound_service.h"
#include "core/utils/start_detached.h"

namespace {

// Reads a payload map with the record reader of its type.
template <typename Record>
PusherPayload readRecord(const QJsonObject& map) {
  // A record that cannot be read throws here; parseEventData catches it and falls back to the raw
  // data.
  return Record::fromJson(map).valueOrThrow();
}

// Several types share a record, for example orderCanceled is read as a NewOrderEvent. A type added
// here must match the record that playSoundForEvent asks for, or its sound is skipped with an
// error.
PusherPayload readPayload(PusherEventType type, const QJsonObject& map) {
  switch (type) {
    case PusherEventType::newOrder:
    case PusherEventType::newReservation:
    case PusherEventType::newOnsiteOrder:
    case PusherEventType::orderCanceled: return readRecord<NewOrderEvent>(map);
    case PusherEventType::orderStatusChanged: return readRecord<OrderStatusChangedEvent>(map);
    case PusherEventType::materialReceipt: return readRecord<MaterialReceiptEvent>(map);
    case PusherEventType::orderDetailCancel: return readRecord<OrderDetailCancelEvent>(map);
    case PusherEventType::orderDetailTransfer: return readRecord<OrderDetailTransferEvent>(map);
    case PusherEventType::orderWasPaid:
    case PusherEventType::orderWasDeposited: return readRecord<OrderPaymentEvent>(map);
    case PusherEventType::debtWasPaid: return readRecord<DebtPaidEvent>(map);
    case PusherEventType::shippingPartnerOrderStatusChanged:
      return readRecord<ShippingStatusChangedEvent>(map);
    case PusherEventType::printBill: return readRecord<PrintBillEvent>(map);
    case PusherEventType::printReceipt: return readRecord<PrintReceiptEvent>(map);
    case PusherEventType::unknown: break;
  }
  // Unknown events keep their map as the payload, so subscribers can still look at it.
  return map;
}

// The event's record for a sound that needs it; null without a payload.
template <typename Record>
const Record* recordFor(const PusherEventData& event) {
  // No payload means no sound and no error. A payload of another kind, such as the raw text kept
  // after a failed parse, throws instead, and playSoundForEvent logs it.
  if (!event.hasPayload()) return nullptr;
  const Record* record = event.payloadAs<Record>();
  if (!record) throw MessageException(QStringLiteral("Unread payload of ") + pusherEventTypeName(event.type));
  return record;
}

}  // namespace

PusherEventHandler::PusherEventHandler(PusherClient* client, SoundService* sound, QObject* parent)
    : QObject(parent), sound_(sound) {
  connect(client, &PusherClient::eventReceived, this, &PusherEventHandler::handleEvent);
}

PusherPayload PusherEventHandler::parseEventData(PusherEventType type, const QJsonValue& data) {
  // Null, numbers, booleans and arrays give an empty payload without a log entry.
  if (!data.isString() && !data.isObject()) return {};
  try {
    QJsonObject map;
    if (data.isString()) {
      QJsonParseError error;
      const QJsonDocument document = QJsonDocument::fromJson(data.toString().toUtf8(), &error);
      if (error.error != QJsonParseError::NoError)
        throw MessageException(QStringLiteral("Invalid JSON payload: ") + error.errorString());
      // Valid JSON is not enough: the text [1,2] parses but is rejected here, then returned as
      // text by the handler below.
      if (!document.isObject()) throw MessageException(QStringLiteral("The payload is not a JSON object"));
      map = document.object();
    } else {
      map = data.toObject();
    }
    return readPayload(type, map);
  } catch (...) {
    // The failure is logged and the data goes on in the form it arrived in, so the event is not
    // lost.
    TalkerService::handle(std::current_exception());
    if (data.isString()) return data.toString();
    return data.toObject();
  }
}

void PusherEventHandler::handleEvent(const PusherRawEvent& raw) {
  try {
    const QString name = raw.event;
    TalkerService::info(QStringLiteral("📥 PUSHER EVENT RECEIVED: ") + name);
    const PusherEventType type = pusherEventTypeFromWireName(name);
    PusherEventData event{type, parseEventData(type, raw.data)};
    TalkerService::info(QStringLiteral("🎯 EVENT TYPE MAPPED: ") + pusherEventTypeName(type));
    playSoundForEvent(event);
    Q_EMIT eventPublished(event);
  } catch (...) {
    TalkerService::handle(std::current_exception());
  }
}

void PusherEventHandler::playSoundForEvent(const PusherEventData& event) {
  // The sound service is held by a guarded pointer; once it is gone, events are still published,
  // silently.
  if (!sound_) return;
  SoundService* sound = sound_.data();
  // Names the detached task, since it can outlive this call.
  const QString what = QStringLiteral("sound of ") + pusherEventTypeName(event.type);
  try {
    switch (event.type) {
      case PusherEventType::newOrder:
      case PusherEventType::newOnsiteOrder:
        if (const auto* record = recordFor<NewOrderEvent>(event)) {
          startDetached(
              sound->playNewOrderSound(record->isCreatedByStaff, static_cast<int>(record->order.type)), what);
        }
        break;
      case PusherEventType::newReservation:
        if (const auto* record = recordFor<NewOrderEvent>(event)) {
          startDetached(sound->playNewReservationSound(record->isCreatedByStaff), what);
        }
        break;
      case PusherEventType::orderStatusChanged:
        if (const auto* record = recordFor<OrderStatusChangedEvent>(event)) {
          // Only status 8 has a sound; other status changes stay silent.
          if (record->order.statusId == 8) startDetached(sound->playRequestBillSound(), what);
        }
        break;
      case PusherEventType::orderCanceled:
      case PusherEventType::orderDetailCancel:
      // These sounds need nothing from the record, so they play even when the payload could not be
      // read. The same holds for material receipts, deposits and debt payments.
      case PusherEventType::orderDetailTransfer: startDetached(sound->playOrderCanceledSound(), what); break;
      case PusherEventType::materialReceipt: startDetached(sound->playMaterialReceiptSound(), what); break;
      case PusherEventType::orderWasPaid:
        if (const auto* record = recordFor<OrderPaymentEvent>(event)) {
          startDetached(sound->playOrderPaidSound(record->hasReceipt()), what);
        }
        break;
      case PusherEventType::orderWasDeposited: startDetached(sound->playOrderDepositedSound(), what); break;
      case PusherEventType::debtWasPaid: startDetached(sound->playDebtPaidSound(), what); break;
      case PusherEventType::shippingPartnerOrderStatusChanged:
        if (const auto* record = recordFor<ShippingStatusChangedEvent>(event)) {
          startDetached(sound->playShippingStatusSound(record->status), what);
        }
        break;
      case PusherEventType::printBill:
      case PusherEventType::printReceipt:
      case PusherEventType::unknown: break;
    }
  } catch (...) {
    // Caught here rather than in handleEvent, where the exception would skip the publication.
    TalkerService::error(QStringLiteral("PusherEventHandler: Error playing sound for event"),
                         std::current_exception());
  }
}
