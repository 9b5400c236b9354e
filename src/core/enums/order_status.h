#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <optional>

// The thirteen order statuses, with the server's id, the step in the order's
// life, the label and the colours.
struct OrderStatus {
  enum Member {
    waitingForConfirm,
    waitingForDeposit,
    waitingForDepositConfirming,
    deposited,
    confirmed,
    processed,
    shipping,
    customerArrived,
    requestBilling,
    billing,
    paid,
    complete,
    cancelled,
  };

  Member member;
  int value;
  int step;
  QString label;
  QRgb color;
  QRgb textColor;
  QList<int> validServiceTypes;

  bool operator==(const OrderStatus& other) const { return member == other.member; }

  // All thirteen, in declaration order.
  static const QList<OrderStatus>& values();
  static const OrderStatus& of(Member member);
  // The member whose server id is `value`; empty for an id the table does not hold.
  static std::optional<OrderStatus> fromValue(int value);
  static QList<OrderStatus> getValidStatusesForServiceType(int serviceType);
  // Labels by service type (0..3), each indexed by status value 0..13.
  static const QList<QStringList>& statusLabel();
  // The per-service-type label of a status id; "Unknown" when there is none.
  static QString labelFor(int statusValue, int serviceType);

  bool isValidForServiceType(int serviceType) const;
  QString getLabel(int serviceType) const;
};

namespace OrderStatuses {
// Same as OrderStatus::fromValue; unknown ids give an empty optional.
std::optional<OrderStatus> fromId(int id);
// The text callers log for an id the table does not hold.
QString notFoundText(int id);
}  // namespace OrderStatuses
