#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "core/errors/exceptions.h"
#include "core/utils/json_result.h"

// A getter met a value of the wrong kind in a raw map.
class PayloadValueException : public MessageException {
 public:
  using MessageException::MessageException;
};

// "orderWasPaid" and "orderWasDeposited". Holds the order as the server sent
// it (the payload's "data" member when it has one); the getters read that map
// strictly and throw PayloadValueException on a value of the wrong kind.
struct OrderPaymentEvent {
  QJsonObject order;

  bool operator==(const OrderPaymentEvent&) const = default;

  // "id"; none when absent or null.
  std::optional<qint64> orderId() const;
  // "code"; none when absent or null.
  std::optional<QString> orderCode() const;
  // "type" (service type); none when absent or null.
  std::optional<qint64> orderType() const;
  // The elements of "tables" when it is a list; empty otherwise.
  QList<QJsonObject> tables() const;
  // Whether the order carries a receipt (it is paid in full).
  bool hasReceipt() const;

  static JsonResult<OrderPaymentEvent> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;  // {"data": {"order"}}
};

// "debtWasPaid". Holds the receipt as the server sent it.
struct DebtPaidEvent {
  QJsonObject receipt;

  bool operator==(const DebtPaidEvent&) const = default;

  // "code"; none when absent or null; throws PayloadValueException for any other kind than text.
  std::optional<QString> receiptCode() const;

  static JsonResult<DebtPaidEvent> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;  // {"data": {"receipt"}}
};

// "shippingPartnerOrderStatusChanged": the delivery partner moved a shipment.
struct ShippingStatusChangedEvent {
  qint64 orderId = 0;
  QString status;  // the partner's status, e.g. "ACCEPTED"
  QString pathStatus;

  bool operator==(const ShippingStatusChangedEvent&) const = default;

  static JsonResult<ShippingStatusChangedEvent> fromJson(const QJsonObject& json);
  QJsonObject toJson() const;  // {"data": {…}}
};
