#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <variant>

#include "core/entities/pusher/material_receipt_event.h"
#include "core/entities/pusher/order_detail_cancel_event.h"
#include "core/entities/pusher/order_detail_transfer_event.h"
#include "core/entities/pusher/order_events.h"
#include "core/entities/pusher/payment_events.h"
#include "core/entities/pusher/print_events.h"
#include "core/entities/pusher/pusher_event_type.h"

// The payload of a typed event: nothing (the data was neither a map nor text),
// the data as it came (text or map) when its record could not be read or the
// event is unknown, or the event's record.
using PusherPayload =
    std::variant<std::monostate, QString, QJsonObject, NewOrderEvent, OrderStatusChangedEvent,
                 MaterialReceiptEvent, OrderDetailCancelEvent, OrderDetailTransferEvent, OrderPaymentEvent,
                 DebtPaidEvent, ShippingStatusChangedEvent, PrintBillEvent, PrintReceiptEvent>;

// One typed real-time event.
struct PusherEventData {
  PusherEventType type = PusherEventType::unknown;
  PusherPayload data;

  bool hasPayload() const { return !std::holds_alternative<std::monostate>(data); }
  // The payload as a record (or the raw text or map); null when it is something else.
  template <typename T>
  const T* payloadAs() const {
    return std::get_if<T>(&data);
  }
};

Q_DECLARE_METATYPE(PusherEventData)
